// The screen utilities' banner size (Kiln::Utils::AdSize, used for layouts that leave room for a banner) and
// the ads SDK's (sdk::ads::AdSize, what the banner stand-in draws) must give the same heights, or a layout
// would leave a gap or hide part of the banner.
#include "engine/render/GameView.h"
#include "game/screenflow/AdSize.h"
#include "sdk/ads/AdSize.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

TEST(AdSizeAgreement, TheScreenUtilitiesAndTheAdsSdkGiveTheSameBannerHeights)
{
    struct Case {
        int width, height;
        float dpi;
    };
    const Case screens[] = {
        {540, 960, 160.0f}, {1080, 1920, 420.0f}, {1080, 2340, 440.0f}, {720, 1280, 320.0f},
        {480, 800, 240.0f}, {1536, 2048, 320.0f}, {640, 360, 160.0f},
    };
    engine::test::TestApp t;
    for (const Case& s : screens) {
        engine::GameView& view = t->Slot<engine::GameView>();
        view.Update(s.width, s.height, s.width, s.height);
        view.SetDpi(s.dpi);
        const Kiln::Utils::DisplayMetrics display{view.width(), view.height(), s.dpi / 160.0f};
        const sdk::ads::AdSize smart = sdk::ads::AdSize::SmartBanner();
        EXPECT_EQ(smart.HeightInPixels(), Kiln::Utils::AdSize::SmartBanner().GetHeightInPixels(display))
            << view.width() << "x" << view.height() << " at " << s.dpi << " dpi";
        EXPECT_EQ(smart.height(), Kiln::Utils::AdSize::SmartBanner().GetHeightDp(display));
        EXPECT_EQ(sdk::ads::AdSize::Banner().HeightInPixels(), Kiln::Utils::AdSize::Banner().GetHeightInPixels(display));
    }
}

} // namespace
} // namespace ads_test
