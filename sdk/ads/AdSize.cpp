/*
 * Works out banner sizes in dp from the screen and turns them back into pixels. The factories
 * without a screen argument read the current view through ScreenSizeDp and pass plain numbers to
 * the matching "For" function, which does the arithmetic without touching the App. ScreenDensity
 * links both directions, so dp and pixels agree for one view.
 */
#include "sdk/ads/AdSize.h"

#include "engine/core/App.h"
#include "engine/render/GameView.h"

#include <algorithm>
#include <cmath>

namespace sdk::ads {

namespace {

// The running App's view, or a default one (540 x 960 at 160 dpi) when none has been made.
const engine::GameView& View()
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const engine::GameView fallback;
    if (engine::App* app = engine::App::TryCurrent())
        if (const engine::GameView* view = app->FindSlot<engine::GameView>()) return *view;
    return fallback;
}

// Smart banner heights, dp, by screen height (the phone SDK's thresholds).
constexpr float SMART_SHORT_SCREEN_DP = 400.0f;
constexpr float SMART_MEDIUM_SCREEN_DP = 720.0f;
constexpr int SMART_SHORT_HEIGHT = 32;
constexpr int SMART_MEDIUM_HEIGHT = 50;
constexpr int SMART_TALL_HEIGHT = 90;

// Anchored adaptive bounds.
constexpr float ADAPTIVE_MIN_HEIGHT = 50.0f;
constexpr float ADAPTIVE_MAX_HEIGHT = 90.0f;
constexpr float ADAPTIVE_MAX_SCREEN_SHARE = 0.15f;

} // namespace

float AdSize::ScreenDensity() { return View().dpi() / BASELINE_DPI; }

engine::Vec2 AdSize::ScreenSizeDp()
{
    const float density = ScreenDensity();
    return {static_cast<float>(View().width()) / density, static_cast<float>(View().height()) / density};
}

AdSize AdSize::SmartBanner()
{
    const engine::Vec2 screen = ScreenSizeDp();
    return SmartBannerFor(screen.x, screen.y);
}

AdSize AdSize::SmartBannerFor(float screenWidthDp, float screenHeightDp)
{
    // Both limits are inclusive: 720 dp high still gives 50, while the default view's 960 gives
    // 90.
    int height = SMART_TALL_HEIGHT;
    if (screenHeightDp <= SMART_SHORT_SCREEN_DP) height = SMART_SHORT_HEIGHT;
    else if (screenHeightDp <= SMART_MEDIUM_SCREEN_DP) height = SMART_MEDIUM_HEIGHT;
    return AdSize(Type::SmartBanner, static_cast<int>(std::lround(std::max(0.0f, screenWidthDp))), height);
}

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int widthDp)
{
    const engine::Vec2 screen = ScreenSizeDp();
    return AnchoredAdaptiveFor(widthDp > 0 ? static_cast<float>(widthDp) : screen.x, screen.y);
}

AdSize AdSize::AnchoredAdaptiveFor(float widthDp, float screenHeightDp)
{
    widthDp = std::max(0.0f, widthDp);
    const float cap = std::min(ADAPTIVE_MAX_HEIGHT, ADAPTIVE_MAX_SCREEN_SHARE * std::max(0.0f, screenHeightDp));
    // The cap is applied last because it can fall below the minimum: on a screen 300 dp high it is
    // 45, so a width of 320 gives 45 and not 50. std::clamp would be undefined with its bounds
    // crossed like that. On the default 540 x 960 view, 84.375 lies within the bounds and becomes
    // 84.
    const float height = std::min(std::max(widthDp * 50.0f / 320.0f, ADAPTIVE_MIN_HEIGHT), cap);
    // Truncated like the SDK's integer dp sizes.
    return AdSize(Type::AnchoredAdaptive, static_cast<int>(std::lround(widthDp)), static_cast<int>(height));
}

// For example, 50 dp at 420 dpi is 50 x 2.625 = 131.25, so 131 pixels.
int AdSize::WidthInPixels() const { return static_cast<int>(std::lround(static_cast<float>(m_width) * ScreenDensity())); }

int AdSize::HeightInPixels() const { return static_cast<int>(std::lround(static_cast<float>(m_height) * ScreenDensity())); }

} // namespace sdk::ads
