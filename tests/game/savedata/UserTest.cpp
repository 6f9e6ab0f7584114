// The save record's owner: the first-launch document, doll ids, ownership and unlock counts, slots and
// colours, placements, and what happens to a stored document that cannot be read.
#include "support/CatalogueFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/catalogue/CollectionData.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/savedata/User.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game {
namespace {

using engine::LogLevel;
using engine::test::TestApp;
namespace fs = std::filesystem;

// Compared as whole text, so member order and number format (0.0, not 0) count too, and a new
// field in the record changes this string. The background slot 50 is there from the start, but no
// effect slot is.
constexpr const char* FIRST_LAUNCH_DOCUMENT =
    R"({"version":"2","characterSaves":{},"totalCharactersCreated":0,"showroomState":{"charactersInScene":[],)"
    R"("equipSlots":{"50":{"id":50,"item_id":217,"item_filename":null,"color_hue":0.0,"color_sat":0.0,)"
    R"("color_val":0.0}}},"itemsOwned":{},"collectionUnlockCount":{}})";

// Reads what was last put in the preferences of the current app, not the record in memory. Tests
// compare the two to tell a saved change from an unsaved one, and an app must exist before this is
// called.
std::string StoredDocument() { return engine::App::Current().prefs().GetString(User::PREF_USER_DATA); }

TEST(User, FirstLaunchWritesTheNewRecordAtOnce)
{
    TestApp t;
    User::Load();
    EXPECT_EQ(StoredDocument(), FIRST_LAUNCH_DOCUMENT);
    // Flushed to the preference file, not only held in memory.
    engine::PreferenceStore onDisk(t->prefs().file());
    EXPECT_EQ(onDisk.GetString(User::PREF_USER_DATA), FIRST_LAUNCH_DOCUMENT);
    EXPECT_EQ(User::DataToString(), FIRST_LAUNCH_DOCUMENT);
}

TEST(User, ANewDollWearsOnlyTheDefaultBody)
{
    TestApp t;
    auto doll = User::CreateCharacter();
    EXPECT_EQ(doll->id, 0);
    EXPECT_EQ(doll->GetDisplayName(), "Doll #0");
    // The document is already stored although the test never calls Save, so creating a doll saves.
    // The counter holds the newest doll's id, not the number of dolls: it is 0 with one doll
    // present.
    EXPECT_NE(StoredDocument().find(
                  R"("characterSaves":{"0":{"id":0,"displayName":null,"equipSlots":{"1":{"id":1,"item_id":1,)"
                  R"("item_filename":null,"color_hue":0.0,"color_sat":0.0,"color_val":0.0}}}},)"
                  R"("totalCharactersCreated":0,)"),
              std::string::npos)
        << StoredDocument();
    // An empty name counts as no name, the same as null, and falls back to the numbered one.
    doll->displayName = "";
    EXPECT_EQ(doll->GetDisplayName(), "Doll #0");
    doll->displayName = "Rosie";
    EXPECT_EQ(doll->GetDisplayName(), "Rosie");
}

TEST(User, DollIdsAreNotHandedOutAgainWhileAnythingNamesThem)
{
    // Steps: c = create (its id is recorded), dN = delete doll N, pN = place doll N in the showroom.
    struct Case { const char* why; const char* steps; std::vector<int> ids; int counter; };
    // The expected ids follow from a search that starts at the counter and goes up past each id
    // that a doll or a placement still names. After "c c c p2 d2" the counter is 2 and the
    // placement still names 2, since deleting a doll leaves its placement, so the next id is 3.
    // Without p2, id 2 is free and comes back. Gaps below the counter are not filled: after d1 the
    // next id is 3, not 1.
    const Case cases[] = {
        {"three dolls", "c c c", {0, 1, 2}, 2},
        {"a deleted doll below the counter", "c c c d1 c", {0, 1, 2, 3}, 3},
        {"the newest doll deleted, nothing names it: allocated as before", "c c c d2 c", {0, 1, 2, 2}, 2},
        {"the newest doll deleted while placed: its id is skipped", "c c c p2 d2 c", {0, 1, 2, 3}, 3},
        {"placements of other dolls change nothing", "c c p0 d1 c", {0, 1, 1}, 1},
        {"a placement naming a future id is skipped", "p0 p1 c", {2}, 2},
    };
    for (const auto& c : cases) {
        // A new app for each case gives a new record, so ids start from 0 again.
        TestApp t;
        std::vector<int> ids;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step == "c") ids.push_back(User::CreateCharacter()->id);
            else if (step[0] == 'd') User::DeleteCharacter(std::stoi(step.substr(1)));
            else if (step[0] == 'p') User::AddShowroomCharacter(std::stoi(step.substr(1)));
        }
        EXPECT_EQ(ids, c.ids) << c.why;
        EXPECT_EQ(User::data().totalCharactersCreated, c.counter) << c.why;
        EXPECT_TRUE(User::data().characterSaves.count(DecimalKey(ids.back()))) << c.why;
    }
}

