// The surprise look on a small hand-made wardrobe: it wears only what the wardrobe holds, keeps the slot
// rules and the locked tabs, gives pastel colours of one palette, and is the same look for the same seed.
#include "game/catalogue/Const.h"
#include "game/savedata/CharacterData.h"
#include "game/screens/dressroom/SurpriseLook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game::test {
namespace {

using C = CosmeticCategories;

// Builds a catalogue row with only the fields these tests read. The colourable flag is off unless
// asked for, which is what lets the colour test treat a row such as "top_plain" as one that must
// never carry a colour.
CosmeticItemData Row(int id, C category, std::string filename, bool colourable = false)
{
    CosmeticItemData row;
    row.id = id;
    row.SetItemCategory(category);
    row.filename = std::move(filename);
    row.is_colorable = colourable;
    return row;
}

/// A wardrobe with something in every slot: two bodies, three hair styles of which one has no back half,
/// two tops (one colourable), two bottoms, two dresses, and one item for each other slot.
SurpriseLook::Wardrobe SmallWardrobe()
{
    SurpriseLook::Wardrobe w;
    w[C::skin] = {Row(1, C::skin, "doll"), Row(300, C::skin, "doll_tan")};
    // The file names pair the halves: "hairf_bob" (49) goes with "hairb_bob" (60) and "hairf_long"
    // (50) with "hairb_long" (61), while "hairf_lonely" (51) has no counterpart among the backs.
    // The partner test below expects these exact ids, so change both together.
    w[C::hair_1] = {Row(49, C::hair_1, "hairf_bob", true), Row(50, C::hair_1, "hairf_long", true),
                    Row(51, C::hair_1, "hairf_lonely", true)};
    w[C::hair_2] = {Row(60, C::hair_2, "hairb_bob", true), Row(61, C::hair_2, "hairb_long", true)};
    w[C::tshirt] = {Row(71, C::tshirt, "top_tee", true), Row(72, C::tshirt, "top_plain")};
    w[C::pants] = {Row(113, C::pants, "pants_jeans"), Row(118, C::pants, "skirt_pleat", true)};
    w[C::dress] = {Row(95, C::dress, "dress_sun", true), Row(96, C::dress, "dress_ball")};
    // Filler ids start well above the ids written out above, the highest of which is 300, so an id
    // never stands for two rows. The counter moves only when a category is really filled, so the
    // fillers run 400, 401 and on, and none is colourable.
    int id = 400;
    for (const C category : Const::AvailableCategoriesInGame)
        if (!w.count(category)) {
            w[category] = {Row(id, category, "item_" + std::to_string(id))};
            ++id;
        }
    return w;
}

// The id has to sit under the category asked for. A dress id found in the top slot counts as not
// owned, even though the wardrobe holds that dress.
bool InWardrobe(const SurpriseLook::Wardrobe& w, C category, int itemId)
{
    const auto it = w.find(category);
    if (it == w.end()) return false;
    for (const auto& row : it->second)
        if (row.id == itemId) return true;
    return false;
}

// Gives the item id in a slot, or -1 when the doll has no record for it. Slots are keyed by the
// category's number written as text. A record can exist and still be empty, so most callers test
// for an id above 0 and do not look for the record itself.
int Worn(const CharacterData& doll, C category)
{
    const auto it = doll.equipSlots.find(std::to_string(Const::CategoryToInt(category)));
    return it == doll.equipSlots.end() ? -1 : it->second.item_id;
}

// Points into the doll's own map, so the result is good only while that doll lives and keeps the
// slot. Null means that there is no record at all, which the byte-for-byte test tells apart from
// an empty one.
const EquipSlotSaveData* Slot(const CharacterData& doll, C category)
{
    const auto it = doll.equipSlots.find(std::to_string(Const::CategoryToInt(category)));
    return it == doll.equipSlots.end() ? nullptr : &it->second;
}

/// A doll wearing the given rows, one colour set on each.
CharacterData Wearing(const std::vector<CosmeticItemData>& rows)
{
    CharacterData doll(7);
    for (const auto& row : rows) {
        EquipSlotSaveData& slot = doll.GetEquipSlot(row.GetItemCategory());
        // The item goes in first and the colour and nudge after it, so the values below stand
        // whatever SetEquipItem does to the rest of the slot. The later tests look for exactly
        // these numbers, such as hue 12.5 and nudge 1.
        slot.SetEquipItem(row);
        slot.color_hue = 12.5f;
        slot.color_sat = 200.0f;
        slot.color_val = 99.0f;
        slot.layer_nudge = 1;
    }
    return doll;
}

// Shared by the rule test and the colour test. With five lock sets the rule test dresses 5 x 200 =
// 1000 dolls.
constexpr int SEEDS = 200;

TEST(SurpriseLook, WearsOnlyTheWardrobeAndKeepsTheSlotRules)
{
    const SurpriseLook::Wardrobe w = SmallWardrobe();
    // No locks, two locks without partner slots, a locked top (which bears on dress and bottoms),
    // a locked front hair (which bears on the back) and the face tab. Each doll starts new, so a
    // locked slot here keeps what a new doll has.
    const std::vector<std::set<C>> lockSets = {{}, {C::hat, C::shoe}, {C::tshirt}, {C::hair_1}, {C::face_deco}};
    for (const auto& locks : lockSets) {
        for (uint32_t seed = 0; seed < SEEDS; ++seed) {
            CharacterData doll(3);
            SurpriseLook::Dress(doll, w, locks, seed);
            const std::string where = "seed " + std::to_string(seed) + ", " + std::to_string(locks.size()) + " locks";
            for (const C category : Const::AvailableCategoriesInGame) {
                const int id = Worn(doll, category);
                // An id of 0 or below means an empty slot, which is allowed; only worn items must
                // come from the wardrobe.
                if (id > 0) {
                    EXPECT_TRUE(InWardrobe(w, category, id)) << where << ": item " << id << " is not the player's";
                }
            }
            const bool dress = Worn(doll, C::dress) > 0;
            EXPECT_FALSE(dress && (Worn(doll, C::tshirt) > 0 || Worn(doll, C::pants) > 0)) << where << ": a dress over separates";
            // A locked top stays as the new doll had it, so the look cannot be held to having a
            // top or a dress in that case.
            if (!locks.count(C::tshirt)) {
                EXPECT_TRUE(dress || Worn(doll, C::tshirt) > 0) << where << ": neither a dress nor a top";
            }
            // No lock set above holds the skin, and the wardrobe has two bodies, so a body is
            // expected on each of these looks.
            EXPECT_GT(Worn(doll, C::skin), 0) << where << ": no body";
            if (!locks.count(C::hair_1)) {
                const EquipSlotSaveData* front = Slot(doll, C::hair_1);
                const EquipSlotSaveData* back = Slot(doll, C::hair_2);
                // Stops the test before the pointers are used below. Both hair slots must have a
                // record even when the back is empty.
                ASSERT_TRUE(front && back) << where;
                // An empty back is fine, as with "hairf_lonely", but a back without a front is
                // not. The style is compared through HairStyle because the file names of two
                // matching halves differ, as "hairf_bob" and "hairb_bob" do.
                if (back->item_id > 0) {
                    ASSERT_GT(front->item_id, 0) << where << ": a back without its front";
                    EXPECT_EQ(SurpriseLook::HairStyle(*front->item_filename), SurpriseLook::HairStyle(*back->item_filename))
                        << where << ": halves of two styles";
                    EXPECT_EQ(front->color_hue, back->color_hue) << where << ": halves of two colours";
                }
            }
        }
    }
}

TEST(SurpriseLook, LockedTabsKeepTheirSlotsByteForByte)
{
    const SurpriseLook::Wardrobe w = SmallWardrobe();
    // One locked situation: what the doll wears beforehand, the tabs that are locked, and the
    // slots that must come out unchanged. The kept list can be longer than the locks, since the
    // one face_deco lock covers seven slots.
    struct Case {
        const char* why;
        std::vector<CosmeticItemData> worn;
        std::set<C> locks;
        std::vector<C> kept;
    };
    // Ids such as 7, 31, 208 and 999 are not in the small wardrobe, so a slot that was dressed
    // anew could not end up with the same item by chance.
    const std::vector<Case> cases = {
        {"two plain locks", {Row(7, C::hat, "hat_x"), Row(31, C::shoe, "shoe_x")}, {C::hat, C::shoe}, {C::hat, C::shoe}},
        {"an item the player no longer owns stays when locked", {Row(999, C::coat, "coat_gone")}, {C::coat}, {C::coat}},
        {"the face tab keeps all seven decorations",
         {Row(208, C::face_deco, "deco_a"), Row(213, C::foreheadDeco, "forehead_a")},
         {C::face_deco},
         {C::face_deco, C::foreheadDeco, C::eyesDeco, C::cheeksDeco, C::lipDeco, C::noseDeco, C::hairDeco}},
        {"a locked dress and a locked top both stay, even together",
         {Row(95, C::dress, "dress_sun"), Row(71, C::tshirt, "top_tee")},
         {C::dress, C::tshirt},
         {C::dress, C::tshirt}},
        {"a locked front hair keeps its colour", {Row(49, C::hair_1, "hairf_bob", true)}, {C::hair_1}, {C::hair_1}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 0; seed < 20; ++seed) {
            CharacterData doll = Wearing(c.worn);
            doll.equipSlots.erase(std::to_string(Const::CategoryToInt(C::hairDeco)));   // a slot the record lacks
            // Copied after the erase, so the missing hairDeco record is part of what must be
            // preserved: in the face tab case the dressing may not create it.
            const CharacterData before = doll;
            SurpriseLook::Dress(doll, w, c.locks, seed);
            for (const C category : c.kept) {
                const EquipSlotSaveData* was = Slot(before, category);
                const EquipSlotSaveData* now = Slot(doll, category);
                // Both pointers must be null or both set. After this check a non-null "was" also
                // means that "now" can be read.
                ASSERT_EQ(was == nullptr, now == nullptr) << c.why << ": slot " << ToString(category) << " made or lost";
                if (was) {
                    EXPECT_EQ(*was, *now) << c.why << ": slot " << ToString(category) << " changed (seed " << seed << ")";
                }
            }
        }
    }
}

TEST(SurpriseLook, ALockedSlotDecidesItsPartners)
{
    const SurpriseLook::Wardrobe w = SmallWardrobe();
    struct Case {
        const char* why;
        std::vector<CosmeticItemData> worn;
        std::set<C> locks;
        C category;
        int expected;   // the item the partner slot must wear on every seed (-1: nothing)
    };
    // The expected ids follow from the wardrobe: front 50 is "hairf_long", whose back is 61, and
    // back 60 is "hairb_bob", whose front is 49. Front 51 has no back, so -1 is expected.
    const std::vector<Case> cases = {
        {"a locked dress empties the top", {Row(96, C::dress, "dress_ball")}, {C::dress}, C::tshirt, -1},
        {"a locked dress empties the bottoms", {Row(96, C::dress, "dress_ball")}, {C::dress}, C::pants, -1},
        {"a locked top rules a dress out", {Row(72, C::tshirt, "top_plain")}, {C::tshirt}, C::dress, -1},
        {"locked bottoms rule a dress out", {Row(113, C::pants, "pants_jeans")}, {C::pants}, C::dress, -1},
        {"a locked front picks the back of its style", {Row(50, C::hair_1, "hairf_long", true)}, {C::hair_1}, C::hair_2, 61},
        {"a locked back picks the front of its style", {Row(60, C::hair_2, "hairb_bob", true)}, {C::hair_2}, C::hair_1, 49},
        {"a front without a back half leaves the back empty", {Row(51, C::hair_1, "hairf_lonely", true)}, {C::hair_1}, C::hair_2, -1},
        {"a locked empty front leaves the back empty", {}, {C::hair_1}, C::hair_2, -1},
    };
    for (const Case& c : cases) {
        // Fifty seeds per case, because a partner that is settled by a lock must not depend on the
        // random choice. One lucky seed would prove little.
        for (uint32_t seed = 0; seed < 50; ++seed) {
            CharacterData doll = Wearing(c.worn);
            SurpriseLook::Dress(doll, w, c.locks, seed);
            EXPECT_EQ(Worn(doll, c.category), c.expected) << c.why << " (seed " << seed << ")";
        }
    }
    // The free hair half takes the locked half's colour, so the two match.
    CharacterData doll = Wearing({Row(50, C::hair_1, "hairf_long", true)});
    SurpriseLook::Dress(doll, w, {C::hair_1}, 5);
    // 12.5 and 200 are the values Wearing put on the locked front. The small tolerance leaves room
    // for rounding on the way to the other half.
    EXPECT_NEAR(Slot(doll, C::hair_2)->color_hue, 12.5f, 1e-3f);
    EXPECT_NEAR(Slot(doll, C::hair_2)->color_sat, 200.0f, 1e-3f);
}

TEST(SurpriseLook, ColoursArePastelAndOnlyOnColourableItems)
{
    const SurpriseLook::Wardrobe w = SmallWardrobe();
    std::set<int> hues;
    for (uint32_t seed = 0; seed < SEEDS; ++seed) {
        // The top starts out with a custom colour on an item that cannot be coloured. Nothing is
        // locked, so the dressing must clear that colour if it picks the plain top again.
        CharacterData doll = Wearing({Row(72, C::tshirt, "top_plain")});   // a colour left from the old look
        SurpriseLook::Dress(doll, w, {}, seed);
        for (const C category : Const::AvailableCategoriesInGame) {
            const EquipSlotSaveData* slot = Slot(doll, category);
            // Each slot must have a record after dressing with no locks, even where it is left
            // empty.
            ASSERT_NE(slot, nullptr);
            // Stays false for an empty slot too, since no row has its id. An empty slot must
            // therefore be free of colour just like an uncolourable item.
            bool colourable = false;
            for (const auto& row : w.at(category))
                if (row.id == slot->item_id) colourable = row.is_colorable;
            if (!colourable) {
                EXPECT_FALSE(slot->HasCustomColor()) << "seed " << seed << ": a colour on " << ToString(category);
                continue;
            }
            // The limits are fractions while the slot stores 0 to 255, hence the factor. The 0.01
            // absorbs float rounding at the edges.
            EXPECT_GE(slot->color_sat, SurpriseLook::MIN_SATURATION * 255.0f - 0.01f) << "seed " << seed;
            EXPECT_LE(slot->color_sat, SurpriseLook::MAX_SATURATION * 255.0f + 0.01f) << "seed " << seed;
            EXPECT_GE(slot->color_val, SurpriseLook::MIN_VALUE * 255.0f - 0.01f) << "seed " << seed;
            // Sorts the hue into twelfths of the wheel: 12.5 / 255 * 12 is about 0.59 and lands in
            // 0, while 200 gives about 9.4 and lands in 9. The check after the loop wants at least
            // ten different numbers.
            hues.insert(static_cast<int>(slot->color_hue / 255.0f * 12.0f));
        }
    }
    EXPECT_GE(hues.size(), 10u) << "the base hue does not go round the wheel";
}

TEST(SurpriseLook, TheSameSeedGivesTheSameLook)
{
    const SurpriseLook::Wardrobe w = SmallWardrobe();
    std::set<std::string> looks;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        CharacterData a(1);
        CharacterData b(1);
        SurpriseLook::Dress(a, w, {C::hat}, seed);
        SurpriseLook::Dress(b, w, {C::hat}, seed);
        EXPECT_EQ(a, b) << "seed " << seed;
        std::string look;
        // Boils a look down to its item ids and hues, so two looks that differ only in saturation
        // or value count as one.
        for (const auto& [key, slot] : a.equipSlots) look += key + ":" + std::to_string(slot.item_id) + "/" + std::to_string(slot.color_hue) + " ";
        looks.insert(look);
    }
    // Allows a few of the 20 seeds to coincide, since the wardrobe is small, but fails if the seed
    // hardly matters.
    EXPECT_GE(looks.size(), 15u) << "different seeds should mostly give different looks";
}

TEST(SurpriseLook, AChangedSlotLosesItsLayerNudge)
{
    CharacterData doll = Wearing({Row(7, C::hat, "hat_x"), Row(31, C::shoe, "shoe_x")});
    // Both items start with nudge 1 from Wearing. Only the hat is locked, so the one call shows
    // both outcomes: the nudge kept and the nudge dropped.
    SurpriseLook::Dress(doll, SmallWardrobe(), {C::hat}, 3);
    EXPECT_EQ(Slot(doll, C::hat)->layer_nudge, 1) << "a locked slot keeps it";
    EXPECT_FALSE(Slot(doll, C::shoe)->layer_nudge.has_value()) << "a new item sits in its slot's place";
}

TEST(SurpriseLook, AnEmptyWardrobeLeavesUnlockedSlotsEmpty)
{
    CharacterData doll = Wearing({Row(71, C::tshirt, "top_tee", true)});
    // With no rows to pick from, the tee worn beforehand must still come off. The check accepts an
    // empty record as well as a missing one.
    SurpriseLook::Dress(doll, {}, {}, 1);
    for (const C category : Const::AvailableCategoriesInGame)
        EXPECT_LE(Worn(doll, category), 0) << ToString(category);
}

} // namespace
} // namespace game::test
