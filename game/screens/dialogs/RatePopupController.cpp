/*
 * Runs the rating popup from opening to its follow-up. The slider holds the rating: star buttons
 * write it, and the rate button reads it back through Rating(). An accepted rating goes through
 * OnGivingReview, which stores the reviewed flag before closing. OnHidden then reads that flag to
 * choose between the opener's closing dialog and its onOk.
 */
#include "game/screens/dialogs/RatePopupController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "game/analytics/FirebaseManager.h"
#include "game/components/OpenUrlMyStore.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/PopupController.h"

namespace game {

using Kiln::View::Manager;

void RatePopupController::OnActive(const Kiln::View::ScreenArgument& data)
{
    onRateFinish = data.As<PopupData>();
    engine::ReadAloud::Current().Say(PopupController::SpokenWords(title.Get(), message.Get()));
}

int RatePopupController::Rating() const
{
    const engine::Slider* slider = rateSlider.Get();
    // The cast drops any fraction, so 4.7 counts as 4; a missing slider gives 0, which
    // OnRateButton treats as no star chosen.
    return slider ? static_cast<int>(slider->value()) : 0;
}

void RatePopupController::OnStarButton(int id)
{
    if (engine::Slider* slider = rateSlider.Get()) slider->SetValue(static_cast<float>(id));
}

void RatePopupController::OnRateButton()
{
    // OnGivingReview has the same guard, but it runs after the store call, so a second tap on five
    // stars would open the page again.
    if (m_Rated) return;   // already closing
    const int rating = Rating();
    if (rating == 0) {
        Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, engine::Tr(NO_STAR_MESSAGE)));
        return;
    }
    if (rating >= STORE_RATING) {
        if (auto* store = GetComponent<OpenUrlMyStore>()) store->OpenUrl();
        else engine::Log::Error("RatePopup has no OpenUrlMyStore: the store page cannot open");
    }
    OnGivingReview();
}

void RatePopupController::OnGivingReview()
{
    if (m_Rated) return;
    m_Rated = true;
    FirebaseManager::LogEvent(engine::Log::Format("Rate_Rated_{0}", Rating()));
    engine::PreferenceStore& prefs = engine::App::Current().prefs();
    prefs.SetInt(PREF_HAS_REVIEWED, 1);
    prefs.Save();   // asked once for good: a crash must not ask again
    Manager::Close();
}

void RatePopupController::OnHidden()
{
    // The stored preference decides here, not m_Rated, so it must be set before the popup closes.
    if (engine::App::Current().prefs().GetInt(PREF_HAS_REVIEWED) == 1) {
        if (!onRateFinish) {
            engine::Log::Warning("RatePopup was opened without a closing dialog: none is shown");
            return;
        }
        Manager::Add(PopupController::POPUP_SCENE_NAME, onRateFinish);
        return;
    }
    if (onRateFinish && onRateFinish->onOk) {
        const auto onOk = onRateFinish->onOk;   // the callback may replace the record
        onOk();
    }
}

} // namespace game
