// The show/hide switch and its animation components: hidden values before the first frame, immediate ends,
// which clock each one runs on, and forwarding.
#include "game/components/MgObject.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/components/MgAnimFade.h"
#include "game/components/MgAnimLink.h"
#include "game/components/MgAnimMove.h"
#include "game/components/MgAnimPunchScale.h"
#include "game/components/MgAnimScale.h"
#include "game/components/MgWorldMove.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::test::TestApp;

// A UI element as a scene builder would make it: the components added inside one build, fields set after.
template <class Setup>
GameObject* Build(Setup&& setup)
{
    // Delays the start-up of the added components until this function returns, so setup can still
    // set fields such as showOnAwake before they are read. When the caller receives the object,
    // its hidden start values are already applied.
    engine::GameObject::BuildScope scope;
    GameObject* object = GameObject::Create("Element");
    object->AddComponent<engine::RectTransform>();
    setup(*object);
    return object;
}

TEST(MgObject, ShowOnAwakeStartsHiddenAndAnimatesInOverHalfASecond)
{
    TestApp t;
    engine::CanvasGroup* group = nullptr;
    GameObject* element = Build([&](GameObject& o) {
        group = o.AddComponent<engine::CanvasGroup>();   // authored alpha 1
        o.AddComponent<MgAnimFade>();
        o.AddComponent<MgAnimScale>();
        o.AddComponent<MgObject>()->showOnAwake = true;
    });
    // Right after the build, before any frame is drawn: the hidden values, not the authored ones.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(element->transform().localScale(), (Vec3{0, 0, 0}));
    t.AdvanceSeconds(0.25);
    // Half-way through, only the range is checked, so the shape of the easing can change without
    // breaking this case.
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    t.AdvanceSeconds(0.25);
    // Compared exactly: the animation must finish on the end value itself and not on a last step
    // close to it.
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(element->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST(MgObject, HideOnAwakeHidesAtOnceAndShowOnAwakeWins)
{
    struct Case { const char* why; bool show; bool hide; float alphaAfterFrames; };
    // With both flags set the object ends up visible, so showOnAwake decides. The last row has no
    // flag and must keep the authored alpha of 1.
    const Case cases[] = {
        {"hideOnAwake alone stays hidden", false, true, 0.0f},
        {"showOnAwake with hideOnAwake animates in", true, true, 1.0f},
        {"neither keeps the authored look", false, false, 1.0f},
    };
    for (const auto& c : cases) {
        TestApp t;
        engine::CanvasGroup* group = nullptr;
        Build([&](GameObject& o) {
            group = o.AddComponent<engine::CanvasGroup>();
            o.AddComponent<MgAnimFade>();
            auto* mg = o.AddComponent<MgObject>();
            mg->showOnAwake = c.show;
            mg->hideOnAwake = c.hide;
        });
        // 0.6 s is longer than the half-second animation, so a fade that had been started would be
        // finished. An alpha of 0 here means that none was.
        t.AdvanceSeconds(0.6);
        EXPECT_EQ(group->alpha, c.alphaAfterFrames) << c.why;
    }
}

TEST(MgAnimBase, ImmediateShowAndHideLandOnTheirEndValuesAtOnce)
{
    struct Case {
        const char* why;
        // Adds the component under test together with whatever it needs, and returns it as the
        // base type, so that one loop can show or hide every kind.
        std::function<MgAnimBase*(GameObject&)> add;
        bool show;
        std::function<void(GameObject&)> check;
    };
    // The start and end positions differ from each other and from the origin, so an untouched
    // position cannot pass. MgWorldMove takes two coordinates and puts z at 0. Hiding
    // MgAnimPunchScale must leave the authored scale (2, 2, 1) as it is, whereas MgAnimScale goes
    // to 0.
    const Case cases[] = {
        {"MgAnimMove shown: at endPos",
         [](GameObject& o) { auto* m = o.AddComponent<MgAnimMove>(); m->startPos = {0, -300}; m->endPos = {0, 40}; return m; },
         true, [](GameObject& o) { EXPECT_EQ(o.GetComponent<engine::RectTransform>()->anchoredPosition, (Vec2{0, 40})); }},
        {"MgAnimMove hidden: at startPos",
         [](GameObject& o) { auto* m = o.AddComponent<MgAnimMove>(); m->startPos = {0, -300}; m->endPos = {0, 40}; return m; },
         false, [](GameObject& o) { EXPECT_EQ(o.GetComponent<engine::RectTransform>()->anchoredPosition, (Vec2{0, -300})); }},
        {"MgWorldMove shown: at (endPos, 0)",
         [](GameObject& o) { auto* m = o.AddComponent<MgWorldMove>(); m->startPos = {-5, 0}; m->endPos = {2, 1}; return m; },
         true, [](GameObject& o) { EXPECT_EQ(o.transform().localPosition(), (Vec3{2, 1, 0})); }},
        {"MgAnimScale hidden: scale 0",
         [](GameObject& o) { return o.AddComponent<MgAnimScale>(); },
         false, [](GameObject& o) { EXPECT_EQ(o.transform().localScale(), (Vec3{0, 0, 0})); }},
        {"MgAnimFade hidden: alpha 0",
         [](GameObject& o) { o.AddComponent<engine::CanvasGroup>(); return o.AddComponent<MgAnimFade>(); },
         false, [](GameObject& o) { EXPECT_EQ(o.GetComponent<engine::CanvasGroup>()->alpha, 0.0f); }},
        {"MgAnimPunchScale hidden: the scale is left alone",
         [](GameObject& o) { o.transform().SetLocalScale({2, 2, 1}); return o.AddComponent<MgAnimPunchScale>(); },
         false, [](GameObject& o) { EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1})); }},
    };
    for (const auto& c : cases) {
        TestApp t;
        MgAnimBase* anim = nullptr;
        GameObject* object = Build([&](GameObject& o) { anim = c.add(o); });
        // Passing true skips the animation, so the first check below runs without a single frame
        // in between.
        if (c.show) anim->Show(true);
        else anim->Hide(true);
        // The expectations sit inside the check functions, which do not know their row; the trace
        // adds the row's description to a failure.
        SCOPED_TRACE(c.why);
        c.check(*object);
        // 40 frames of 1/60 s are about 0.67 s, longer than a default animation. The second check
        // would catch one that was still running and moved the value away from its end.
        t.Frames(40);
        c.check(*object);
    }
}

