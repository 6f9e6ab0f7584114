// The showroom through the headless game: first start, cards, placing, selecting, poses and their writes,
// removal, clearing, deleted dolls, layer orders, backgrounds, the back key, names, capture, undo and keys.
#include "support/ShowroomFixture.h"

#include "engine/core/Log.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/SelectByFinger.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogue/Const.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/GenericCosmeticDisplay.h"
#include "game/doll/ObjectCosmeticDisplay.h"
#include "game/savedata/ShowroomState.h"
#include "game/screens/dialogs/PolicyAgreementController.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"

#include <SDL_keycode.h>

#include <cmath>
#include <set>

namespace game::test {
namespace {

using engine::LogLevel;
using engine::Vec2;

// The live state in memory, by reference so that tests can change it. What Stored() returns is the
// written copy, and many tests rest on the difference between the two: a placing shows here at
// once but there only after a write.
ShowroomState& Stage() { return User::data().showroomState; }

class ShowroomTest : public ShowroomFixture {
protected:
    // Takes world points and converts them to window points for the input. The extra frame lets
    // the game handle the lift before the caller looks at the result.
    void Drag(Vec2 fromWorld, Vec2 toWorld, int frames = 8)
    {
        input.Drag(input.WorldToWindow(fromWorld), input.WorldToWindow(toWorld), frames);
        t.Frames(1);
    }
    // Held keys go down before the key and come up after it, so a modifier such as Shift is down
    // for the whole press. Releasing them matters, as a modifier left down would change the keys
    // that follow.
    void Key(engine::Key key, std::initializer_list<engine::Key> held = {})
    {
        for (engine::Key h : held) input.input().InjectKey(h, true);
        input.PressKey(key);
        for (engine::Key h : held) input.input().InjectKey(h, false);
        t.Frames(1);
    }
    /// Three saved dolls placed once each, back to front, with the orders 0, 1, 2.
    std::vector<ShowroomCharacter*> ThreeOnStage(ShowroomController*& screen)
    {
        // The dolls are saved before the screen opens, so that it builds a card for each of them.
        for (int i = 0; i < 3; ++i) NewDoll();
        screen = Open();
        std::vector<ShowroomCharacter*> dolls;
        const auto cards = screen->Cards();
        for (int i = 0; i < 3; ++i) {
            dolls.push_back(Place(screen, cards[static_cast<size_t>(i)]));
            // The x positions come out as -2, 0 and 2 at half scale, which keeps the bodies apart
            // so that a tap on one does not land on another.
            dolls.back()->ApplyPose({-2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f, 0.5f});
        }
        t.Frames(1);
        return dolls;
    }
};

TEST_F(ShowroomTest, FirstStartShowsAnEmptyStageTheDefaultsAndThePolicy)
{
    // Opened with false, the screen meets a player who has not yet agreed to the policy. The other
    // tests in this class use the default, so the policy does not stand in their way.
    ShowroomController* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Cards().empty());
    EXPECT_TRUE(screen->showroomCharacters.empty());
    const auto* bg = screen->bgDisplay->GetCosmeticItemData();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->id, ShowroomState::DEFAULT_BACKGROUND_ID);
    EXPECT_EQ(screen->scaledBgDisplay->GetCosmeticItemData()->id, ShowroomState::DEFAULT_BACKGROUND_ID);
    ASSERT_NE(screen->bgDisplay->GetSpriteRenderer()->sprite, nullptr);
    EXPECT_EQ(screen->effectDisplay->currentEffect.Get(), nullptr) << "no effect stored: nothing shown";
    // The policy screen arrives some frames after the showroom, and the top controller can be null
    // until then, hence the wait and the null check.
    ASSERT_TRUE(t.RunUntil([] { return Kiln::View::Manager::TopController() &&
                                       Kiln::View::Manager::TopController()->SceneName() == PolicyAgreementController::POLICYAGREEMENT_SCENE_NAME; }));
}

