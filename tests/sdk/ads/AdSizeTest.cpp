// Banner sizes: the three kinds, their dp sizes on the screens the game meets, and pixels by density.
#include "sdk/ads/AdSize.h"

#include "engine/render/GameView.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace sdk::ads {
namespace {

// The limits belong to the lower step: 400 still gives 32 and 720 still gives 50. Width plays no
// part in the height, so it is held at 360.
TEST(AdSize, SmartBannerHeightFollowsTheScreenHeight)
{
    struct Case {
        const char* why;
        float screenHeightDp;
        int height;
    };
    const Case cases[] = {
        {"a short landscape phone", 360.0f, 32},
        {"exactly 400 dp is still short", 400.0f, 32},
        {"a small portrait phone", 640.0f, 50},
        {"exactly 720 dp is still medium", 720.0f, 50},
        {"a tall phone or a tablet", 731.0f, 90},
    };
    for (const Case& c : cases) {
        const AdSize size = AdSize::SmartBannerFor(360.0f, c.screenHeightDp);
        EXPECT_EQ(size.height(), c.height) << c.why;
        EXPECT_EQ(size.width(), 360) << c.why << ": a smart banner is as wide as the screen";
        EXPECT_EQ(size.type(), AdSize::Type::SmartBanner);
    }
}

// The order of the bounds matters. 411 x 50 / 320 is 64.2, cut to 64; 240 gives 37.5, raised to
// 50; 800 gives 125, capped at 90. On a 300 dp screen 15 % is 45, below the 50 floor, so the cap
// has to be applied last.
TEST(AdSize, AnchoredAdaptiveHeightIsWidthTimes50Over320WithinItsBounds)
{
    struct Case {
        const char* why;
        float width, screenHeight;
        int height;
    };
    const Case cases[] = {
        {"a 411 dp phone: 64 dp", 411.0f, 914.0f, 64},
        {"a narrow screen never goes under 50 dp", 240.0f, 800.0f, 50},
        {"a tablet is capped at 90 dp", 800.0f, 1280.0f, 90},
        {"a short screen caps it at 15 % of its height", 600.0f, 400.0f, 60},
        {"a screen too short for both: the cap wins", 411.0f, 300.0f, 45},
    };
    for (const Case& c : cases) {
        const AdSize size = AdSize::AnchoredAdaptiveFor(c.width, c.screenHeight);
        EXPECT_EQ(size.height(), c.height) << c.why;
        EXPECT_EQ(size.width(), static_cast<int>(c.width)) << c.why;
    }
}

// At width 320 the adaptive height is also 50, so only the kind differs. Widths 411 and 412 both
// give height 64, so only the width does.
TEST(AdSize, SizesCompareByKindAndSize)
{
    EXPECT_EQ(AdSize::Banner(), AdSize(320, 50));
    EXPECT_NE(AdSize::Banner(), AdSize::AnchoredAdaptiveFor(320.0f, 900.0f)) << "same dp size, another kind";
    EXPECT_EQ(AdSize::AnchoredAdaptiveFor(411.0f, 914.0f), AdSize::AnchoredAdaptiveFor(411.0f, 914.0f));
    EXPECT_NE(AdSize::AnchoredAdaptiveFor(411.0f, 914.0f), AdSize::AnchoredAdaptiveFor(412.0f, 914.0f));
}

// The scale is 420 / 160 = 2.625. 1080 pixels are 411.4 dp, cut to 411; 64 dp become 168 pixels,
// and the banner's 50 dp become 131.25, cut to 131.
TEST(AdSize, PixelsUseTheEngineScreenDensity)
{
    engine::test::TestApp t;
    engine::GameView& view = t->Slot<engine::GameView>();
    view.Update(1080, 1920, 1080, 1920);
    view.SetDpi(420.0f);   // a 2.625x phone
    const AdSize size = AdSize::CurrentOrientationAnchoredAdaptive();
    EXPECT_EQ(size.width(), 411) << "the full width, in dp";
    EXPECT_EQ(size.height(), 64);
    EXPECT_EQ(size.HeightInPixels(), 168);
    EXPECT_EQ(AdSize::Banner().HeightInPixels(), 131);

    // The size keeps dp and converts on each call, so the existing object follows the new density:
    // 160 / 160 = 1.
    view.SetDpi(160.0f);
    EXPECT_EQ(size.HeightInPixels(), 64) << "the same size on a baseline screen";
}

} // namespace
} // namespace sdk::ads
