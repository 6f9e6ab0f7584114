#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CollectionData.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/shop/CollectionSetDisplay.h"
#include "game/screens/shop/CollectionShopItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

/// The collection shop ("CollectionShop"), stacked by the inventory panel and the dress room: a strip of the
/// collections on sale, the selected one's detail panel with its ad button, and a popup when an ad completes
/// a collection. Closing it after an unlock tells the opener (SceneData::checkUnlockItemOnClose) so its
/// inventory drops the lock covers. The back key and the close button close it. Opened for a locked item the
/// opener can try on (SceneData::tryOnItem), the detail panel also offers TRY ON for that item.
class CollectionShopController final : public Kiln::View::Controller {
public:
    using SceneData = CollectionShopSceneData;

    static constexpr const char* COLLECTION_SHOP_SCENE_NAME = Kiln::View::SceneNames::COLLECTION_SHOP;
    static constexpr const char* BUYCOLLECTIONPOPUP_SCENE_NAME = Kiln::View::SceneNames::BUYCOLLECTIONPOPUP;
    static constexpr const char* RECEIVED_TEXT = engine::TrLater("You've received a new collection!");

    /// Resource template of an entry (an object with a CollectionShopItem).
    std::string collectionShopItemTemplate;
    /// The strip's content: entries in listing order.
    engine::ObjRef<engine::RectTransform> collectionsContainer;
    engine::ObjRef<CollectionSetDisplay> setDisplay;
    /// Shown instead of the strip and the detail panel when nothing is on sale. May be empty.
    engine::ObjRef<engine::GameObject> emptyNotice;
    /// The detail panel's object, hidden when nothing is on sale. May be empty.
    engine::ObjRef<engine::GameObject> detailArea;

    engine::ObjRef<CollectionShopItem> currentSelectedShopItem;
    /// Every entry by collection id. Weak.
    std::map<int32_t, engine::ObjRef<CollectionShopItem>> createdShopItems;
    /// The argument, when one was given.
    std::shared_ptr<SceneData> sceneData;
    /// A collection was unlocked while the shop was open.
    bool hasUnlockedNewItem = false;

    std::string SceneName() const override { return COLLECTION_SHOP_SCENE_NAME; }
    /// Lists the collections on sale (ids below 3 are skipped), selects the first, then the preselection.
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    /// Tells the opener about an unlock, if there was one.
    void OnHidden() override;

    void OnShopItemClick(engine::Object* sender, const CollectionData& collection);
    void OnCollectionUnlocked(engine::Object* sender, const CollectionData& collection);
    /// The wear button: the player goes to wear what they got.
    void OnWearButton();
    /// TRY ON: closes the shop; the opener's onTryOn runs once it has closed. Once per visit.
    void OnTryOnButton();

private:
    bool _tryOnTapped = false;
};

} // namespace game
