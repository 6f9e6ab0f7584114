// The mouse wheel and the platform views above the game: a banner keeps the wheel only over itself, a
// full-screen view keeps all of it.
#include "engine/input/Input.h"
#include "engine/input/InputCapture.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

/// A banner along the top of the 540x960 view: takes the pointers inside its strip (screen points).
struct Banner final : IInputCapture {
    Rect area{0.0f, 860.0f, 540.0f, 100.0f};
    bool CapturePointer(const PointerEvent& e) override { return area.Contains(e.position); }
    bool holdsBackKey() const override { return false; }
    bool holdsAllKeys() const override { return false; }
};

/// A full-screen view: takes everything; counts the presses it saw.
struct FullScreen final : IInputCapture {
    int presses = 0;
    bool CapturePointer(const PointerEvent& e) override
    {
        if (e.phase == PointerPhase::Down) ++presses;
        return true;
    }
};

float WheelAt(InputDriver& input, Vec2 windowPoint)
{
    input.MoveTo(windowPoint);
    input.Wheel({0.0f, 2.0f});
    return Input::Get().mouseScrollDelta().y;
}

TEST(WheelCapture, ABannerKeepsTheWheelOnlyOverItselfAndAFullScreenViewKeepsAllOfIt)
{
    TestApp t;
    InputDriver input(t);
    Input& in = Input::Get();

    Banner banner;
    in.PushCapture(&banner);
    EXPECT_EQ(WheelAt(input, {270.0f, 480.0f}), 2.0f) << "the wheel below the banner reaches the game";
    EXPECT_EQ(WheelAt(input, {270.0f, 40.0f}), 0.0f) << "the wheel over the banner is the banner's";

    FullScreen ad;
    in.PushCapture(&ad);
    EXPECT_EQ(WheelAt(input, {270.0f, 480.0f}), 0.0f) << "a full-screen view keeps the wheel";
    EXPECT_EQ(ad.presses, 0) << "asking about the wheel is no press";
    in.RemoveCapture(&ad);

    EXPECT_EQ(WheelAt(input, {270.0f, 480.0f}), 2.0f) << "the full-screen view closed: the wheel is back";
    in.RemoveCapture(&banner);
    EXPECT_EQ(WheelAt(input, {270.0f, 40.0f}), 2.0f);
}

} // namespace
} // namespace engine::test