TEST_F(ShowroomTest, PlacingTheSameDollTwiceMakesTwoPlacementsAndRemovingOneKeepsTheOther)
{
    NewDoll("Rosie");
    ShowroomController* screen = Open();
    ASSERT_EQ(screen->Cards().size(), 1u);
    ShowroomCharacter* first = Place(screen, screen->Cards()[0]);
    ShowroomCharacter* second = Place(screen, screen->Cards()[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(Stage().charactersInScene.size(), 2u);
    // The two placements exist in memory alone at this point. The write comes with a later lift or
    // removal.
    EXPECT_EQ(Stored().showroomState.charactersInScene.size(), 0u) << "placing writes nothing";
    // Both dolls were placed at the stage's centre, one over the other. They are moved apart so
    // that the tap below can reach only the second.
    second->ApplyPose({2.0f, 0.0f, 0.0f, 0.6f});
    first->ApplyPose({-2.0f, 0.0f, 0.0f, 0.6f});
    t.Frames(1);

    input.TapWorld(Body(second));   // selects it and shows its remove button
    t.Frames(1);
    ASSERT_TRUE(second->IsSelected());
    ASSERT_TRUE(second->removeButton->activeSelf());
    EXPECT_FALSE(first->removeButton->activeSelf()) << "only the selected doll shows its remove button";
    // Holding the record keeps it alive after the removal, so that its position can still be read
    // at the end of the test.
    const std::shared_ptr<ShowroomCharacterData> removed = second->showroomCharData;
    const float savedX = removed->position_x;
    // The doll now stands at 1.5 while its record still has the position saved before. If lifting
    // the finger from the remove button wrote the pose, the record's x would change to 1.5 and the
    // last check would fail.
    second->ApplyPose({1.5f, 0.0f, 0.0f, 0.6f});   // moved, not yet written
    input.TapWorld(second->removeButton->transform().position().xy());
    t.Frames(2);
    ASSERT_EQ(screen->showroomCharacters.size(), 1u);
    EXPECT_EQ(screen->showroomCharacters[0].Get(), first);
    ASSERT_EQ(Stage().charactersInScene.size(), 1u);
    // Both placements name the same doll, so its id could not tell which one went. Comparing the
    // record itself can.
    EXPECT_NE(Stage().charactersInScene[0], removed);
    EXPECT_EQ(Stored().showroomState.charactersInScene.size(), 1u) << "a removal is written";
    // The selected doll is the one just destroyed, so a selection that was not cleared would leave
    // the screen with a dead object.
    EXPECT_EQ(screen->SelectedCharacter(), nullptr) << "a destroyed doll is never the selection";
    EXPECT_EQ(removed->position_x, savedX) << "the remove button's lift wrote nothing into the removed placement";
}

TEST_F(ShowroomTest, SelectingTheBackDollOfThreeBringsItToTheFrontAndRenumbers)
{
    ShowroomController* screen = nullptr;
    auto dolls = ThreeOnStage(screen);
    // The records are taken before the tap, because the selection reorders the lists and an index
    // would then mean another doll.
    const auto a = dolls[0]->showroomCharData, b = dolls[1]->showroomCharData, c = dolls[2]->showroomCharData;
    input.TapWorld(Body(dolls[0]));
    t.Frames(1);
    EXPECT_TRUE(dolls[0]->IsSelected());
    // The tapped doll goes from order 0 to 2, and the two that stood before it each move down by
    // one, from 1 to 0 and from 2 to 1. The orders stay consecutive and without duplicates.
    EXPECT_EQ(a->order_in_layer, 2);
    EXPECT_EQ(b->order_in_layer, 0);
    EXPECT_EQ(c->order_in_layer, 1);
    ASSERT_EQ(Stage().charactersInScene.size(), 3u);
    // The order of the list must follow the layer orders: the front doll is last both among the
    // saved placements and among the stage's dolls.
    EXPECT_EQ(Stage().charactersInScene[2], a);
    EXPECT_EQ(screen->showroomCharacters.back().Get(), dolls[0]);
    EXPECT_EQ(Stage().charactersInScene[0], b);
}

TEST_F(ShowroomTest, APoseIsWrittenOnLiftAndComesBackOnTheNextBuild)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    ASSERT_NE(doll, nullptr);
    // Drag by (1, 0.5) world units.
    Drag(Body(doll), Body(doll) + Vec2{1.0f, 0.5f});
    EXPECT_NEAR(doll->showroomCharData->position_x, 1.0f, 0.05f);
    EXPECT_NEAR(doll->showroomCharData->position_y, 0.5f, 0.05f);
    // Scale and turn while selected (as the gestures would), then lift a finger.
    doll->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    doll->transform().SetRotation(30.0f);
    t.Frames(1);
    input.TapWorld({2.9f, 6.0f});   // a tap on the empty stage: it deselects first, so its lift writes nothing
    // Read back from storage and not from memory, so the check covers what a restart would find.
    const auto stored = Stored().showroomState.charactersInScene;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NEAR(stored[0]->position_x, 1.0f, 0.05f);
    EXPECT_NEAR(stored[0]->scale, 1.0f, 1e-4f) << "the empty-stage tap cleared the selection before its lift";

    // Select again and lift: the pose is written.
    input.TapWorld(doll->WorldCentre());
    t.Frames(1);
    auto again = Stored().showroomState.charactersInScene;
    ASSERT_EQ(again.size(), 1u);
    // This tap selects the doll when the finger goes down and writes its live pose when it lifts,
    // so the scale and turn set earlier reach the storage only now.
    EXPECT_NEAR(again[0]->scale, 1.5f, 1e-4f);
    EXPECT_NEAR(again[0]->rotation, 30.0f, 1e-3f);
    const ShowroomCharacter::Pose before = doll->CurrentPose();
    // A tap on the selected doll changes nothing.
    input.TapWorld(doll->WorldCentre());
    t.Frames(1);
    // Compared exactly, so even a tiny drift caused by a tap would be found.
    EXPECT_EQ(doll->CurrentPose(), before);

    // The dolls are created anew from their records, so the pose checked below has passed through
    // the saved values and not just stayed on the old object.
    screen = Rebuild();
    ASSERT_EQ(screen->showroomCharacters.size(), 1u);
    ShowroomCharacter* rebuilt = screen->showroomCharacters[0].Get();
    EXPECT_NEAR(rebuilt->CurrentPose().x, before.x, 1e-4f);
    EXPECT_NEAR(rebuilt->CurrentPose().y, before.y, 1e-4f);
    EXPECT_NEAR(rebuilt->CurrentPose().rotation, 30.0f, 1e-3f);
    EXPECT_NEAR(rebuilt->CurrentPose().scale, 1.5f, 1e-4f);
}

TEST_F(ShowroomTest, ADropOutsideTheStageSnapsBackAndNoDollSelectedWritesNothing)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    doll->ApplyPose({0.0f, 0.0f, 0.0f, 0.5f});
    t.Frames(1);
    const Vec2 start = Body(doll);
    Drag(start, {2.9f, start.y});   // still inside
    // This is the pose the next drag starts from, and so the one the doll has to return to.
    const ShowroomCharacter::Pose kept = doll->CurrentPose();
    EXPECT_GT(kept.x, 2.0f);
    // Off the right edge of the frame: the centre would lie outside.
    Drag(Body(doll), Body(doll) + Vec2{4.0f, 0.0f}, 10);
    EXPECT_NEAR(doll->CurrentPose().x, kept.x, 1e-3f);

    // No doll selected: a lift writes nothing.
    input.TapWorld({-2.5f, 7.5f});
    t.Frames(1);
    // The whole saved text is compared, so a change to any part of the user data would show, not
    // just one to the placements.
    const std::string before = t->prefs().GetString(User::PREF_USER_DATA);
    input.TapWorld({-2.0f, 7.0f});
    t.Frames(1);
    EXPECT_EQ(t->prefs().GetString(User::PREF_USER_DATA), before);
}

