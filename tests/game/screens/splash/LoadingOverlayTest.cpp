// The loading overlay "Loading": registered once by the splash, outside the stack at order 98, hidden,
// kept across loads; while it is up no tap reaches the screen beneath, and its look waits 0.25 s.
#include "SplashFixture.h"

#include "engine/ui/Canvas.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsManager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/splash/LoadingIndicator.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

using namespace splash_test;

namespace {

// Counts by exact scene name, so 0 means no loaded scene bears it. The overlay test uses that to
// show the overlay's object has no scene of its own.
int LoadedScenesNamed(engine::App& app, const std::string& name)
{
    int n = 0;
    for (engine::Scene* s : app.scenes().GetLoadedScenes())
        if (s->name() == name) ++n;
    return n;
}

} // namespace

TEST(LoadingOverlay, IsRegisteredOnceHiddenAtItsOrderAndSurvivesLoads)
{
    SplashRun run;
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    game::LoadingController* overlay = run.Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Manager::LoadingSceneName(), "Loading");
    EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "hidden at registration";
    EXPECT_FALSE(Manager::IsLoadingActive());
    ASSERT_NE(overlay->Canvas(), nullptr);
    EXPECT_EQ(overlay->Canvas()->sortingOrder, Kiln::View::SortingLayers::LOADING_OVERLAY);
    EXPECT_EQ(Manager::stackCount(), 1) << "never on the stack";
    EXPECT_NE(Manager::TopController(), overlay);

    // Both passes reload the scene that is already open. The wait therefore compares with the
    // pointer taken just before the load; a check for a shown showroom alone could be met at once
    // by the old one.
    for (int i = 0; i < 2; ++i) {
        SampleShowroom* before = run.Showroom();
        Manager::Load("Showroom");
        ASSERT_TRUE(run.RunUntil([&] { return run.Showroom() != before && run.Showroom() && run.Showroom()->shown; }, 120));
        run.t.Frames(2);
    }
    EXPECT_EQ(run.Overlay(), overlay) << "kept across loads";
    EXPECT_EQ(LoadedScenesNamed(run.t.app(), "Loading"), 0) << "its object lives in the persistent scene";
    EXPECT_EQ(Manager::stackCount(), 1);
    // The shield follows the overlay's state although the stack count above stays at 1, so input
    // blocking doesn't depend on the overlay being a stack entry.
    Manager::LoadingAnimation(true);
    EXPECT_TRUE(Manager::IsActiveShield());
    Manager::LoadingAnimation(false);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST(LoadingOverlay, BlocksEveryTapFromTheFrameItIsShown)
{
    SplashRun run;
    engine::test::InputDriver input(run.t);
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    SampleShowroom* showroom = run.Showroom();
    // The baseline tap proves that this point hits the button. Without it, an unchanged count
    // later on would prove nothing.
    input.Tap({270.0f, 480.0f});
    ASSERT_EQ(showroom->clicks, 1) << "the button beneath takes taps";

    Manager::LoadingAnimation(true);
    input.Tap({270.0f, 480.0f});
    input.Tap({40.0f, 900.0f});
    EXPECT_EQ(showroom->clicks, 1) << "blocked while the overlay is up, even before it shows";
    // 30 frames at 1/60 s are 0.5 s, past the 0.25 s delay, so the next tap meets the overlay once
    // it is visible; the two before it came while it was still undrawn.
    input.Frames(30);
    input.Tap({270.0f, 480.0f});
    EXPECT_EQ(showroom->clicks, 1);

    Manager::LoadingAnimation(false);
    // The count must rise by exactly one: the three blocked taps are dropped, not held back and
    // delivered when the overlay goes.
    input.Tap({270.0f, 480.0f});
    EXPECT_EQ(showroom->clicks, 2);
}

