// Pictures that make their dolls again: the recipe a capture carries, what a file must be to give dolls,
// the dolls and stage it makes from what the player owns, and the showroom opening a file as the player
// asks (a request or a drop) with a clear message either way.
#include "support/ShowroomFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JobRunner.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/ShowroomCharacterData.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/gallery/PictureOpener.h"
#include "game/screens/gallery/PictureRecipes.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"

#include <SDL_events.h>

#include <algorithm>
#include <vector>

namespace game::test {
namespace {

using Kiln::View::Manager;
using C = CosmeticCategories;

// This and the hair below must be owned on a new save: the tests expect them to be worn by the
// saved doll, while an item that is not owned goes to the try-on list.
constexpr int FREE_TOP = 71;
constexpr int FREE_HAIR = 49;
constexpr int REWARD_HAIR = 57;   // not owned on a new save
// Must have no row in the catalogue, so that it is counted as missing and not as locked.
constexpr int NO_SUCH_ITEM = 99999;

// At the default size the colours peak at 11 * 20 = 220 and 7 * 30 = 210, so they fit in a byte
// and no two pixels are alike. Much larger sizes would wrap round.
engine::Picture Gradient(int w = 12, int h = 8)
{
    engine::Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Set(x, y, {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 90});
    return p;
}

// Writes the slots directly and not through the catalogue, so a recipe can hold ids that do not
// exist or that sit under the wrong category. The file name "x" is deliberately not a real one,
// which lets a test see whose name the new doll gets.
PictureRecipe OneDoll(std::vector<std::pair<C, int>> items)
{
    CharacterData doll(0);
    for (const auto& [category, id] : items) {
        EquipSlotSaveData& slot = doll.GetEquipSlot(category);
        slot.item_id = id;
        slot.item_filename = "x";
        slot.color_hue = 40.0f;
        slot.color_sat = 90.0f;
        slot.color_val = 250.0f;
    }
    doll.displayName = "Copied";
    return PictureRecipe::ForDoll(doll);
}

// Gives the bytes of a picture as a capture would leave them: pixels first, then the recipe, then
// the encoding.
std::string GamePicture(const PictureRecipe& recipe)
{
    engine::Picture picture = Gradient();
    PictureRecipes::Attach(picture, recipe);
    return engine::Png::Encode(picture);
}

TEST(PictureRecipes, OnlyAGamePictureAsTakenGivesItsRecipe)
{
    const PictureRecipe recipe = OneDoll({{C::tshirt, FREE_TOP}});
    engine::Picture taken = Gradient();
    PictureRecipes::Attach(taken, recipe);
    // Copied after the recipe was attached, so it keeps the text and differs in one pixel: (3, 3)
    // goes from (60, 90, 90) to pure red.
    engine::Picture edited = taken;
    edited.Set(3, 3, {255, 0, 0});   // painted over in an editor that keeps the text
    engine::Picture brokenText = Gradient();
    // The right keyword with JSON that breaks off halfway. It must be answered like a picture
    // without a recipe, not with an exception.
    brokenText.texts = {{std::string(PictureRecipe::KEYWORD), "{\"recipe\":"}};
    struct Case {
        const char* why;
        std::string bytes;
        std::string_view problem;   // empty: gives the recipe
    };
    // Only the edited picture gets a message of its own. Plain pictures, broken text and bytes
    // that are no PNG share the one for no recipe.
    const Case cases[] = {
        {"a picture as the game saved it", engine::Png::Encode(taken), {}},
        {"a picture without a recipe", engine::Png::Encode(Gradient()), PictureRecipes::NO_RECIPE_TEXT},
        {"a picture edited outside the game", engine::Png::Encode(edited), PictureRecipes::EDITED_TEXT},
        {"a recipe that is no JSON", engine::Png::Encode(brokenText), PictureRecipes::NO_RECIPE_TEXT},
        {"no picture at all", "hello", PictureRecipes::NO_RECIPE_TEXT},
    };
    for (const Case& c : cases) {
        const PictureRecipes::Opened opened = PictureRecipes::ReadBytes(c.bytes);
        EXPECT_EQ(opened.problem, c.problem) << c.why;
        // Recipe and problem exclude each other: a result has exactly one of them.
        EXPECT_EQ(opened.recipe.has_value(), c.problem.empty()) << c.why;
        if (opened.recipe) {
            PictureRecipe expected = recipe;
            // The recipe read back carries the pixel mark of the picture it came from, which the
            // one made here lacks. It is copied over so that the comparison covers all the other
            // fields.
            expected.pixels = opened.recipe->pixels;
            EXPECT_EQ(*opened.recipe, expected) << c.why;
        }
    }
    // A file that cannot be read gets a different message from one that was read and holds no
    // recipe.
    EXPECT_EQ(PictureRecipes::Read("/nonexistent/picture.png").problem, PictureRecipes::UNREADABLE_TEXT);
}

class PictureOpenerTest : public ShowroomFixture {
protected:
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes)
    {
        const auto file = t.dataDir() / name;
        EXPECT_TRUE(engine::WriteFileAtomic(file, bytes));
        return file;
    }
    /// Runs until a popup is the top screen, and gives its text (empty when none came).
    std::string WaitForPopup()
    {
        PopupController* popup = nullptr;
        // Looks the popup up again on each check, after the jobs have finished, because reading
        // the picture may come before the message. It also waits for the shield to go, so that
        // Answer can press a button at once.
        t.RunUntil([&] {
            t->jobs().WaitIdle();
            popup = dynamic_cast<PopupController*>(Manager::TopController());
            return popup && !Manager::IsActiveShield() && !Manager::PendingRecordCount();
        });
        return popup && popup->m_PopupData ? popup->m_PopupData->text : std::string();
    }
    // Presses OK or cancel on the top popup, then runs until it has closed. A plain message is
    // dismissed with true. The popup must already be up, so call WaitForPopup first.
    void Answer(bool yes)
    {
        auto* popup = dynamic_cast<PopupController*>(Manager::TopController());
        ASSERT_NE(popup, nullptr);
        if (yes) popup->OnOkButton();
        else popup->OnCancelButton();
        t.RunUntil([&] { return !dynamic_cast<PopupController*>(Manager::TopController()) && !Manager::PendingRecordCount(); });
    }
};

TEST_F(PictureOpenerTest, MakesOnlyWhatThePlayerMayWear)
{
    ASSERT_NE(Open(), nullptr);
    // One item for each outcome: an owned top, a hair not yet unlocked, an id without a catalogue
    // row, and a real, owned hair filed under the bottoms.
    const PictureRecipe recipe = OneDoll({{C::tshirt, FREE_TOP}, {C::hair_1, REWARD_HAIR}, {C::hat, NO_SUCH_ITEM}, {C::pants, FREE_HAIR}});
    const PictureRecipes::Made made = PictureRecipes::Make(recipe);
    ASSERT_EQ(made.dolls.size(), 1u);
    EXPECT_EQ(made.triedOn, std::vector<int32_t>{REWARD_HAIR}) << "the reward hair, to try on";
    // The locked hair is counted under triedOn, so nothing is left for this count.
    EXPECT_EQ(made.locked, 0);
    EXPECT_EQ(made.missing, 2) << "an unknown id, and a hair id under the bottoms' key";
    const auto doll = User::GetCharacter(made.dolls[0]);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->GetDisplayName(), "Copied");
    EXPECT_EQ(doll->GetEquipSlot(C::tshirt).item_id, FREE_TOP);
    EXPECT_EQ(doll->GetEquipSlot(C::tshirt).item_filename, SQLDatabaseWrapper::GetCosmeticItemData(FREE_TOP)->filename)
        << "the catalogue's name, not the picture's";
    // The colour comes from the picture although the file name does not.
    EXPECT_EQ(doll->GetEquipSlot(C::tshirt).color_sat, 90.0f);
    // None of the other three items may be stored on the doll, including the one that can be tried
    // on.
    for (const C left : {C::hair_1, C::hat, C::pants}) EXPECT_LE(doll->GetEquipSlot(left).item_id, 0) << ToString(left);
    EXPECT_EQ(PictureRecipes::Describe(made),
              "Made a doll from the picture. It tries on 1 item you have not unlocked yet. 2 items this game does not "
              "have were left off.");
    EXPECT_EQ(User::data().showroomState.charactersInScene.size(), 0u) << "a doll picture leaves the stage alone";
}