TEST_F(ShowroomTest, ClearingTheStageWritesNothingSoARestartBringsTheDollsBack)
{
    ShowroomController* screen = nullptr;
    ThreeOnStage(screen);
    // Placing writes nothing, so without this tap the storage would hold no dolls and the check
    // after the clear would prove nothing.
    input.TapWorld(screen->showroomCharacters[0]->WorldCentre());   // select and lift: written
    t.Frames(1);
    ASSERT_EQ(Stored().showroomState.charactersInScene.size(), 3u);
    // The button only asks. The stage is emptied once the question has been answered with yes.
    screen->OnResetShowroomBtn();
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(TopPopup()->m_PopupData->text, ShowroomController::CLEAR_QUESTION);
    AnswerPopup(true);
    t.Frames(1);
    EXPECT_TRUE(screen->showroomCharacters.empty());
    EXPECT_TRUE(Stage().charactersInScene.empty());
    // Memory and storage differ on purpose here: none on the stage, three in the saved data.
    EXPECT_EQ(Stored().showroomState.charactersInScene.size(), 3u) << "the clear is in memory only";
}

TEST_F(ShowroomTest, ADeletedDollStaysDrawnUntilTheNextBuildWhichDropsItsPlacements)
{
    // The id is noted now because the log line checked at the end names it after the doll itself
    // is gone.
    const int annId = NewDoll("Ann")->id;
    NewDoll("Bea");
    ShowroomController* screen = Open();
    auto cards = screen->Cards();
    ShowroomCharacter* ann1 = Place(screen, cards[0]);
    Place(screen, cards[0]);
    Place(screen, cards[1]);
    // The three placements are written explicitly, as placing alone would leave them in memory.
    User::Save();
    ann1->ApplyPose({-2.0f, 0.0f, 0.0f, 0.5f});

    cards[0]->DeleteCharacter();
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(TopPopup()->m_PopupData->text, "Do you want to delete Ann?");
    AnswerPopup(true);
    t.Frames(1);
    EXPECT_EQ(screen->Cards().size(), 1u);
    // The deletion takes the card away but leaves both of Ann's placements on the stage until the
    // screen is built again.
    EXPECT_EQ(screen->showroomCharacters.size(), 3u) << "still drawn";
    // Dragging a doll whose saved doll is gone is safe (address sanitizer).
    Drag(Body(ann1), Body(ann1) + Vec2{0.5f, 0.0f});

    // Cleared just before the build, so that the count below covers this build's messages alone.
    t.log().Clear();
    screen = Rebuild();
    // Ann had two of the three placements, so one is left. The message is logged once for the
    // missing doll and not once for each of its placements.
    EXPECT_EQ(screen->showroomCharacters.size(), 1u);
    EXPECT_EQ(t.log().CountContaining("Character " + std::to_string(annId) + " does not exist in data"), 1u);
    // The orders left are consecutive from 0.
    EXPECT_EQ(Stage().charactersInScene[0]->order_in_layer, 0);
}

