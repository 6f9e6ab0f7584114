#include "engine/core/GameObject.h"
#include "engine/gestures/DragToMove.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/gestures/PinchToScale.h"
#include "engine/gestures/ScaleRotateHandle.h"
#include "engine/gestures/SelectByFinger.h"
#include "engine/gestures/TwistToRotate.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A 540 x 960 view seen by a camera at the origin showing 100 screen points per world unit, so world
// (x, y) is screen (270 + 100 x, 480 + 100 y).
constexpr float HEIGHT = 960.0f;
Vec2 ScreenOf(Vec2 world) { return {270.0f + 100.0f * world.x, 480.0f + 100.0f * world.y}; }
// Window coordinates count y downwards from the top, screen coordinates upwards from the bottom. A
// screen point at y 480 stays at 480, while one at 580 becomes 380.
Vec2 Window(Vec2 screen) { return {screen.x, HEIGHT - screen.y}; }

/// Records the world's pointer release and the fingers' up event, in the order they happen.
class ReleaseSpy final : public Component, public IPointerHandler {
public:
    // Must be set before the first release, since the handler writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerUp(const PointerEvent&) override { log->push_back("world release"); }
};

struct Stage {
    // The first member, so the app is running before the constructor body creates objects in it.
    // The raw pointers below do not own what they point to.
    test::TestApp app;
    Camera* camera = nullptr;
    SelectByFinger* selector = nullptr;
    GameObject* back = nullptr;    // drawn behind, though nearer in z
    GameObject* front = nullptr;   // drawn in front (higher sorting order)

    Stage()
    {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the height of the view in world units: 960 points at 100 points per unit is 9.6,
        // and half of that is 4.8. ScreenOf is right only as long as this value matches.
        camera->orthographicSize = 4.8f;
        camera->isMainCamera = true;
        selector = GameObject::Create("Selector")->AddComponent<SelectByFinger>();
        selector->selectOnFingerDown = true;
        // The dolls are 1 wide, so this one spans x from -0.8 to 0.2 and the front one from -0.2
        // to 0.8. They overlap between -0.2 and 0.2, and the tests pick their touch points by
        // these ranges.
        back = MakeDoll("Back", {-0.3f, 0.0f, -0.5f}, 0);
        front = MakeDoll("Front", {0.3f, 0.0f, 0.0f}, 5);
        app.Frame();
    }

    GameObject* MakeDoll(const char* name, Vec3 at, int order)
    {
        GameObject* doll = GameObject::Create(name);
        doll->transform().SetLocalPosition(at);
        doll->AddComponent<BoxCollider2D>()->size = {1.0f, 2.0f};
        doll->AddComponent<FingerSelectable>();
        doll->AddComponent<DragToMove>();
        doll->AddComponent<PinchToScale>();
        doll->AddComponent<TwistToRotate>();
        GameObject* body = GameObject::Create("Body", doll);
        // The sprite sits on a child while the collider and the selectable sit on the doll.
        // Choosing the front-most doll therefore has to take the drawing order from below the
        // selectable object.
        body->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return doll;
    }

    Input& input() { return Input::Get(); }
    void Finger(int id, Vec2 screen, PointerPhase phase) { input().InjectFinger(id, Window(screen), phase); }
    void Frame() { app.Frame(); }
    FingerSelectable* Selected() const { return selector->selected(); }
    /// One finger from a to b in `steps` frames, then up.
    void Swipe(int id, Vec2 a, Vec2 b, int steps = 5)
    {
        // Down gets a frame of its own, so selection happens before the first movement. A swipe
        // takes steps + 2 frames, and with equal end points it serves as a tap.
        Finger(id, a, PointerPhase::Down);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Finger(id, Vec2::Lerp(a, b, static_cast<float>(i) / steps), PointerPhase::Move);
            Frame();
        }
        Finger(id, b, PointerPhase::Up);
        Frame();
    }
};

