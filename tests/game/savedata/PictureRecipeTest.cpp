// The recipe a picture carries: made from a doll or the stage, written and read back the same, and read
// from any text into something safe to build dolls from. The fuzz corpus replays here too.
#include "game/savedata/PictureRecipe.h"

#include "engine/core/AtomicFile.h"
#include "fuzz/FuzzCorpus.h"
#include "fuzz/PictureRecipeFuzzBody.h"
#include "game/catalogue/Const.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/ShowroomCharacterData.h"
#include "game/savedata/UserData.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {
namespace {

using C = CosmeticCategories;

// The constructor takes the slot id from the category, so a test names a category here and finds
// the slot later under its number: tshirt becomes 20, dress 23. Item -1 builds an empty slot. Hue,
// saturation and value are on the stored 0..255 scale.
EquipSlotSaveData Slot(C category, int item, const char* file, float hue = 0, float sat = 0, float val = 0)
{
    EquipSlotSaveData slot(category);
    slot.item_id = item;
    slot.item_filename = file;
    slot.color_hue = hue;
    slot.color_sat = sat;
    slot.color_val = val;
    return slot;
}

// Slots are filed under their own id as decimal text, so a slot passed here replaces one that the
// CharacterData constructor already made under that key. Slots that are not passed stay as the
// constructor left them, which is how these dolls get a body.
CharacterData Doll(int id, std::vector<EquipSlotSaveData> slots)
{
    CharacterData doll(id);
    for (auto& slot : slots) doll.equipSlots[std::to_string(slot.id)] = std::move(slot);
    return doll;
}

TEST(PictureRecipe, ADollPictureHoldsTheWornSlotsOnly)
{
    // No body slot is passed, yet key "1" is expected below: it comes from the CharacterData
    // constructor. The hat is present in the record but holds no item, so it must not reach the
    // recipe.
    CharacterData doll = Doll(3, {Slot(C::hair_1, 49, "hairf_bob", 12.5f, 80, 250), Slot(C::hat, -1, ""), Slot(C::tshirt, 71, "top_tee")});
    doll.displayName = "Mia";
    doll.equipSlots["50"] = Slot(C::background, 217, "bg");   // no doll slot, though a record may hold it
    const PictureRecipe recipe = PictureRecipe::ForDoll(doll);
    EXPECT_EQ(recipe.kind, PictureRecipe::Kind::Doll);
    ASSERT_EQ(recipe.dolls.size(), 1u);
    EXPECT_EQ(recipe.dolls[0].name, "Mia");
    std::vector<std::string> keys;
    for (const auto& [key, slot] : recipe.dolls[0].slots) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "10", "20"})) << "the body, the hair and the top; not the empty hat";
    EXPECT_EQ(recipe.dolls[0].slots.at("10").color_sat, 80.0f);
}

TEST(PictureRecipe, AStagePictureHoldsThePlacedDollsBackToFront)
{
    UserData data;
    data.characterSaves["4"] = std::make_shared<CharacterData>(Doll(4, {Slot(C::dress, 95, "dress_sun")}));
    data.characterSaves["9"] = std::make_shared<CharacterData>(Doll(9, {}));
    // The order 9, 4 is deliberately not id order: a recipe built by walking the saves instead of
    // the placements would list doll 4 first and fail below.
    for (const int id : {9, 4, 77}) {   // 77 is gone from the saves
        auto placement = std::make_shared<ShowroomCharacterData>(id);
        // The position carries the doll's id, 0.9 for doll 9 and 0.4 for doll 4, so the checks on
        // x tell which doll landed at which index.
        placement->position_x = static_cast<float>(id) / 10.0f;
        placement->rotation = 15.0f;
        placement->scale = 0.75f;
        data.showroomState.charactersInScene.push_back(placement);
    }
    data.showroomState.GetEquipSlot(C::effect) = Slot(C::effect, 230, "fx_snow");
    const PictureRecipe recipe = PictureRecipe::ForStage(data);
    EXPECT_EQ(recipe.kind, PictureRecipe::Kind::Stage);
    ASSERT_EQ(recipe.dolls.size(), 2u) << "the placement of a deleted doll is left out";
    EXPECT_FLOAT_EQ(recipe.dolls[0].x, 0.9f);
    EXPECT_FLOAT_EQ(recipe.dolls[1].x, 0.4f);
    // The dress belongs to doll 4, so this shows that a placement is joined with the slots of its
    // own doll.
    EXPECT_TRUE(recipe.dolls[1].slots.count("23"));
    EXPECT_FLOAT_EQ(recipe.dolls[1].scale, 0.75f);
    ASSERT_TRUE(recipe.background.has_value()) << "a new stage has the default background";
    EXPECT_EQ(recipe.background->item_id, 217);
    ASSERT_TRUE(recipe.effect.has_value());
    EXPECT_EQ(recipe.effect->item_id, 230);
}

