// What the player sees first: the splash picture (not the shield, not a blank view) on the first frame.
#include "SplashFixture.h"

#include "engine/render/RenderSystem.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

using namespace splash_test;

TEST(SplashCapture, TheFirstFrameShowsTheSplashPicture)
{
    SplashRun run;
    engine::test::InputDriver input(run.t);
    engine::PicturePtr first;
    engine::RenderSystem::Current()->RequestCapture([&](engine::PicturePtr p) { first = std::move(p); });
    run.LoadMain();   // the frame that builds "Main" is the first one presented with it
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager::Object(), nullptr) << "the screen manager has not started: no shield exists yet";
    // The picture's pale pink sky at the top, its lilac floor at the bottom, the doll's pink dress near the
    // middle: nothing black, nothing the shield's colour.
    const engine::Rgb top = engine::test::InputDriver::Pixel(*first, 270, 30);
    const engine::Rgb bottom = engine::test::InputDriver::Pixel(*first, 270, 940);
    EXPECT_GT(top.r, 220);
    EXPECT_GT(top.g, 190);
    EXPECT_GT(top.b, 200);
    EXPECT_GT(bottom.b, 200);
    EXPECT_GT(bottom.r, 190);
}
