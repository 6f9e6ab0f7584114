#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/PopupData.h"
#include "game/screenflow/SceneNames.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Slider;
class Text;
} // namespace engine

namespace game {

/// "RatePopup": asks for a rating of one to five stars. Rating refuses 0 with a message; any other rating
/// logs "Rate_Rated_<n>", stores "HasReviewed" = 1 and closes, a five also opening the game's store page
/// (the OpenUrlMyStore on the popup's own object) first. Once closed, a rated popup shows the closing dialog
/// its opener handed in; one closed with the back key before rating runs that record's onOk instead.
class RatePopupController final : public Kiln::View::Controller {
public:
    static constexpr const char* RATEPOPUP_SCENE_NAME = Kiln::View::SceneNames::RATEPOPUP;
    static constexpr const char* PREF_HAS_REVIEWED = "HasReviewed";
    static constexpr const char* NO_STAR_MESSAGE = engine::TrLater("Please tap on a star to rate this game.");
    static constexpr int STORE_RATING = 5;

    /// The rating, 0 to 5 in whole numbers.
    engine::ObjRef<engine::Slider> rateSlider;
    engine::ObjRef<engine::Button> rateButton;
    /// The popup's own words, said by Read aloud when it opens as every popup's are.
    engine::ObjRef<engine::Text> title;
    engine::ObjRef<engine::Text> message;
    /// The closing dialog; null when the popup was opened without one.
    std::shared_ptr<PopupData> onRateFinish;

    std::string SceneName() const override { return RATEPOPUP_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnHidden() override;

    /// A star button: the rating becomes `id` (1 to 5).
    void OnStarButton(int id);
    void OnSliderChange(float /*value*/) {}
    void OnRateButton();
    void OnGivingReview();

    /// The rating now (0 when the slider is gone).
    int Rating() const;

private:
    bool m_Rated = false;
};

} // namespace game
