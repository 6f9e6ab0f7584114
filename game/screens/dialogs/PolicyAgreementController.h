#pragma once
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

#include <string>

namespace game {

/// "PolicyAgreement": the privacy text, accepted once. Accepting stores "HasAcceptedPolicy" = 1 (written at
/// once) and closes; the back key does nothing, so the screen is left only by accepting. The showroom opens
/// it each time it is shown until then.
class PolicyAgreementController final : public Kiln::View::Controller {
public:
    static constexpr const char* POLICYAGREEMENT_SCENE_NAME = Kiln::View::SceneNames::POLICYAGREEMENT;
    static constexpr const char* PREF_HAS_ACCEPTED_POLICY = "HasAcceptedPolicy";

    std::string SceneName() const override { return POLICYAGREEMENT_SCENE_NAME; }
    void OnKeyBack() override {}

    /// The accept button.
    void OnAccept();

    /// Whether the player accepted the policy in some run.
    static bool HasAccepted();

private:
    bool m_Accepted = false;
};

} // namespace game