TEST(Gestures, TheFrontMostSelectableUnderTheFingerIsSelected)
{
    Stage s;
    int frontSelects = 0, frontDeselects = 0;
    s.front->GetComponent<FingerSelectable>()->onSelect.Subscribe([&] { ++frontSelects; }).Release();
    s.front->GetComponent<FingerSelectable>()->onDeselect.Subscribe([&] { ++frontDeselects; }).Release();

    s.Swipe(1, ScreenOf({0.0f, 0.0f}), ScreenOf({0.0f, 0.0f}), 1);   // a tap where both overlap
    ASSERT_NE(s.Selected(), nullptr);
    EXPECT_EQ(s.Selected()->gameObject(), s.front) << "drawn on top wins over nearer in z";
    EXPECT_EQ(frontSelects, 1);

    s.Swipe(1, ScreenOf({-0.7f, 0.0f}), ScreenOf({-0.7f, 0.0f}), 1);   // only the back doll there
    EXPECT_EQ(s.Selected()->gameObject(), s.back);
    EXPECT_EQ(frontDeselects, 1);
    EXPECT_FALSE(s.front->GetComponent<FingerSelectable>()->isSelected());

    s.Swipe(1, ScreenOf({-2.0f, 3.0f}), ScreenOf({-2.0f, 3.0f}), 1);   // empty stage
    EXPECT_EQ(s.Selected(), nullptr);

    // The mouse is a finger too.
    s.input().InjectMouseButton(Window(ScreenOf({0.6f, 0.5f})), true);
    s.Frame();
    s.input().InjectMouseButton(Window(ScreenOf({0.6f, 0.5f})), false);
    s.Frame();
    ASSERT_NE(s.Selected(), nullptr);
    EXPECT_EQ(s.Selected()->gameObject(), s.front);
}

TEST(Gestures, OneFingerMovesTheSelectedObjectOnly)
{
    Stage s;
    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({1.5f, 0.5f}));   // down on the front doll selects it, then drags
    // The finger lands 0.2 right of the doll's centre and travels by (1.0, 0.5). The doll moves by
    // the same amount, from 0.3 to 1.3, so its centre does not jump to the finger.
    const Vec3 p = s.front->transform().position();
    EXPECT_NEAR(p.x, 1.3f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    EXPECT_EQ(p.z, 0.0f) << "depth is kept";
    // Compared exactly, because a doll that is not selected must not be written to at all.
    EXPECT_EQ(s.back->transform().position(), (Vec3{-0.3f, 0.0f, -0.5f}));
}

