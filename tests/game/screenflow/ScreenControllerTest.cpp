// The controller base: canvas orders and backdrops by stack depth, the four-frame wait of the triggers, and
// the back key reaching only the top screen while no shield or overlay is up.
#include "ScreenFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/SceneAnimation.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

using namespace screenflow_test;
using Kiln::View::Manager;

namespace {

// Holds the key for one frame and releases it for another, so that a later call is a fresh press.
// Each call therefore moves the flow on by two frames, which counts wherever a test depends on
// timing.
void PressBack(ScreenFlow& f)
{
    engine::Input::Get().InjectKey(engine::Key::Escape, true);
    f.t.Frame();
    engine::Input::Get().InjectKey(engine::Key::Escape, false);
    f.t.Frame();
}

// Counts over the whole journal and all screens, so the value is a running total: a press that
// reached nobody shows as an unchanged count.
size_t KeyBacks(ScreenFlow& f)
{
    size_t n = 0;
    for (const auto& line : f.journal().lines)
        if (line.find(".OnKeyBack") != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(ScreenController, SortingOrdersAndBackdropsFollowTheStackDepth)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    f.Stack("FlowPopup");
    f.Stack("FlowPlain");
    struct Case { const char* screen; int order; bool backdrop; };
    const Case cases[] = {{"FlowHome", 0, false}, {"FlowPopup", 1, true}, {"FlowPlain", 2, true}};
    // The canvases were authored with order 50, so 0, 1 and 2 prove that the flow assigned them by
    // depth. The bottom screen has nothing beneath it to dim and gets no backdrop.
    for (const Case& c : cases) {
        SpyScreen* s = Screen(c.screen);
        ASSERT_NE(s, nullptr) << c.screen;
        EXPECT_EQ(s->Canvas()->sortingOrder, c.order) << c.screen;
        EXPECT_EQ(s->Canvas()->worldCamera.Get(), f.Host().UICamera()) << c.screen;
        EXPECT_EQ(s->Canvas()->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera) << c.screen;
        EXPECT_EQ(s->Shield() != nullptr, c.backdrop) << c.screen;
    }

    // The backdrop: first child of the canvas, ShieldColor, overhanging the canvas by 2 units on every side.
    engine::GameObject* backdrop = Screen("FlowPopup")->Shield();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->name(), "Shield");
    // Index 0 keeps the backdrop behind the screen's own content, while raycastTarget makes it
    // take pointer hits that miss that content.
    EXPECT_EQ(backdrop->GetSiblingIndex(), 0);
    EXPECT_EQ(backdrop->layer(), Kiln::View::Controller::UI_LAYER);
    auto* image = backdrop->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 0.45f}));
    EXPECT_TRUE(image->raycastTarget);
    auto* rect = backdrop->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vec2{1, 1}));
    // With anchors at the canvas corners, the offsets are pure overhang: 2 units on each side add
    // 4 to both dimensions, so a 540 x 960 canvas gets a 544 x 964 backdrop.
    EXPECT_EQ(rect->offsetMin(), (engine::Vec2{-2, -2}));
    EXPECT_EQ(rect->offsetMax(), (engine::Vec2{2, 2}));
    const engine::Vec2 canvasSize = Screen("FlowPopup")->Canvas()->rectTransform().size();
    EXPECT_EQ(rect->size(), (engine::Vec2{canvasSize.x + 4, canvasSize.y + 4}));

    // Stacking has already made one backdrop. The children are counted by name because Shield()
    // returns a single object and would not reveal a duplicate.
    Screen("FlowPopup")->CreateShield();
    size_t backdrops = 0;
    engine::GameObject* canvas = Screen("FlowPopup")->Canvas()->gameObject();
    for (size_t i = 0; i < canvas->childCount(); ++i)
        if (canvas->GetChild(i)->name() == "Shield") ++backdrops;
    EXPECT_EQ(backdrops, 1u) << "a second CreateShield makes none";
}

TEST(ScreenController, ACanvasThatNamesItsCameraKeepsItAndItsOrder)
{
    RegisterSampleScreen({.name = "FlowOwnCanvasCamera", .canvasHasCamera = true, .authoredOrder = 50});
    ScreenFlow f;
    f.StartOn("FlowHome");
    f.Stack("FlowOwnCanvasCamera");
    SpyScreen* s = Screen("FlowOwnCanvasCamera");
    // At depth 1 the order would have become 1 if the flow had set it.
    EXPECT_EQ(s->Canvas()->sortingOrder, 50);
    EXPECT_NE(s->Canvas()->worldCamera.Get(), f.Host().UICamera());
    EXPECT_NE(s->Shield(), nullptr) << "stacked above order 0, it still gets a backdrop";
}

