// Dragging an object with the pointer through the engine's real input road (window events, collider hit,
// press/drag/release messages): the 15-pixel threshold, the pick-up scale, snap-backs and the hooks.
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/doll/DraggableScript.h"
#include "game/doll/DraggableSelect.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vec2;
using engine::Vec3;

// The z is not zero, so a drag that loses the object's depth is noticed.
constexpr Vec3 REST{1.0f, 2.0f, 0.5f};
constexpr Vec3 PICK_UP{1.2f, 1.2f, 1.0f};
// Converts pointer travel into expected world travel: 48 pixels are half a unit. It holds only for
// the camera size of 5 set in the fixture, which is half the visible height.
constexpr float PIXELS_PER_UNIT = 96.0f;   // a 960-pixel-high view showing 10 units

class DraggableScriptTest : public ::testing::Test {
protected:
    // The camera has to exist before the first frame, because the script looks for it when it
    // starts. The hooks are in place by then as well.
    DraggableScriptTest()
    {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMainCamera = true;
        camera->orthographicSize = 5.0f;
        m_object = GameObject::Create("Doll");
        m_object->transform().SetPosition(REST);
        m_object->AddComponent<engine::BoxCollider2D>()->size = {2.0f, 2.0f};
        m_drag = m_object->AddComponent<DraggableScript>();
        m_drag->pickUpScale = PICK_UP;
        // One event reports both outcomes through its flag, so the two counters together tell how
        // many presses ended or passed the threshold.
        m_drag->onDragReachThreshold.Subscribe([this](bool counted) { (counted ? m_reached : m_notReached)++; }).Release();
        m_drag->onReturnToOriginalPos.Subscribe([this](engine::Object*) { ++m_returned; }).Release();
        m_drag->onDrag.Subscribe([this](engine::Object*) { ++m_moves; }).Release();
        m_input.Frame();   // the script starts: rest position and main camera
    }

    // Uses the rest position and not the object's present one, so it still points at REST after
    // the object has been moved.
    Vec2 Grip() { return m_input.WorldToWindow(REST.xy()); }
    Vec3 Position() const { return m_object->transform().position(); }
    Vec3 Scale() const { return m_object->transform().localScale(); }

    // x and y pass through pixel and world conversions and get a small tolerance; z takes no part
    // in the drag and is compared more strictly.
    static void ExpectAt(Vec3 actual, Vec3 expected, const char* why)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << why;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << why;
        EXPECT_FLOAT_EQ(actual.z, expected.z) << why << " (z is kept)";
    }

    // Declared before the input driver, which is built from it. The constructor body creates its
    // objects only once both exist.
    engine::test::TestApp m_game;
    engine::test::InputDriver m_input{m_game};
    GameObject* m_object = nullptr;
    DraggableScript* m_drag = nullptr;
    int m_reached = 0, m_notReached = 0, m_returned = 0, m_moves = 0;
};