TEST(Gestures, TwoFingersPinchToScaleAndTwistToRotate)
{
    Stage s;
    const Vec2 c = ScreenOf({0.3f, 0.0f});   // the front doll's centre
    // The first finger goes down a frame before the second, so it alone makes the selection. It
    // lands at x = -0.1, where both dolls overlap, and the front one wins.
    s.Finger(1, c + Vec2{-40, 0}, PointerPhase::Down);
    s.Frame();
    s.Finger(2, c + Vec2{40, 0}, PointerPhase::Down);   // the second finger of a pinch selects nothing
    s.Frame();
    ASSERT_EQ(s.Selected()->gameObject(), s.front);
    for (int i = 1; i <= 4; ++i) {
        // Runs from 50 to 80 points on both sides of the centre. The spread grows from 80 to 160,
        // hence the factor of 2, while the midpoint stays put.
        const float d = 40.0f + 10.0f * i;
        s.Finger(1, c + Vec2{-d, 0}, PointerPhase::Move);
        s.Finger(2, c + Vec2{d, 0}, PointerPhase::Move);
        s.Frame();
    }
    EXPECT_NEAR(s.front->transform().localScale().x, 2.0f, 1e-3f) << "the spread doubled";
    EXPECT_NEAR(s.front->transform().localScale().z, 2.0f, 1e-3f) << "uniform";
    EXPECT_NEAR(s.front->transform().position().x, 0.3f, 1e-3f) << "a symmetric pinch does not move it";

    // Twist a quarter turn counter-clockwise in small steps, keeping the spread.
    for (int i = 1; i <= 9; ++i) {
        const float a = 10.0f * i * math::DEG2RAD;
        // The radius of 80 continues from where the pinch ended, so the turn starts without a jump
        // and the spread stays at 160. The steps of 10 degrees add up to 90.
        const Vec2 r{80.0f * std::cos(a), 80.0f * std::sin(a)};
        s.Finger(1, c - r, PointerPhase::Move);
        s.Finger(2, c + r, PointerPhase::Move);
        s.Frame();
    }
    EXPECT_NEAR(s.front->transform().rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(s.front->transform().localScale().x, 2.0f, 1e-2f);
    // The fingers lift at the centre, away from their last positions. This comes after the checks,
    // so it does not affect the results.
    s.Finger(1, c, PointerPhase::Up);
    s.Finger(2, c, PointerPhase::Up);
    s.Frame();
}

TEST(Gestures, DesktopSinglePointerAlternatives)
{
    Stage s;
    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({0.5f, 0.0f}), 1);   // select the front doll
    ASSERT_EQ(s.Selected()->gameObject(), s.front);

    s.input().InjectWheel({0, 2});   // two notches: 1.1^2
    s.Frame();
    EXPECT_NEAR(s.front->transform().localScale().x, 1.21f, 1e-3f);

    // Shift + drag up 100 points: e^(100 * 0.005); the doll does not move.
    const Vec2 at = ScreenOf({0.5f, 0.0f});
    // The key goes down before the button, so the drag is a scaling one from its start and does
    // not move the doll.
    s.input().InjectKey(Key::LeftShift, true);
    s.input().InjectMouseButton(Window(at), true);
    s.Frame();
    s.input().InjectMouseMove(Window(at + Vec2{0, 100}));
    s.Frame();
    s.input().InjectMouseButton(Window(at + Vec2{0, 100}), false);
    s.input().InjectKey(Key::LeftShift, false);
    s.Frame();
    // Builds on the wheel's result: 1.21 times e^0.5 is about 1.995.
    EXPECT_NEAR(s.front->transform().localScale().x, 1.21f * std::exp(0.5f), 1e-3f);
    EXPECT_NEAR(s.front->transform().position().x, 0.3f, 1e-4f);

    // Ctrl + drag a quarter turn around the doll's centre.
    const Vec2 c = ScreenOf({0.3f, 0.0f});
    s.input().InjectKey(Key::LeftCtrl, true);
    // The press lands at x = 0.9, which would miss a doll of the original size. Scaled to nearly 2
    // it reaches to about 1.3, so the press stays on it and the selection is kept.
    s.input().InjectMouseButton(Window(c + Vec2{60, 0}), true);
    s.Frame();
    for (int i = 1; i <= 9; ++i) {
        const float a = 10.0f * i * math::DEG2RAD;
        // Moves along a circle around the doll's centre in steps of 10 degrees. The turn is the
        // change of the pointer's angle as seen from that centre.
        s.input().InjectMouseMove(Window(c + Vec2{60 * std::cos(a), 60 * std::sin(a)}));
        s.Frame();
    }
    s.input().InjectMouseButton(Window(c + Vec2{0, 60}), false);
    s.input().InjectKey(Key::LeftCtrl, false);
    s.Frame();
    EXPECT_NEAR(s.front->transform().rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(s.front->transform().position().x, 0.3f, 1e-4f);
}

TEST(Gestures, ATouchThatStartsOverTheUINeverSelectsOrMoves)
{
    Stage s;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};   // the left half of the screen
    // No extra size beyond the anchors, so the panel covers screen x from 0 to 270, which is the
    // world left of x = 0.
    rt->sizeDelta = {0, 0};
    // Fully transparent, yet it still takes the touches that land on it.
    panel->AddComponent<Image>()->color = Color::Clear();
    // Runs a frame with the new canvas in place before any touch arrives.
    s.Frame();

    // At x = 0.5 the tap is at screen x 320, to the right of the panel, so it reaches the doll.
    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({0.5f, 0.0f}), 1);
    ASSERT_EQ(s.Selected()->gameObject(), s.front);
    // Begins at screen x 220 under the panel and ends at 320 beyond it. Where a finger goes down
    // decides who owns it, so leaving the panel does not hand it to the gestures.
    s.Swipe(1, ScreenOf({-0.5f, 0.0f}), ScreenOf({0.5f, 1.0f}));   // on the back doll, but under the panel
    EXPECT_EQ(s.Selected()->gameObject(), s.front) << "neither selected nor deselected";
    EXPECT_EQ(s.back->transform().position(), (Vec3{-0.3f, 0.0f, -0.5f}));
    EXPECT_NEAR(s.front->transform().position().x, 0.3f, 1e-4f) << "a finger the UI took moves nothing";

    // The wheel over the UI goes to the UI, not to the gestures.
    s.input().InjectMouseMove(Window(ScreenOf({-1.0f, 0.0f})));
    // The pointer was moved to screen x 170 first, inside the panel, because the wheel acts on
    // whatever lies under the pointer.
    s.input().InjectWheel({0, 1});
    s.Frame();
    EXPECT_EQ(s.front->transform().localScale().x, 1.0f);
}