TEST(LoadingOverlay, ShowsItsSpinnerOnlyAfterAQuarterSecondOnRealTime)
{
    SplashRun run;
    engine::test::InputDriver input(run.t);
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    // Reference picture without the overlay; the early and the late capture are both compared with
    // it.
    const engine::PicturePtr without = input.CaptureFrame();

    run.t->time().SetTimeScale(0.0f);   // a paused game: the overlay still runs on real time
    Manager::LoadingAnimation(true);
    auto* indicator = run.Overlay()->gameObject()->GetComponentInChildren<game::LoadingIndicator>();
    ASSERT_NE(indicator, nullptr);
    // 0.2 s: nothing drawn yet.
    input.Frames(11);
    // 11 frames are about 0.18 s, still short of the quarter second, so the alpha has to be
    // exactly 0 here.
    const engine::PicturePtr early = input.CaptureFrame();
    EXPECT_FLOAT_EQ(indicator->alpha(), 0.0f);
    // Compares every eighth pixel both ways, 68 x 120 = 8160 points, enough to notice a dim over
    // the whole screen without reading each pixel.
    int changed = 0;
    for (int y = 0; y < 960; y += 8)
        for (int x = 0; x < 540; x += 8)
            if (engine::test::InputDriver::Pixel(*early, x, y) != engine::test::InputDriver::Pixel(*without, x, y)) ++changed;
    EXPECT_EQ(changed, 0) << "no flash for a quick answer";

    // 0.5 s: dim, card and spinner have faded in.
    input.Frames(18);
    const engine::PicturePtr late = input.CaptureFrame();
    EXPECT_FLOAT_EQ(indicator->alpha(), 1.0f);
    // One point near the middle and one in the corner: the corner shows that the dim reaches the
    // screen's edge and not just the middle.
    EXPECT_NE(engine::test::InputDriver::Pixel(*late, 270, 470), engine::test::InputDriver::Pixel(*without, 270, 470));
    EXPECT_NE(engine::test::InputDriver::Pixel(*late, 20, 20), engine::test::InputDriver::Pixel(*without, 20, 20)) << "dimmed";
    const float angle = indicator->spinner->transform().localRotation();
    input.Frames(6);
    EXPECT_NE(indicator->spinner->transform().localRotation(), angle) << "it turns while the game is paused";

    // A new show starts over.
    Manager::LoadingAnimation(false);
    // Hidden and shown again with no frame between. The alpha was 1 before, so 0 after two frames
    // means that the delay restarts with the new show.
    Manager::LoadingAnimation(true);
    input.Frames(2);
    EXPECT_FLOAT_EQ(indicator->alpha(), 0.0f);
}

TEST(LoadingOverlay, AFailedRewardedAdAfterSeveralScreenChangesOpensOneErrorDialog)
{
    // The ads error listener is added once per run and survives every load, so screen changes add none.
    SplashRun run;
    game::RegisterDialogScenes();
    run.LoadMain();
    ASSERT_TRUE(run.RunToShowroom());
    Manager::Load("DressRoom");
    ASSERT_TRUE(run.RunUntil([] { return DressRoomShown(); }, 120));
    SampleShowroom* first = run.Showroom();
    Manager::Load("Showroom");
    ASSERT_TRUE(run.RunUntil([&] { return run.Showroom() && run.Showroom() != first && run.Showroom()->shown; }, 120));
    ASSERT_FALSE(Manager::IsActiveShield());

    run.ads.sdk->AnswerNextRewarded(AdsScript::Scripted::RewardAnswer::LoadFailed, "No fill.");
    // Empty means no answer yet, which is different from an answer of false. The wait below ends
    // on either answer, and the value is checked afterwards.
    std::optional<bool> rewarded;
    Quorvane::AdsMediation::AdsManager::Reward([&](bool earned) { rewarded = earned; },
                                               Quorvane::AdsMediation::AdPlacement::Reward);
    EXPECT_TRUE(Manager::IsLoadingActive()) << "the overlay is up while the player waits";
    ASSERT_TRUE(run.RunUntil([&] { return rewarded.has_value(); }, 600));
    EXPECT_FALSE(*rewarded);
    EXPECT_FALSE(Manager::IsLoadingActive());
    // One second for the dialog to open, and for a second one to follow if the error were handled
    // twice. The stack then holds the showroom and a single popup.
    run.t.Frames(60);
    int popups = 0;
    for (engine::Scene* s : run.t->scenes().GetLoadedScenes())
        if (s->name() == "Popup") ++popups;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(run.t.log().CountContaining("There was a problem displaying this ads"), 0u) << "shown, not logged";
}