TEST_F(PictureOpenerTest, WhatThePlayerHasNotUnlockedIsTriedOnAndNeverStoredAsWorn)
{
    ShowroomController* screen = Open();
    ASSERT_NE(screen, nullptr);
    using Items = std::vector<std::pair<C, int>>;
    using Ids = std::vector<int32_t>;
    // One picture and its outcome. The stage flag decides where locked items go: a doll picture
    // opens the dress room itself, so they are only listed, while a stage doll has them held until
    // it is next dressed.
    struct Case {
        const char* why;
        bool stage;
        Items items;
        Ids worn;      // what the saved doll wears
        Ids triedOn;   // listed for the dress room a doll picture opens, or held for a stage doll
        const char* message;
    };
    const Case cases[] = {
        {"a doll picture's doll tries its locked hair on in the dress room it opens", false,
         Items{{C::tshirt, FREE_TOP}, {C::hair_1, REWARD_HAIR}}, Ids{FREE_TOP}, Ids{REWARD_HAIR},
         "Made a doll from the picture. It tries on 1 item you have not unlocked yet."},
        {"a stage doll is saved with what is owned; its locked hair waits for the dress room", true,
         Items{{C::tshirt, FREE_TOP}, {C::hair_1, REWARD_HAIR}}, Ids{FREE_TOP}, Ids{REWARD_HAIR},
         "Made a doll from the picture. 1 item you have not unlocked yet waits to be tried on in the dress room."},
        {"a stage doll of owned items holds nothing to try on", true, Items{{C::tshirt, FREE_TOP}, {C::hair_1, FREE_HAIR}},
         Ids{FREE_TOP, FREE_HAIR}, Ids{}, "Made a doll from the picture."},
        {"an item the catalogue lacks is left off, not tried on", true, Items{{C::tshirt, FREE_TOP}, {C::hat, NO_SUCH_ITEM}},
         Ids{FREE_TOP}, Ids{}, "Made a doll from the picture. 1 item this game does not have was left off."},
    };
    for (const Case& c : cases) {
        PictureRecipe recipe = OneDoll(c.items);
        // OneDoll gives a doll recipe. Changing its kind turns the same doll into a stage of one.
        if (c.stage) recipe.kind = PictureRecipe::Kind::Stage;
        const PictureRecipes::Made made = PictureRecipes::Make(recipe);
        ASSERT_EQ(made.dolls.size(), 1u) << c.why;
        EXPECT_EQ(made.triedOn, c.triedOn) << c.why;
        EXPECT_EQ(PictureRecipes::Describe(made), c.message) << c.why;
        // Held items are looked up by doll id and exist for stage dolls only. For a doll picture
        // the list must be empty, even where triedOn is not.
        EXPECT_EQ(DressRoomDoll::HeldTryOns(made.dolls[0]), c.stage ? c.triedOn : Ids{}) << c.why;
        // What is stored: the saved doll wears the owned items only, and nothing new is owned.
        const UserData stored = Stored();
        const auto doll = stored.characterSaves.find(std::to_string(made.dolls[0]));
        ASSERT_NE(doll, stored.characterSaves.end()) << c.why;
        // Checks each item of the recipe both ways: an owned one must be in its slot in the stored
        // save, and a locked or unknown one must not be.
        for (const auto& [category, id] : c.items) {
            const bool owned = std::find(c.worn.begin(), c.worn.end(), id) != c.worn.end();
            EXPECT_EQ(doll->second->GetEquipSlot(category).item_id == id, owned) << c.why << ": item " << id;
        }
        // Trying an item on must not unlock it, so the reward hair stays unowned in each case.
        EXPECT_FALSE(User::HasItem(*SQLDatabaseWrapper::GetCosmeticItemData(REWARD_HAIR))) << c.why;
    }

    // The held items go with the doll to the dress room once, from its card as from anywhere else.
    PictureRecipe locked = OneDoll({{C::hair_1, REWARD_HAIR}});
    locked.kind = PictureRecipe::Kind::Stage;
    const int32_t doll = PictureRecipes::Make(locked).dolls[0];
    // The doll was made behind the open showroom's back, so the screen is built again to give it a
    // card.
    screen = Rebuild();
    CharacterSaveDisplay* card = nullptr;
    // Finds the card by doll id, since the cases above have left several dolls called "Copied".
    // Cards without a doll are skipped.
    for (CharacterSaveDisplay* c : screen->Cards())
        if (c->characterData && c->characterData->id == doll) card = c;
    ASSERT_NE(card, nullptr);
    card->EditCharacter();
    ASSERT_TRUE(t.RunUntil([] { return FakeDressRoom::lastDoll != nullptr; }));
    EXPECT_EQ(FakeDressRoom::lastDoll->id, doll);
    // The held hair reaches the dress room through the card. The two checks after this show that
    // it was handed over once: nothing is held any more, and a second visit gets an empty list.
    EXPECT_EQ(FakeDressRoom::lastTryOns, Ids{REWARD_HAIR});
    EXPECT_EQ(DressRoomDoll::HeldTryOns(doll), Ids{}) << "taken: leaving the dress room drops them, as any try-on";
    EXPECT_EQ(DressRoomDoll::Make(User::GetCharacter(doll)).Get<DressRoomDoll>()->tryOnItems, Ids{});
}

