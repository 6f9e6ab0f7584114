// The inventory's cells and what a tap on one does: the ownership looks, thumbnail sizing, a missing
// thumbnail, the four kinds of tap, the rewarded unlock of a reward item, and the equipped highlights.
#include "InventoryWorld.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/shop/BuyItemPopupController.h"
#include "game/screens/shop/CollectionShopController.h"

#include <gtest/gtest.h>

namespace inventory_test {
namespace {

using engine::LogLevel;
using game::BuyItemPopupController;
using game::InventoryDisplayControl;
using game::InventoryItem;
using game::PopupType;
using game::User;

constexpr int FREE_BODY = 18;        // skin, free
constexpr int REWARD_CROWN = 163;    // hat, reward collection
constexpr int REWARD_EARMUFFS = 164; // hat, reward collection
constexpr int SWEET_LIPS = 48;       // lips, collection 3
constexpr int SWEET_RINGLETS = 59;   // front hair, collection 3
constexpr int BEACH_SWIMSUIT = 99;   // dress, collection 5

const char* BUY_ITEM_POPUP = "BuyItemPopup";

TEST(InventoryCells, OwnershipIsShownByABadgeOrACoverNeverBoth)
{
    InventoryWorld world;
    // Given before the panel opens, so the cells are built with these two already owned. They are
    // the owned counterparts of REWARD_CROWN and SWEET_LIPS in the table below.
    User::GiveItem(REWARD_EARMUFFS);
    User::GiveItem(SWEET_RINGLETS);
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    struct Case {
        const char* why;
        int id;
        bool badge;
        bool cover;
        const char* spoken;
    };
    const Case cases[] = {
        {"free item: always owned", FREE_BODY, false, false, ""},
        {"reward item, not owned: the ad badge", REWARD_CROWN, true, false, ", watch a video"},
        {"reward item, owned: neither", REWARD_EARMUFFS, false, false, ""},
        {"collection item, not owned: the lock cover", SWEET_LIPS, false, true, ", locked"},
        {"collection item, owned: neither", SWEET_RINGLETS, false, false, ""},
    };
    for (const Case& c : cases) {
        InventoryItem* cell = Cell(panel, c.id);
        ASSERT_NE(cell, nullptr) << c.why;
        EXPECT_EQ(cell->isAdBadgeShown(), c.badge) << c.why;
        EXPECT_EQ(cell->isLockShown(), c.cover) << c.why;
        EXPECT_FALSE(cell->isEquipped()) << c.why;
        // The spoken name is the item's display name, then its ownership, then whether it is worn.
        // For REWARD_CROWN that is the name, then ", watch a video", then ", worn" while it is
        // equipped.
        EXPECT_EQ(cell->AccessibleName(), cell->itemData().GetDisplayName() + c.spoken) << c.why;
        // Worn, the state follows the ownership words; taken off, it goes again.
        cell->ToggleEquipped(true);
        EXPECT_EQ(cell->AccessibleName(), cell->itemData().GetDisplayName() + c.spoken + ", worn") << c.why;
        cell->ToggleEquipped(false);
        EXPECT_EQ(cell->AccessibleName(), cell->itemData().GetDisplayName() + c.spoken) << c.why;
    }
}

TEST(InventoryCells, ASmallThumbnailShowsAtItsOwnSizeAndALargerOneIsFittedWithItsAspect)
{
    InventoryWorld world;
    // Opened just to have a live canvas: the cells built below hang from the panel's parent and
    // belong to no page.
    world.OpenHost(ShowroomLists());
    engine::GameObject* canvas = world.Host()->panel->gameObject()->parent();
    const game::CosmeticItemData wide = *game::SQLDatabaseWrapper::GetCosmeticItemData(std::string_view("coat_denim"));   // 128 x 85
    const game::CosmeticItemData tall = Item(FREE_BODY);                                                              // 62 x 128

    // The standard cell: a 112-unit icon. Both pictures are larger in one direction: fitted, aspect kept.
    auto* cell = game::InventoryTemplates::BuildCell(canvas)->GetComponent<InventoryItem>();
    // The icon's rectangle stays at 112 x 112 and the aspect flag does the fitting: 128 x 85 comes
    // out at about 112 x 74, and 62 x 128 at about 54 x 112.
    for (const game::CosmeticItemData& row : {wide, tall}) {
        cell->Setup(row);
        EXPECT_EQ(cell->icon->rectTransform().rect().size(), game::InventoryTemplates::ICON_SIZE) << row.filename;
        EXPECT_TRUE(cell->icon->preserveAspect) << row.filename;
    }
    // An icon larger than the picture in both directions: the picture at its native size.
    auto* roomy = game::InventoryTemplates::BuildCell(canvas)->GetComponent<InventoryItem>();
    // Enlarged before the first Setup, so that 200 x 200 counts as the authored size. 128 x 85
    // fits inside it both ways, so the icon shrinks to the picture.
    roomy->icon->rectTransform().sizeDelta = {200.0f, 200.0f};
    roomy->Setup(wide);
    EXPECT_EQ(roomy->icon->rectTransform().rect().size(), (engine::Vec2{128.0f, 85.0f}));
    // Reused for another item, it measures against its authored size again, not the shrunk one.
    roomy->Setup(tall);
    // Measured against the shrunk 128 x 85 icon, the picture's height of 128 would exceed 85 and
    // it would be fitted instead of shown at 62 x 128.
    EXPECT_EQ(roomy->icon->rectTransform().rect().size(), (engine::Vec2{62.0f, 128.0f}));
    EXPECT_EQ(roomy->iconLayoutSize(), (engine::Vec2{200.0f, 200.0f}));
}

TEST(InventoryCells, AMissingThumbnailIsLoggedAndTheCellStillShowsItsLockAndTaps)
{
    WorldOptions options;
    // Just the file name of item 48 changes; its category and collection stay, so the lock and the
    // shop it leads to must be as before.
    options.catalogueSql = "UPDATE CosmeticItemData SET filename = 'lips_gone' WHERE id = 48;";
    InventoryWorld world(options);
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    InventoryItem* cell = Cell(panel, SWEET_LIPS);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(world.log().Has(LogLevel::Error, "Thumbnail not found lips_gone"));
    EXPECT_EQ(cell->icon->sprite, world.app().resources().LoadSprite(InventoryItem::PLACEHOLDER_SPRITE))
        << "the neutral placeholder, not a blank square";
    EXPECT_TRUE(cell->isLockShown());
    // Scrolled into view first, because the tap goes to a place on the screen and rows out of view
    // have their buttons switched off.
    ShowCell(world, panel, *cell);
    world.Tap(cell);
    auto* shop = world.WaitForTop<game::CollectionShopController>("CollectionShop");
    ASSERT_NE(shop, nullptr) << "the tap still opens the shop";
    EXPECT_EQ(shop->currentSelectedShopItem->collectionData().id, 3);
}

TEST(InventoryCells, AChoiceWhileADialogCoversThePanelOpensNothing)
{
    // Return pressed on a selected cell can reach it under a dialog (the dialog takes the same key as its
    // answer). The shop must not open over the dialog: the dialog's close would then meet the wrong screen.
    InventoryWorld world;
    InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
    InventoryItem* cell = Cell(panel, BEACH_SWIMSUIT);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->button.Get(), nullptr);
    ShowCell(world, panel, *cell);
    Kiln::View::Manager::Add("Popup", game::PopupData(PopupType::OK, "A notice"));
    // Pressed through the button itself, since a pointer tap would land on the shield or the
    // dialog. No frame is run between Add and this press, so it comes before the wait for the
    // dialog.
    cell->button->Press();   // the shield of the stacking dialog is up
    ASSERT_NE(world.WaitForTop("Popup"), nullptr);
    cell->button->Press();   // the dialog is shown and on top
    // Gives a screen opened by mistake time to appear; checked at once, the stack could look right
    // simply because nothing had opened yet.
    world.t.Frames(40);
    EXPECT_EQ(InventoryWorld::TopName(), "Popup");
    EXPECT_EQ(Kiln::View::Manager::stackCount(), 2);
    // One line per press, which shows that both presses reached the cell's handling and were
    // turned down there, not lost on the way.
    EXPECT_EQ(world.log().CountContaining("Item 99 was chosen while another screen or a shield"), 2u);