TEST_F(ShowroomTest, DeletingTheNewestPlacedDollThenCreatingOneLeavesTheNewDollOffTheStage)
{
    NewDoll();
    auto newest = NewDoll();
    ShowroomController* screen = Open();
    // The second card belongs to the newest doll. Its placement is left behind when the doll is
    // deleted below without passing through the screen.
    Place(screen, screen->Cards()[1]);
    User::Save();
    ASSERT_TRUE(User::DeleteCharacter(newest->id));
    // Both calls come in the same frame, before the dress room can load.
    screen->OnCreateCharacterButton();
    screen->OnCreateCharacterButton();   // a second tap before the load: ignored
    ASSERT_TRUE(t.RunUntil([] { return FakeDressRoom::opened == 1; }));
    ASSERT_NE(FakeDressRoom::lastDoll, nullptr);
    // If the new doll took over the deleted doll's id, the placement left behind would point at
    // it, and a doll nobody placed would stand on the stage.
    EXPECT_NE(FakeDressRoom::lastDoll->id, newest->id);
    // Two dolls less the deleted one plus the new one make 2. A second doll from the ignored tap
    // would make 3.
    EXPECT_EQ(User::data().characterSaves.size(), 2u) << "one tap, one doll";
    for (const auto& placement : Stage().charactersInScene) EXPECT_NE(placement->characterDataId, FakeDressRoom::lastDoll->id);
}

// Two buttons pressed in one frame (two fingers, or a tap and a key): the first that leaves wins and the
// rest of the frame's taps are ignored, so no second doll is made and the dress room opens once.
TEST_F(ShowroomTest, OneLeavingActionPerFrameWhicheverButtonStartsIt)
{
    NewDoll("Ann");
    NewDoll("Bea");
    struct Case {
        const char* why;
        std::vector<const char*> presses;   // "Create", or a card button "EditButton"/"PlaceButton"/"DeleteButton" with
                                            // the card index after a colon
        int opens;                          // index of the doll the dress room gets; -1: the new doll
    };
    const Case cases[] = {
        {"edit, then create", {"EditButton:0", "Create"}, 0},
        {"edit, then edit another card", {"EditButton:0", "EditButton:1"}, 0},
        {"create, then edit", {"Create", "EditButton:1"}, -1},
        {"edit, then place", {"EditButton:1", "PlaceButton:0"}, 1},
        {"edit, then delete", {"EditButton:1", "DeleteButton:0"}, 1},
    };
    for (const Case& c : cases) {
        ShowroomController* screen = Open();
        // The counter is shared by all the cases, so it starts again from zero for each of them.
        FakeDressRoom::opened = 0;
        // The counts are taken anew for each case because the saved dolls carry over: the create
        // case adds a third doll, which the cases after it start with.
        const size_t dolls = User::data().characterSaves.size();
        const size_t placements = Stage().charactersInScene.size();
        const std::vector<CharacterSaveDisplay*> cards = screen->Cards();
        ASSERT_GE(cards.size(), 2u) << c.why;
        // The record is taken before the presses, while the cards are sure to exist. It stays null
        // where a new doll is expected, as that one has no record yet.
        const std::shared_ptr<CharacterData> wanted = c.opens >= 0 ? cards[c.opens]->characterData : nullptr;
        // No frame runs between the presses, so both reach the screen before it has had time to
        // leave.
        for (const std::string press : c.presses) {
            if (press == "Create") {
                ButtonNamed(screen->Canvas()->gameObject(), "NewCharacterButton")->Press();
                continue;
            }
            const size_t colon = press.find(':');
            // "EditButton:1" splits at the colon into the button's name, "EditButton", and the
            // card's index, 1.
            CharacterSaveDisplay* card = cards[std::stoul(press.substr(colon + 1))];
            ButtonNamed(card->gameObject(), press.substr(0, colon).c_str())->Press();
        }
        ASSERT_TRUE(t.RunUntil([] { return FakeDressRoom::opened >= 1; })) << c.why;
        // The wait above ends at the first opening. These extra frames give a second one the time
        // to show up in the count.
        t.Frames(10);
        EXPECT_EQ(FakeDressRoom::opened, 1) << c.why << ": the dress room opens once";
        EXPECT_EQ(User::data().characterSaves.size(), dolls + (c.opens < 0 ? 1 : 0)) << c.why << ": one tap, one doll";
        ASSERT_NE(FakeDressRoom::lastDoll, nullptr) << c.why;
        if (wanted) {
            EXPECT_EQ(FakeDressRoom::lastDoll->id, wanted->id) << c.why;
        }
        // These two checks catch the second press in the place and delete cases: a placement would
        // raise the count, and a delete question would add a second screen to the stack.
        EXPECT_EQ(Stage().charactersInScene.size(), placements) << c.why << ": nothing placed on the way out";
        EXPECT_EQ(Kiln::View::Manager::stackCount(), 1) << c.why << ": no question asked on the way out";
    }
}

