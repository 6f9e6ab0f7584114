/*
 * Works out how much vertical space an ad banner takes on this display and whether it counts as a
 * smart banner. GetBannerHeight builds the display metrics from the running App's view, picks a
 * size and stores the verdict in a per-App slot, which isSmartBanner then reads. That flag is
 * therefore false until a height has been requested or SetIsSmartBanner has been called.
 */
#include "game/screenflow/Banner.h"

#include "engine/core/App.h"
#include "engine/render/GameView.h"
#include "game/screenflow/AdSize.h"
#include "game/screenflow/DeviceProfile.h"
#include "game/screenflow/Screen.h"

namespace Kiln::Utils {

namespace {

struct BannerState {
    bool isSmartBanner = false;
};

BannerState& State()
{
    return engine::App::Current().Slot<BannerState>();
}

DisplayMetrics CurrentDisplay()
{
    const engine::GameView& view = engine::App::Current().Slot<engine::GameView>();
    return {view.width(), view.height(), view.dpi() / engine::GameView::DEFAULT_DPI};
}

} // namespace

bool Banner::isSmartBanner() { return State().isSmartBanner; }
void Banner::SetIsSmartBanner(bool value) { State().isSmartBanner = value; }
int Banner::GetSdkInt() { return DeviceProfile::Current().sdkInt; }
float Banner::GetSafeInsetBottom() { return DeviceProfile::Current().safeAreaInsetBottom; }

float Banner::GetBannerHeight()
{
    const DisplayMetrics display = CurrentDisplay();
    const float smart = static_cast<float>(AdSize::SmartBanner().GetHeightInPixels(display));
    const float logicHeight = Screen::GetLogicScreenHeight(display.widthPixels, display.heightPixels);
    const float screenHeight = display.heightPixels > 0 ? static_cast<float>(display.heightPixels) : 1.0f;
    // Pixels become logical units here. With 150 px, a logical height of 1136 and 1920 px, this
    // gives 88.75; adding 1036 makes 1124.75, which fits, so the smart height stays.
    const float smartLogic = smart * logicHeight / screenHeight;
    if (smartLogic + LOGIC_CONTENT_HEIGHT > logicHeight) {
        State().isSmartBanner = false;
        return static_cast<float>(AdSize::Banner().GetHeightInPixels(display));
    }
    // Below API level 28 the smart height is still returned, but the flag stays false.
    State().isSmartBanner = GetSdkInt() >= SMART_BANNER_MIN_SDK;
    return smart;
}

float Banner::GetBannerHeightRatio()
{
    const float height = GetBannerHeight();
    const int screenHeight = engine::App::Current().Slot<engine::GameView>().height();
    return screenHeight > 0 ? height / static_cast<float>(screenHeight) : 0.0f;
}

} // namespace Kiln::Utils