TEST(PictureRecipe, WhatIsWrittenReadsBackTheSame)
{
    UserData data;
    // One third, 91.7 and 254.9 have no exact float value. The comparison below is exact, so the
    // writer must give enough digits for the reader to get the same float back.
    data.characterSaves["1"] = std::make_shared<CharacterData>(Doll(1, {Slot(C::hair_2, 60, "hairb_bob", 1.0f / 3, 91.7f, 254.9f)}));
    // A two-byte UTF-8 letter, quotes and backslashes: the last two have to be escaped in JSON and
    // unescaped again.
    data.characterSaves["1"]->displayName = "Zo\xC3\xAB \"the\" \\doll\\";
    auto placement = std::make_shared<ShowroomCharacterData>(1);
    placement->position_x = -2.125f;
    placement->position_y = 0.1f;
    placement->rotation = -33.3f;
    data.showroomState.charactersInScene.push_back(placement);
    const PictureRecipe recipes[] = {PictureRecipe::ForDoll(*data.characterSaves["1"]), PictureRecipe::ForStage(data)};
    for (PictureRecipe recipe : recipes) {
        // The reader accepts only 16 lower-case hex digits here, so a digest is set before the
        // recipe is written.
        recipe.pixels = "00ff00ff00ff00ff";
        const auto back = PictureRecipe::FromJson(recipe.ToJson());
        ASSERT_TRUE(back.has_value()) << recipe.ToJson();
        EXPECT_EQ(*back, recipe) << recipe.ToJson();
    }
}

TEST(PictureRecipe, TextThatIsNoRecipeIsRefused)
{
    // A valid list of one bare doll, shared by the cases whose fault lies elsewhere, so that the
    // refusal can only come from that fault.
    const std::string dolls = R"("dolls":[{"slots":{}}])";
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "Poppet"},
        {"an array", "[1,2]"},
        {"no version", R"({"kind":"doll","pixels":"0000000000000000",)" + dolls + "}"},
        {"version 0", R"({"recipe":0,"kind":"doll","pixels":"0000000000000000",)" + dolls + "}"},
        {"an unknown kind", R"({"recipe":1,"kind":"pet","pixels":"0000000000000000",)" + dolls + "}"},
        {"a digest of the wrong length", R"({"recipe":1,"kind":"doll","pixels":"00ff",)" + dolls + "}"},
        {"a digest in upper case", R"({"recipe":1,"kind":"doll","pixels":"00FF00FF00FF00FF",)" + dolls + "}"},
        {"no dolls", R"({"recipe":1,"kind":"doll","pixels":"0000000000000000"})"},
        {"a doll picture of no doll", R"({"recipe":1,"kind":"doll","pixels":"0000000000000000","dolls":[]})"},
        {"a doll that is a number", R"({"recipe":1,"kind":"stage","pixels":"0000000000000000","dolls":[3]})"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // that this refusal gave one.
        std::string why;
        EXPECT_FALSE(PictureRecipe::FromJson(c.text, &why).has_value()) << c.why;
        EXPECT_FALSE(why.empty()) << c.why;
    }
    std::string many = R"({"recipe":1,"kind":"stage","pixels":"0000000000000000","dolls":[)";
    // The <= writes one doll more than the limit: a limit of 2 would give {},{},{}. The comma goes
    // before each doll but the first.
    for (size_t i = 0; i <= PictureRecipe::MAX_DOLLS; ++i) many += i ? ",{}" : "{}";
    EXPECT_FALSE(PictureRecipe::FromJson(many + "]}").has_value()) << "more dolls than any stage holds";
}

