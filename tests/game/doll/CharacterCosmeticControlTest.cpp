// The doll over the real catalogue and pictures: building a saved doll, the slot rules in what is shown
// and in the saved slots, colours, stacking layers, missing items, reset, and the doll's refusals.
#include "DollFixture.h"

#include "game/doll/ICosmeticDisplay.h"
#include "game/doll/PopupSpy.h"
#include "game/savedata/EquipSlotSaveData.h"
#include "game/savedata/User.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace game::test {
namespace {

using engine::Color;
using engine::LogLevel;

// Adds nothing of its own; the derived name only gives these tests their own suite on top of the
// shared fixture.
class CharacterCosmeticControlTest : public DollFixture {};

/// Every onItemEquip of a doll: the category and the id of the item reported (0 for none).
struct EquipSpy {
    std::vector<std::pair<C, int>> events;
    // The handler captures this spy by address, so the spy must stay in place for as long as the
    // doll can report. When it is created matters too: before Setup it also records the events of
    // building the doll, after Setup only what follows.
    explicit EquipSpy(CharacterCosmeticControl& doll)
    {
        doll.onItemEquip.Subscribe([this](engine::Object*, C category, const CosmeticItemData* item) {
            events.emplace_back(category, item ? item->id : 0);
        }).Release();
    }
};

TEST_F(CharacterCosmeticControlTest, ANewDollWearsTheDefaultBodyAndReportsEverySlotInSetUpOrder)
{
    CharacterCosmeticControl& doll = StageDoll();
    EquipSpy spy(doll);
    auto record = NewRecord();
    doll.Setup(record);

    // An assertion and not an expectation, because the loop uses the event index to read the
    // category list and the two must be equally long.
    ASSERT_EQ(spy.events.size(), Const::AvailableCategoriesInGame.size());
    for (size_t i = 0; i < spy.events.size(); ++i) {
        const C category = Const::AvailableCategoriesInGame[i];
        // The event for an empty slot carries the id of that category's empty item, not 0 and not
        // -1. Only the skin differs, as it falls back to the default body.
        const int expected = category == C::skin ? Const::DEFAULT_DOLL_BODY_ID : Const::emptySlotItemIDs.at(category);
        EXPECT_EQ(spy.events[i].first, category) << "event " << i;
        EXPECT_EQ(spy.events[i].second, expected) << ToString(category);
        // The expected id above comes from a table in the game's own code, so the face decorations
        // are also checked against the literal 5. A wrong table entry would otherwise agree with
        // itself.
        if (Const::IsFaceDecoSubcategory(category)) {
            EXPECT_EQ(spy.events[i].second, 5) << ToString(category);
        }
        EXPECT_EQ(Shown(doll, category), category == C::skin ? "doll" : "-") << ToString(category);
    }
    // The record now holds every slot; the ones the doll never wore say so with -1.
    EXPECT_EQ(record->equipSlots.size(), 23u);
    // The record and the events use different numbers for the same empty slot: a forehead
    // decoration that was never worn is reported as item 5 but saved as -1.
    for (const C category : Const::AvailableCategoriesInGame)
        EXPECT_EQ(Saved(*record, category), category == C::skin ? 1 : -1) << ToString(category);
    EXPECT_EQ(doll.GetCharacterData(), record);
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(CharacterCosmeticControlTest, ABodySlotWithoutAnItemShowsTheDefaultBody)
{
    // Both 0 and -1 count as no item in the skin slot. Each value gets a fresh doll and record, so
    // the second pass cannot inherit the body shown by the first.
    for (const int stored : {0, -1}) {
        CharacterCosmeticControl& doll = StageDoll();
        auto record = NewRecord();
        record->GetEquipSlot(C::skin).item_id = stored;
        doll.Setup(record);
        EXPECT_EQ(Shown(doll, C::skin), "doll") << "skin item " << stored;
        EXPECT_EQ(Saved(*record, C::skin), stored) << "the record is not corrected";
    }
}

TEST_F(CharacterCosmeticControlTest, ASavedDollIsShownWithItsItemsPlacesAndOrders)
{
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    record->GetEquipSlot(C::hat).SetEquipItem(Item(160));      // bunny ears: own order 78
    record->GetEquipSlot(C::hair_1).SetEquipItem(Item(49));
    record->GetEquipSlot(C::dress).SetEquipItem(Item(95));
    doll.Setup(record);

    EXPECT_EQ(Shown(doll, C::hat), "hat_bunny_ears");
    EXPECT_EQ(Shown(doll, C::hair_1), "hairf_bob");
    EXPECT_EQ(Shown(doll, C::dress), "dress_slip");
    EXPECT_EQ(Renderer(doll, C::hat).sortingOrder, 78) << "the item's own order replaces the slot's";
    // The hair is the counterpart to the hat: it is expected at the order of its slot, while the
    // bunny ears bring 78 of their own.
    EXPECT_EQ(Renderer(doll, C::hair_1).sortingOrder, DollLayers::HAIR_FRONT);
    const CosmeticItemData hair = Item(49);
    // The hair_1 category is drawn by the hairFront object, and its local position is expected to
    // be the one the catalogue gives for the item.
    const engine::Vec3 place = doll.hairFront->transform().localPosition();
    EXPECT_FLOAT_EQ(place.x, hair.position_x);
    EXPECT_FLOAT_EQ(place.y, hair.position_y);
}

TEST_F(CharacterCosmeticControlTest, TheSlotRulesHoldInTheDisplaysAndInTheSavedSlots)
{
    // The two result lists mark an emptied slot differently. In shownAfter 0 stands for nothing
    // drawn, while savedAfter holds the raw saved id, which is -1 for an emptied slot and 5 for
    // the face-decoration slot that took the empty item.
    struct Case {
        const char* why;
        std::vector<std::pair<C, int>> worn;      // saved before the doll is built
        int picked;
        std::vector<std::pair<C, int>> shownAfter; // item id shown per slot (0: nothing drawn)
        std::vector<std::pair<C, int>> savedAfter; // item id per saved slot
    };
    const Case cases[] = {
        {"a top while a dress is worn empties the dress",
         {{C::dress, 95}}, 71, {{C::dress, 0}, {C::tshirt, 71}}, {{C::dress, -1}, {C::tshirt, 71}}},
        {"trousers while a dress is worn empty the dress",
         {{C::dress, 95}}, 113, {{C::dress, 0}, {C::pants, 113}}, {{C::dress, -1}, {C::pants, 113}}},
        {"a dress empties the top and the trousers",
         {{C::tshirt, 71}, {C::pants, 113}}, 88,
         {{C::tshirt, 0}, {C::pants, 0}, {C::dress, 88}}, {{C::tshirt, -1}, {C::pants, -1}, {C::dress, 88}}},
        {"a coat leaves the others alone",
         {{C::tshirt, 71}, {C::pants, 113}}, 103,
         {{C::tshirt, 71}, {C::pants, 113}, {C::coat, 103}}, {{C::tshirt, 71}, {C::pants, 113}, {C::coat, 103}}},
        {"the face-decoration empty item clears all seven decorations",
         {{C::face_deco, 208}, {C::foreheadDeco, 213}, {C::noseDeco, 257}, {C::hairDeco, 200}}, 5,
         {{C::face_deco, 0}, {C::foreheadDeco, 0}, {C::noseDeco, 0}, {C::hairDeco, 0}},
         {{C::face_deco, 5}, {C::foreheadDeco, -1}, {C::eyesDeco, -1}, {C::cheeksDeco, -1}, {C::lipDeco, -1},
          {C::noseDeco, -1}, {C::hairDeco, -1}}},
        {"a forehead decoration changes only its own slot",
         {{C::face_deco, 208}, {C::noseDeco, 257}}, 214,
         {{C::face_deco, 208}, {C::noseDeco, 257}, {C::foreheadDeco, 214}},
         {{C::face_deco, 208}, {C::noseDeco, 257}, {C::foreheadDeco, 214}}},
    };
    for (const Case& c : cases) {
        CharacterCosmeticControl& doll = StageDoll();
        auto record = NewRecord();
        // The worn items go straight into the record, so the state before the pick is exactly what
        // the case lists. The slot rules are put to work by SetItemDisplay below.
        for (auto [category, id] : c.worn) record->GetEquipSlot(category).SetEquipItem(Item(id));
        doll.Setup(record);
        // Only the item is handed over; the doll works out the slot from the item itself. Picking
        // 71 on a doll in dress 95 must therefore fill the top and empty the dress in one call.
        doll.SetItemDisplay(nullptr, Item(c.picked));
        for (auto [category, id] : c.shownAfter)
            EXPECT_EQ(Shown(doll, category), id ? Item(id).filename : "-") << c.why << ": " << ToString(category);
        for (auto [category, id] : c.savedAfter)
            EXPECT_EQ(Saved(*record, category), id) << c.why << ": saved " << ToString(category);
        // An emptied slot must also lose its file name, or the record would pair -1 with the old
        // picture. The fallback "?" keeps a missing name apart from an empty one. Item 5 is above
        // 0, so the face-decoration slot is expected to keep that item's own name.
        for (auto [category, id] : c.savedAfter) {
            const EquipSlotSaveData& slot = record->GetEquipSlot(category);
            EXPECT_EQ(slot.item_filename.value_or("?"), id > 0 ? Item(id).filename : "") << c.why;
        }
    }
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(CharacterCosmeticControlTest, ClearingTheFaceDecorationsReportsEachSlotThenTheEmptyItem)
{
    CharacterCosmeticControl& doll = StageDoll();
    doll.Setup(NewRecord());
    // Subscribed after Setup, so the list starts with the events of the pick and not with those of
    // building the doll.
    EquipSpy spy(doll);
    doll.SetItemDisplay(nullptr, Item(5));
    std::vector<std::pair<C, int>> expected;
    // Order matters in this comparison. The subcategories come first, in the order of their table,
    // and face_deco comes last. All of them report id 5, although the record keeps -1 for the
    // subcategories.
    for (const C category : Const::faceDecoSubcategories) expected.emplace_back(category, 5);
    expected.emplace_back(C::face_deco, 5);
    EXPECT_EQ(spy.events, expected);
}

TEST_F(CharacterCosmeticControlTest, ASavedColourStaysWithTheSlotAndShowsOnlyOnColourableItems)
{
    const Color mint{0.4f, 0.9f, 0.7f, 1.0f};
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    record->GetEquipSlot(C::hat).SetEquipItem(Item(157));   // beanie: colourable
    // The colour is saved before Setup, so the first check shows that building a doll applies a
    // stored colour, without any pick.
    record->GetEquipSlot(C::hat).SetColor(mint);
    doll.Setup(record);
    EXPECT_TRUE(Near(Renderer(doll, C::hat).color, mint)) << ToText(Renderer(doll, C::hat).color);

    struct Step { const char* why; int picked; bool tinted; };
    const Step steps[] = {
        {"bunny ears are not colourable: drawn as they are", 160, false},
        {"back to the beanie: the slot's colour is still there", 157, true},
    };
    for (const Step& s : steps) {
        doll.SetItemDisplay(nullptr, Item(s.picked));
        // The drawn colour and the saved colour are checked separately. With the bunny ears the
        // picture is plain white while the slot still holds mint, and that is why the beanie comes
        // back tinted in the second step.
        const Color drawn = Renderer(doll, C::hat).color;
        EXPECT_TRUE(Near(drawn, s.tinted ? mint : Color::White())) << s.why << " " << ToText(drawn);
        EXPECT_TRUE(Near(record->GetEquipSlot(C::hat).GetColor(), mint)) << s.why;
    }
}

TEST_F(CharacterCosmeticControlTest, PickedColoursAreStoredAndShownAtOnceAndBlackMeansNoCustomColour)
{
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    doll.Setup(record);
    doll.SetItemDisplay(nullptr, Item(49));
    // A reference into the record, not a copy. The pick below writes through its address, so the
    // same variable shows what a later save would store.
    EquipSlotSaveData& hair = record->GetEquipSlot(C::hair_1);

    const Color rose{0.9f, 0.3f, 0.5f, 1.0f};
    doll.OnItemColorPick(&hair, rose);
    EXPECT_TRUE(Near(Renderer(doll, C::hair_1).color, rose));
    EXPECT_TRUE(Near(hair.GetColor(), rose));

    // Black has hue, saturation and value 0, the same numbers that a slot without a custom colour
    // holds. The picture turns black now, but the record cannot tell this pick from no colour at
    // all.
    doll.OnItemColorPick(&hair, Color::Black());
    EXPECT_EQ(Renderer(doll, C::hair_1).color, Color::Black()) << "black is shown at once";
    EXPECT_EQ(hair.color_hue, 0.0f);
    EXPECT_EQ(hair.color_sat, 0.0f);
    EXPECT_EQ(hair.color_val, 0.0f);
    EXPECT_FALSE(hair.HasCustomColor());

    // A second doll built from the same record sees only what was saved. The stored zeros mean no
    // custom colour, so it draws the hair in the item's own colour and not in black.
    CharacterCosmeticControl& rebuilt = StageDoll();
    rebuilt.Setup(record);
    EXPECT_TRUE(Near(Renderer(rebuilt, C::hair_1).color, Item(49).GetColor())) << "rebuilt, the hair shows its own look";

    // A null slot stands for a colour picked before any slot was chosen; it has to end in a
    // warning, not in a write through the pointer.
    doll.OnItemColorPick(nullptr, rose);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "A colour was picked before a slot was chosen"));
}

TEST_F(CharacterCosmeticControlTest, ALayerOrderRaisesEverySlotByAHundredPerLayer)
{
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    record->GetEquipSlot(C::hat).SetEquipItem(Item(160));   // own order 78
    doll.Setup(record);
    // The orders are noted after Setup because a worn item can bring its own, as the hat does with
    // 78. The offset is then measured against what the doll really uses.
    std::vector<int> before;
    for (const C category : Const::AvailableCategoriesInGame) before.push_back(Renderer(doll, category).sortingOrder);

    doll.SetLayerOrder(3);
    for (size_t i = 0; i < before.size(); ++i) {
        const C category = Const::AvailableCategoriesInGame[i];
        EXPECT_EQ(Renderer(doll, category).sortingOrder, before[i] + 300) << ToString(category);
    }
    EXPECT_EQ(Renderer(doll, C::hat).sortingOrder, 378);
    // The offset is counted from the slots' base orders and not from the current ones. After layer
    // 3 the body stands at BODY + 300, and layer 1 must give BODY + 100, not BODY + 400.
    doll.SetLayerOrder(1);
    EXPECT_EQ(Renderer(doll, C::skin).sortingOrder, DollLayers::BODY + 100) << "layers replace, not add up";
}

TEST_F(CharacterCosmeticControlTest, AMissingSavedItemIsLoggedTwiceAndLeavesItsSlotAsItWas)
{
    CharacterCosmeticControl& doll = StageDoll();
    // The doll first wears a beanie from another record, so that a hat slot left alone can be told
    // from one that was emptied: the first still shows the beanie, the second would show nothing.
    auto dressed = NewRecord(2);
    dressed->GetEquipSlot(C::hat).SetEquipItem(Item(157));
    doll.Setup(dressed);

    auto broken = NewRecord(7);
    EquipSlotSaveData& hat = broken->GetEquipSlot(C::hat);
    // The id and the name are written by hand because the catalogue has no item 9999 to equip.
    // Both turn up in the second log line, together with the record's number 7.
    hat.item_id = 9999;
    hat.item_filename = "hat_gone";
    broken->GetEquipSlot(C::hair_1).SetEquipItem(Item(50));
    EquipSpy spy(doll);
    log().Clear();
    doll.Setup(broken);

    // The failed lookup logs the first line and the building of the doll adds the second. The
    // whole log is compared, so an extra line or another order fails as well.
    const std::vector<std::string> expected = {"Item 9999 data not found",
                                               "Error loading character #7: Cosmetic Data 9999-hat_gone not found."};
    EXPECT_EQ(log().Texts(), expected);
    for (const auto& line : log().Lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
    EXPECT_EQ(Shown(doll, C::hat), "hat_beanie") << "the hat slot keeps what it showed";
    EXPECT_EQ(Shown(doll, C::hair_1), "hairf_long") << "the other slots are built";
    // Of the 23 slots only the hat is skipped, which leaves 22 events. One bad slot must not stop
    // those after it from being built.
    EXPECT_EQ(spy.events.size(), 22u) << "no event for the missing slot";
    EXPECT_EQ(hat.item_id, 9999) << "the record is not corrected";
}

TEST_F(CharacterCosmeticControlTest, ASlotShowsOnlyItemsOfItsOwnCategory)
{
    struct Case {
        const char* why;
        C slot;
        int item;
        const char* shown;   // what the slot draws
        bool refused;
    };
    // The outcome of a mismatch depends on the slot. A refused skin item falls back to the default
    // body, since a doll is never without one, while a refused hat leaves the slot empty. Face
    // decorations may stand in for one another, so the hair clip 200 is accepted in the eye slot.
    const Case cases[] = {
        {"the background in the skin slot: the default body instead", C::skin, 217, "doll", true},
        {"shoes in the hat slot: the hat slot stays empty", C::hat, 141, "-", true},
        {"a hair clip in the eye-decoration slot: both face decorations", C::eyesDeco, 200, "hd_star_clips", false},
        {"a face decoration in the forehead slot", C::foreheadDeco, 208, "fd_beauty_mark", false},
        {"a forehead gem in its own slot", C::foreheadDeco, 213, "fh_gem", false},
    };
    for (const Case& c : cases) {
        CharacterCosmeticControl& doll = StageDoll();
        auto record = NewRecord();
        // The record takes the item without checking its category, so it can hold a mismatch; it
        // is Setup that decides what may be drawn.
        record->GetEquipSlot(c.slot).SetEquipItem(Item(c.item));
        log().Clear();
        doll.Setup(record);
        EXPECT_EQ(Shown(doll, c.slot), c.shown) << c.why;
        EXPECT_EQ(Saved(*record, c.slot), c.item) << c.why << ": the record is not corrected";
        const CosmeticItemData item = Item(c.item);
        // The text is put together from the catalogue entry and the slot's name, so it follows the
        // catalogue if a file name or category number changes there.
        const std::string refusal = "Item " + std::to_string(c.item) + " (" + item.filename + ") is of category " +
                                    std::to_string(item.category_id) + ", which the " + ToString(c.slot) +
                                    " slot does not take; the slot shows its default";
        EXPECT_EQ(log().Has(LogLevel::Error, refusal), c.refused) << c.why;
        // Counting the lines as well makes sure that a refusal is reported once and that an
        // accepted item logs nothing at all.
        EXPECT_EQ(log().Texts().size(), c.refused ? 1u : 0u) << c.why;
    }
}

TEST_F(CharacterCosmeticControlTest, ResettingShowsAndRecordsTheDefaultDollSoTheNextSaveStoresIt)
{
    // This record comes from User and not from the fixture's NewRecord, because the test saves
    // through User and then looks for the character in User's own data.
    auto record = User::CreateCharacter();
    CharacterCosmeticControl& doll = StageDoll();
    doll.Setup(record);
    for (const int id : {49, 60, 88, 157, 208, 213, 181}) doll.SetItemDisplay(nullptr, Item(id));
    doll.OnItemColorPick(&record->GetEquipSlot(C::hair_1), Color{0.2f, 0.3f, 0.9f, 1.0f});
    // The dressed and coloured doll is saved first. The save after the reset then has real values
    // to replace, and an outdated entry would show up in the document below.
    ASSERT_TRUE(User::Save());

    EquipSpy spy(doll);
    doll.ResetAllItems();
    // One event is expected for each of the 23 slots, including those that were already empty
    // before the reset.
    ASSERT_EQ(spy.events.size(), 23u);
    for (const C category : Const::AvailableCategoriesInGame) {
        EXPECT_EQ(Shown(doll, category), category == C::skin ? "doll" : "-") << ToString(category);
        EXPECT_EQ(Saved(*record, category), category == C::skin ? 1 : -1) << ToString(category);
        EXPECT_FALSE(record->GetEquipSlot(category).HasCustomColor()) << ToString(category);
    }
    // Whether a colour survived can only be seen on a worn item. If the blue picked earlier were
    // still in the slot, this hair would be drawn blue instead of in its own colour.
    doll.SetItemDisplay(nullptr, Item(49));
    EXPECT_TRUE(Near(Renderer(doll, C::hair_1).color, Item(49).GetColor()))
        << "the hair's old colour went with the reset: it shows its own";
    // The hair put on for the colour check has to come off again, or the saved document would hold
    // 49 in its slot instead of -1.
    doll.ResetAllItems();

    ASSERT_TRUE(User::Save());
    const auto document = nlohmann::json::parse(User::DataToString());
    // Keys of a JSON object are strings, so both the character id and the category number are
    // turned into text for the lookup.
    const auto& slots = document["characterSaves"][std::to_string(record->id)]["equipSlots"];
    for (const C category : Const::AvailableCategoriesInGame) {
        const auto& slot = slots[std::to_string(Const::CategoryToInt(category))];
        EXPECT_EQ(slot["item_id"].get<int>(), category == C::skin ? 1 : -1) << ToString(category);
        EXPECT_EQ(slot["color_hue"].get<double>(), 0.0) << ToString(category);
    }
}

TEST_F(CharacterCosmeticControlTest, TheResetButtonAsksFirstAndResetsOnYes)
{
    // The spy has to be registered before the button is used, so that it is the one to receive the
    // popup and its callbacks.
    RegisterPopupSpy();
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    doll.Setup(record);
    doll.SetItemDisplay(nullptr, Item(157));

    doll.OnResetButton();
    // The popup is not expected to be open when OnResetButton returns, so the game runs on until
    // the spy has counted it. The bound of 30 ends the wait with a failure if none opens.
    ASSERT_TRUE(game().RunUntil([] { return Popups().opened > 0; }, 30));
    ASSERT_TRUE(Popups().last.has_value());
    // This refers to the spy's last popup and is no copy. It is read only until the second popup
    // opens; from then on the test goes through Popups().last again.
    const PopupData& popup = *Popups().last;
    EXPECT_EQ(popup.type, PopupType::YES_NO);
    EXPECT_EQ(popup.title, "NOTICE");
    EXPECT_EQ(popup.text, "Do you want to reset your character to default?");
    EXPECT_FALSE(popup.onCancel) << "NO changes nothing";
    EXPECT_EQ(Shown(doll, C::hat), "hat_beanie") << "nothing changes before the answer";

    ASSERT_TRUE(popup.onOk);
    popup.onOk();
    EXPECT_EQ(Shown(doll, C::hat), "-");
    EXPECT_EQ(Saved(*record, C::hat), -1);

    // The answer may come after the doll has gone: then there is nothing to reset.
    doll.OnResetButton();
    ASSERT_TRUE(game().RunUntil([] { return Popups().opened > 1; }, 30));
    // The doll is destroyed at once, so it is already gone when the answer arrives. The popup's
    // callback therefore has to find out whether the doll still exists before it resets anything.
    engine::GameObject::DestroyImmediate(doll.gameObject());
    Popups().last->onOk();
}

TEST_F(CharacterCosmeticControlTest, ResettingADollWithoutARecordChangesOnlyWhatIsShown)
{
    CharacterCosmeticControl& doll = StageDoll();
    const CosmeticItemData beanie = Item(157);
    // Equipping directly works without a Setup, so this doll shows a hat although it has no
    // record. The reset then has to clear the display without reaching for one.
    doll.EquipItem(C::hat, &beanie, nullptr);
    doll.ResetAllItems();
    EXPECT_EQ(Shown(doll, C::skin), "doll");
    EXPECT_EQ(Shown(doll, C::hat), "-");
    EXPECT_EQ(doll.GetCharacterData(), nullptr);
}

TEST_F(CharacterCosmeticControlTest, PickingAnItemWithoutADollLogsAndChangesNothing)
{
    CharacterCosmeticControl& doll = StageDoll();
    EquipSpy spy(doll);
    // No Setup has run, so there is no record that could take the item. The pick has to stop
    // before the display and the event, because a hat that is shown but not recorded would be
    // missing from the next save.
    doll.SetItemDisplay(nullptr, Item(157));
    EXPECT_TRUE(log().Has(LogLevel::Error, "No doll is set up to wear hat_beanie"));
    EXPECT_EQ(Shown(doll, C::hat), "-");
    EXPECT_EQ(doll.GetCosmeticDisplay(C::hat)->GetCosmeticItemData(), nullptr);
    EXPECT_TRUE(spy.events.empty());
}

TEST_F(CharacterCosmeticControlTest, ACategoryWithoutADisplayIsReportedByNameAndChangesNothing)
{
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    doll.Setup(record);
    EquipSpy spy(doll);
    log().Clear();

    struct Case { const char* why; C category; const char* line; };
    doll.hat = nullptr;   // an unassigned slot object
    // The three cases reach the same refusal in different ways: a category the doll has no object
    // for, one whose object is unset, and a number outside the known categories. For the last one
    // the message shows the bare number 8 as its name.
    const Case cases[] = {
        {"the showroom's background is not a doll slot", C::background, "background display object is null"},
        {"an unassigned slot object", C::hat, "hat display object is null"},
        {"a number that names no category", Const::IntToCategory(8), "8 display object is null"},
    };
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_EQ(doll.GetCosmeticDisplay(c.category), nullptr) << c.why;
        // The return value tells the caller that nothing was equipped. The spy lives through the
        // whole loop, so the empty event list at the end covers these calls too.
        EXPECT_FALSE(doll.EquipItem(c.category, nullptr, nullptr)) << c.why;
        EXPECT_TRUE(log().Has(LogLevel::Error, c.line)) << c.why;
    }
    // Picking such an item does not give the record a slot it cannot show.
    const size_t slots = record->equipSlots.size();
    // Item 217 is a background, for which the doll has no display. The record is compared by its
    // number of slots, so even an empty slot added on the way would be noticed.
    doll.SetItemDisplay(nullptr, Item(217));
    EXPECT_EQ(record->equipSlots.size(), slots);
    EXPECT_TRUE(spy.events.empty());
}

TEST_F(CharacterCosmeticControlTest, TheTestBodyIsShownWithoutTouchingTheRecord)
{
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    doll.Setup(record);
    // Only the picture changes. The record still says body 1, so building a doll from it again
    // brings back the normal body.
    doll.DebugSetBodyTestSkin();
    EXPECT_EQ(Shown(doll, C::skin), "testbody");
    EXPECT_EQ(Saved(*record, C::skin), 1);
}

} // namespace
} // namespace game::test
