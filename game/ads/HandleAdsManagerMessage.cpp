/*
 * Turns each failed ad load it hears of into a dialog for the player and an analytics event.
 */
#include "game/ads/HandleAdsManagerMessage.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screenflow/SceneNames.h"

namespace Quorvane::AdsMediation {

void HandleAdsManagerMessage::OnCreate()
{
    // Kept in the member because the subscription ends when its connection goes.
    m_listener = AdsManager::onAdLoadFailed().Subscribe(
        this, [this](std::string msg, AdPlacement::Type placement) { ShowError(msg, placement); });
}

void HandleAdsManagerMessage::ShowError(const std::string& msg, AdPlacement::Type placementName)
{
    // Translates the template before msg fills {0}, so the lookup key stays constant.
    const std::string text = engine::Log::Format(engine::Tr(ERROR_TEXT), msg);
    Kiln::View::Manager::Add(Kiln::View::SceneNames::POPUP, game::PopupData(game::PopupType::OK, text));
    // Takes the bare msg, without the translated sentence around it.
    game::FirebaseManager::LogEvent(ERROR_EVENT_PREFIX + placementName.ToString(), "message", std::string_view(msg));
}

} // namespace Quorvane::AdsMediation
