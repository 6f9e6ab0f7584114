#pragma once
// Steps the shop's tests share: opening the shop over the sample host, reading its entries and detail panel,
// and watching ads through the scriptable double.
#include "game/screens/inventory/InventoryWorld.h"

#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/shop/CollectionSetDisplay.h"
#include "game/screens/shop/CollectionShopController.h"
#include "game/screens/shop/CollectionShopItem.h"
#include "game/screens/shop/CollectionUnlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_test {

using inventory_test::InventoryWorld;
using inventory_test::RewardAnswer;
using inventory_test::WorldOptions;
using game::CollectionData;
using game::CollectionSetDisplay;
using game::CollectionShopController;

inline constexpr const char* SHOP = "CollectionShop";
inline constexpr const char* BUY_COLLECTION_POPUP = "BuyCollectionPopup";

/// Counts the opener's close notifications.
struct CloseCounter {
    int raised = 0;
    bool lastValue = false;
};

/// Opens the shop over the sample host (opened first when needed) with `preselect`, and runs until it shows.
inline CollectionShopController* OpenShop(InventoryWorld& world, int preselect = -1, std::shared_ptr<CloseCounter> counter = nullptr)
{
    if (!world.Host()) world.OpenHost(inventory_test::ShowroomLists());
    auto data = std::make_shared<game::CollectionShopSceneData>();
    data->itemIDToShow = preselect;
    if (counter)
        data->checkUnlockItemOnClose.Subscribe([counter](engine::Object*, bool value) {
            ++counter->raised;
            counter->lastValue = value;
        }).Release();
    auto* shop = world.Open<CollectionShopController>(SHOP, data);
    EXPECT_NE(shop, nullptr) << "the shop did not open";
    world.input.Frame();
    return shop;
}

inline CollectionData Collection(int id)
{
    auto row = game::SQLDatabaseWrapper::GetCollectionData(id);
    if (!row) throw std::runtime_error("the content lacks collection " + std::to_string(id));
    return *row;
}

/// The ids of the listed entries, in strip order.
inline std::vector<int> ListedIds(const CollectionShopController& shop)
{
    std::vector<std::pair<int, int>> bySibling;
    for (auto& [id, entry] : shop.createdShopItems) bySibling.emplace_back(entry->gameObject()->GetSiblingIndex(), id);
    std::sort(bySibling.begin(), bySibling.end());
    std::vector<int> ids;
    for (auto& [index, id] : bySibling) ids.push_back(id);
    return ids;
}

inline int SelectedId(const CollectionShopController& shop)
{
    return shop.currentSelectedShopItem ? shop.currentSelectedShopItem->collectionData().id : -1;
}

/// Selects a collection as a tap on its entry does.
inline void Select(InventoryWorld& world, CollectionShopController& shop, int id)
{
    game::CollectionShopItem* entry = shop.createdShopItems.at(id).Get();
    entry->OnClick();
    world.input.Frame();
}

/// Taps the detail panel's ad button with the next rewarded ad answered `answer`, and runs until the ad has
/// been answered and the player has the shop (or its popup) again.
inline void WatchAd(InventoryWorld& world, CollectionShopController& shop, RewardAnswer answer = RewardAnswer::Finished)
{
    world.ads->AnswerNextRewarded(answer, "No fill.");
    const size_t loads = world.ads->Loads().size();
    world.Tap(shop.setDisplay->adUnlockButton.Get());
    ASSERT_TRUE(world.t.RunUntil([&] { return world.ads->Loads().size() > loads; }, 120)) << "no ad was requested";
    ASSERT_TRUE(world.t.RunUntil([&] { return !shop.setDisplay->requestPending(); }, 600)) << "the ad was never answered";
    world.t.RunUntil([] { return !Kiln::View::Manager::IsLoadingActive() && !Kiln::View::Manager::IsActiveShield(); }, 120);
    world.input.Frame();
}

/// The label's text, or "" when the label is not visible.
inline std::string VisibleLabel(const CollectionSetDisplay& display)
{
    const engine::Text* label = display.textUnlockCount.Get();
    return label && label->gameObject()->activeInHierarchy() ? label->text : "";
}

inline bool OwnsAll(const CollectionData& collection)
{
    for (int id : collection.GetIncludedItemsID())
        if (!game::User::data().itemsOwned.count(std::to_string(id))) return false;
    return true;
}

inline bool StoredOwnsAll(const InventoryWorld& world, const CollectionData& collection)
{
    for (int id : collection.GetIncludedItemsID())
        if (!world.StoredOwns(id)) return false;
    return true;
}

} // namespace shop_test