TEST(Gestures, ADestroyedSelectionReadsAsNone)
{
    Stage s;
    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({0.5f, 0.0f}), 1);
    ASSERT_NE(s.Selected(), nullptr);
    // Takes effect in the next frame, so the object still exists at the following check. The
    // selector must already report it as gone.
    GameObject::Destroy(s.front);
    EXPECT_EQ(s.Selected(), nullptr) << "already while its destruction is pending";
    s.Frame();
    EXPECT_EQ(s.Selected(), nullptr);
    // Starts at x = 0.5, beyond the right edge of the back doll at 0.2, so the finger finds no
    // selectable to pick up.
    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({1.0f, 0.0f}));   // nothing there any more: nothing moves
    EXPECT_EQ(s.Selected(), nullptr);
}

TEST(Gestures, TheDragsReleaseComesBeforeTheFingerUpAndSeesTheFinalPlace)
{
    Stage s;
    std::vector<std::string> log;
    s.front->AddComponent<ReleaseSpy>()->log = &log;
    Vec3 placeAtFingerUp;
    Fingers::Current().onFingerUp.Subscribe([&](Finger&) {
        log.push_back("finger up");
        placeAtFingerUp = s.front->transform().position();
    }).Release();
    // The release frame also carries the last movement: it is applied before the finger-up event.
    const Vec2 a = ScreenOf({0.5f, 0.0f}), b = ScreenOf({1.5f, 0.0f});
    s.Finger(1, a, PointerPhase::Down);
    s.Frame();
    s.Finger(1, b, PointerPhase::Move);
    s.Finger(1, b, PointerPhase::Up);
    s.Frame();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "world release");
    EXPECT_EQ(log[1], "finger up");
    EXPECT_NEAR(placeAtFingerUp.x, 1.3f, 1e-3f);
}

