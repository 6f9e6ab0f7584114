// The stage as a player meets it at 540 x 960 (one window point a unit of the phone layout): a placed doll
// stands whole between the top buttons and the card strip, three stand side by side, and the selected
// doll's remove button and handle stay reachable, thumb-sized and apart at any pose.
#include "support/ShowroomFixture.h"

#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/ui/AccessibleLabel.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "engine/ui/EventSystem.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;

class ShowroomStageTest : public ShowroomFixture {
protected:
    /// A control's circle in screen points: centre and diameter.
    struct Knob {
        Vec2 centre;
        float diameter = 0.0f;
    };
    // Projects the circle's centre and the point one radius to its right, and doubles their
    // distance in x. A centre at x 270 with its edge at x 303 gives a diameter of 66 points.
    Knob ScreenKnob(engine::GameObject* control)
    {
        const engine::Camera* camera = engine::Camera::Main();
        auto* circle = control->GetComponent<engine::CircleCollider2D>();
        // The collider's radius is in the control's own units. Its world scale brings in the scale
        // of the doll it hangs on, which is what the size check at each pose depends on.
        const float radius = circle->radius * control->transform().lossyScale().x;
        const engine::Vec3 c = control->transform().position();
        const Vec2 a = camera->WorldToScreenPoint(c).xy();
        const Vec2 b = camera->WorldToScreenPoint({c.x + radius, c.y, c.z}).xy();
        return {a, 2.0f * (b.x - a.x)};
    }
    /// The body's collider reaches a sole's thickness (0.06 units) under the ground line the feet stand on.
    static bool Inside(const Rect& outer, const Rect& inner, float slack = 0.06f)
    {
        // The slack widens the outer rectangle on every side and is in the unit of the rectangles
        // passed. The default suits world units, and a caller comparing screen points must give
        // its own.
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
               inner.yMax() <= outer.yMax() + slack;
    }
};

TEST_F(ShowroomStageTest, APlacedDollStandsWholeBetweenTheButtonsAndThreeFitSideBySide)
{
    NewDoll();
    ShowroomController* screen = Open();
    std::vector<ShowroomCharacter*> dolls;
    // One card is used three times, since each placing makes a separate doll on the stage.
    for (int i = 0; i < 3; ++i) dolls.push_back(Place(screen, screen->Cards()[0]));
    const Rect area = screen->FreeStageArea();
    ASSERT_GT(area.height, 0.0f);
    const Rect body = dolls[0]->WorldBody();
    EXPECT_NEAR(dolls[0]->CurrentPose().x, 0.0f, 1e-4f) << "a new placement stands at the stage's centre";
    EXPECT_TRUE(Inside(area, body)) << "the body at scale 1, head to feet, is under the top buttons and above the strip: body y "
                                    << body.y << ".." << body.yMax() << ", stage " << area.y << ".." << area.yMax();
    // On a stage 10 units high the body must stay below 8, which leaves more than 2 units above
    // and below it together.
    EXPECT_LT(body.height, area.height * 0.8f) << "room left above the head for the remove button";

    // Side by side, each a body's width apart: all three inside the stage, none covering another.
    const float pitch = body.width;
    // i - 1 gives -1, 0 and 1, so the centres stand at minus one body width, zero and plus one
    // body width. The row is then three widths across, centred on the stage.
    for (int i = 0; i < 3; ++i) dolls[i]->ApplyPose({pitch * static_cast<float>(i - 1), 0.0f, 0.0f, 1.0f});
    t.Frames(1);
    for (ShowroomCharacter* doll : dolls) EXPECT_TRUE(Inside(area, doll->WorldBody()));
}

