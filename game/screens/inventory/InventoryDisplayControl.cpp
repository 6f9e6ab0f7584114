/*
 * Builds the inventory's tabs and item pages from the catalogue and decides what a tap on an item
 * leads to. Setup gives each tab a button, a page and an entry in _tabOrder; that order turns the
 * menu's active index into a category, which CurrentTab, StepTab and RevealTab depend on. Taps on
 * cells arrive in OnItemClick, which reports an owned item to the host or starts an unlock through
 * a popup, a rewarded ad or the shop. Those answers come back later through callbacks, and
 * ownership changes reach the cells through Refresh. Key presses go through OnUpdate to the same
 * tab and scroll steps.
 */
#include "game/screens/inventory/InventoryDisplayControl.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyModifiers.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/components/DebugManager.h"
#include "game/components/MgObject.h"
#include "game/savedata/User.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/shop/CollectionUnlocks.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cassert>
#include <string>

namespace game {

using Kiln::View::Manager;
using Quorvane::AdsMediation::AdPlacement;
using Quorvane::AdsMediation::AdsManager;

/// One rewarded-ad request for an item: answered at most once, whatever the network does.
struct InventoryDisplayControl::RewardRequest {
    // A copy, because the answer can arrive after the cell and its row are gone.
    CosmeticItemData item;
    // Lives in the shared request rather than in the callback, so copies of the callback see the
    // same value.
    bool answered = false;
};

namespace {

void SetShown(const engine::ObjRef<engine::Button>& button, bool shown)
{
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

std::string IdText(int32_t id) { return std::to_string(id); }

} // namespace

// Setup calls ListenToMenu as well, which covers a menu reference that is still empty at this
// point.
void InventoryDisplayControl::OnCreate() { ListenToMenu(); }

void InventoryDisplayControl::ListenToMenu()
{
    // Without this check, the second call from Setup would subscribe twice and RevealTab would run
    // twice per activation.
    if (_menuSubscription.Connected()) return;
    if (SwitchTabMenu* menu = switchTabMenu.Get()) _menuSubscription = menu->onTabActivated.Subscribe(this, &InventoryDisplayControl::RevealTab);
}

// Objects are destroyed while the maps still refer to them, and only then are the maps emptied.
// The menu is cleared too, since it holds its own lists of buttons and pages. The menu
// subscription stays, so a second Setup needs no new one.
void InventoryDisplayControl::ClearTabs()
{
    for (auto& [category, ref] : inventoryTabButtons)
        if (InventoryTabButton* b = ref.Get()) engine::GameObject::Destroy(b->gameObject());
    for (auto& [category, ref] : inventoryTabs)
        if (InventoryTab* t = ref.Get()) engine::GameObject::Destroy(t->gameObject());
    if (SwitchTabMenu* menu = switchTabMenu.Get()) menu->Clear();
    inventoryTabButtons.clear();
    inventoryTabs.clear();
    equippedItems.clear();
    _tabOrder.clear();
}

void InventoryDisplayControl::Setup(std::span<const CosmeticCategories> tabsToMake,
                                    std::span<const CosmeticCategories> categoriesToLoad)
{
    SwitchTabMenu* menu = switchTabMenu.Get();
    assert(menu && tabButtonContainer && tabContainer && "InventoryDisplayControl needs its menu and containers");
    // Comes before ClearTabs, so a Setup that cannot build leaves the existing tabs as they were.
    // It also covers builds in which assert is compiled out.
    if (!menu || !tabButtonContainer || !tabContainer) return;
    ListenToMenu();
    ClearTabs();

    // Collections found unlocked give what they lack before any cell asks who owns what.
    CollectionUnlocks::RepairAllUnlocked();

    engine::ResourceStore& resources = engine::App::Current().resources();
    for (CosmeticCategories category : tabsToMake) {
        // A second button for the same category would replace the first in the map and leave that
        // one on the strip, out of reach of ClearTabs.
        if (inventoryTabButtons.count(category)) {
            engine::Log::Warning("Inventory tab {0} is asked for twice; it is made once", category);
            continue;
        }
        std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
        if (!row) {
            engine::Log::Error("Category data not found {0}; its tab shows the category's own name", category);
            row = CosmeticCategoryData{Const::CategoryToInt(category), ToString(category), {}, 0};
        }
        engine::GameObject* object = resources.Instantiate(tabButtonTemplate, tabButtonContainer->gameObject());
        InventoryTabButton* button = object ? object->GetComponent<InventoryTabButton>() : nullptr;
        if (!button) {
            engine::Log::Error("The inventory tab button template {0} has no InventoryTabButton", tabButtonTemplate);
            // The wrong object is removed at once so that it does not stay on the strip. Later
            // tabs would use the same template, so the build ends here, before any page is filled.
            if (object) engine::GameObject::DestroyImmediate(object);
            return;
        }
        button->Setup(*row);
        button->onClick.Subscribe(this, &InventoryDisplayControl::OnInventoryTabClick).Release();
        inventoryTabButtons[category] = button;
        menu->TabButtons().emplace_back(button->switchTabButton);
        // Pushed in the same pass as the menu's button, so both share one index: the third
        // category made is index 2 in the menu and _tabOrder[2] here.
        _tabOrder.push_back(category);
        MakeTab(category);
    }

    for (CosmeticCategories category : categoriesToLoad) {
        // Several categories can share one page. Each adds its items in its own call to the page's
        // Setup, so pages list categories in the order of categoriesToLoad.
        const CosmeticCategories super = CosmeticCategoryData::GetSuperCategory(category);
        auto page = inventoryTabs.find(super);
        if (page == inventoryTabs.end() || !page->second) {
            engine::Log::Error("Category {0} has no inventory page (its tab {1} was not made); its items are not shown",
                               category, super);
            continue;
        }
        std::vector<CosmeticItemData> items = SQLDatabaseWrapper::GetCosmeticItemsByCategory(category);
        // The test body is an authoring aid: only debug mode shows it, as the skin page's last cell (below).
        std::erase_if(items, [](const CosmeticItemData& item) { return item.id == Const::TEST_DOLL_BODY_ID; });
        // Sorting covers one category at a time. Priorities 2, 1, 1 for items A, B, C give B, C,
        // A; an item of priority 0 in a later category still follows all three on a shared page.
        std::stable_sort(items.begin(), items.end(), [](const CosmeticItemData& a, const CosmeticItemData& b) {
            return a.show_priority < b.show_priority;
        });
        page->second->Setup(items);
    }

    if (Thimble::DebugManager::IsDebugMode()) {
        auto skin = inventoryTabs.find(CosmeticCategories::skin);
        if (skin != inventoryTabs.end() && skin->second && !skin->second->FindItem(Const::TEST_DOLL_BODY_ID)) {
            // Fetched by id because the loop above removed it from each loaded list. It is added
            // after that loop so that it lands behind the regular skins.
            if (std::optional<CosmeticItemData> body = SQLDatabaseWrapper::GetCosmeticItemData(Const::TEST_DOLL_BODY_ID)) {
                body->SetItemCategory(CosmeticCategories::skin);   // in memory only: the catalogue is not written
                skin->second->Setup(std::span<const CosmeticItemData>(&*body, 1));
            }
        }
    }

    // Comes last because the menu must already hold the buttons and pages it is to switch between.
    menu->Setup();
}

// On failure no map entry is made, so Setup skips the items meant for this page with an error in
// the log, and CurrentTab returns null for the category.
void InventoryDisplayControl::MakeTab(CosmeticCategories category)
{
    engine::GameObject* object = engine::App::Current().resources().Instantiate(tabTemplate, tabContainer->gameObject());
    InventoryTab* page = object ? object->GetComponent<InventoryTab>() : nullptr;
    if (!page) {
        engine::Log::Error("The inventory page template {0} has no InventoryTab", tabTemplate);
        if (object) engine::GameObject::DestroyImmediate(object);
        return;
    }
    object->SetName(std::string("Page_") + ToString(category));
    page->onItemClick.Subscribe(this, &InventoryDisplayControl::OnItemClick).Release();
    inventoryTabs[category] = page;
    if (SwitchTabMenu* menu = switchTabMenu.Get()) menu->TabObjects().emplace_back(object);
}

// Passes the tap on with the panel as sender in place of the button, so the host needs no
// knowledge of single buttons.
void InventoryDisplayControl::OnInventoryTabClick(engine::Object*, CosmeticCategories category)
{
    onTabClick.Raise(this, category);
}

// The order of the tests matters: ownership first, then debug mode, which gives the item at once,
// then the reward collection, and the shop for what is left. The analytics event at the end is
// reached only for items that were not owned when tapped.
void InventoryDisplayControl::OnItemClick(engine::Object* sender, const CosmeticItemData& itemData)
{
    if (!ScreenTakesInput()) {
        engine::Log::Warning("Item {0} was chosen while another screen or a shield was over the panel; ignored",
                             itemData.id);
        return;
    }
    if (User::HasItem(itemData)) {
        onItemClick.Raise(sender, itemData);
        return;
    }
    if (Thimble::DebugManager::IsDebugMode()) {
        User::GiveItem(itemData.id);   // not stored: a later save for another reason writes it
        Refresh();
    } else if (itemData.collection_id == Const::REWARD_COLLECTION_ID) {
        // The popup's callbacks run after this call has returned. They hold the panel weakly, as
        // its scene may be gone by then, and take their own copy of the row, since itemData is
        // only a reference.
        const engine::ObjRef<InventoryDisplayControl> self(this);
        const CosmeticItemData row = itemData;
        auto data = std::make_shared<BuyItemPopupSceneData>();
        data->itemData = row;
        data->popupData = std::make_shared<PopupData>(PopupType::YES_NO, engine::Tr(OFFER_TEXT), [self, row] {
            if (InventoryDisplayControl* panel = self.Get()) panel->WatchRewardAdToUnlock(row);
        });
        if (onTryOn) {
            data->onTryOn = [self, row] {
                // onTryOn is tested again here because the host may have emptied it while the
                // popup was open.
                if (InventoryDisplayControl* panel = self.Get(); panel && panel->onTryOn) panel->onTryOn(row);
            };
        }
        Manager::Add(BUY_ITEM_POPUP_SCENE_NAME, data);
    } else if (onTryOn) {
        const engine::ObjRef<InventoryDisplayControl> self(this);
        const CosmeticItemData row = itemData;
        // The shop preselects by collection, so it gets the item's collection id; the item itself
        // travels in tryOnItem.
        std::shared_ptr<CollectionShopSceneData> data = ShopData(itemData.collection_id);
        data->tryOnItem = row;
        data->onTryOn = [self, row] {
            if (InventoryDisplayControl* panel = self.Get(); panel && panel->onTryOn) panel->onTryOn(row);
        };
        Manager::Add(COLLECTION_SHOP_SCENE_NAME, data);
    } else {
        OpenShop(itemData.collection_id);
    }
    FirebaseManager::LogEvent(EVENT_BUY_ITEM_SHOW, Const::firebaseParamItemID, IdText(itemData.id));
}

void InventoryDisplayControl::WatchRewardAdToUnlock(const CosmeticItemData& itemData)
{
    // Each call makes a new request, so an offer accepted again later is not blocked by the answer
    // to an earlier one.
    auto request = std::make_shared<RewardRequest>();
    request->item = itemData;
    const engine::ObjRef<InventoryDisplayControl> self(this);
    // The answer holds the panel weakly: the item is given and stored even when the panel has gone.
    AdsManager::Reward([self, request](bool reward) { OnRewardAnswer(self, request, reward); }, AdPlacement::Reward);
    FirebaseManager::LogEvent(EVENT_WATCH_REWARD_CLICK, Const::firebaseParamItemID, IdText(itemData.id));
}

// Static, so that it can run when the panel no longer exists. The panel is looked up only after
// the item is given and saved.
void InventoryDisplayControl::OnRewardAnswer(const engine::ObjRef<InventoryDisplayControl>& panel,
                                             const std::shared_ptr<RewardRequest>& request, bool reward)
{
    if (request->answered) {
        engine::Log::Warning("A second answer to the rewarded ad for item {0} is ignored", request->item.id);
        return;
    }
    // Set before the reward is looked at, so a refusal also uses up the request: false followed by
    // true gives nothing.
    request->answered = true;
    if (!reward) return;
    User::GiveItem(request->item.id);
    // A failed save does not stop the flow: the item is owned in memory, so the cells and the
    // popup still show it as received.
    if (!User::Save())
        engine::Log::Error("Item {0} is owned in memory but not yet stored; it is written again at the next save and "
                           "when the game quits",
                           request->item.id);
    InventoryDisplayControl* self = panel.Get();
    if (!self) return;
    self->Refresh();
    auto data = std::make_shared<BuyItemPopupSceneData>();
    data->itemData = request->item;
    data->popupData = std::make_shared<PopupData>(PopupType::OK, engine::Tr(RECEIVED_TEXT));
    Manager::Add(BUY_ITEM_POPUP_SCENE_NAME, data);
}

// Each shop gets a new argument with its own subscription, so one close refreshes the panel once.
std::shared_ptr<CollectionShopSceneData> InventoryDisplayControl::ShopData(int32_t itemToShow)
{
    auto data = std::make_shared<CollectionShopSceneData>();
    data->itemIDToShow = itemToShow;
    data->checkUnlockItemOnClose.Subscribe(this, &InventoryDisplayControl::OnShopClosed).Release();
    return data;
}

void InventoryDisplayControl::OpenShop(int32_t itemToShow) { Manager::Add(COLLECTION_SHOP_SCENE_NAME, ShopData(itemToShow)); }

void InventoryDisplayControl::OnShopClosed(engine::Object*, bool doRefreshItemsOwnership)
{
    if (doRefreshItemsOwnership) Refresh();
}

void InventoryDisplayControl::Refresh()
{
    for (auto& [category, ref] : inventoryTabs)
        if (InventoryTab* page = ref.Get()) page->Refresh();
}

// Highlights are kept per category but cells are looked up on the super-category's page, so two
// categories sharing a page can each have a highlighted cell.
void InventoryDisplayControl::OnItemEquipped(CosmeticCategories category, const CosmeticItemData* itemData)
{
    if (!itemData) {
        engine::Log::Warning("Item data null");
        return;
    }
    auto entry = equippedItems.find(category);
    if (entry == equippedItems.end()) {
        entry = equippedItems.emplace(category, engine::ObjRef<InventoryItem>()).first;
    } else if (InventoryItem* previous = entry->second.Get()) {
        // Switched off before the new cell is looked up. Equipping the same item again turns its
        // cell off and on, and an item without a cell leaves the category with no highlight.
        previous->ToggleEquipped(false);   // the entry keeps pointing at it until a new cell takes its place
    }
    auto page = inventoryTabs.find(CosmeticCategoryData::GetSuperCategory(category));
    if (page == inventoryTabs.end() || !page->second) return;
    InventoryItem* cell = page->second->FindItem(itemData->id);
    if (!cell) return;
    cell->ToggleEquipped(true);
    entry->second = cell;
}

void InventoryDisplayControl::ToggleShow(bool isEnable)
{
    // Recorded even when there is no MgObject to slide, because KeysAreMine reads this flag rather
    // than the panel's position.
    _shown = isEnable;
    if (MgObject* mg = mgObject.Get()) {
        if (isEnable) mg->Show(false);
        else mg->Hide(false);
    }
    SetShown(showInventoryBtn, !isEnable);
    SetShown(hideInventoryBtn, isEnable);
}

InventoryTab* InventoryDisplayControl::CurrentTab() const
{
    const CosmeticCategories category = CurrentCategory();
    auto it = inventoryTabs.find(category);
    return it == inventoryTabs.end() ? nullptr : it->second.Get();
}

CosmeticCategories InventoryDisplayControl::CurrentCategory() const
{
    const SwitchTabMenu* menu = switchTabMenu.Get();
    if (!menu) return CosmeticCategories::none;
    const int active = menu->activeTab();
    // The menu's index is checked against _tabOrder, which is empty before Setup, so any index
    // then gives none.
    if (active < 0 || active >= static_cast<int>(_tabOrder.size())) return CosmeticCategories::none;
    return _tabOrder[static_cast<size_t>(active)];
}

void InventoryDisplayControl::StepTab(int direction)
{
    SwitchTabMenu* menu = switchTabMenu.Get();
    if (!menu || _tabOrder.empty()) return;
    const int count = static_cast<int>(_tabOrder.size());
    // The second modulo keeps the result in range, as C++ leaves a negative remainder negative.
    // With 5 tabs, +1 from 4 gives 5 % 5 = 0, and -1 from 0 gives -1, then 4. With no active tab,
    // counting starts from tab 0.
    const int next = ((std::max(0, menu->activeTab()) + direction) % count + count) % count;
    InventoryTabButton* button = inventoryTabButtons[_tabOrder[static_cast<size_t>(next)]].Get();
    if (!button) return;
    if (engine::Button* b = button->button.Get(); b && b->IsInteractable()) {
        b->Press();   // the same road as a tap: page switch, category report, sound
        return;
    }
    // A button that cannot be pressed is bypassed: the page is switched directly, and OnClick is
    // called on the tab button itself.
    menu->ActivateTab(next);
    button->OnClick();
}

// Runs on the menu's tab activation, so the strip follows a tab chosen by key as well as by tap.
// Without a strip it does nothing.
void InventoryDisplayControl::RevealTab(int index)
{
    engine::ScrollRect* strip = tabStrip.Get();
    engine::RectTransform* content = tabButtonContainer.Get();
    if (!strip || !content || index < 0 || index >= static_cast<int>(_tabOrder.size())) return;
    InventoryTabButton* button = inventoryTabButtons[_tabOrder[static_cast<size_t>(index)]].Get();
    if (!button) return;
    engine::LayoutRebuilder::ForceRebuild(content);   // a strip built this frame has no positions yet
    if (auto* buttonRect = button->GetComponent<engine::RectTransform>()) strip->ScrollIntoView(*buttonRect);
}

void InventoryDisplayControl::ScrollPage(float screens)
{
    InventoryTab* page = CurrentTab();
    engine::ScrollRect* scroll = page ? page->scrollRect.Get() : nullptr;
    if (!scroll) return;
    // The bounds are current once the scroll view has stepped a frame.
    const float hidden = scroll->ContentBounds().height - scroll->ViewBounds().height;
    // A page that fits its view has nothing to scroll, and the division below would be by zero or
    // by a negative height.
    if (hidden <= 0.0f) return;
    // The position runs from 1 at the top to 0 at the end, so a screenful is a share of the hidden
    // height. With content 3000 high and a view of 1000, 2000 is hidden and one screen is 0.5:
    // Page Down goes from 1.0 to 0.5, then to 0.
    const float step = screens * scroll->ViewBounds().height / hidden;
    // Ends movement still under way, which would otherwise go on shifting the page away from the
    // position set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(std::clamp(scroll->verticalNormalizedPosition() - step, 0.0f, 1.0f));
}

void InventoryDisplayControl::ScrollPageToEnd(bool top)
{
    InventoryTab* page = CurrentTab();
    engine::ScrollRect* scroll = page ? page->scrollRect.Get() : nullptr;
    if (!scroll) return;
    scroll->StopMovement();
    // Needs no bounds, unlike ScrollPage, because both ends are fixed values of the normalized
    // position.
    scroll->SetVerticalNormalizedPosition(top ? 1.0f : 0.0f);
}

bool InventoryDisplayControl::ScreenTakesInput() const
{
    if (Manager::IsActiveShield()) return false;
    Kiln::View::Controller* host = Manager::GetController(gameObject()->scene());
    // A panel whose scene has no controller cannot be compared with the top screen, so it takes
    // input whenever no shield is up.
    return !host || Manager::TopController() == host;
}

bool InventoryDisplayControl::KeysAreMine() const
{
    // Taps need only ScreenTakesInput, but keys also need the panel shown, so a panel slid out
    // does not scroll or change tabs unseen.
    return _shown && ScreenTakesInput();
}

void InventoryDisplayControl::OnUpdate()
{
    engine::Input* input = engine::Input::Find();
    // The cheap key test comes before KeysAreMine, so frames without a key press skip the screen
    // lookup.
    if (!input || !input->anyKeyDown() || !KeysAreMine()) return;
    for (const engine::KeyPress& k : input->keyPresses()) {
        // Worked out for each press, so two presses in one frame can carry different modifiers.
        const uint16_t mods = engine::ui::EffectiveModifiers(k, *input);
        switch (k.key) {
        case engine::Key::PageDown: ScrollPage(1.0f); break;
        case engine::Key::PageUp: ScrollPage(-1.0f); break;
        case engine::Key::Home: ScrollPageToEnd(true); break;
        case engine::Key::End: ScrollPageToEnd(false); break;
        case engine::Key::Tab:
            // Tab without Ctrl does nothing here.
            if (mods & KMOD_CTRL) StepTab((mods & KMOD_SHIFT) ? -1 : 1);
            break;
        default: break;
        }
    }
}

} // namespace game