TEST(Gestures, AHandleScalesAndTurnsWithOneFinger)
{
    Stage s;
    GameObject* handle = GameObject::Create("Handle", s.front);
    // Relative to the doll at (0.3, 0), this puts the knob at world (0.8, 1), where the second
    // swipe picks it up.
    handle->transform().SetLocalPosition({0.5f, 1.0f, 0.0f});   // the doll's upper-right corner
    handle->AddComponent<CircleCollider2D>()->radius = 0.2f;
    handle->AddComponent<ScaleRotateHandle>();
    auto* knob = handle->AddComponent<SpriteRenderer>();
    // Above the front doll's body, which is drawn at order 5, so the knob is in front where the
    // two overlap.
    knob->sortingOrder = 10;
    s.Frame();
    EXPECT_FALSE(knob->enabled()) << "hidden while the doll is not selected";

    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({0.5f, 0.0f}), 1);
    s.Frame();
    EXPECT_TRUE(knob->enabled());
    // Drag the knob from (0.8, 1) to twice as far from the centre (0.3, 0): (1.3, 2).
    s.Swipe(1, ScreenOf({0.8f, 1.0f}), ScreenOf({1.3f, 2.0f}), 4);
    // The knob's offset from the centre goes from (0.5, 1) to (1, 2): twice the length gives a
    // scale of 2, and the unchanged direction gives no rotation.
    EXPECT_NEAR(s.front->transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(s.front->transform().rotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.front->transform().position().x, 0.3f, 1e-4f) << "the handle's finger does not drag the doll";
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(Gestures, ATapReachesTheObjectDrawnOnTopThereNotTheOneWithTheHighestKnob)
{
    // The back doll carries a knob drawn above everything, off to its side (a selected doll's remove
    // button). Where the front doll covers the back one, a tap still selects and drags the front doll.
    Stage s;
    GameObject* knob = GameObject::Create("Knob", s.back);
    knob->transform().SetLocalPosition({-0.5f, 1.5f, 0.0f});
    knob->AddComponent<CircleCollider2D>()->radius = 0.2f;
    knob->AddComponent<SpriteRenderer>()->sortingOrder = 1000;
    s.Frame();

    s.Swipe(1, ScreenOf({0.0f, 0.0f}), ScreenOf({0.5f, 0.0f}));
    ASSERT_NE(s.Selected(), nullptr);
    EXPECT_EQ(s.Selected()->gameObject(), s.front);
    EXPECT_NEAR(s.front->transform().position().x, 0.8f, 1e-3f) << "the selected doll is the one dragged";
    EXPECT_NEAR(s.back->transform().position().x, -0.3f, 1e-4f);

    // The knob itself answers for its own doll.
    s.Swipe(1, ScreenOf({-0.8f, 1.5f}), ScreenOf({-0.8f, 1.5f}), 1);
    ASSERT_NE(s.Selected(), nullptr);
    EXPECT_EQ(s.Selected()->gameObject(), s.back);
}

TEST(Gestures, AHandleScalesAboutItsPivotAndSnapsANearlyUprightTurn)
{
    Stage s;
    GameObject* handle = GameObject::Create("Handle", s.front);
    handle->transform().SetLocalPosition({0.5f, -1.0f, 0.0f});   // the doll's lower-right corner
    handle->AddComponent<CircleCollider2D>()->radius = 0.2f;
    auto* knob = handle->AddComponent<ScaleRotateHandle>();
    knob->pivot = {0.0f, 0.5f};
    knob->snapDegrees = 6.0f;
    handle->AddComponent<SpriteRenderer>()->sortingOrder = 10;
    s.Swipe(1, ScreenOf({0.5f, 0.0f}), ScreenOf({0.5f, 0.0f}), 1);   // select the front doll
    s.Frame();
    const Vec2 pivot{0.3f, 0.5f};   // the doll at (0.3, 0) with its pivot half a unit up

    // The finger starts on the handle, 1.58 units from the pivot, and ends `turn` degrees around it at
    // `stretch` times the distance.
    struct Case {
        const char* what;
        float turn, stretch;
        float scale, degrees;
    };
    const Case cases[] = {
        {"outwards, the finger 4 degrees off the line", 4.0f, 2.0f, 2.0f, 0.0f},
        {"inwards, 5 degrees the other way", -5.0f, 0.5f, 0.5f, 0.0f},
        {"a turn of 30 degrees", 30.0f, 1.0f, 1.0f, 30.0f},
        {"a turn of 7 degrees", 7.0f, 1.0f, 1.0f, 7.0f},
    };
    const Vec2 from{0.5f, -1.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.front->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        s.front->transform().SetRotation(0.0f);
        s.front->transform().SetPosition({0.3f, 0.0f, 0.0f});
        s.Frame();
        const float a = std::atan2(from.y, from.x) + c.turn * math::DEG2RAD;
        const float length = c.stretch * from.Length();
        s.Swipe(1, ScreenOf(pivot + from), ScreenOf(pivot + Vec2{length * std::cos(a), length * std::sin(a)}), 6);
        EXPECT_NEAR(s.front->transform().localScale().x, c.scale, 1e-2f);
        EXPECT_NEAR(s.front->transform().rotation(), c.degrees, 0.2f);
        const Vec3 p = s.front->transform().TransformPoint({0.0f, 0.5f, 0.0f});
        EXPECT_NEAR(p.x, pivot.x, 1e-3f) << "the pivot stays where it was";
        EXPECT_NEAR(p.y, pivot.y, 1e-3f);
    }
}

} // namespace
} // namespace engine
