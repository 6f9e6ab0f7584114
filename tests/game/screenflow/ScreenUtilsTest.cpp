// The device screen utilities on the listed screen sizes: logical height, scaler match, banner heights.
#include "game/screenflow/Banner.h"
#include "game/screenflow/DeviceProfile.h"
#include "game/screenflow/Screen.h"

#include "engine/render/GameView.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using Kiln::Utils::Banner;
using Kiln::Utils::DeviceProfile;
using Kiln::Utils::Screen;

namespace {
// Both size pairs given to the view are the same, so these tests have no scaling between the two.
// The Screen and Banner getters called without a size depend on what is set here, so it has to run
// before them.
void SetDisplay(engine::test::TestApp& t, int width, int height, float dpi)
{
    auto& view = t->Slot<engine::GameView>();
    view.Update(width, height, width, height);
    view.SetDpi(dpi);
}
} // namespace

TEST(ScreenUtils, LogicalHeightAndScalerMatchOnListedScreens)
{
    // At 9:16 or wider the match is 1 and the height stays 1136. On a taller screen the match is 0
    // and the 640 wide layout grows: 640 * 2340 / 1080 is about 1387.
    struct Case { int w, h; float match, logicHeight; };
    const Case cases[] = {
        {1080, 1920, 1, 1136},              // exactly 9:16
        {1080, 2340, 0, 640.0f * 2340 / 1080},   // taller: about 1387
        {720, 1280, 1, 1136},
        {480, 800, 1, 1136},                // wider than 9:16 keeps 1136
        {1440, 3200, 0, 640.0f * 3200 / 1440},
    };
    engine::test::TestApp t;
    for (const Case& c : cases) {
        SetDisplay(t, c.w, c.h, 160);
        EXPECT_EQ(Screen::GetCanvasScalerMatch(), c.match) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(Screen::GetLogicScreenHeight(), c.logicHeight) << c.w << "x" << c.h;
    }
    // The overload with a size must ignore the display, which the loop left at 1440x3200 and which
    // would give about 1422.
    EXPECT_NEAR(Screen::GetLogicScreenHeight(1080, 2340), 1386.67f, 0.01f);
}

TEST(ScreenUtils, FullScreenNeedsApiLevel28)
{
    struct Case { int sdk; int modeAfter; bool logged; };
    // 27 and 28 sit on either side of the limit. The expected log line says 0 although the mode
    // ends at 1, so a message that printed the new mode would fail.
    const Case cases[] = {{0, 0, false}, {27, 0, false}, {28, 1, true}, {33, 1, true}};
    for (const Case& c : cases) {
        engine::test::TestApp t;
        DeviceProfile::Current().sdkInt = c.sdk;
        Screen::SetFullScreen();
        EXPECT_EQ(Screen::GetSdkInt(), c.sdk);
        EXPECT_EQ(DeviceProfile::Current().layoutInDisplayCutoutMode, c.modeAfter) << "API " << c.sdk;
        EXPECT_EQ(t.log().Has(engine::LogLevel::Info, "layoutInDisplayCutoutMode: 0"), c.logged) << "API " << c.sdk;
    }
}

TEST(Banner, SmartBannerOnlyWhenItLeavesTheLayoutItsRoom)
{
    struct Case {
        const char* why;
        int w, h;
        float dpi;
        int sdk;
        float height;    // pixels
        bool smart;
    };
    // First case: 1920 px at 320 dpi are 960 dp, so the smart banner is 90 dp or 180 px, and 180 *
    // 1136 / 1920 is about 106 logical units. That is too tall, so 50 dp or 100 px is used. In the
    // last case both sizes are 50 dp and only the flag tells them apart.
    const Case cases[] = {
        {"960 dp high: 90 dp smart banner, 106 logical units: too tall, standard 50 dp", 1080, 1920, 320, 30, 100, false},
        {"640 dp high: 50 dp smart banner, 89 logical units fits", 1080, 1920, 480, 30, 150, true},
        {"the same below API 28 is not reported smart", 1080, 1920, 480, 27, 150, false},
        {"1920 dp high at 160 dpi: 90 dp smart banner, 53 logical units", 1080, 1920, 160, 28, 90, true},
        {"a tall screen has more logical height: 90 dp smart, 160 of 1387 units", 1080, 2340, 480, 28, 270, true},
        {"533 dp high: 50 dp smart, 106 logical units: standard", 480, 800, 240, 28, 75, false},
    };
    for (const Case& c : cases) {
        engine::test::TestApp t;
        SetDisplay(t, c.w, c.h, c.dpi);
        DeviceProfile::Current().sdkInt = c.sdk;
        // The flag starts at the opposite of the expected value, so the check below passes only if
        // GetBannerHeight sets it. The height must therefore be asked for first.
        Banner::SetIsSmartBanner(!c.smart);
        EXPECT_FLOAT_EQ(Banner::GetBannerHeight(), c.height) << c.why;
        EXPECT_EQ(Banner::isSmartBanner(), c.smart) << c.why;
        EXPECT_FLOAT_EQ(Banner::GetBannerHeightRatio(), c.height / static_cast<float>(c.h)) << c.why;
    }
}

// The banner sizes themselves are the ads SDK's (tests/sdk/ads/AdSizeTest.cpp).
TEST(Banner, TheSafeInsetComesFromTheDeviceProfile)
{
    engine::test::TestApp t;
    DeviceProfile::Current().safeAreaInsetBottom = 48.0f;
    EXPECT_EQ(Banner::GetSafeInsetBottom(), 48.0f);
}
