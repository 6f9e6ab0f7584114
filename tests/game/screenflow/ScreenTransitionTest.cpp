// The animated triggers: every AnimationType of the default trigger starts from its hidden look and ends
// exactly at its end values; the legacy trigger stretches its clips to the transition length.
#include "ScreenFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/LegacyAnimation.h"
#include "game/screenflow/SceneLegacyAnimation.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

using namespace screenflow_test;
using Kiln::View::Manager;
using Type = Kiln::View::SceneDefaultAnimation::AnimationType;

namespace {

// What a test reads of the moved element.
struct Look {
    engine::Vec2 position;
    engine::Vec3 scale;
    float alpha;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << "pos (" << l.position.x << ", " << l.position.y << ") scale (" << l.scale.x << ", " << l.scale.y
              << ", " << l.scale.z << ") alpha " << l.alpha;
}

Look LookOf(engine::GameObject* content)
{
    return {content->GetComponent<engine::RectTransform>()->anchoredPosition, content->transform().localScale(),
            content->GetComponent<engine::CanvasGroup>()->alpha};
}

} // namespace

TEST(ScreenTransition, EveryAnimationTypeStartsHiddenAndEndsExactlyAtItsEndValues)
{
    // The sample canvas covers the 540 x 960 headless view; the element sits at (0, 40), scale 1, alpha 1.
    const engine::Vec3 one{1, 1, 1};
    struct Case {
        Type type;
        Look before;   // HideBeforeShowing
        Look shown;    // end of the show transition
        Look hidden;   // end of the hide transition
    };
    const Case cases[] = {
        {Type::None, {{0, 40}, one, 1}, {{0, 40}, one, 1}, {{0, 40}, one, 1}},
        {Type::Fade, {{0, 40}, one, 0}, {{0, 40}, one, 1}, {{0, 40}, one, 0}},
        {Type::Scale, {{0, 40}, {0, 0, 0}, 1}, {{0, 40}, one, 1}, {{0, 40}, {0, 0, 1}, 1}},
        {Type::SlideFromBottom, {{0, -960}, one, 1}, {{0, 0}, one, 1}, {{0, -960}, one, 1}},
        {Type::SlideFromTop, {{0, 960}, one, 1}, {{0, 0}, one, 1}, {{0, 960}, one, 1}},
        {Type::SlideFromLeft, {{-540, 40}, one, 1}, {{0, 40}, one, 1}, {{-540, 40}, one, 1}},
        {Type::SlideFromRight, {{540, 40}, one, 1}, {{0, 40}, one, 1}, {{540, 40}, one, 1}},
    };
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        RegisterSampleScreen({.name = "FlowAnim", .trigger = Trigger::Default, .type = c.type});
        ScreenFlow f;
        f.StartOn("FlowHome");
        Manager::Add("FlowAnim");
        f.t.Frames(2);   // loaded, then started: the hidden look
        ASSERT_NE(Content("FlowAnim"), nullptr);
        EXPECT_EQ(LookOf(Content("FlowAnim")), c.before) << "type " << type;

        f.RunUntilLine("FlowAnim.OnShown");
        EXPECT_EQ(LookOf(Content("FlowAnim")), c.shown) << "type " << type;
        SpyScreen* anim = Screen("FlowAnim");
        // None reports with Show() on the fourth frame; the others after 0.283 s more (17 frames).
        EXPECT_EQ(anim->shownFrame - anim->activeFrame, c.type == Type::None ? 4u : 21u) << "type " << type;

        Manager::Close();
        f.RunUntilLine("FlowAnim.OnHidden");
        EXPECT_EQ(LookOf(Content("FlowAnim")), c.hidden) << "type " << type;
    }
}

TEST(ScreenTransition, AHideDuringAShowRestartsFromTheHideStart)
{
    RegisterSampleScreen({.name = "FlowAnim", .trigger = Trigger::Default, .type = Type::SlideFromRight});
    ScreenFlow f;
    f.StartOn("FlowHome");
    Manager::Add("FlowAnim");
    f.t.Frames(1 + 4 + 5);   // load, the wait, then part of the slide
    auto* trigger = dynamic_cast<Kiln::View::SceneDefaultAnimation*>(Screen("FlowAnim")->Animation.Get());
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->GetState(), Kiln::View::SceneDefaultAnimation::State::SHOW);
    trigger->Hide();
    EXPECT_EQ(trigger->StartValue(), (engine::Vec2{0, 40}));
    f.t.Frame();
    EXPECT_LT(Content("FlowAnim")->GetComponent<engine::RectTransform>()->anchoredPosition.x, 1.0f)
        << "the element jumps back to the hide's start";
}

TEST(ScreenTransition, DefaultTriggersKeepTheStandardLengthWhenTheSettingIsZero)
{
    RegisterSampleScreen({.name = "FlowAnim", .trigger = Trigger::Default, .type = Type::Fade});
    ScreenFlow f;
    f.StartOn("FlowHome");
    Manager::SetSceneAnimationDuration(0.0f);
    f.Stack("FlowAnim");
    EXPECT_FLOAT_EQ(Screen("FlowAnim")->Animation->AnimationDuration(), 0.283f);
    EXPECT_EQ(Screen("FlowAnim")->shownFrame - Screen("FlowAnim")->activeFrame, 21u);
}

