/*
 * Picks the pixel height a layout reserves for an ad banner and keeps, per running App, whether
 * the smart banner was chosen. Computing the height or the ratio overwrites that flag, so read it
 * after one of those calls.
 */
#include "game/screenflow/Banner.h"

#include "engine/core/App.h"
#include "engine/render/GameView.h"
#include "game/screenflow/DeviceProfile.h"
#include "game/screenflow/Screen.h"
#include "sdk/ads/AdSize.h"

namespace Kiln::Utils {

namespace {

struct BannerState {
    bool isSmartBanner = false;
};

BannerState& State()
{
    return engine::App::Current().Slot<BannerState>();
}

} // namespace

bool Banner::isSmartBanner() { return State().isSmartBanner; }
void Banner::SetIsSmartBanner(bool value) { State().isSmartBanner = value; }
int Banner::GetSdkInt() { return DeviceProfile::Current().sdkInt; }
float Banner::GetSafeInsetBottom() { return DeviceProfile::Current().safeAreaInsetBottom; }

float Banner::GetBannerHeight()
{
    // The ads SDK's sizes read the same game view (its pixels and dots per inch / 160).
    const engine::GameView& view = engine::App::Current().Slot<engine::GameView>();
    const float smart = static_cast<float>(sdk::ads::AdSize::SmartBanner().HeightInPixels());
    const float logicHeight = Screen::GetLogicScreenHeight(view.width(), view.height());
    const float screenHeight = view.height() > 0 ? static_cast<float>(view.height()) : 1.0f;
    // Pixels to logical units: on a view 2272 pixels and 1136 units high, a 180-pixel banner takes
    // 90 units and fits beside 1036, while 220 pixels take 110 and do not.
    const float smartLogic = smart * logicHeight / screenHeight;
    if (smartLogic + LOGIC_CONTENT_HEIGHT > logicHeight) {
        State().isSmartBanner = false;
        return static_cast<float>(sdk::ads::AdSize::Banner().HeightInPixels());
    }
    // Below API level 28 the flag is false even though the smart height is returned.
    State().isSmartBanner = GetSdkInt() >= SMART_BANNER_MIN_SDK;
    return smart;
}

float Banner::GetBannerHeightRatio()
{
    const float height = GetBannerHeight();
    const int screenHeight = engine::App::Current().Slot<engine::GameView>().height();
    // A view without height gives 0 instead of dividing by zero.
    return screenHeight > 0 ? height / static_cast<float>(screenHeight) : 0.0f;
}

} // namespace Kiln::Utils