TEST(User, MissingDollsAreReportedAndNothingChanges)
{
    TestApp t;
    User::CreateCharacter();
    const std::string before = StoredDocument();
    // Drops the lines logged so far, because the check below compares the whole log and not just
    // its end.
    t.log().Clear();
    EXPECT_EQ(User::GetCharacter(5), nullptr);
    EXPECT_FALSE(User::DeleteCharacter(5));
    EXPECT_EQ(t.log().Texts(), (std::vector<std::string>{"Character 5 does not exist",
                                                         "Character id 5 not found. Delete failed."}));
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Character 5 does not exist"));
    // A failed lookup or delete must leave the stored text as it was, byte for byte.
    EXPECT_EQ(StoredDocument(), before);
    EXPECT_EQ(User::data().characterSaves.size(), 1u);
}

TEST(User, RecordsHandedOutStayValidWhileTheMapsGrow)
{
    TestApp t;
    std::shared_ptr<CharacterData> first = User::CreateCharacter();
    // A plain reference into the doll's slots. The loop over the categories below adds slots to
    // the same container, so that container must not move its elements when it grows.
    EquipSlotSaveData& hat = first->GetEquipSlot(CosmeticCategories::hat);
    auto placement = User::AddShowroomCharacter(first->id);
    for (int i = 0; i < 40; ++i) {   // the placement list reallocates several times on the way
        // Asking for a slot that is missing creates it, so this grows the slots of the new dolls
        // as well as the map of dolls.
        User::CreateCharacter()->GetEquipSlot(CosmeticCategories::coat);
        User::AddShowroomCharacter(i);
    }
    for (CosmeticCategories category : Const::AvailableCategoriesInGame) first->GetEquipSlot(category);
    // Compares pointers: the lookup must return the very same object, not an equal copy.
    EXPECT_EQ(User::GetCharacter(0), first);
    // Written through the handles taken before all the growth. If either one had come loose from
    // the record, the saved text below would lack the change.
    hat.item_id = 100;
    placement->order_in_layer = 7;
    User::Save();
    EXPECT_NE(StoredDocument().find(R"("7":{"id":7,"item_id":100,)"), std::string::npos);
    EXPECT_NE(StoredDocument().find(R"({"characterDataId":0,"position_x":0.0,"position_y":0.0,"rotation":0.0,)"
                                    R"("scale":1.0,"order_in_layer":7})"),
              std::string::npos);

    // A screen that still holds a deleted doll reads a valid record.
    User::DeleteCharacter(0);
    // The map has dropped doll 0, and the shared pointer held here is what keeps its record alive.
    EXPECT_EQ(first->GetEquipSlot(CosmeticCategories::hat).item_id, 100);
    // Dolls iterate by id, which is creation order.
    int expected = 1;
    // Doll 0 is deleted, so ids 1 to 40 remain. Keys in plain text order would put "10" before "2"
    // and break this count.
    for (const auto& [key, doll] : User::data().characterSaves) EXPECT_EQ(doll->id, expected++);
}

