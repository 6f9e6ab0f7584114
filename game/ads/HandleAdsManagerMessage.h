#pragma once
#include "engine/core/Component.h"
#include "game/ads/AdPlacement.h"

#include <string>

namespace Quorvane::AdsMediation {

/// The game's listener of failed rewarded ads: before its first frame it adds ShowError to
/// AdsManager::onAdLoadFailed (and removes it when destroyed). It sits on the template "AdsManager", so there
/// is one listener per run.
class HandleAdsManagerMessage final : public engine::Component {
public:
    static constexpr const char* ERROR_TEXT = "There was a problem displaying this ads. {0}. Please try again later.";
    static constexpr const char* ERROR_EVENT_PREFIX = "AdsError_";

    /// Opens the message dialog "Popup" (OK) with ERROR_TEXT around `msg`, and sends the analytics event
    /// "AdsError_<placement>" with the string parameter "message" = msg.
    void ShowError(const std::string& msg, AdPlacement::Type placementName);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    uint64_t m_listener = 0;
};

} // namespace Quorvane::AdsMediation
