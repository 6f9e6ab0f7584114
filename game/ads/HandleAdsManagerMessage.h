#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/platform/Translation.h"
#include "game/ads/AdPlacement.h"

#include <string>

namespace Quorvane::AdsMediation {

/// The game's listener of failed rewarded ads: when created it adds ShowError to AdsManager::onAdLoadFailed
/// (and removes it when destroyed). It sits on the template "AdsManager", so there is one listener per run,
/// in place from the moment the manager exists: a request that fails in the very frame the manager is made
/// (offline, or with no network to try) still opens its dialog.
class HandleAdsManagerMessage final : public engine::Component {
public:
    static constexpr const char* ERROR_TEXT = engine::TrLater("There was a problem displaying this ads. {0}. Please try again later.");
    static constexpr const char* ERROR_EVENT_PREFIX = "AdsError_";

    /// Opens the message dialog "Popup" (OK) with ERROR_TEXT around `msg`, and sends the analytics event
    /// "AdsError_<placement>" with the string parameter "message" = msg.
    void ShowError(const std::string& msg, AdPlacement::Type placementName);

protected:
    void OnCreate() override;

private:
    engine::Connection m_listener;
};

} // namespace Quorvane::AdsMediation