TEST(User, OwnershipAndCollectionCounts)
{
    TestApp t;
    CosmeticItemData freeItem;
    freeItem.id = 100;
    CosmeticItemData reward;
    reward.id = 101;
    reward.collection_id = Const::REWARD_COLLECTION_ID;
    // An item outside the reward collection counts as owned without any entry in itemsOwned.
    EXPECT_TRUE(User::HasItem(freeItem));
    EXPECT_FALSE(User::HasItem(reward));
    User::GiveItem(101);
    // Giving an item a second time leaves its entry at 1; the value is not a running count.
    User::GiveItem(101);
    EXPECT_TRUE(User::HasItem(reward));
    EXPECT_EQ(User::data().itemsOwned, (DecimalKeyMap<int32_t>{{"101", 1}}));

    // Asking for the count of an unknown collection adds it with 0, so even this read changes what
    // the next save writes.
    EXPECT_EQ(User::GetCollectionUnlockCount(7), 0);
    EXPECT_EQ(User::data().collectionUnlockCount.at("7"), 0);   // in memory, not yet saved
    EXPECT_EQ(StoredDocument().find(R"("7":0)"), std::string::npos);
    User::Save();
    EXPECT_NE(StoredDocument().find(R"("collectionUnlockCount":{"7":0})"), std::string::npos);
    EXPECT_EQ(User::AddCollectionUnlockCount(7), 1);   // saves by itself
    EXPECT_NE(StoredDocument().find(R"("collectionUnlockCount":{"7":1})"), std::string::npos);
    EXPECT_EQ(User::AddCollectionUnlockCount(9), 1);
}

TEST(User, CollectionsUnlockByAdsWatchedAndGiveTheirItems)
{
    TestApp t;
    CollectionData gift;
    gift.id = 4;
    // With no ads required, a count of 0 is already enough.
    gift.reward_ad_require = 0;
    EXPECT_TRUE(gift.IsUnlocked());   // before any ad

    CollectionData royal;
    royal.id = 3;
    royal.reward_ad_require = 2;
    // Item 5 is listed twice on purpose: it must end up with one entry of value 1.
    royal.included_items = "5,5,7";
    EXPECT_FALSE(royal.IsUnlocked());
    User::AddCollectionUnlockCount(3);
    EXPECT_FALSE(royal.IsUnlocked());
    User::AddCollectionUnlockCount(3);
    EXPECT_TRUE(royal.IsUnlocked());

    // Taken after the last AddCollectionUnlockCount, which saves by itself, so any difference
    // after Unlock would come from Unlock.
    const std::string before = StoredDocument();
    royal.Unlock();
    EXPECT_EQ(User::data().itemsOwned, (DecimalKeyMap<int32_t>{{"5", 1}, {"7", 1}}));
    EXPECT_EQ(StoredDocument(), before);   // the caller saves
}