TEST_F(PictureOpenerTest, ADollPictureOpensItsDollInTheDressRoom)
{
    ASSERT_NE(Open(), nullptr);
    PictureOpener::Request(WriteFile("doll.png", GamePicture(OneDoll({{C::tshirt, FREE_TOP}, {C::hair_1, REWARD_HAIR}}))));
    // Waits for the doll and also for the screen change to settle, because the opener is checked
    // for being idle at the end.
    ASSERT_TRUE(t.RunUntil([] {
        return FakeDressRoom::lastDoll != nullptr && !Manager::IsActiveShield() && !Manager::PendingRecordCount();
    }));
    EXPECT_EQ(FakeDressRoom::lastDoll->GetDisplayName(), "Copied");
    EXPECT_EQ(FakeDressRoom::lastDoll->GetEquipSlot(C::tshirt).item_id, FREE_TOP);
    EXPECT_LE(FakeDressRoom::lastDoll->GetEquipSlot(C::hair_1).item_id, 0) << "the locked hair is only tried on";
    EXPECT_FALSE(PictureOpener::IsBusy());
}

TEST_F(PictureOpenerTest, AStagePictureSetsTheStageAfterAsking)
{
    ShowroomController* screen = Open();
    ASSERT_NE(screen, nullptr);
    // A stage of two dolls is pictured ...
    auto first = NewDoll("First");
    auto second = NewDoll("Second");
    // Only the first doll gets a top, so the check near the end can tell that each doll kept its
    // own place and clothes.
    first->GetEquipSlot(C::tshirt).SetEquipItem(*SQLDatabaseWrapper::GetCosmeticItemData(FREE_TOP));
    for (const auto& doll : {first, second}) {
        auto placement = User::AddShowroomCharacter(doll->id);
        // Different positions for the two dolls, -1 and 1.25, show whether the order and places
        // survive the trip through the picture.
        placement->position_x = doll == first ? -1.0f : 1.25f;
        placement->scale = 0.9f;
    }
    PictureRecipe stage = PictureRecipe::ForStage(User::data());
    // The picture has to be made before the stage is reset below, as the recipe is taken from the
    // current stage.
    const std::string png = GamePicture(stage);
    // ... and opened on a stage that holds one doll of its own.
    User::ResetShowroomData();
    auto own = NewDoll("Own");
    User::AddShowroomCharacter(own->id);
    User::Save();
    screen = Rebuild();
    // Counted after the doll of its own is added, so the later difference is exactly what the
    // picture made.
    const size_t dollsBefore = User::data().characterSaves.size();

    PictureOpener::Request(WriteFile("stage.png", png));
    EXPECT_EQ(WaitForPopup(), PictureOpener::REPLACE_STAGE_QUESTION);
    Answer(true);
    EXPECT_EQ(WaitForPopup(), "Made 2 dolls from the picture.");
    // The pictured dolls are made as new ones, even though First and Second were saved earlier in
    // this test.
    EXPECT_EQ(User::data().characterSaves.size(), dollsBefore + 2);
    EXPECT_NE(User::GetCharacter(own->id), nullptr) << "the doll that stood there stays saved";
    const auto& placements = User::data().showroomState.charactersInScene;
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_FLOAT_EQ(placements[0]->position_x, -1.0f);
    EXPECT_FLOAT_EQ(placements[1]->position_x, 1.25f);
    EXPECT_FLOAT_EQ(placements[1]->scale, 0.9f);
    EXPECT_EQ(User::GetCharacter(placements[0]->characterDataId)->GetEquipSlot(C::tshirt).item_id, FREE_TOP);
    // Asks the manager for the showroom again, since replacing the stage may have replaced the
    // screen and left the old pointer stale.
    screen = dynamic_cast<ShowroomController*>(Manager::MainController());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->showroomCharacters.size(), 2u) << "the showroom shows the stage as pictured";
    // Dismisses the message. The opener is expected to be idle once it has closed.
    Answer(true);
    EXPECT_FALSE(PictureOpener::IsBusy());

    // Saying no changes nothing.
    const size_t dollsNow = User::data().characterSaves.size();
    // The same bytes under another name bring up the question again, this time to be refused.
    PictureOpener::Request(WriteFile("stage-again.png", png));
    EXPECT_EQ(WaitForPopup(), PictureOpener::REPLACE_STAGE_QUESTION);
    Answer(false);
    // Gives a few frames in which a doll made by mistake would show up before the count is
    // compared.
    t.Frames(5);
    EXPECT_EQ(User::data().characterSaves.size(), dollsNow);
    EXPECT_FALSE(PictureOpener::IsBusy());
}