TEST(ScreenTrigger, ReportsOnTheFourthFrameAfterTheRequest)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    f.Stack("FlowPlain");
    SpyScreen* plain = Screen("FlowPlain");
    EXPECT_EQ(plain->shownFrame - plain->activeFrame, 4u) << "requested when loaded, Show() four frames later";

    // A new request while one is counting starts the count again and replaces the direction.
    Kiln::View::SceneAnimation* trigger = plain->Animation.Get();
    // The hide counts two frames before the show replaces it. Had the count carried on, it would
    // have run out two frames later; instead three more frames leave the counter at 3 with SHOW
    // still pending, and the fourth reports.
    trigger->StartHide();
    f.t.Frames(2);
    const uint64_t restart = f.t->time().frameCount();
    trigger->StartShow();
    f.t.Frames(3);
    EXPECT_EQ(trigger->m_StartState, Kiln::View::SceneAnimation::StartState::SHOW);
    EXPECT_EQ(trigger->m_FrameCounter, 3);
    f.t.Frame();
    EXPECT_EQ(trigger->m_StartState, Kiln::View::SceneAnimation::StartState::IDLE);
    // The second OnShown overwrites shownFrame, which is why the frame is checked here. Waiting
    // for the journal line would return at once, as the first showing already logged it.
    EXPECT_EQ(plain->shownFrame, restart + 4);
    EXPECT_FALSE(f.journal().Has("FlowPlain.OnHidden")) << "the hide request was replaced";
}

TEST(ScreenBackKey, ReachesOnlyTheTopScreenAndOnlyWithNoShieldOrOverlayUp)
{
    ScreenFlow f;
    PressBack(f);   // empty stack: nothing at all
    EXPECT_EQ(KeyBacks(f), 0u);

    f.StartOn("FlowHome");
    PressBack(f);
    EXPECT_EQ(f.journal().lines.back(), "FlowHome.OnKeyBack") << "a main screen that stays";
    // "FlowHome" is registered with backCloses false, so the press is recorded but the stack keeps
    // its one screen.
    EXPECT_EQ(Manager::stackCount(), 1);

    Manager::Add("FlowPopup");
    PressBack(f);   // the plain shield is up while the popup loads and shows
    // Still the one press that "FlowHome" received: neither the screen beneath nor the loading
    // popup got this one.
    EXPECT_EQ(KeyBacks(f), 1u);
    f.RunUntilLine("FlowPopup.OnShown");

    Manager::SetLoadingSceneName("FlowLoading");
    f.t.Frames(2);
    // The popup is fully shown by now, so the overlay is the only thing left that can hold the key
    // back.
    Manager::LoadingAnimation(true);
    PressBack(f);
    EXPECT_EQ(KeyBacks(f), 1u) << "the loading overlay is up";
    Manager::LoadingAnimation(false);

    PressBack(f);
    EXPECT_EQ(KeyBacks(f), 2u);
    // The popup's close has begun, but its hide needs the four-frame wait and then the transition.
    // The two frames of PressBack() end well before OnHidden could be logged, so the key line is
    // still the last one.
    EXPECT_EQ(f.journal().lines.back(), "FlowPopup.OnKeyBack") << "only the top screen hears it";
    f.RunUntilLine("FlowHome.OnReFocus");
    EXPECT_EQ(Manager::stackCount(), 1) << "the default OnKeyBack closes the screen";
}

TEST(ScreenController, TheShieldCoversEveryScreenAndBackdropsDimTheScreensBeneath)
{
    RegisterSampleScreen({.name = "FlowWhite", .background = engine::Color::White()});
    // A clear background creates no image, so whatever darkens the white screen later can only be
    // this screen's backdrop.
    RegisterSampleScreen({.name = "FlowCard", .trigger = Trigger::Base, .background = engine::Color::Clear()});
    ScreenFlow f;
    engine::test::InputDriver input(f.t);
    // Load() is called directly because StartOn() would run on until the screen is shown, past the
    // moment when the shield still covers it.
    Manager::Load("FlowWhite");
    ASSERT_TRUE(f.RunUntil([&] { return f.HostState() == State::SCENE_LOADING; }));
    f.t.Frame();   // the new screen is built under the opaque shield
    ASSERT_EQ(f.HostState(), State::SHIELD_FADE_IN);
    EXPECT_EQ(engine::test::InputDriver::Pixel(*input.CaptureFrame(), 270, 480), (engine::Rgb{0, 0, 0}))
        << "the shield, still almost opaque, is drawn over the screen";
    f.RunUntilLine("FlowWhite.OnShown");
    EXPECT_EQ(engine::test::InputDriver::Pixel(*input.CaptureFrame(), 270, 480), (engine::Rgb{255, 255, 255}));

    f.Stack("FlowCard");
    // 45 % black over white: 255 * 0.55 = 140 (give or take the rounding of the blend).
    const engine::Rgb dimmed = engine::test::InputDriver::Pixel(*input.CaptureFrame(), 5, 5);
    // The pixel at (5, 5) lies near the corner, clear of the centred content, so it also shows
    // that the backdrop reaches the edges. The tolerance accepts 138 to 142; an undimmed 255, or
    // about 77 from two stacked backdrops, would fail.
    EXPECT_NEAR(dimmed.r, 140, 2);
    EXPECT_NEAR(dimmed.g, 140, 2);
    EXPECT_NEAR(dimmed.b, 140, 2);
}