TEST_F(ShowroomTest, OrdersAreDistinctAfterTheCleanUpAndAfterPlacingFromACard)
{
    NewDoll();
    auto gone = NewDoll();
    NewDoll();
    // The three fresh dolls have the ids 1, 2 and 3. Doll 2 is placed twice, so deleting it leaves
    // gaps in the middle and at the end of the orders.
    for (int id : {1, 2, 3, 2}) User::AddShowroomCharacter(id);
    User::Save();
    User::DeleteCharacter(gone->id);
    ShowroomController* screen = Open();
    // Of the placements 1, 2, 3 and 2, both of doll 2 are dropped, which leaves those of dolls 1
    // and 3.
    ASSERT_EQ(screen->showroomCharacters.size(), 2u);
    Place(screen, screen->Cards()[0]);
    std::set<int> orders;
    for (const auto& placement : Stage().charactersInScene) orders.insert(placement->order_in_layer);
    // A set drops duplicates, so three different values prove that no two placements share an
    // order. The two cleaned placements take 0 and 1, and the new one takes 2.
    EXPECT_EQ(orders, (std::set<int>{0, 1, 2}));
    // Reorder, then place a fourth (address sanitizer: no stale record).
    input.TapWorld(screen->showroomCharacters[0]->WorldCentre());
    t.Frames(1);
    ASSERT_NE(Place(screen, screen->Cards()[1]), nullptr);
    // The tap only rearranges 0, 1 and 2 among the three placements, so the next free order is 3
    // and the new doll stands in front.
    EXPECT_EQ(Stage().charactersInScene.back()->order_in_layer, 3);
}

