/*
 * Derives the canvas scaler's match value and the logical screen height from the display's width
 * to height ratio, and lets the app draw into the display cutout where the API level allows it.
 */
#include "game/screenflow/Screen.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/GameView.h"
#include "game/screenflow/DeviceProfile.h"

namespace Kiln::Utils {

namespace {
float Ratio(int widthPixels, int heightPixels)
{
    if (heightPixels <= 0) return Screen::STANDARD_SCREEN_RATIO;   // no display yet: a standard screen
    return static_cast<float>(widthPixels) / static_cast<float>(heightPixels);
}

const engine::GameView& View()
{
    return engine::App::Current().Slot<engine::GameView>();
}
} // namespace

float Screen::GetCanvasScalerMatch(int widthPixels, int heightPixels)
{
    return Ratio(widthPixels, heightPixels) >= STANDARD_SCREEN_RATIO ? 1.0f : 0.0f;
}

float Screen::GetLogicScreenHeight(int widthPixels, int heightPixels)
{
    const float ratio = Ratio(widthPixels, heightPixels);
    // A width of 0 gives ratio 0, so it returns here before the division. A 1080 by 2400 display
    // has ratio 0.45 and gets 640 / 0.45, about 1422.
    if (ratio >= STANDARD_SCREEN_RATIO || ratio <= 0.0f) return LOGIC_SCREEN_HEIGHT;
    return LOGIC_SCREEN_WIDTH / ratio;
}

float Screen::GetCanvasScalerMatch()
{
    return GetCanvasScalerMatch(View().width(), View().height());
}

float Screen::GetLogicScreenHeight()
{
    return GetLogicScreenHeight(View().width(), View().height());
}

int Screen::GetSdkInt()
{
    return DeviceProfile::Current().sdkInt;
}

void Screen::SetFullScreen()
{
    DeviceProfile& device = DeviceProfile::Current();
    if (device.sdkInt < CUTOUT_MIN_SDK) return;
    // Logged before the assignment, so the line shows the mode being replaced.
    engine::Log::Info("layoutInDisplayCutoutMode: {0}", device.layoutInDisplayCutoutMode);
    device.layoutInDisplayCutoutMode = DeviceProfile::LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
}

} // namespace Kiln::Utils
