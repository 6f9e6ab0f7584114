/*
 * Fills the shop's list, keeps one entry selected and reports back to the opener when the shop
 * closes. OnActive creates one entry per collection; a click on an entry, by the player or by the
 * code, goes through OnShopItemClick, which sets up the detail panel. When that panel raises
 * onUnlock, the entry is refreshed and a popup announces the collection. The buttons only close
 * the shop: results for the opener wait in hasUnlockedNewItem and _tryOnTapped until OnHidden
 * delivers them through sceneData.
 */
#include "game/screens/shop/CollectionShopController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/screenflow/Manager.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"
#include "game/screens/shop/CollectionUnlocks.h"

namespace game {

using Kiln::View::Manager;

void CollectionShopController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);
    if (data.HasValue()) {
        sceneData = data.As<SceneData>();
        if (!sceneData) engine::Log::Warning("CollectionShop opened with a {0}; it ignores it", data.Type().name());
    }

    // Set only when the opener gave both an item and a callback, so the panel never offers a TRY
    // ON that could not be carried out.
    if (CollectionSetDisplay* display = setDisplay.Get(); display && sceneData && sceneData->tryOnItem && sceneData->onTryOn)
        display->tryOnCollectionId = sceneData->tryOnItem->collection_id;   // before the first selection shows

    std::vector<CollectionData> collections = SQLDatabaseWrapper::GetAllCollectionsInShop();
    // Every listed collection that is unlocked owns its items before its entry says so.
    CollectionUnlocks::RepairUnlocked(collections);

    engine::RectTransform* container = collectionsContainer.Get();
    engine::ResourceStore& resources = engine::App::Current().resources();
    for (const CollectionData& collection : collections) {
        if (!CollectionData::IsCollectionInShop(collection.id)) continue;
        // Entries are keyed by collection id, so a second one would replace the first in the map
        // while both stayed in the list.
        if (createdShopItems.count(collection.id)) {
            engine::Log::Warning("Collection {0} is listed twice; the second is skipped", collection.id);
            continue;
        }
        engine::GameObject* object =
            container ? resources.Instantiate(collectionShopItemTemplate, container->gameObject()) : nullptr;
        CollectionShopItem* entry = object ? object->GetComponent<CollectionShopItem>() : nullptr;
        // A missing container ends here as well. The template is the same for each collection, so
        // the loop stops instead of failing again, and an object without the component is removed
        // from the list at once.
        if (!entry) {
            engine::Log::Error("The shop entry template {0} has no CollectionShopItem", collectionShopItemTemplate);
            if (object) engine::GameObject::DestroyImmediate(object);
            break;
        }
        entry->Setup(collection);
        entry->onClick.Subscribe(this, &CollectionShopController::OnShopItemClick).Release();
        createdShopItems[collection.id] = entry;
        // Clicked only after the subscription above, because OnShopItemClick does the selecting.
        // It also sets currentSelectedShopItem, so only the first entry is clicked here.
        if (!currentSelectedShopItem) entry->OnClick();
    }

    // Setup does not raise onUnlock, so subscribing after the first selection misses nothing.
    if (CollectionSetDisplay* display = setDisplay.Get())
        display->onUnlock.Subscribe(this, &CollectionShopController::OnCollectionUnlocked).Release();

    // The value is looked up among collection ids. A negative one asks for nothing, and one that
    // is not listed leaves the first entry selected.
    if (sceneData && sceneData->itemIDToShow >= 0) {
        auto it = createdShopItems.find(sceneData->itemIDToShow);
        if (it != createdShopItems.end() && it->second) it->second->OnClick();
    }

    // Also true when the very first entry could not be created, so the notice then stands in for
    // the detail panel.
    const bool empty = createdShopItems.empty();
    if (engine::GameObject* notice = emptyNotice.Get()) notice->SetActive(empty);
    if (engine::GameObject* detail = detailArea.Get()) detail->SetActive(!empty);
}

void CollectionShopController::OnShopItemClick(engine::Object* sender, const CollectionData& collection)
{
    if (CollectionSetDisplay* display = setDisplay.Get()) display->Setup(collection);
    auto* entry = dynamic_cast<CollectionShopItem*>(sender);
    // A second tap on the selected entry must not clear its mark, hence the comparison. A sender
    // that is no CollectionShopItem leaves nothing selected.
    if (CollectionShopItem* previous = currentSelectedShopItem.Get(); previous && previous != entry)
        previous->ToggleSelected(false);
    currentSelectedShopItem = entry;
}

void CollectionShopController::OnCollectionUnlocked(engine::Object*, const CollectionData& collection)
{
    auto it = createdShopItems.find(collection.id);
    // The opener is told of an unlock only if the collection has an entry here; the popup opens in
    // both cases.
    if (it != createdShopItems.end() && it->second) {
        it->second->Refresh();
        hasUnlockedNewItem = true;
    }
    auto data = std::make_shared<BuyItemPopupSceneData>();
    // With no item in the record, the popup takes its collection branch and shows this
    // collection's picture.
    data->collectionData = collection;
    data->popupData = std::make_shared<PopupData>(PopupType::OK, engine::Tr(RECEIVED_TEXT));
    Manager::Add(BUYCOLLECTIONPOPUP_SCENE_NAME, data);
}

// Puts nothing on by itself; it closes the shop, and OnHidden reports an unlock if there was one.
void CollectionShopController::OnWearButton() { Manager::Close(); }

void CollectionShopController::OnTryOnButton()
{
    const CollectionSetDisplay* display = setDisplay.Get();
    // offersTryOn() turns false once the collection is unlocked, so the tap counts only while the
    // offer stands, and only once.
    if (_tryOnTapped || !display || !display->offersTryOn() || !sceneData || !sceneData->onTryOn) return;
    _tryOnTapped = true;
    Manager::Close();
}

void CollectionShopController::OnHidden()
{
    Controller::OnHidden();
    // Raised before the try-on, so the opener knows of new items by the time onTryOn runs.
    if (hasUnlockedNewItem && sceneData) sceneData->checkUnlockItemOnClose.Raise(this, true);
    if (_tryOnTapped && sceneData && sceneData->onTryOn) {
        _tryOnTapped = false;   // a shop shown again (stack order) does not try on twice
        // The copy keeps the callback alive while it runs, even if it leads to sceneData being
        // replaced or released.
        const Kiln::View::Manager::Callback tryOn = sceneData->onTryOn;
        tryOn();
    }
}

} // namespace game