// A long strip costs what its visible cards cost: the cards far from view hide their parts and leave their
// previews undressed until the strip brings them within reach.
TEST_F(ShowroomTest, CardsFarFromTheStripsViewHideTheirPartsUntilScrolledTo)
{
    constexpr size_t DOLLS = 40;
    for (size_t i = 0; i < DOLLS; ++i) NewDoll();
    ShowroomController* screen = Open();
    ASSERT_NE(screen, nullptr);
    const auto cards = screen->Cards();
    ASSERT_EQ(cards.size(), DOLLS);
    // A preview counts as dressed once it has been given a doll's data. A missing preview counts
    // as undressed.
    auto dressed = [](const CharacterSaveDisplay* card) {
        const CharacterCosmeticControl* preview = card->characterCosmeticControl.Get();
        return preview && preview->GetCharacterData() != nullptr;
    };
    EXPECT_TRUE(cards.front()->partsShown());
    EXPECT_TRUE(dressed(cards.front()));
    // Activity in the hierarchy is what tells the cards apart here, because a hidden part can be
    // active itself while its parent is not.
    EXPECT_TRUE(ButtonNamed(cards.front()->gameObject(), "PlaceButton")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(cards.back()->partsShown());
    EXPECT_FALSE(dressed(cards.back())) << "never in reach: its preview waits";
    EXPECT_FALSE(ButtonNamed(cards.back()->gameObject(), "PlaceButton")->gameObject()->activeInHierarchy());
    auto width = [](const CharacterSaveDisplay* card) { return card->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta.x; };
    // The strip's length depends on the widths of its cards. If a card shrank when hidden, the
    // scroll position would jump as cards came and went.
    EXPECT_EQ(width(cards.back()), width(cards.front())) << "a hidden card keeps its size in the strip";

    auto* scroll = screen->savedCharactersContainer->GetComponentInParent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // 1 is the right end of the strip, which brings the last card into view and takes the first
    // one far out of it.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    t.Frames(3);
    EXPECT_TRUE(cards.back()->partsShown());
    EXPECT_TRUE(dressed(cards.back()));
    EXPECT_FALSE(cards.front()->partsShown()) << "the first card is far behind now";
    // Hiding and undressing are separate: scrolling away hides the card's parts, but its preview
    // keeps the doll's data and need not be dressed again on the way back.
    EXPECT_TRUE(dressed(cards.front())) << "what was dressed stays dressed";

    ShowroomCharacter* placed = Place(screen, cards.back());
    ASSERT_NE(placed, nullptr) << "the card brought into view works";
    // Checks that the card places its own doll, since a card shown late could have been filled
    // with another one's data.
    EXPECT_EQ(placed->showroomCharData->characterDataId, cards.back()->characterData->id);
}

TEST_F(ShowroomTest, ABackgroundChoiceIsShownStoredAndKeptAndAMissingOneIsLogged)
{
    ShowroomController* screen = Open();
    auto garden = SQLDatabaseWrapper::GetCosmeticItemData(218);
    ASSERT_TRUE(garden.has_value());
    screen->OnItemClick(nullptr, *garden);
    // The background is drawn by two displays, and a choice has to reach both or they would show
    // different pictures.
    EXPECT_EQ(screen->bgDisplay->GetCosmeticItemData()->id, 218);
    EXPECT_EQ(screen->scaledBgDisplay->GetCosmeticItemData()->id, 218);
    // The saved slots are keyed by text, and the background's is "50". The choice is written at
    // once, without waiting for a lift on the stage.
    EXPECT_EQ(Stored().showroomState.equipSlots.at("50").item_id, 218);
    screen = Rebuild();
    EXPECT_EQ(screen->bgDisplay->GetCosmeticItemData()->id, 218);

    // The id has no row in the catalogue. The file name is set as well because the message checked
    // below contains both.
    Stage().GetEquipSlot(CosmeticCategories::background).item_id = 99999;
    Stage().GetEquipSlot(CosmeticCategories::background).item_filename = "bg_gone";
    t.log().Clear();
    screen = Rebuild();
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Error loading showroom: Cosmetic Data 99999-bg_gone not found."));
}

// A valid item in the wrong slot is a different case from a missing one: the catalogue finds it,
// so the check on its category has to turn it away.
TEST_F(ShowroomTest, TheStageSlotsShowOnlyItemsOfTheirOwnCategory)
{
    struct Case { const char* why; CosmeticCategories slot; int item; };
    const Case cases[] = {
        {"the doll's body as the background", CosmeticCategories::background, Const::DEFAULT_DOLL_BODY_ID},
        {"a background as the effect", CosmeticCategories::effect, 218},
    };
    ShowroomController* screen = Open();
    for (const Case& c : cases) {
        // The slot is filled directly, because a choice made on the screen would go to the slot of
        // the item's own category.
        Stage().GetEquipSlot(c.slot).SetEquipItem(*SQLDatabaseWrapper::GetCosmeticItemData(c.item));
        t.log().Clear();
        screen = Rebuild();
        // The two displays have different types, so one is cast to their shared interface to let
        // the conditional yield a single pointer.
        const ICosmeticDisplay* display = c.slot == CosmeticCategories::background
                                              ? static_cast<const ICosmeticDisplay*>(screen->bgDisplay.Get())
                                              : screen->effectDisplay.Get();
        const CosmeticItemData* shown = display->GetCosmeticItemData();
        // Null is accepted because the effect slot shows nothing by default, while the background
        // slot falls back to a picture of its own.
        EXPECT_TRUE(!shown || shown->id != c.item) << c.why << ": the slot shows its default";
        EXPECT_EQ(t.log().CountContaining("slot does not take; the slot shows its default"), 1u) << c.why;
        // Emptied again so that the next case starts with its own wrong slot alone and its count
        // of messages stays at one.
        Stage().GetEquipSlot(c.slot).Unequip();
    }
}

TEST_F(ShowroomTest, TheBackKeyDoesNothing)
{
    ShowroomController* screen = Open();
    input.PressKey(engine::Key::Escape);
    // Half a minute of patience is not needed: thirty frames give a question or a change of screen
    // time to appear before the stack is checked.
    t.Frames(30);
    EXPECT_EQ(Kiln::View::Manager::MainController(), screen);
    EXPECT_EQ(Kiln::View::Manager::stackCount(), 1);
}

TEST_F(ShowroomTest, NamesShowTheDefaultStoreItOnAnEmptyEditAndEscapeCancels)
{
    auto doll = NewDoll();
    ShowroomController* screen = Open();
    CharacterSaveDisplay* card = screen->Cards()[0];
    engine::InputField* field = card->nameInput.Get();
    // A doll without a stored name is shown by its id, so doll 1 reads "Doll #1".
    const std::string expected = "Doll #" + std::to_string(doll->id);
    EXPECT_EQ(field->text(), expected);

    // Typing, then Escape: the edit is cancelled and the Escape is not the back key.
    Tap(field);
    // The whole text is selected so that the typed text replaces the default name.
    field->SetSelection(0, static_cast<int>(expected.size()));
    input.Type("Zed");
    input.PressKey(engine::Key::Escape);
    t.Frames(2);
    // The name stays unset, not set to the default text: cancelling must leave the record as it
    // was before the edit.
    EXPECT_FALSE(doll->displayName.has_value());
    EXPECT_EQ(field->text(), expected);
    // Had the Escape gone on to the screen as the back key, it could have changed the stack. The
    // field has to use it up.
    EXPECT_EQ(Kiln::View::Manager::stackCount(), 1);

    // Editing without typing stores the default name.
    Tap(field);
    // Return ends the edit although nothing was typed, and the default text shown in the field
    // becomes the stored name.
    input.PressKey(engine::Key::Return);
    t.Frames(1);
    ASSERT_TRUE(doll->displayName.has_value());
    EXPECT_EQ(*doll->displayName, expected);
    EXPECT_EQ(Stored().characterSaves.at(std::to_string(doll->id))->displayName, expected);

    // Markup is kept as typed, 24 characters at most, and shown literally in the delete question.
    Tap(field);
    field->SetSelection(0, static_cast<int>(expected.size()));
    input.Type("<b>Bold</b> and a very long tail");
    input.PressKey(engine::Key::Return);
    t.Frames(1);
    // The cut at 24 characters leaves "<b>Bold</b> and a very l": 11 for the marked word and 13
    // for the rest. Tags count like any other characters.
    EXPECT_EQ(*doll->displayName, std::string("<b>Bold</b> and a very long tail").substr(0, 24));
    card->DeleteCharacter();
    ASSERT_TRUE(WaitForPopup());
    // The popup's text is read as markup, so an unescaped name would turn part of the question
    // bold instead of showing the tags as typed.
    EXPECT_EQ(TopPopup()->m_PopupData->text.find("<b>"), std::string::npos) << "markup escaped";
    AnswerPopup(false);
}

TEST_F(ShowroomTest, ACaptureHidesTheCanvasBannerAndStageControlsAndOpensTheScreenshot)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    // The doll is selected first so that its controls are showing. Otherwise the checks that the
    // capture hides them would pass without proving anything.
    input.TapWorld(Body(doll));
    t.Frames(1);
    ASSERT_TRUE(doll->IsSelected());
    screen->OnCapturePictureButton();
    // The capture takes more than one frame, and this looks at the state in between, when the
    // picture must contain the stage alone.
    t.Frames(1);
    EXPECT_FALSE(screen->Canvas()->gameObject()->activeSelf());
    EXPECT_FALSE(doll->removeButton->activeSelf());
    EXPECT_FALSE(doll->handle->activeSelf());
    ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<ShareScreenshotController*>(Kiln::View::Manager::TopController()) != nullptr; }));
    // By the time the share screen is on top, the showroom under it must be whole again, or the
    // player would come back to a stage without buttons.
    EXPECT_TRUE(screen->Canvas()->gameObject()->activeSelf());
    EXPECT_TRUE(doll->removeButton->activeSelf());
}

