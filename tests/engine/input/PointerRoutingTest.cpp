// Pointer input from the platform to the layers: captures first, then UI routers, then the world collider
// on top, mapped through the letterboxed view.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/SpriteRenderer.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine::test {
namespace {

/// Records the pointer messages its object receives.
struct Recorder final : Component, IPointerHandler {
    std::vector<std::string> seen;
    std::vector<Vec2> positions;
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note(e.phase == PointerPhase::Cancel ? "cancel" : "up", e); }
    void Note(const char* what, const PointerEvent& e)
    {
        seen.push_back(what);
        positions.push_back(e.position);
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }
};

/// A camera with 100 view pixels per world unit on a 540x960 view, centred on the origin.
Camera* MakeCamera()
{
    GameObject* go = GameObject::Create("Camera");
    go->transform().SetLocalPosition({0, 0, -10});
    auto* c = go->AddComponent<Camera>();
    c->orthographicSize = 4.8f;
    c->isMainCamera = true;
    return c;
}

/// A 1x1 box at `position` with a sprite renderer of `order` (no renderer when order is nullopt).
Recorder* MakeTarget(const char* name, Vec3 position, std::optional<int> order)
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition(position);
    if (order) go->AddComponent<SpriteRenderer>()->sortingOrder = *order;
    go->AddComponent<BoxCollider2D>();
    return go->AddComponent<Recorder>();
}

TEST(PointerRouting, PressDragAndReleaseReachTheFrontColliderOnly)
{
    TestApp t;
    InputDriver input(t);
    MakeCamera();
    Recorder* back = MakeTarget("Back", {0, 0, 0}, 1);
    Recorder* front = MakeTarget("Front", {0.3f, 0, 0}, 5);
    Recorder* nearer = MakeTarget("Nearer z, lower order", {0.1f, 0, -5}, 0);

    // World (0.2, 0) is inside all three; the highest sorting order wins over the nearer z.
    const Vec2 start = input.WorldToWindow({0.2f, 0.0f});
    input.Drag(start, start + Vec2{200, 0}, 4);
    EXPECT_EQ(front->seen, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "up"}));
    EXPECT_TRUE(back->seen.empty());
    EXPECT_TRUE(nearer->seen.empty());
    // Drags report the pointer where it is, also once it has left the collider; so does the release.
    EXPECT_FLOAT_EQ(front->positions.back().x, 270 + 20 + 200);
    EXPECT_FLOAT_EQ(front->positions[4].x, 270 + 20 + 200);

    // Where only the back box and the nearer one overlap, sorting order still decides.
    back->seen.clear();
    input.TapWorld({-0.3f, 0.0f});
    EXPECT_EQ(back->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(nearer->seen.empty());
    // Nothing under the pointer: nobody hears anything.
    input.TapWorld({2.0f, 3.0f});
    EXPECT_EQ(back->seen.size() + front->seen.size() + nearer->seen.size(), 8u);
}

TEST(PointerRouting, HeldPointerDragsEveryFrameEvenWithoutMoving)
{
    TestApp t;
    InputDriver input(t);
    MakeCamera();
    Recorder* target = MakeTarget("Target", {}, 0);
    const Vec2 p = input.WorldToWindow({});
    input.Press(p);
    input.Frames(3);
    EXPECT_EQ(target->Count("drag"), 3);
    EXPECT_EQ(Input::Get().pressedObject(), target->gameObject());
    // A handler that is disabled hears nothing more, the pointer stays held by its object.
    target->SetEnabled(false);
    input.Release(p);
    EXPECT_EQ(target->Count("up"), 0);
}

TEST(PointerRouting, LetterboxedWindowMapsPointsIntoTheViewAndIgnoresTheBars)
{
    TestApp t;
    InputDriver input(t, 800, 600);   // view 450x600 from x = 175
    MakeCamera()->orthographicSize = 3.0f;   // 100 px a unit on the 600-pixel-high view
    Recorder* target = MakeTarget("Target", {1.0f, 1.0f, 0.0f}, 0);
    const Vec2 onTarget{175 + 225 + 100, 300 - 100};
    input.Tap(onTarget);
    EXPECT_EQ(target->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_FLOAT_EQ(target->positions[0].x, 325.0f);
    EXPECT_FLOAT_EQ(target->positions[0].y, 400.0f);

    // A press on a bar is no press at all: no message, no pointer, no touch.
    input.Press({50, 300});
    EXPECT_FALSE(Input::Get().GetPointer());
    EXPECT_TRUE(Input::Get().touches().empty());
    input.Release({50, 300});
    EXPECT_EQ(target->seen.size(), 2u);
    EXPECT_EQ(input.WorldToWindow({1.0f, 1.0f}), onTarget);
}

/// A UI stand-in: takes presses inside a screen rectangle, and records what it hears of them (hover
/// moves of the mouse, which every router hears, are left out).
struct Panel final : IPointerRouter {
    Rect area;
    bool holding = false;
    std::vector<PointerPhase> seen;
    bool RoutePointer(const PointerEvent& e) override
    {
        if (e.phase == PointerPhase::Down) {
            if (!area.Contains(e.position)) return false;
            holding = true;
        }
        if (!holding) return false;
        seen.push_back(e.phase);
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) holding = false;
        return true;
    }
    int Downs() const { return static_cast<int>(std::count(seen.begin(), seen.end(), PointerPhase::Down)); }
};