TEST_F(ShowroomStageTest, TheSelectedDollsControlsStayInsideTheStageThumbSizedAndApart)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    ASSERT_NE(doll, nullptr);
    // The controls are measured on a selected doll because an unselected one keeps them hidden.
    input.TapWorld(Body(doll));
    t.Frames(1);
    ASSERT_TRUE(doll->IsSelected());
    const Rect area = screen->FreeStageArea();
    const engine::Camera* camera = engine::Camera::Main();
    // The stage's lower left and upper right corners are projected to screen points, so that the
    // stage and the controls can be compared in one unit.
    const Vec2 low = camera->WorldToScreenPoint({area.x, area.y, 0.0f}).xy();
    const Vec2 high = camera->WorldToScreenPoint({area.xMax(), area.yMax(), 0.0f}).xy();
    const Rect screenArea{low.x, low.y, high.x - low.x, high.y - low.y};

    struct Case {
        const char* what;
        ShowroomCharacter::Pose pose;
    };
    // Each pose is x, y, rotation in degrees and scale. The cases push the doll's own outline past
    // each side of the stage, shrink it and turn it, so controls that merely followed the body
    // would leave the stage or change size.
    const Case cases[] = {
        {"at the centre", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"smallest", {0.0f, 1.0f, 0.0f, ShowroomCharacter::MIN_SCALE}},
        {"largest: head far above the top buttons", {0.0f, 0.0f, 0.0f, ShowroomCharacter::MAX_SCALE}},
        {"pushed to the right edge", {3.0f, 0.0f, 0.0f, 1.0f}},
        {"pushed to the left edge", {-3.0f, 0.0f, 0.0f, 1.0f}},
        {"dropped low, over the strip", {0.5f, -1.5f, 0.0f, 1.0f}},
        {"lifted high", {0.0f, 5.0f, 0.0f, 1.0f}},
        {"on its side", {0.0f, 1.0f, 90.0f, 1.0f}},
        {"by the panel's button", {2.2f, 0.0f, 0.0f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pose is set directly, without a finger, so the selection made above holds through
        // all the cases. The frames after it let the controls settle at their new places before
        // they are measured.
        doll->ApplyPose(c.pose);
        t.Frames(2);
        ASSERT_TRUE(doll->IsSelected());
        const Knob remove = ScreenKnob(doll->removeButton.Get());
        const Knob handle = ScreenKnob(doll->handle.Get());
        for (const Knob& k : {remove, handle}) {
            // The diameter already includes the doll's scale, so this holds at the smallest scale
            // only if the controls make up for the shrinking.
            EXPECT_GE(k.diameter, 66.0f) << "a thumb's size at any doll scale";
            const float r = k.diameter * 0.5f;
            // The square around the control is grown by 8 points on each side: a diameter of 66
            // asks for a free box of 82 by 82. The slack of 0.5 is in points here and absorbs
            // rounding.
            EXPECT_TRUE(Inside(screenArea, {k.centre.x - r - 8.0f, k.centre.y - r - 8.0f, k.diameter + 16.0f, k.diameter + 16.0f}, 0.5f))
                << "at " << k.centre.x << ", " << k.centre.y << ": under the top buttons and above the strip, a thumb's gap from them";
            EXPECT_FALSE(engine::EventSystem::Find()->IsPointerOverUI(k.centre)) << "no button covers it";
        }
        // Edge to edge distance, taken as the distance of the centres less both radii. Two
        // controls of 66 points whose centres lie 80 apart leave a gap of 14.
        const float gap = (remove.centre - handle.centre).Length() - 0.5f * (remove.diameter + handle.diameter);
        EXPECT_GE(gap, 8.0f) << "the two stay apart";
        // Being visible is not enough: the collider that answers at each centre must be the
        // control's own, not the doll's body or the other control.
        EXPECT_EQ(engine::Physics2D::HitFromScreen(remove.centre)->gameObject(), doll->removeButton.Get());
        EXPECT_EQ(engine::Physics2D::HitFromScreen(handle.centre)->gameObject(), doll->handle.Get());
    }
}

TEST_F(ShowroomStageTest, OnlyTheFrontDollAnswersWhereItCoversAnother)
{
    // A doll selected and shrunk, the same doll placed again in front of it: the new one arrives without
    // the other's controls floating over it, and a tap where both stand reaches the front one.
    NewDoll("Rosie");
    ShowroomController* screen = Open();
    ShowroomCharacter* back = Place(screen, screen->Cards()[0]);
    input.TapWorld(Body(back));
    t.Frames(1);
    ASSERT_TRUE(back->IsSelected());
    // Half size and raised a little, so that the middle of this doll's body is covered by the
    // full-sized doll placed next.
    back->ApplyPose({0.0f, 0.5f, 0.0f, 0.5f});
    t.Frames(1);
    ShowroomCharacter* front = Place(screen, screen->Cards()[0]);
    ASSERT_NE(front, back);
    EXPECT_FALSE(back->IsSelected()) << "placing a doll ends the selection";
    EXPECT_FALSE(back->removeButton->activeInHierarchy());

    input.TapWorld(Body(back));   // inside both bodies
    t.Frames(1);
    EXPECT_TRUE(front->IsSelected());
    EXPECT_FALSE(back->IsSelected());
    // The front doll is the selected one now, so the button under this tap is its own. Had the
    // back doll kept its selection, its button could have taken the tap instead.
    input.TapWorld(front->removeButton->transform().position().xy());
    t.Frames(2);
    ASSERT_EQ(screen->showroomCharacters.size(), 1u);
    EXPECT_EQ(screen->showroomCharacters[0].Get(), back) << "the front doll went, by its own button";
}

TEST_F(ShowroomStageTest, EachDollsControlsSayWhichDollTheyActOnAndFollowARename)
{
    // The record is kept so that the name can be changed later on the very object the placed doll
    // reads.
    std::shared_ptr<CharacterData> mimi = NewDoll("Mimi");
    NewDoll("Rosie");
    ShowroomController* screen = Open();
    std::vector<ShowroomCharacter*> placed;
    for (CharacterSaveDisplay* card : screen->Cards()) placed.push_back(Place(screen, card));
    ASSERT_EQ(placed.size(), 2u);
    for (ShowroomCharacter* doll : placed) {
        const std::string name = doll->characterCosmeticControl->GetCharacterData()->GetDisplayName();
        EXPECT_EQ(engine::AccessibleLabel::Of(doll->removeButton.Get()), "Remove " + name);
        EXPECT_EQ(engine::AccessibleLabel::Of(doll->handle.Get()), "Resize or turn " + name);
    }
    // No frame runs between this change and the checks below, so the labels must be made from the
    // current name when they are asked for. A label stored at placing time would still say Mimi.
    mimi->displayName = "Mimi Zoe";   // as the card's name field stores it
    ShowroomCharacter* onStage = nullptr;
    // The doll is found by its record and not by its index, so the check does not depend on the
    // order of the cards.
    for (ShowroomCharacter* doll : placed)
        if (doll->characterCosmeticControl->GetCharacterData() == mimi) onStage = doll;
    ASSERT_NE(onStage, nullptr);
    EXPECT_EQ(engine::AccessibleLabel::Of(onStage->removeButton.Get()), "Remove Mimi Zoe");
    EXPECT_EQ(engine::AccessibleLabel::Of(onStage->handle.Get()), "Resize or turn Mimi Zoe");
}

TEST_F(ShowroomStageTest, TheHandleScalesAboutTheDollsMiddleWithoutTurningIt)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    input.TapWorld(Body(doll));
    t.Frames(2);
    // The middle is taken before the drag, as both the finger's path and the later check that the
    // doll stayed in place are measured from it.
    const Vec2 centre = doll->WorldCentre();
    const Vec2 from = doll->handle->transform().position().xy();
    // Outwards along the line from the middle, the finger wandering 3 degrees off it.
    const Vec2 v = from - centre;
    // The end point keeps the direction of the handle less 3 degrees and lies 1.5 times as far
    // from the middle. A handle 2 units out is dragged to 3 units, and 3 / 2 is the scale expected
    // below.
    const float a = std::atan2(v.y, v.x) - 3.0f * engine::math::DEG2RAD;
    const Vec2 to = centre + Vec2{std::cos(a), std::sin(a)} * (1.5f * v.Length());
    input.Drag(input.WorldToWindow(from), input.WorldToWindow(to), 8);
    t.Frames(1);
    const ShowroomCharacter::Pose pose = doll->CurrentPose();
    EXPECT_NEAR(pose.scale, 1.5f, 0.03f);
    // Compared exactly, without a tolerance: the 3 degrees of wander must be dropped altogether
    // and not merely reduced.
    EXPECT_EQ(pose.rotation, 0.0f) << "a scaling drag stands the doll upright";
    EXPECT_NEAR((doll->WorldCentre() - centre).Length(), 0.0f, 0.02f) << "its middle stays where it was";
    // The pose above is the live one on the stage, while this is the doll's placement record,
    // which shows that the end of the drag carried the scale over.
    EXPECT_NEAR(doll->showroomCharData->scale, 1.5f, 0.03f) << "written on the lift";
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

TEST_F(ShowroomStageTest, ACardsButtonsAndNameFieldAreThumbSizedAndTheFirstTapTakesTheWholeName)
{
    NewDoll("Mimi Zoël");
    ShowroomController* screen = Open();
    ASSERT_EQ(screen->Cards().size(), 1u);
    CharacterSaveDisplay* card = screen->Cards()[0];
    std::vector<Rect> buttons;
    for (const char* name : {"EditButton", "DeleteButton", "PlaceButton"}) {
        // Sizes are taken as screen rectangles, the space a finger touches, and the smaller of
        // width and height has to reach the limit.
        const Rect r = ButtonNamed(card->gameObject(), name)->GetComponent<engine::RectTransform>()->frameScreenRect();
        EXPECT_GE(std::min(r.width, r.height), 66.0f) << name;
        buttons.push_back(r);
    }
    // The names above are listed from left to right, and each gap runs from one button's right
    // edge to the next one's left edge. Listing them in another order would give negative gaps.
    for (size_t i = 1; i < buttons.size(); ++i) EXPECT_GE(buttons[i].x - buttons[i - 1].xMax(), 8.0f) << "apart";
    engine::InputField* field = card->nameInput.Get();
    ASSERT_NE(field, nullptr);
    const Rect nameBox = field->GetComponent<engine::RectTransform>()->frameScreenRect();
    EXPECT_GE(nameBox.height, 66.0f);
    EXPECT_GE(nameBox.y - buttons[0].yMax(), 8.0f) << "the field stands clear above the buttons";

    // A tap in the middle of the name, then typing: the name is replaced, not added to.
    input.TapScreen(nameBox.center());
    t.Frames(1);
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->selectionAnchor(), 0);
    // The caret counts characters, not bytes: the name takes 10 bytes in UTF-8 because its "ë"
    // needs two, yet the end of the text is position 9.
    EXPECT_EQ(field->caretPosition(), 9) << "the whole name (9 characters) is selected";
    input.Type("Lulu");
    t.Frames(1);
    EXPECT_EQ(field->text(), "Lulu");
    // A second tap, while editing, places the caret.
    input.TapScreen(nameBox.center());
    t.Frames(1);
    // Anchor and caret at the same position mean an empty selection, so typing would now insert
    // instead of replacing the name.
    EXPECT_EQ(field->selectionAnchor(), field->caretPosition());
}

} // namespace
} // namespace game::test