TEST_F(ShowroomTest, UndoAndRedoAMoveAndARemoval)
{
    ShowroomController* screen = nullptr;
    auto dolls = ThreeOnStage(screen);
    input.TapWorld(Body(dolls[1]));
    t.Frames(1);
    const ShowroomCharacter::Pose start = dolls[1]->CurrentPose();
    // With Shift held the step is NUDGE_FAST, which is 0.5 as the checks below use it.
    Key(engine::Key::Right, {engine::Key::LeftShift});
    EXPECT_NEAR(dolls[1]->CurrentPose().x, start.x + ShowroomController::NUDGE_FAST, 1e-4f);
    // The selected doll has been brought to the front, so its placement is the last one in the
    // saved list.
    EXPECT_NEAR(Stored().showroomState.charactersInScene.back()->position_x, start.x + 0.5f, 1e-4f) << "a key writes";
    Key(engine::Key::Z, {engine::Key::LeftCtrl});
    EXPECT_NEAR(dolls[1]->CurrentPose().x, start.x, 1e-4f);
    Key(engine::Key::Y, {engine::Key::LeftCtrl});
    EXPECT_NEAR(dolls[1]->CurrentPose().x, start.x + 0.5f, 1e-4f);

    // Removal and its undo: back at its place in the list with its pose.
    const auto placement = dolls[0]->showroomCharData;
    const ShowroomCharacter::Pose pose0 = dolls[0]->CurrentPose();
    // The selection is needed because the Delete key acts on the selected doll.
    input.TapWorld(Body(dolls[0]));
    t.Frames(1);
    Key(engine::Key::Delete);
    ASSERT_EQ(Stage().charactersInScene.size(), 2u);
    ASSERT_TRUE(screen->Undo());
    t.Frames(1);
    ASSERT_EQ(Stage().charactersInScene.size(), 3u);
    ShowroomCharacter* back = nullptr;
    // The undo puts the same record back on the stage, so the restored doll is looked up by it.
    for (auto& r : screen->showroomCharacters)
        if (r && r->showroomCharData == placement) back = r.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->CurrentPose().x, pose0.x, 1e-4f);
    // The undo of a removal is written too, or a restart would lose the doll again.
    EXPECT_EQ(Stored().showroomState.charactersInScene.size(), 3u);
    // A new change clears the redo list.
    input.TapWorld(Body(dolls[2]));
    t.Frames(1);
    // The undo above left a step to redo. Moving another doll starts a new line of changes, in
    // which redoing the old removal would no longer fit.
    Key(engine::Key::Up);
    EXPECT_EQ(screen->history().redoCount(), 0u);
}

