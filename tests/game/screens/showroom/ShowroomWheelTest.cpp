// The mouse wheel over the showroom's stage: it scales the selected doll, and the new scale is written at
// once (no finger lifts after a wheel turn), so quitting right after it keeps it.
#include "support/ShowroomFixture.h"

#include "engine/input/Input.h"

namespace game::test {
namespace {

using engine::Vec2;

class ShowroomWheelTest : public ShowroomFixture {
protected:
    void WheelOver(Vec2 world, float notches)
    {
        input.MoveTo(input.WorldToWindow(world));
        input.Wheel({0.0f, notches});
        t.Frames(1);
    }
};

TEST_F(ShowroomWheelTest, AWheelTurnScalesTheSelectedDollAndIsWrittenWithoutALift)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    ASSERT_NE(doll, nullptr);

    // Not selected: the wheel leaves it alone.
    WheelOver(Body(doll), 2.0f);
    EXPECT_NEAR(doll->CurrentPose().scale, 1.0f, 1e-4f);

    input.TapWorld(Body(doll));
    t.Frames(1);
    ASSERT_TRUE(doll->IsSelected());
    WheelOver(Body(doll), 2.0f);
    EXPECT_NEAR(doll->CurrentPose().scale, 1.21f, 1e-3f);
    auto stored = Stored().showroomState.charactersInScene;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NEAR(stored[0]->scale, 1.21f, 1e-3f) << "the wheel's scale waits for a finger lift";

    // One notch down is one more write, and one undo step back.
    WheelOver(Body(doll), -1.0f);
    EXPECT_NEAR(Stored().showroomState.charactersInScene[0]->scale, 1.1f, 1e-3f);
    ASSERT_TRUE(screen->Undo());
    EXPECT_NEAR(doll->CurrentPose().scale, 1.21f, 1e-3f);

    screen = Rebuild();
    ASSERT_EQ(screen->showroomCharacters.size(), 1u);
    EXPECT_NEAR(screen->showroomCharacters[0]->CurrentPose().scale, 1.21f, 1e-3f);
}

} // namespace
} // namespace game::test
