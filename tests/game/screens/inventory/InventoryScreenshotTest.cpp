// Headless screenshots of the inventory panel, the collection shop and the buy popups as the player sees
// them, at 9:16 (540 x 960) and 9:19.5 (540 x 1170), written to <build>/screenshots/inventory/ for looking
// at. Each shot also checks a few pixels, so a blank or misplaced frame fails here and not only on review.
#include "InventoryWorld.h"

#include "engine/render/Png.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"
#include "game/screens/shop/BuyItemPopupController.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/shop/CollectionShopController.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace inventory_test {
namespace {

using engine::test::InputDriver;

std::filesystem::path ShotPath(const std::string& name, const char* aspect)
{
    return std::filesystem::path(POPPET_BINARY_DIR) / "screenshots" / "inventory" / (name + "_" + aspect + ".png");
}

/// Writes the frame and checks that the panel's cream sheet shows where it should.
void Keep(InventoryWorld& world, const std::string& name, const char* aspect, engine::Component* mustShow)
{
    engine::PicturePtr frame = world.input.CaptureFrame();
    ASSERT_TRUE(frame && !frame->empty()) << name;
    EXPECT_TRUE(engine::Png::Write(*frame, ShotPath(name, aspect))) << name;
    if (!mustShow) return;
    const engine::Rect area = mustShow->GetComponent<engine::RectTransform>()->frameScreenRect();
    ASSERT_GT(area.width, 10.0f) << name;
    const engine::Rgb pixel = InputDriver::Pixel(*frame, static_cast<int>(area.x + 6), frame->height() - 1 - static_cast<int>(area.center().y));
    EXPECT_GT(pixel.r + pixel.g + pixel.b, 3 * 150) << name << ": the sheet is drawn";
}

TEST(InventoryScreenshots, PanelsShopAndPopupsAtBothAspects)
{
    struct Aspect {
        const char* name;
        int height;
    };
    for (const Aspect aspect : {Aspect{"9x16", 960}, Aspect{"9x19.5", 1170}}) {
        WorldOptions options;
        options.width = 540;
        options.height = aspect.height;
        InventoryWorld world(options);
        game::User::GiveItem(162);   // one reward hat owned, so the hats page shows every look
        game::InventoryDisplayControl& panel = world.OpenHost(DressRoomLists());
        const auto body = Item(1);
        panel.OnItemEquipped(C::skin, &body);
        world.input.Frames(3);
        Keep(world, "dressroom_skin", aspect.name, &panel);

        // Two decoration categories, both in the first rows of the page.
        const auto gem = Item(213);
        const auto beautyMark = panel.inventoryTabs.at(C::face_deco)->orderedItems()[1]->itemData();
        panel.OnItemEquipped(C::foreheadDeco, &gem);
        panel.OnItemEquipped(beautyMark.GetItemCategory(), &beautyMark);
        ShowTab(world, panel, C::face_deco);
        world.input.Frames(3);
        Keep(world, "dressroom_face_two_highlights", aspect.name, &panel);

        ShowTab(world, panel, C::hat);
        world.input.Frames(3);
        Keep(world, "dressroom_hats_locked_and_ads", aspect.name, &panel);

        // The offer, then the news.
        auto offer = std::make_shared<game::BuyItemPopupSceneData>();
        offer->itemData = Item(163);
        offer->popupData = std::make_shared<game::PopupData>(game::PopupType::YES_NO, "Watch a video to get this item!");
        auto* popup = world.Open<game::BuyItemPopupController>("BuyItemPopup", offer);
        ASSERT_NE(popup, nullptr);
        Keep(world, "popup_offer", aspect.name, popup->gameObject()->FindChild("Canvas/Panel")->GetComponent<engine::RectTransform>());
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(1));
        auto news = std::make_shared<game::BuyItemPopupSceneData>();
        news->itemData = Item(163);
        news->popupData = std::make_shared<game::PopupData>(game::PopupType::OK, "You got a new item!");
        ASSERT_NE(world.Open<game::BuyItemPopupController>("BuyItemPopup", news), nullptr);
        Keep(world, "popup_new_item", aspect.name, nullptr);
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(1));

        // The shop opened to try a locked item on: TRY ON beside the ad button, both inside the panel,
        // apart, clear of the hint under them and of thumb height.
        auto forItem = std::make_shared<game::CollectionShopSceneData>();
        forItem->itemIDToShow = 3;
        forItem->tryOnItem = Item(game::SQLDatabaseWrapper::GetCollectionData(3)->GetIncludedItemsID().front());
        forItem->onTryOn = [] {};
        auto* tryOnShop = world.Open<game::CollectionShopController>("CollectionShop", forItem);
        ASSERT_NE(tryOnShop, nullptr);
        world.input.Frames(3);
        const game::CollectionSetDisplay& detail = *tryOnShop->setDisplay;
        ASSERT_TRUE(detail.tryOnButton && detail.tryOnButton->gameObject()->activeInHierarchy()) << aspect.name;
        Keep(world, "shop_try_on", aspect.name, detail.tryOnButton.Get());
        const auto screenRect = [](const engine::Component* c) {
            return c->GetComponent<engine::RectTransform>()->frameScreenRect();
        };
        const engine::Rect panelArea = screenRect(&detail);
        const engine::Rect ad = screenRect(detail.adUnlockButton.Get());
        const engine::Rect tryOn = screenRect(detail.tryOnButton.Get());
        for (const engine::Rect& button : {ad, tryOn}) {
            EXPECT_TRUE(panelArea.Contains({button.x, button.y}) && panelArea.Contains({button.xMax() - 1, button.yMax() - 1}))
                << aspect.name;
            EXPECT_FALSE(button.Overlaps(screenRect(detail.hint.Get()))) << aspect.name;
        }
        EXPECT_FALSE(ad.Overlaps(tryOn)) << aspect.name;
        EXPECT_GE(detail.tryOnButton->GetComponent<engine::RectTransform>()->sizeDelta.y, 66.0f) << aspect.name;
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(1));

        // The shop with a locked three-ad collection, then the same collection unlocked.
        panel.OpenShop(3);
        auto* shop = world.WaitForTop<game::CollectionShopController>("CollectionShop");
        ASSERT_NE(shop, nullptr);
        world.input.Frames(3);
        Keep(world, "shop_locked_three_ads", aspect.name, shop->setDisplay->adUnlockButton.Get());
        game::User::data().collectionUnlockCount["3"] = 3;
        shop->setDisplay->Setup(*game::SQLDatabaseWrapper::GetCollectionData(3));   // gives the items, as on sight
        shop->createdShopItems.at(3)->Refresh();
        world.input.Frames(3);
        Keep(world, "shop_unlocked", aspect.name, shop->setDisplay->wearButton.Get());

        auto received = std::make_shared<game::BuyItemPopupSceneData>();
        received->collectionData = *game::SQLDatabaseWrapper::GetCollectionData(3);
        received->popupData = std::make_shared<game::PopupData>(game::PopupType::OK, "You've received a new collection!");
        ASSERT_NE(world.Open<game::BuyItemPopupController>("BuyCollectionPopup", received), nullptr);
        world.input.Frames(2);
        Keep(world, "popup_new_collection", aspect.name, nullptr);
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(2));
        Kiln::View::Manager::Close();
        ASSERT_TRUE(world.WaitForDepth(1));

        // The showroom's two tabs.
        game::InventoryDisplayControl& showroom = world.OpenHost(ShowroomLists());
        world.input.Frames(3);
        Keep(world, "showroom_two_tabs", aspect.name, &showroom);
    }
}

} // namespace
} // namespace inventory_test