TEST(ScreenTransition, LegacyClipsAreStretchedToTheTransitionLength)
{
    struct Case {
        const char* why;
        float duration;          // Manager::SceneAnimationDuration when the screen is made
        // Request to OnShown: the fourth frame starts the clip and gives it its first step, the clip takes
        // its other steps, and the report comes one frame after the last pose.
        uint64_t showFrames;
    };
    const Case cases[] = {
        {"0.5 s show clip stretched to 0.283 s (17 steps)", 0.283f, 4 + 16 + 1},
        {"a duration of 0 keeps the authored speed (30 steps)", 0.0f, 4 + 29 + 1},
    };
    for (const Case& c : cases) {
        ScreenFlow f;
        f.StartOn("FlowHome");
        Manager::SetSceneAnimationDuration(c.duration);
        Manager::Add("FlowLegacy");
        f.t.Frames(2);
        EXPECT_EQ(LookOf(Content("FlowLegacy")), (Look{{300, 40}, {1, 1, 1}, 0})) << c.why << ": the show clip's first pose";

        f.RunUntilLine("FlowLegacy.OnShown");
        SpyScreen* legacy = Screen("FlowLegacy");
        EXPECT_EQ(legacy->shownFrame - legacy->activeFrame, c.showFrames) << c.why;
        EXPECT_EQ(LookOf(Content("FlowLegacy")), (Look{{0, 40}, {1, 1, 1}, 1})) << c.why << ": the last pose";

        Manager::Close();
        f.RunUntilLine("FlowLegacy.OnHidden");
        EXPECT_EQ(LookOf(Content("FlowLegacy")), (Look{{0, 40}, {0.5f, 0.5f, 1}, 1})) << c.why;
    }
}

TEST(ScreenTransition, ALegacyClipOfAnotherNameFinishesWithoutReporting)
{
    ScreenFlow f;
    f.StartOn("FlowHome");
    f.Stack("FlowLegacy");
    auto* trigger = dynamic_cast<Kiln::View::SceneLegacyAnimation*>(Screen("FlowLegacy")->Animation.Get());
    ASSERT_NE(trigger, nullptr);
    auto wiggle = std::make_shared<Kiln::View::AnimationClip>();
    wiggle->name = "Wiggle";
    wiggle->Key(Kiln::View::AnimatedProperty::AnchoredPositionY, {{0.0f, 40.0f}, {0.1f, 80.0f}});
    trigger->Animation()->AddClip(wiggle);
    const size_t lines = f.journal().lines.size();
    trigger->PlayAnimation(trigger->Animation(), "Wiggle");
    f.t.Frames(20);
    EXPECT_FALSE(trigger->IsPlayingLegacyAnim());
    EXPECT_EQ(f.journal().lines.size(), lines) << "neither shown nor hidden is reported";
    EXPECT_EQ(Content("FlowLegacy")->GetComponent<engine::RectTransform>()->anchoredPosition.y, 80.0f);
}

TEST(ScreenTransition, TheFirstFrameThatDrawsAStackedScreenShowsItsHiddenLook)
{
    // The content is a red block at the canvas centre (anchored y 40 on the 540 x 960 view: window point
    // (270, 440)). Its scene is built and drawn in the same frame (App.h phases 8 and 9): that first drawn
    // frame must not show the block where it ends up, or the screen flashes its final pose before it
    // animates in.
    constexpr engine::Rgb RED{255, 0, 0};
    struct Case {
        const char* why;
        Trigger trigger;
        Type type;
    };
    const Case cases[] = {
        {"scale", Trigger::Default, Type::Scale},
        {"fade", Trigger::Default, Type::Fade},
        {"slide from the right", Trigger::Default, Type::SlideFromRight},
        {"slide from the bottom", Trigger::Default, Type::SlideFromBottom},
        {"legacy clips", Trigger::Legacy, Type::None},
    };
    for (const Case& c : cases) {
        RegisterSampleScreen({.name = "FlowAnim", .trigger = c.trigger, .type = c.type, .contentColor = {1, 0, 0, 1}});
        ScreenFlow f;
        engine::test::InputDriver input(f.t);
        f.StartOn("FlowHome");
        Manager::Add("FlowAnim");
        engine::PicturePtr first;
        for (int i = 0; i < 10 && !Screen("FlowAnim"); ++i) first = input.CaptureFrame();
        ASSERT_NE(Screen("FlowAnim"), nullptr) << c.why;
        ASSERT_NE(first, nullptr) << c.why;
        EXPECT_NE(engine::test::InputDriver::Pixel(*first, 270, 440), RED) << c.why << ": the first drawn frame";

        f.RunUntilLine("FlowAnim.OnShown");
        EXPECT_EQ(engine::test::InputDriver::Pixel(*input.CaptureFrame(), 270, 440), RED) << c.why << ": once shown";
    }
}