TEST(MgAnimBase, ScaleRunsOnGameTimeWhileFadeAndMoveKeepRealTime)
{
    TestApp t;
    // At the normal speed both clocks agree and the case would prove nothing. A scale of 3 pulls
    // them apart.
    t->time().SetTimeScale(3.0f);
    engine::CanvasGroup* group = nullptr;
    MgAnimMove* move = nullptr;
    GameObject* object = Build([&](GameObject& o) {
        group = o.AddComponent<engine::CanvasGroup>();
        o.AddComponent<MgAnimFade>();
        o.AddComponent<MgAnimScale>();
        move = o.AddComponent<MgAnimMove>();
        move->startPos = {0, 0};
        move->endPos = {100, 0};
        // Starts all three animations from their hidden values, so the Show below has the full way
        // to go.
        o.AddComponent<MgObject>()->hideOnAwake = true;
    });
    object->GetComponent<MgObject>()->Show(false);
    auto* rect = object->GetComponent<engine::RectTransform>();
    // 0.5 s of game time at scale 3 is about 0.17 s of real time: 11 frames of 1/60 s.
    t.Frames(11);
    // 11 frames at three times the speed are 11 / 60 * 3 = 0.55 s of game time, just past the half
    // second, so the scale has already arrived.
    EXPECT_EQ(object->transform().localScale(), (Vec3{1, 1, 1}));
    // In real time the same 11 frames are about 0.18 s, or 37 % of the way. The limits of 0.6 here
    // and 80 of 100 for the slide leave room for easing that runs ahead of a straight line.
    EXPECT_LT(group->alpha, 0.6f) << "the fade is on real time";
    EXPECT_LT(rect->anchoredPosition.x, 80.0f) << "so is the slide";
    t.Frames(19);   // 30 frames: 0.5 s of real time
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{100, 0}));
}

TEST(MgAnimBase, CustomTimeAndTheObsoleteHideOnAwake)
{
    TestApp t;
    engine::CanvasGroup* group = nullptr;
    MgAnimFade* fade = nullptr;
    Build([&](GameObject& o) {
        group = o.AddComponent<engine::CanvasGroup>();
        fade = o.AddComponent<MgAnimFade>();
        // This flag belongs to the animation itself, and no MgObject is added here. It still hides
        // the element when the build ends, but also logs the warning checked below.
        fade->hideOnAwake = true;
        // With this set, AnimTime returns customAnimTime instead of the default length.
        fade->isCustomAnim = true;
        fade->customAnimTime = 0.1f;
    });
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Warning, "Deprecated, please use MgObject's hideOnAwake instead"));
    EXPECT_EQ(fade->AnimTime(), 0.1f);
    fade->Show(false);
    // Six frames of 1/60 s make up the custom 0.1 s; with the default half second the fade would
    // still be under way.
    t.Frames(6);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST(MgObject, ForwardsThroughLinksAndFindsItsFirstAnimation)
{
    TestApp t;
    GameObject* plain = Build([](GameObject& o) { o.AddComponent<MgObject>(); });
    // Without an animation component the answer is null, so a caller has to check it before use.
    EXPECT_EQ(plain->GetComponent<MgObject>()->GetAnimBase(), nullptr);

    engine::CanvasGroup* group = nullptr;
    // The target is built before the hub, because the link stores a pointer to the target's
    // MgObject.
    GameObject* target = Build([&](GameObject& o) {
        group = o.AddComponent<engine::CanvasGroup>();
        o.AddComponent<MgAnimFade>();
        o.AddComponent<MgObject>();
    });
    GameObject* hub = Build([&](GameObject& o) {
        o.AddComponent<MgAnimLink>()->linkedObjects = {target->GetComponent<MgObject>()};
        o.AddComponent<MgObject>();
    });
    auto* hubSwitch = hub->GetComponent<MgObject>();
    // A link is itself an animation, so the hub's switch finds it like any other.
    EXPECT_EQ(hubSwitch->GetAnimBase(), hub->GetComponent<MgAnimLink>());
    // The hub has no CanvasGroup of its own. The call goes from its MgObject to the link, on to
    // the target's MgObject and from there to the fade, which changes the target's alpha. The
    // immediate flag travels along, as no frame runs before the check.
    hubSwitch->Hide(true);
    EXPECT_EQ(group->alpha, 0.0f);
    // The argument gives the direction, true for show and false for hide; it does not flip the
    // current state. Both calls animate, so each is followed by the full half second.
    hubSwitch->ToggleShow(true);
    t.AdvanceSeconds(0.5);
    EXPECT_EQ(group->alpha, 1.0f);
    hubSwitch->ToggleShow(false);
    t.AdvanceSeconds(0.5);
    EXPECT_EQ(group->alpha, 0.0f);
}

} // namespace
} // namespace game
