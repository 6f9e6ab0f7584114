// The start-up trace: the interactive mark is set on the first frame the top screen (not the splash) has
// been shown with neither the shield nor the overlay up, and --quit-when-interactive ends the run there.
#include "SplashFixture.h"

#include "engine/launch/StartupMarks.h"
#include "game/screens/splash/StartupTrace.h"

#include <gtest/gtest.h>

using namespace splash_test;

TEST(SplashStartupTrace, MarksInteractiveWhenTheShowroomIsShownAndQuits)
{
    engine::StartupMarks::ResetRunMarks();
    SplashRun run;
    game::StartupTrace& trace = game::StartupTrace::Install(run.t.app(), {.quitWhenInteractive = true, .log = true});
    run.LoadMain();
    bool seenBeforeShown = false;
    ASSERT_TRUE(run.RunUntil([&] {
        if (!trace.interactive() && run.Showroom() && !run.Showroom()->shown) seenBeforeShown = true;
        return trace.interactive();
    }));
    EXPECT_TRUE(seenBeforeShown) << "not while the showroom is still fading in";
    EXPECT_TRUE(run.Showroom()->shown);
    EXPECT_FALSE(Manager::IsActiveShield());
    EXPECT_TRUE(engine::StartupMarks::interactive().has_value());
    EXPECT_TRUE(run.t->quitRequested());
    EXPECT_GT(trace.framesToInteractive(), 5);
    EXPECT_EQ(run.t.log().CountContaining("Startup: longest frame"), 1u);

    // Not while the overlay is up, nor while a stacked screen is still showing.
    Manager::LoadingAnimation(true);
    EXPECT_FALSE(game::StartupTrace::IsInteractive());
    Manager::LoadingAnimation(false);
    EXPECT_TRUE(game::StartupTrace::IsInteractive());
    engine::StartupMarks::ResetRunMarks();
}

TEST(SplashStartupTrace, NeverStartsTheScreenManagerByItself)
{
    SplashRun run;
    game::StartupTrace::Install(run.t.app(), {});
    run.t.Frames(3);
    EXPECT_EQ(Manager::Object(), nullptr);
    EXPECT_FALSE(game::StartupTrace::IsInteractive());
    EXPECT_EQ(Manager::Object(), nullptr);
}