TEST_F(ShowroomTest, UndoNeverBringsBackADollDeletedSinceItsRemoval)
{
    const int annId = NewDoll("Ann")->id;
    NewDoll("Bea");
    ShowroomController* screen = Open();
    auto cards = screen->Cards();
    ShowroomCharacter* ann = Place(screen, cards[0]);
    input.TapWorld(Body(ann));
    t.Frames(1);
    Key(engine::Key::Delete);
    ASSERT_EQ(Stage().charactersInScene.size(), 0u);
    // The doll is deleted after its placement was removed, so the history still holds a step for a
    // doll that no longer exists.
    ASSERT_TRUE(User::DeleteCharacter(annId));

    // Undo has to look the doll up before it restores the placement. False tells the caller that
    // nothing was done.
    EXPECT_FALSE(screen->Undo()) << "the only step names a deleted doll";
    t.Frames(1);
    EXPECT_TRUE(Stage().charactersInScene.empty());
    // Both memory and storage are checked, as a refused undo must not leave a half restored
    // placement in either.
    EXPECT_TRUE(Stored().showroomState.charactersInScene.empty());
    EXPECT_EQ(screen->showroomCharacters.size(), 0u);
}

TEST_F(ShowroomTest, KeysScaleAndTurnTheSelectedDollWithinLimits)
{
    NewDoll();
    ShowroomController* screen = Open();
    ShowroomCharacter* doll = Place(screen, screen->Cards()[0]);
    input.TapWorld(Body(doll));
    t.Frames(1);
    // These keys are made from their SDL codes. One press of the equals key takes the scale from 1
    // to 1.05, and one of the left bracket turns the doll by 5 degrees.
    Key(engine::keys::FromSdl(SDLK_EQUALS));
    EXPECT_NEAR(doll->CurrentPose().scale, 1.05f, 1e-4f);
    Key(engine::keys::FromSdl(SDLK_LEFTBRACKET));
    EXPECT_NEAR(doll->CurrentPose().rotation, 5.0f, 1e-3f);
    // Many more presses than a player would make, to push the scale against its upper limit. The
    // allowance in the check covers float rounding.
    for (int i = 0; i < 40; ++i) input.PressKey(engine::keys::FromSdl(SDLK_EQUALS));
    t.Frames(1);
    EXPECT_LE(doll->CurrentPose().scale, ShowroomCharacter::MAX_SCALE + 1e-4f);
    // What is stored must be the limited scale and not the one the keys asked for, or the next
    // build would bring back a doll beyond the limit.
    EXPECT_NEAR(Stored().showroomState.charactersInScene[0]->scale, doll->CurrentPose().scale, 1e-4f);
}

} // namespace
} // namespace game::test
