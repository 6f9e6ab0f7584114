#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/screenflow/SceneNames.h"
#include "game/screens/inventory/InventoryItem.h"
#include "game/screens/inventory/InventoryTab.h"
#include "game/screens/inventory/InventoryTabButton.h"
#include "game/screens/inventory/SwitchTabMenu.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

struct CollectionShopSceneData;

class MgObject;

/// The item browser the dress room and the showroom host: one tab per top-level category, each tab a page of
/// item cells built from the catalogue. A tap on an owned item is reported through onItemClick (the hosting
/// screen equips it); a tap on an item the player lacks starts its unlock: the rewarded-ad offer
/// ("BuyItemPopup") for a reward item, the collection shop for any other. The equipped highlight follows
/// the doll's equip event, one cell per category. The panel slides in and out through its MgObject.
///
/// Lifecycle: built once by Setup when the hosting screen becomes active, destroyed with its scene. A
/// rewarded ad answered after the scene is gone still gives and stores the item; only the refresh and the
/// popup are skipped.
///
/// Desktop keys, while its screen is the top screen and no shield is up: Page Up / Page Down scroll the
/// visible page by a screenful, Home / End go to its ends, Ctrl+Tab and Ctrl+Shift+Tab switch tabs (as a
/// tap on the tab would, so the host hears onTabClick).
///
/// The parts are set by the panel's builder (InventoryTemplates::BuildPanel); main thread.
class InventoryDisplayControl final : public engine::Component {
public:
    static constexpr const char* BUY_ITEM_POPUP_SCENE_NAME = Kiln::View::SceneNames::BUYITEMPOPUP;
    static constexpr const char* COLLECTION_SHOP_SCENE_NAME = Kiln::View::SceneNames::COLLECTION_SHOP;
    static constexpr const char* OFFER_TEXT = engine::TrLater("Watch a video to get this item!");
    static constexpr const char* RECEIVED_TEXT = engine::TrLater("You got a new item!");
    static constexpr const char* EVENT_BUY_ITEM_SHOW = "InventoryItem_BuyItem_Show";
    static constexpr const char* EVENT_WATCH_REWARD_CLICK = "InventoryItem_BuyItem_WatchRewardAdButtonClick";

    /// Resource templates cloned once per tab.
    std::string tabButtonTemplate;
    std::string tabTemplate;
    /// Parent of the tab buttons, in tab order (the strip's scroll content).
    engine::ObjRef<engine::RectTransform> tabButtonContainer;
    /// The tab strip's scroll view, scrolled to bring the selected tab into view. May be empty.
    engine::ObjRef<engine::ScrollRect> tabStrip;
    /// Parent of the pages.
    engine::ObjRef<engine::RectTransform> tabContainer;
    engine::ObjRef<SwitchTabMenu> switchTabMenu;
    /// Slides the whole panel. May be empty.
    engine::ObjRef<MgObject> mgObject;
    /// Visible while the panel is shown / hidden.
    engine::ObjRef<engine::Button> hideInventoryBtn;
    engine::ObjRef<engine::Button> showInventoryBtn;

    /// (the panel, the tab's category) on a tab tap.
    engine::Event<CosmeticCategories> onTabClick;
    /// (the tapped cell, its row) on a tap on an owned item.
    engine::Event<const CosmeticItemData&> onItemClick;

    std::map<CosmeticCategories, engine::ObjRef<InventoryTabButton>> inventoryTabButtons;
    std::map<CosmeticCategories, engine::ObjRef<InventoryTab>> inventoryTabs;
    /// The highlighted cell per equipped category; a value may be empty.
    std::map<CosmeticCategories, engine::ObjRef<InventoryItem>> equippedItems;

    /// Builds one tab button and page per category of tabsToMake (in order), then fills the pages with the
    /// items of categoriesToLoad (each category's items by show_priority, equal priorities in query order,
    /// on the page of its super-category), appends the test body to the skin page in debug mode, and selects
    /// the first page. Collections the player has unlocked get their missing items first. A second Setup
    /// replaces the first one's tabs.
    void Setup(std::span<const CosmeticCategories> tabsToMake, std::span<const CosmeticCategories> categoriesToLoad);
    /// Moves the category's highlight to the item's cell (the doll's onItemEquip). Null item: "Item data
    /// null" and nothing changes.
    void OnItemEquipped(CosmeticCategories category, const CosmeticItemData* itemData);
    /// CheckOwnership on every non-free cell of every page.
    void Refresh();
    /// Slides the panel in (true) or out, and swaps the show and hide buttons.
    void ToggleShow(bool isEnable);
    /// Stacks the collection shop with `itemToShow` preselected; its close after an unlock refreshes this panel.
    void OpenShop(int32_t itemToShow);

    // ---- internal steps (public for the hosting screens' tests) ----
    void MakeTab(CosmeticCategories category);
    void OnInventoryTabClick(engine::Object* sender, CosmeticCategories category);
    void OnItemClick(engine::Object* sender, const CosmeticItemData& itemData);
    void WatchRewardAdToUnlock(const CosmeticItemData& itemData);
    /// Set by a screen that can show items before they are unlocked (the dress room): the offer of a
    /// reward item, and the shop opened for a collection item, then have TRY ON, which hands the item here.
    /// Empty: the offer and the shop as they always were.
    std::function<void(const CosmeticItemData&)> onTryOn;
    void OnShopClosed(engine::Object* sender, bool doRefreshItemsOwnership);

    /// The page shown now, or null.
    InventoryTab* CurrentTab() const;
    /// The category of the page shown now (none before Setup).
    CosmeticCategories CurrentCategory() const;
    bool isShown() const { return _shown; }
    /// Selects the next (+1) or previous (-1) tab as a tap on it would, wrapping around.
    void StepTab(int direction);
    /// Scrolls the visible page by `screens` viewport heights (positive: down the list), clamped to its ends.
    void ScrollPage(float screens);
    /// Scrolls the visible page to its top (true) or its end.
    void ScrollPageToEnd(bool top);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// None: it reacts to keys, which bring their own frame.
    engine::FrameDemand NextFrameDemand() const override { return engine::FrameDemand::None(); }

private:
    struct RewardRequest;
    static void OnRewardAnswer(const engine::ObjRef<InventoryDisplayControl>& panel,
                               const std::shared_ptr<RewardRequest>& request, bool reward);
    /// The shop's argument for OpenShop, its close wired to OnShopClosed.
    std::shared_ptr<CollectionShopSceneData> ShopData(int32_t itemToShow);
    void ListenToMenu();
    void ClearTabs();
    void RevealTab(int index);
    bool KeysAreMine() const;
    /// Whether the panel's screen is the top screen and no shield is up: a click that arrives otherwise (a
    /// key press that also answered a dialog, a selected cell under a dialog) is not the player's choice.
    bool ScreenTakesInput() const;

    /// Tab order, for StepTab.
    std::vector<CosmeticCategories> _tabOrder;
    bool _shown = true;
    engine::Connection _menuSubscription;
};

} // namespace game