    Kiln::View::Manager::Close();
    ASSERT_NE(world.WaitForTop(InventoryHost::NAME), nullptr);
    world.t.Frames(2);
    cell->button->Press();
    EXPECT_NE(world.WaitForTop<game::CollectionShopController>("CollectionShop"), nullptr)
        << "once the panel's screen is on top again, the same choice opens the shop";
}

// Each case gets a world of its own, so an item given in one is not owned in the next. Debug mode
// takes precedence over the collection: SWEET_LIPS belongs to collection 3, yet it is given at
// once and no shop opens.
TEST(InventoryCells, ATapOnAnItemDoesWhatItsOwnershipAndCollectionSay)
{
    struct Case {
        const char* why;
        bool debug;
        int id;
        const char* top;        // the screen on top afterwards
        bool reported;          // reached onItemClick
        bool ownedAfter;        // in memory
        bool logged;            // "InventoryItem_BuyItem_Show"
    };
    const Case cases[] = {
        {"owned: reported to the host with the cell, nothing logged", false, FREE_BODY, InventoryHost::NAME, true, true, false},
        {"debug mode: given at once", true, SWEET_LIPS, InventoryHost::NAME, false, true, true},
        {"reward item: the offer", false, REWARD_CROWN, BUY_ITEM_POPUP, false, false, true},
        {"collection 5: the shop", false, BEACH_SWIMSUIT, "CollectionShop", false, false, true},
    };
    for (const Case& c : cases) {
        WorldOptions options;
        options.debugMode = c.debug;
        InventoryWorld world(options);
        InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
        InventoryItem* cell = Cell(panel, c.id);
        ASSERT_NE(cell, nullptr) << c.why;
        ShowCell(world, panel, *cell);
        // Cleared once the panel is open and scrolled, so the list compared below holds just what
        // follows from the tap.
        world.ClearEvents();
        world.Tap(cell);
        world.t.Frames(40);
        EXPECT_EQ(InventoryWorld::TopName(), c.top) << c.why;
        InventoryHost* host = world.Host();
        // Stops the test on a wrong count, as the lines below read entry 0. The item given in
        // debug mode is not reported, although it is owned afterwards.
        ASSERT_EQ(host->itemClicks.size(), c.reported ? 1u : 0u) << c.why;
        if (c.reported) {
            EXPECT_EQ(host->itemClicks[0].first, cell) << c.why << ": the sender is the tapped cell";
            EXPECT_EQ(host->itemClicks[0].second, cell->itemData()) << c.why;
        }
        // Memory and storage are checked apart: in the debug case SWEET_LIPS becomes owned in
        // memory while the stored data stays without it.
        EXPECT_EQ(User::HasItem(Item(c.id)), c.ownedAfter) << c.why;
        EXPECT_FALSE(world.StoredOwns(c.id)) << c.why << ": nothing is stored by a tap";
        using Events = std::vector<std::pair<std::string, std::string>>;
        // The event is expected for the three items not owned before the tap, debug mode included,
        // with the id as text: "99" for the swimsuit.
        const Events expected = c.logged ? Events{{"InventoryItem_BuyItem_Show", std::to_string(c.id)}} : Events{};
        EXPECT_EQ(world.Events(), expected) << c.why;
        if (c.debug) {
            EXPECT_FALSE(cell->isLockShown()) << c.why << ": refreshed";
            EXPECT_FALSE(cell->isEquipped()) << c.why << ": not equipped by the tap";
        }
        // Made a std::string because == between two char pointers would compare addresses, not
        // text.
        if (std::string(c.top) == BUY_ITEM_POPUP) {
            auto* popup = world.WaitForTop<BuyItemPopupController>(BUY_ITEM_POPUP);
            ASSERT_NE(popup, nullptr);
            // The offer is a question, so the yes button shows and the OK button stays hidden.
            EXPECT_EQ(popup->m_PopupData->type, PopupType::YES_NO);
            EXPECT_EQ(popup->m_Text->text, "Watch a video to get this item!");
            EXPECT_TRUE(popup->m_YesButton->gameObject()->activeSelf());
            EXPECT_FALSE(popup->m_OkButton->gameObject()->activeSelf());
        }
        if (std::string(c.top) == "CollectionShop") {
            auto* shop = world.WaitForTop<game::CollectionShopController>("CollectionShop");
            ASSERT_NE(shop, nullptr);
            // This field carries the collection's id, 5, not the tapped item's 99.
            EXPECT_EQ(shop->sceneData->itemIDToShow, 5);
            EXPECT_EQ(shop->currentSelectedShopItem->collectionData().id, 5) << "collection 5 preselected";
        }
    }
}

} // namespace
} // namespace inventory_test