TEST(PointerRouting, TheUiHearsPointersFirstAndKeepsWhatItTakes)
{
    TestApp t;
    InputDriver input(t);
    MakeCamera();
    Recorder* world = MakeTarget("Under the panel", {}, 100);
    Panel panel;
    panel.area = {220, 430, 100, 100};   // covers world (-0.5..0.5, -0.5..0.5)
    Input::Get().AddRouter(&panel);

    input.Drag(input.WorldToWindow({}), input.WorldToWindow({0.4f, 0.4f}), 2);
    EXPECT_TRUE(world->seen.empty());
    // The press, two steps of the drag and the move to the release point, then the release.
    EXPECT_EQ(panel.seen, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Move, PointerPhase::Move,
                                                     PointerPhase::Move, PointerPhase::Up}));
    // Outside the panel the world gets the press, and the panel hears none of it.
    panel.seen.clear();
    panel.area = {0, 0, 10, 10};
    input.TapWorld({0.0f, 0.0f});
    EXPECT_EQ(world->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(panel.seen.empty());
    Input::Get().RemoveRouter(&panel);
}

/// A full-screen ad: takes every pointer and the back key.
struct FullScreenAd final : IInputCapture {
    int presses = 0;
    int backs = 0;
    bool CapturePointer(const PointerEvent& e) override
    {
        if (e.phase == PointerPhase::Down) ++presses;
        return true;
    }
    void OnBackKey() override { ++backs; }
};

TEST(PointerRouting, APlatformViewCapturesPointerAndBackKeyBeforeTheGame)
{
    TestApp t;
    InputDriver input(t);
    MakeCamera();
    Recorder* world = MakeTarget("Target", {}, 0);
    Panel ui;
    ui.area = {0, 0, 540, 960};
    Input& in = Input::Get();
    in.AddRouter(&ui, 10);

    // The game holds a press when the ad opens: the press is cancelled, and nothing of it goes on.
    in.RemoveRouter(&ui);
    input.Press(input.WorldToWindow({}));
    FullScreenAd ad;
    in.PushCapture(&ad);
    EXPECT_EQ(world->seen, (std::vector<std::string>{"down", "cancel"}));
    input.Frames(2);
    input.Release(input.WorldToWindow({}));
    EXPECT_EQ(world->seen.size(), 2u);
    in.AddRouter(&ui, 10);

    // While it is up, the ad gets the taps (not the UI, not the world) and the back key.
    ui.seen.clear();
    input.TapWorld({});
    EXPECT_EQ(ad.presses, 1);
    EXPECT_TRUE(ui.seen.empty());
    bool gameSawBack = false;
    in.InjectKey(Key::Escape, true);
    input.Frame();
    gameSawBack = in.GetKeyDown(Key::Back) || in.GetKeyDown(Key::Escape);
    in.InjectKey(Key::Escape, false);
    input.Frame();
    EXPECT_FALSE(gameSawBack);
    EXPECT_EQ(ad.backs, 1);

    // Closed: the game has its input back.
    in.RemoveCapture(&ad);
    in.InjectKey(Key::AndroidBack, true);
    input.Frame();
    EXPECT_TRUE(in.GetKeyDown(Key::Back));
    in.InjectKey(Key::AndroidBack, false);
    input.Frame();
    input.TapWorld({});
    EXPECT_EQ(ui.Downs(), 1);
    EXPECT_EQ(ad.presses, 1);
    in.RemoveRouter(&ui);
}

TEST(PointerRouting, FingersGetTheirOwnIdsAndOnlyThePrimaryOneMovesWorldObjects)
{
    TestApp t;
    InputDriver input(t);
    MakeCamera();
    Recorder* target = MakeTarget("Target", {}, 0);
    Input& in = Input::Get();
    const Vec2 a = input.WorldToWindow({});
    const Vec2 b = input.WorldToWindow({0.2f, 0.2f});
    in.InjectFinger(100, a, PointerPhase::Down);
    input.Frame();
    in.InjectFinger(200, b, PointerPhase::Down);
    input.Frame();
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].pointerId, 1);
    EXPECT_TRUE(in.touches()[0].primary);
    EXPECT_EQ(in.touches()[1].pointerId, 2);
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_EQ(target->Count("down"), 1) << "the second finger sends no world press";
    in.InjectFinger(100, a, PointerPhase::Up);
    in.InjectFinger(200, b, PointerPhase::Up);
    input.Frame();
    EXPECT_EQ(target->Count("up"), 1);
    EXPECT_EQ(in.touchCount(), 0);
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    input.Frame();
    EXPECT_TRUE(in.touches().empty());
}

} // namespace
} // namespace engine::test