TEST_F(DraggableScriptTest, ADragCountsFromFifteenPixelsAndOnlyACountedValidDragStays)
{
    struct Case {
        const char* why;
        float pixels;                 // pointer travel to the right, in two steps
        bool goBackOnRelease;
        bool releaseValid;
        bool checkDragBeforePickUp;
        bool followsWhileHeld;
        bool stays;
    };
    // The cases come in pairs around the threshold or change one setting at a time. Their order
    // matters for the scale, which the loop does not reset: the fifth expects scale one while
    // held, and the fourth ends with a snap back to it.
    const Case cases[] = {
        {"14 pixels: follows, then snaps back", 14.0f, false, true, false, true, false},
        {"15 pixels: counts and stays", 15.0f, false, true, false, true, true},
        {"15 pixels with goBackOnRelease: snaps back", 15.0f, true, true, false, true, false},
        {"15 pixels refused by onReleaseIsValid: snaps back", 15.0f, false, false, false, true, false},
        {"14 pixels with checkDragBeforePickUp: never moves", 14.0f, false, true, true, false, false},
        {"15 pixels with checkDragBeforePickUp: moves once counted", 15.0f, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        m_object->transform().SetPosition(REST);
        // A kept drag in an earlier case moves the rest position, so it is set to REST again
        // before the next press.
        m_drag->SetPos();
        m_reached = m_notReached = m_returned = 0;
        m_drag->goBackOnRelease = c.goBackOnRelease;
        m_drag->checkDragBeforePickUp = c.checkDragBeforePickUp;
        m_drag->onReleaseIsValid = [&c](DraggableScript*) { return c.releaseValid; };

        const Vec2 from = Grip();
        const Vec2 to{from.x + c.pixels, from.y};
        m_input.Press(from);
        EXPECT_EQ(m_drag->state, DraggableScript::State::MouseDown) << c.why;
        // The first step covers 7 or 7.5 pixels and stays under the threshold, so it is the second
        // step that reaches 15.
        m_input.MoveTo({from.x + c.pixels * 0.5f, from.y});
        m_input.MoveTo(to);
        // Dragging is the state even at 14 pixels or while the object is held in place; whether
        // the drag counts is reported separately.
        EXPECT_EQ(m_drag->state, DraggableScript::State::Dragging) << c.why;
        // 15 pixels are 15 / 96 = 0.15625 units, so x goes from 1 to 1.15625.
        const Vec3 moved{REST.x + c.pixels / PIXELS_PER_UNIT, REST.y, REST.z};
        ExpectAt(Position(), c.followsWhileHeld ? moved : REST, c.why);
        EXPECT_EQ(Scale(), c.followsWhileHeld ? PICK_UP : Vec3::One()) << c.why;
        m_input.Release(to);

        // The limit is inclusive: exactly 15 pixels count.
        const bool counted = c.pixels >= DraggableScript::DRAG_THRESHOLD;
        EXPECT_EQ(m_drag->state, DraggableScript::State::Ready) << c.why;
        EXPECT_EQ(m_reached, counted ? 1 : 0) << c.why;
        EXPECT_EQ(m_notReached, counted ? 0 : 1) << c.why;
        // The return event also fires when the object never left its place, as in the 14-pixel
        // case that checks before picking up.
        EXPECT_EQ(m_returned, c.stays ? 0 : 1) << c.why;
        ExpectAt(Position(), c.stays ? moved : REST, c.why);
        // A kept drop becomes the new rest position, to which a later snap back would return.
        ExpectAt(m_drag->origPosition, c.stays ? moved : REST, c.why);
        EXPECT_EQ(Scale(), c.stays ? PICK_UP : Vec3::One()) << c.why << ": a kept drop keeps the pick-up scale";
    }
}

TEST_F(DraggableScriptTest, TheGripPointStaysUnderThePointerAndTheThresholdIsToldOnce)
{
    // About 0.31 units across and 0.21 down or up from the centre, well inside the box that
    // reaches one unit each way.
    const Vec2 off{Grip().x + 30.0f, Grip().y - 20.0f};   // grip the object away from its centre
    m_input.Press(off);
    // The first move of 20 pixels already passes the threshold, so the three after it must not
    // report it again.
    for (int i = 1; i <= 4; ++i) m_input.MoveTo({off.x + 20.0f * i, off.y});
    m_input.Release({off.x + 80.0f, off.y});
    EXPECT_EQ(m_reached, 1);
    EXPECT_GE(m_moves, 4);
    ExpectAt(Position(), {REST.x + 80.0f / PIXELS_PER_UNIT, REST.y, REST.z}, "moved with the pointer, not to it");
}

TEST_F(DraggableScriptTest, NothingMovesWhileDraggingIsOff)
{
    m_drag->canDrag = false;
    const Vec2 from = Grip();
    // 60 pixels along both axes is far past the threshold, so only canDrag can be what holds the
    // object back.
    m_input.Drag(from, {from.x + 60.0f, from.y + 60.0f}, 3);
    ExpectAt(Position(), REST, "canDrag false");
    EXPECT_EQ(m_reached, 0);
    EXPECT_EQ(m_drag->state, DraggableScript::State::Ready);
}

TEST_F(DraggableScriptTest, ARefusedPressStillEndsWithTheObjectAtRest)
{
    int asked = 0;
    m_drag->onMouseDownIsPossible = [&](DraggableScript* sender) {
        EXPECT_EQ(sender, m_drag);
        ++asked;
        return false;
    };
    const Vec2 from = Grip();
    // The box is two units wide, so around x 1.5 it still covers x 1.0, where the press lands.
    m_object->transform().SetPosition({REST.x + 0.5f, REST.y, REST.z});   // moved by someone else meanwhile
    m_input.Press(from);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_drag->state, DraggableScript::State::Ready);
    m_input.MoveTo({from.x + 50.0f, from.y});
    ExpectAt(Position(), {REST.x + 0.5f, REST.y, REST.z}, "a refused press does not drag");
    // The release is handled although no drag began: it restores position and scale and reports
    // the threshold as not reached.
    m_input.Release({from.x + 50.0f, from.y});
    ExpectAt(Position(), REST, "the release snaps back to the rest position");
    EXPECT_EQ(Scale(), Vec3::One());
    EXPECT_EQ(m_notReached, 1);
}

TEST_F(DraggableScriptTest, TheSelectorFindsTheDraggableObjectUnderAFingerGoingDown)
{
    auto* selector = GameObject::Create("Selector")->AddComponent<DraggableSelect>();
    m_input.Tap(Grip());
    EXPECT_EQ(selector->lastFound.Get(), m_drag);
    // A press that hits nothing clears the earlier find instead of keeping it.
    m_input.Tap({20.0f, 20.0f});   // empty stage
    EXPECT_EQ(selector->lastFound.Get(), nullptr);
    selector->SetEnabled(false);
    // The last find is already null here, so a selector that still listened would show up by
    // finding the object again.
    m_input.Tap(Grip());
    EXPECT_EQ(selector->lastFound.Get(), nullptr) << "a disabled selector does not listen";
    ExpectAt(Position(), REST, "taps do not move the object");
}

// Stands outside the fixture because the fixture creates a main camera.
TEST(DraggableScriptWithoutCamera, StartingWithoutAMainCameraIsLoggedAndNothingDrags)
{
    engine::test::TestApp game;
    engine::test::InputDriver input(game);
    GameObject* object = GameObject::Create("Doll");
    object->AddComponent<engine::BoxCollider2D>()->size = {2.0f, 2.0f};
    auto* drag = object->AddComponent<DraggableScript>();
    input.Frame();
    EXPECT_TRUE(game.log().Has(LogLevel::Error, "No main camera found."));
    // The handlers are called directly, as no camera is there to turn a pointer position into a
    // hit on the collider.
    drag->OnChildMouseDown();
    drag->OnChildMouseDrag();
    EXPECT_EQ(drag->state, DraggableScript::State::Ready);
    EXPECT_EQ(object->transform().position(), Vec3{});
}

} // namespace
} // namespace game