TEST_F(PictureOpenerTest, ADroppedFileWithoutARecipeGetsAClearMessage)
{
    ASSERT_NE(Open(), nullptr);
    const size_t dolls = User::data().characterSaves.size();
    const auto file = WriteFile("holiday.png", engine::Png::Encode(Gradient()));
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(file.string().c_str());   // freed by the input, as SDL's own
    // Hands the event straight to the input, so the test follows a drop from there on without a
    // real window.
    input.input().HandleEvent(drop);
    // The message comes without the stage question, since there is no recipe to ask about, and the
    // doll count below must not move.
    EXPECT_EQ(WaitForPopup(), PictureRecipes::NO_RECIPE_TEXT);
    EXPECT_EQ(User::data().characterSaves.size(), dolls);
}

TEST_F(PictureOpenerTest, AStageCaptureCarriesItsRecipe)
{
    // Made before the showroom opens, so that it has a card to place from.
    NewDoll("Pictured");
    ShowroomController* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->Cards().empty());
    ASSERT_NE(Place(screen, screen->Cards().front()), nullptr);
    screen->OnCapturePictureButton();
    ShareScreenshotController* share = nullptr;
    // The assignment inside the condition keeps the controller found by the last check, so it can
    // be used after the wait.
    t.RunUntil([&] { return (share = dynamic_cast<ShareScreenshotController*>(Manager::TopController())) != nullptr; });
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->screenshotData);
    // Encodes the capture and reads it back, so the recipe must survive as PNG text and match the
    // pixels, not merely sit in memory.
    const PictureRecipes::Opened opened = PictureRecipes::ReadBytes(engine::Png::Encode(*share->screenshotData));
    ASSERT_TRUE(opened.recipe.has_value()) << opened.problem;
    // The stage has not changed since the capture, so a recipe made now should equal the captured
    // one. Only the pixel mark has to be copied, as this one was never attached to a picture.
    PictureRecipe expected = PictureRecipe::ForStage(User::data());
    expected.pixels = opened.recipe->pixels;
    EXPECT_EQ(*opened.recipe, expected);
}

} // namespace
} // namespace game::test