TEST(EquipSlotSaveData, ColoursReadBackAndBlackMeansNone)
{
    struct Case { const char* why; engine::Color in; engine::Color out; bool custom; };
    // For the first colour the largest part is 0.8, so the value is 0.8 x 255 = 204 and the
    // saturation (0.8 - 0.2) / 0.8 x 255 = 191.25. Black has value 0 and ends up as 0,0,0, the
    // same as a slot that was never coloured, so the two cannot be told apart.
    const Case cases[] = {
        {"an opaque colour survives the 0..255 HSV scale", {0.8f, 0.2f, 0.4f, 1}, {0.8f, 0.2f, 0.4f, 1}, true},
        {"alpha is not stored: it reads back as 1", {0.1f, 0.6f, 0.3f, 0.5f}, {0.1f, 0.6f, 0.3f, 1}, true},
        {"white is a custom colour (value 255)", {1, 1, 1, 1}, {1, 1, 1, 1}, true},
        {"black stores 0,0,0: no custom colour, drawn white", {0, 0, 0, 1}, {1, 1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        EquipSlotSaveData slot(CosmeticCategories::hat);
        slot.SetColor(c.in);
        EXPECT_EQ(slot.HasCustomColor(), c.custom) << c.why;
        const engine::Color out = slot.GetColor();
        // Going to HSV and back rounds, so the colour parts get a tolerance. Alpha is not computed
        // but reads back as 1, so it is compared exactly.
        EXPECT_NEAR(out.r, c.out.r, 1e-4f) << c.why;
        EXPECT_NEAR(out.g, c.out.g, 1e-4f) << c.why;
        EXPECT_NEAR(out.b, c.out.b, 1e-4f) << c.why;
        EXPECT_EQ(out.a, c.out.a) << c.why;
    }
    EquipSlotSaveData black;
    black.SetColor(engine::Color::Black());
    EXPECT_EQ(black.color_hue, 0.0f);
    EXPECT_EQ(black.color_sat, 0.0f);
    EXPECT_EQ(black.color_val, 0.0f);
}

TEST(EquipSlotSaveData, EquipAndUnequip)
{
    EquipSlotSaveData slot(CosmeticCategories::hat);
    EXPECT_EQ(slot.id, 7);
    EXPECT_EQ(slot.item_id, -1);
    EXPECT_FALSE(slot.item_filename);   // null until an item is set
    CosmeticItemData item;
    item.id = 100;
    item.filename = "hat_red";
    slot.SetEquipItem(item);
    EXPECT_EQ(slot.item_id, 100);
    EXPECT_EQ(slot.item_filename, "hat_red");
    slot.Unequip();
    EXPECT_EQ(slot.item_id, -1);
    // An empty slot can thus have a null or an empty file name, so code that asks whether
    // something is worn should look at the item id.
    EXPECT_EQ(slot.item_filename, "");   // empty, no longer null
}

TEST(User, PlacementsStackAndTheirDepthFollowsTheOrder)
{
    TestApp t;
    // Doll 4 is placed twice, and each placement is an entry of its own with its own order.
    for (int doll : {4, 5, 4, 6}) User::AddShowroomCharacter(doll);
    // Held by reference through the delete and the reset below, so both have to change this same
    // record in place.
    auto& placements = User::data().showroomState.charactersInScene;
    for (size_t i = 0; i < placements.size(); ++i) EXPECT_EQ(placements[i]->order_in_layer, static_cast<int>(i));

    ShowroomCharacterData third(5);
    third.order_in_layer = 3;
    third.SetPosition({1.5f, -2.0f});
    // Depth is -0.01 per step of order: order 3 gives -0.03, so a later placement gets a lower z.
    EXPECT_FLOAT_EQ(third.GetPosition().z, -0.03f);
    EXPECT_EQ(third.GetPosition().x, 1.5f);
    EXPECT_EQ(third.scale, 1.0f);

    // Removes both placements of doll 4 and keeps the others in their order.
    User::DeleteShowroomCharacter(4);
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements[0]->characterDataId, 5);
    EXPECT_EQ(placements[1]->characterDataId, 6);
    User::ResetShowroomData();
    EXPECT_TRUE(placements.empty());
    // A reset brings back the default background instead of leaving the slot empty; the effect has
    // no default.
    EXPECT_EQ(User::data().showroomState.GetEquipSlot(CosmeticCategories::background).item_id, 217);
    EXPECT_EQ(User::data().showroomState.GetEquipSlot(CosmeticCategories::effect).item_id, -1);
}

// Each Start stands for one launch of the game on the same device: the app is new, but the folders
// belong to the fixture and last for the whole test. Whatever a later launch knows must have come
// from disk. The app of one launch has to be destroyed before the next one starts.
class UserOnDevice : public ::testing::Test {
protected:
    std::unique_ptr<test::CatalogueApp> Start()
    {
        return std::make_unique<test::CatalogueApp>(m_content.path(), m_data.path());
    }
    // The folder of the preference file and of the copies kept from documents that could not be
    // read.
    fs::path PrivateFolder() const { return m_data.path() / "private"; }

    test::TempDir m_content;
    test::TempDir m_data;
};

TEST_F(UserOnDevice, TheNextStartReadsWhatWasSaved)
{
    {
        auto game = Start();
        User::CreateCharacter()->displayName = "Rosie \"the\" \xf0\x9f\x8c\xb9";
        User::CreateCharacter();
        User::GiveItem(101);
        // Saved explicitly because the first doll was named only after CreateCharacter had written
        // it.
        User::Save();
    }
    auto game = Start();
    EXPECT_EQ(User::data().characterSaves.size(), 2u);
    EXPECT_EQ(User::GetCharacter(0)->GetDisplayName(), "Rosie \"the\" \xf0\x9f\x8c\xb9");
    EXPECT_EQ(User::GetCharacter(1)->GetDisplayName(), "Doll #1");
    EXPECT_EQ(User::data().itemsOwned.count("101"), 1u);
    EXPECT_EQ(User::CreateCharacter()->id, 2);
}

TEST_F(UserOnDevice, AnUnknownMemberFromAnotherVersionIsSkippedWithoutALine)
{
    {
        auto game = Start();
        // Puts the text straight into the preferences, past User, so that the next start meets it
        // as a stored document. Version "3" alone is no reason to refuse it.
        game->app().prefs().SetString(User::PREF_USER_DATA, R"({"version":"3","wardrobe":{"a":1},"totalCharactersCreated":4})");
    }
    auto game = Start();
    EXPECT_EQ(User::data().totalCharactersCreated, 4);
    // Checked after the record has been read. An unknown member is not damage, unlike a known
    // member of the wrong type, which is logged and kept aside.
    EXPECT_TRUE(game->log().Texts().empty());
}

TEST_F(UserOnDevice, AnUnreadableDocumentIsKeptAsideAndANewRecordStarts)
{
    const std::optional<std::string> torn =
        engine::ReadFileToString(fs::path(POPPET_TEST_DATA_DIR) / "savedata" / "save_torn_mid_string.json");
    ASSERT_TRUE(torn);
    // The second run shows that a new copy does not overwrite the first: the file number goes up
    // from broken-1 to broken-2, while the preference is a single place for the text.
    for (int run = 1; run <= 2; ++run) {
        { auto game = Start(); game->app().prefs().SetString(User::PREF_USER_DATA, *torn); }
        auto game = Start();
        EXPECT_EQ(User::DataToString(), FIRST_LAUNCH_DOCUMENT);
        // The stored document is replaced too, so the next start does not meet the torn text
        // again.
        EXPECT_EQ(StoredDocument(), FIRST_LAUNCH_DOCUMENT);
        EXPECT_EQ(game->app().prefs().GetString(User::PREF_USER_DATA_BROKEN), *torn);
        const fs::path kept = PrivateFolder() / ("user_data.broken-" + std::to_string(run) + ".json");
        EXPECT_EQ(engine::ReadFileToString(kept), torn);
        EXPECT_EQ(game->log().CountContaining("The save data cannot be read ("), 1u);
        EXPECT_EQ(game->log().CountContaining("its text is kept under \"USER_DATA_BROKEN\" and in " + kept.string() +
                                              ", and a new record is started"),
                  1u);
    }
}

TEST_F(UserOnDevice, ADocumentWithMembersThatDoNotFitIsKeptAsideAndWhatFitIsKept)
{
    struct Case {
        const char* why;
        const char* document;
        size_t dolls;              // what fit
        int32_t dollZeroTop;       // item id of doll 0's top slot after reading, when doll 0 is there
    };
    // The loss stays as small as the fault. A list in place of the map costs the dolls but not the
    // counter or the owned items; a text in place of a number costs only that item id, and both
    // dolls remain.
    const Case cases[] = {
        {"the dolls written as a list",
         R"({"version":"2","characterSaves":[{"id":0,"equipSlots":{"20":{"id":20,"item_id":42}}}],"totalCharactersCreated":3,"itemsOwned":{"101":1}})",
         0, 0},
        {"one slot's item id written as text",
         R"({"version":"2","characterSaves":{"0":{"id":0,"equipSlots":{"1":{"id":1,"item_id":1},"20":{"id":20,"item_id":"42"}}},"1":{"id":1,"equipSlots":{}}},"totalCharactersCreated":3,"itemsOwned":{"101":1}})",
         2, EquipSlotSaveData::NO_ITEM},
    };
    int run = 0;
    for (const Case& c : cases) {
        ++run;
        { auto game = Start(); game->app().prefs().SetString(User::PREF_USER_DATA, c.document); }
        // Both cases share the fixture's data folder, so the file number follows the case: the
        // first is kept in broken-1, the second in broken-2.
        const fs::path kept = PrivateFolder() / ("user_data.broken-" + std::to_string(run) + ".json");
        {
            auto game = Start();
            EXPECT_EQ(User::data().characterSaves.size(), c.dolls) << c.why;
            // In the first case no doll was read, so GetCharacter(0) would return null and must
            // not be used.
            if (c.dolls > 0) {
                EXPECT_EQ(User::GetCharacter(0)->GetEquipSlot(CosmeticCategories::tshirt).item_id, c.dollZeroTop) << c.why;
            }
            EXPECT_EQ(User::data().totalCharactersCreated, 3) << c.why << ": the members that fit are kept";
            EXPECT_EQ(User::data().itemsOwned.count("101"), 1u) << c.why;
            EXPECT_EQ(game->app().prefs().GetString(User::PREF_USER_DATA_BROKEN), c.document) << c.why;
            EXPECT_EQ(engine::ReadFileToString(kept), c.document) << c.why;
            EXPECT_EQ(game->log().CountContaining("Some of the save data does not fit its fields; its text is kept under "
                                                  "\"USER_DATA_BROKEN\" and in " + kept.string() + ", and what did fit is used"),
                      1u)
                << c.why;
            // Replaces the misfitting document with one written from the record in memory, which
            // is why the last start below logs no complaint.
            ASSERT_TRUE(User::Save()) << c.why;
        }
        // Two saving sessions later the text is still there to be recovered.
        { auto game = Start(); User::CreateCharacter(); }
        auto game = Start();
        EXPECT_EQ(game->app().prefs().GetString(User::PREF_USER_DATA_BROKEN), c.document) << c.why;
        EXPECT_EQ(engine::ReadFileToString(kept), c.document) << c.why;
        EXPECT_EQ(game->log().CountContaining("does not fit"), 0u) << c.why << ": what was saved reads cleanly";
    }
}

TEST_F(UserOnDevice, SaveReportsAFailedWrite)
{
    auto game = Start();
    // Loads while the disk still works, so that the Save below is the write that fails.
    User::Load();
    // A folder where the preference file must go: the atomic rename cannot replace it.
    fs::remove(PrivateFolder() / "prefs.json");
    fs::create_directories(PrivateFolder() / "prefs.json");
    EXPECT_FALSE(User::Save());
    EXPECT_TRUE(game->log().Has(LogLevel::Error, "The save data could not be written to disk"));
    // The failed write leaves the record in memory usable, so the game can go on and try again
    // later.
    EXPECT_EQ(User::data().version, "2");
}

} // namespace
} // namespace game
