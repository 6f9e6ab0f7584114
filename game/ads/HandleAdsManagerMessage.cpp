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
    engine::ObjRef<HandleAdsManagerMessage> self(this);
    m_listener = AdsManager::onAdLoadFailed().Add(
        [self](std::string msg, AdPlacement::Type placement) {
            if (HandleAdsManagerMessage* listener = self.Get()) listener->ShowError(msg, placement);
        },
        this);
}

void HandleAdsManagerMessage::OnDestroy()
{
    if (m_listener && engine::App::TryCurrent()) AdsManager::onAdLoadFailed().Remove(m_listener);
    m_listener = 0;
}

void HandleAdsManagerMessage::ShowError(const std::string& msg, AdPlacement::Type placementName)
{
    const std::string text = engine::Log::Format(engine::Tr(ERROR_TEXT), msg);
    Kiln::View::Manager::Add(Kiln::View::SceneNames::POPUP, game::PopupData(game::PopupType::OK, text));
    game::FirebaseManager::LogEvent(ERROR_EVENT_PREFIX + placementName.ToString(), "message", std::string_view(msg));
}

} // namespace Quorvane::AdsMediation
