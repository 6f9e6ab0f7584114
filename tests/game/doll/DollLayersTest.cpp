// Layer nudges: one step past the neighbouring slot, never onto a slot's own order or out of the doll's
// layer, and stored in the save document only when the player made one.
#include "game/doll/DollLayers.h"

#include "game/savedata/CharacterData.h"
#include "game/savedata/SaveDocument.h"
#include "game/savedata/UserData.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

// The table pins exact results for chosen orders, and the loop after it checks the general rule
// for both directions of each order in SLOT_ORDERS.
TEST(DollLayers, ANudgeStepsPastTheNeighbouringSlot)
{
    struct Case {
        const char* why;
        int32_t order;
        int32_t nudge;
        // Empty means the nudge is impossible, which differs from a result equal to the starting
        // order, as a nudge of 0 gives.
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"no nudge keeps the order", DollLayers::COAT, 0, DollLayers::COAT},
        {"the back hair over the body, under the socks", DollLayers::HAIR_BACK, +1, DollLayers::BODY + 1},
        {"the coat under the dress, over the top", DollLayers::COAT, -1, DollLayers::DRESS - 1},
        {"the scarf over the purse", DollLayers::SCARF, +1, DollLayers::PURSE + 1},
        {"an item's own order (bunny ears at 78) over the front hair", 78, +1, DollLayers::HAIR_FRONT + 1},
        {"the hat has nothing above", DollLayers::HAT, +1, std::nullopt},
        {"the wings have nothing beneath", DollLayers::WING, -1, std::nullopt},
        {"no room between two face decorations", DollLayers::NOSE_DECO, +1, std::nullopt},
        {"the front hair cannot squeeze under the forehead decoration", DollLayers::HAIR_FRONT, -1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DollLayers::Nudged(c.order, c.nudge), c.expected) << c.why;
    // A refused nudge returns an empty optional and is skipped here, so only orders that would
    // really be used are checked.
    for (const int32_t order : DollLayers::SLOT_ORDERS)
        for (const int nudge : {-1, 1})
            if (auto moved = DollLayers::Nudged(order, nudge)) {
                // Landing on a slot's own order would leave the two pictures tied, with no defined
                // winner from the order alone.
                for (const int32_t slot : DollLayers::SLOT_ORDERS) EXPECT_NE(*moved, slot) << order << " nudged " << nudge;
                EXPECT_GE(*moved, 0);
                EXPECT_LT(*moved, DollLayers::LAYER_STRIDE);
            }
}

TEST(LayerNudgeStorage, WrittenOnlyWhenMadeAndReadBack)
{
    UserData data;
    auto doll = std::make_shared<CharacterData>(0);
    // The map holds the same object as `doll`, so the edits made further down appear in the second
    // Write without storing it again.
    data.characterSaves["0"] = doll;
    const std::string plain = SaveDocument::Write(data);
    EXPECT_EQ(plain.find("layer_nudge"), std::string::npos) << "a doll without a nudge keeps its bytes";

    doll->GetEquipSlot(CosmeticCategories::coat).item_id = 120;
    doll->GetEquipSlot(CosmeticCategories::coat).layer_nudge = -1;
    const std::string nudged = SaveDocument::Write(data);
    // The closing brace in the pattern pins the nudge as the last member of its slot, directly
    // after the colour value.
    EXPECT_NE(nudged.find(R"("color_val":0.0,"layer_nudge":-1})"), std::string::npos) << nudged;
    SaveDocument::ReadResult read = SaveDocument::Read(nudged);
    ASSERT_TRUE(read.data);
    EXPECT_EQ(*read.data, data);
    // Writing what was just read must give the same text, so a load and save cycle does not change
    // the document.
    EXPECT_EQ(SaveDocument::Write(*read.data), nudged);

    struct Case {
        const char* member;
        std::optional<int32_t> expected;
        bool warned;
    };
    // Zero and null both read quietly as no nudge, while 2 and "up" are dropped with a warning.
    const Case cases[] = {{"1", 1, false}, {"-1", -1, false}, {"0", std::nullopt, false}, {"null", std::nullopt, false},
                          {"2", std::nullopt, true}, {"\"up\"", std::nullopt, true}};
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"characterSaves":{"0":{"id":0,"equipSlots":{"24":{"id":24,"item_id":120,"layer_nudge":)") +
                                 c.member + "}}}}}";
        SaveDocument::ReadResult r = SaveDocument::Read(text);
        // A bad nudge costs only that member: the document still has to load, and the slot lookup
        // below depends on it.
        ASSERT_TRUE(r.data) << c.member;
        EXPECT_EQ(r.data->characterSaves.at("0")->equipSlots.at("24").layer_nudge, c.expected) << c.member;
        EXPECT_EQ(!r.warnings.empty(), c.warned) << c.member;
    }
}

} // namespace
} // namespace game