TEST(PictureRecipe, OutOfRangeValuesAreDroppedOrClamped)
{
    // Item 4294967297 is 2^32 + 1 and would turn into item 1 if it were cut to 32 bits. The keys
    // "020" and "+20" both parse as 20, so accepting them would let several keys name one slot.
    const auto recipe = PictureRecipe::FromJson(R"({"recipe":7,"kind":"stage","pixels":"0000000000000000","later":{"a":1},
        "dolls":[{"name":5,"slots":{"020":{"item":71},"+20":{"item":71},"50":{"item":217},"22":{"item":1},"20":{"item":-4},
                                     "21":{"item":113,"file":"","hue":-5,"sat":900,"val":"x"},"23":{"item":4294967297}},
                  "x":1e30,"y":"up","rotation":400,"scale":0}],
        "background":{"item":0},"effect":{"item":230,"file":7}})");
    ASSERT_TRUE(recipe.has_value()) << "a later version's recipe is read for what this one knows";
    const PictureRecipe::Doll& doll = recipe->dolls.at(0);
    EXPECT_FALSE(doll.name.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, slot] : doll.slots) keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>{"21"}) << "non-canonical keys, no doll slot, no item, an id out of range";
    const EquipSlotSaveData& pants = doll.slots.at("21");
    EXPECT_EQ(pants.id, 21);
    EXPECT_FALSE(pants.item_filename.has_value()) << "an empty file name is none";
    EXPECT_EQ(pants.color_hue, 0.0f);
    EXPECT_EQ(pants.color_sat, 255.0f);
    EXPECT_EQ(pants.color_val, 0.0f);
    // Position and scale are clamped to their limits, while the rotation below wraps by full
    // turns: 400 - 360 = 40. A member of the wrong type, such as y, falls back to its default.
    EXPECT_EQ(doll.x, PictureRecipe::MAX_POSITION);
    EXPECT_EQ(doll.y, 0.0f);
    EXPECT_FLOAT_EQ(doll.rotation, 40.0f);
    EXPECT_EQ(doll.scale, PictureRecipe::MIN_SCALE);
    EXPECT_FALSE(recipe->background.has_value());
    // A file that is a number costs the effect only its file name, not the item, whereas item 0
    // drops the whole background.
    ASSERT_TRUE(recipe->effect.has_value());
    EXPECT_EQ(recipe->effect->item_id, 230);
}

TEST(PictureRecipe, ThePixelDigestSeesEveryColourByteAndNoAlpha)
{
    // Each row uses 2 x 3 = 6 bytes, and the two 0xEE bytes are padding that the digest must skip.
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE};   // 2 x 1 pixels; a row pitch of 8
    const uint8_t rgba[] = {1, 2, 3, 99, 4, 5, 6, 0};
    const std::string digest = PictureRecipe::PicturePixels(rgb, 2, 1, 8, 3);
    EXPECT_EQ(digest.size(), 16u);
    EXPECT_EQ(PictureRecipe::PicturePixels(rgba, 2, 1, 8, 4), digest) << "alpha and row padding are not pixels";
    uint8_t changed[sizeof rgb];
    std::copy(std::begin(rgb), std::end(rgb), changed);
    // Flips the lowest bit of the last colour byte, 6 to 7, the smallest change possible right
    // before the padding.
    changed[5] ^= 1;
    EXPECT_NE(PictureRecipe::PicturePixels(changed, 2, 1, 8, 3), digest);
}

TEST(PictureRecipeCorpus, EverySeedKeepsTheReadersPromises)
{
    const auto seeds = engine::fuzz::ReadCorpus(std::filesystem::path(POPPET_TEST_DATA_DIR) / "fuzz" / "picture_recipe");
    // A wrong path or an empty folder would leave the loop with nothing to do and the test would
    // pass, so a minimum number of seeds is required.
    ASSERT_GE(seeds.size(), 5u);
    for (const auto& seed : seeds) {
        // The result is empty when the promises hold; otherwise it is the text of the broken one,
        // printed with the seed's file name.
        const auto broken = fuzz::CheckPictureRecipe(engine::fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

} // namespace
} // namespace game::test
