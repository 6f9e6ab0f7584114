// Every name the game ships shows whole where the player reads it, at 540 x 960: item names in the
// inventory's cells and in the shop's detail cells, category names on its tabs, collection names in the
// shop's strip. A name too long for
// its box shrinks to the legible size and then wraps onto two lines; a cut name fails here, naming it.
#include "InventoryWorld.h"
#include "tests/game/screens/shop/ShopTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/InventoryTabButton.h"
#include "game/screens/shop/CollectionShopItem.h"
#include "game/screens/shop/ShopScenes.h"

#include <gtest/gtest.h>

namespace inventory_test {
namespace {

using game::CosmeticCategories;

/// How much the label's ancestors scale it below its canvas (a shop detail cell is a scaled inventory cell).
float ScaleOnCanvas(const engine::Text& label)
{
    float scale = 1.0f;
    for (const engine::GameObject* o = label.gameObject(); o && !o->GetComponent<engine::Canvas>(); o = o->parent())
        scale *= o->transform().localScale().y;
    return scale;
}

/// Shows each name in `label` and expects it whole and at least legible on its canvas.
void ExpectEveryNameFits(InventoryWorld& world, engine::Text& label, const std::vector<std::string>& names, const char* where)
{
    const float scale = ScaleOnCanvas(label);
    ASSERT_FALSE(names.empty()) << where;
    for (const std::string& name : names) {
        label.text = name;
        world.t.Frames(1);
        EXPECT_FALSE(label.Truncated()) << where << ": \"" << name << "\" is cut in its " << label.rectTransform().rect().width
                                        << " x " << label.rectTransform().rect().height << " box";
        EXPECT_GE(label.ShownSize() * scale, game::DialogLayout::LEGIBLE_SIZE - 1e-3f)
            << where << ": \"" << name << "\" at " << label.ShownSize() << " x " << scale;
    }
}

WorldOptions PhoneWindow()
{
    WorldOptions options;
    options.width = 540;
    options.height = 960;
    return options;
}

TEST(NamesFit, EveryItemCategoryAndCollectionNameShowsWhole)
{
    InventoryWorld world(PhoneWindow());
    game::InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());

    std::vector<std::string> items, categories, collections;
    for (const game::CosmeticCategoryData& category : game::SQLDatabaseWrapper::GetCosmeticCategories()) {
        categories.push_back(category.display_name);
        for (const game::CosmeticItemData& item : game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(static_cast<CosmeticCategories>(category.id)))
            items.push_back(item.display_name);
    }
    for (const game::CollectionData& collection : game::SQLDatabaseWrapper::GetAllCollectionsInShop())
        collections.push_back(collection.display_name);

    // A cell and a tab as the panel lays them out.
    ASSERT_FALSE(panel.inventoryTabButtons.empty());
    game::InventoryTabButton* tab = panel.inventoryTabButtons.begin()->second.Get();
    ASSERT_NE(tab, nullptr);
    game::InventoryItem* cell = Cell(panel, 18);
    ASSERT_NE(cell, nullptr);
    ExpectEveryNameFits(world, *cell->textName, items, "an inventory cell");
    ExpectEveryNameFits(world, *tab->textName, categories, "a tab");

    // A shop entry on the host's canvas, at the shop's reference size.
    engine::GameObject* entryObject = game::BuildCollectionEntry(panel.gameObject());
    auto* entry = entryObject->GetComponent<game::CollectionShopItem>();
    ASSERT_NE(entry, nullptr);
    ExpectEveryNameFits(world, *entry->textName, collections, "a shop entry");
}

TEST(NamesFit, EveryCollectionItemNameShowsWholeInTheShopsDetailCells)
{
    InventoryWorld world(PhoneWindow());
    game::CollectionShopController* shop = shop_test::OpenShop(world);
    ASSERT_NE(shop, nullptr);
    std::vector<std::string> items;
    for (const game::CollectionData& collection : game::SQLDatabaseWrapper::GetAllCollectionsInShop())
        for (int id : collection.GetIncludedItemsID())
            if (auto item = game::SQLDatabaseWrapper::GetCosmeticItemData(id)) items.push_back(item->display_name);
    ASSERT_FALSE(shop->setDisplay->m_ItemDisplays.empty());
    game::InventoryItem* cell = shop->setDisplay->m_ItemDisplays.front().Get();
    ASSERT_NE(cell, nullptr);
    ExpectEveryNameFits(world, *cell->textName, items, "a shop detail cell");
}

TEST(NamesFit, ALabelShrinksThenWrapsAndOnlyThenReadsAsCut)
{
    InventoryWorld world(PhoneWindow());
    game::InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    game::InventoryItem* cell = Cell(panel, 18);
    ASSERT_NE(cell, nullptr);
    engine::Text& label = *cell->textName;
    const float full = label.fontSize;
    struct Case {
        const char* text;
        bool cut;
    };
    const Case cases[] = {
        {"Bow", false},
        {"Ruffle Off-Shoulder Top", false},                              // two lines, broken after the hyphen
        {"Supercalifragilisticexpialidocious", true},                    // one word, no line holds it
        {"A very long name that goes on and on past any two lines of a cell", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.text = c.text;
        world.t.Frames(1);
        EXPECT_EQ(label.Truncated(), c.cut);
        EXPECT_GE(label.ShownSize(), game::DialogLayout::LEGIBLE_SIZE - 1e-3f);
        EXPECT_LE(label.ShownSize(), full);
    }
    label.text = "Bow";
    world.t.Frames(1);
    EXPECT_EQ(label.ShownSize(), full) << "a short name keeps its size";
}

} // namespace
} // namespace inventory_test
