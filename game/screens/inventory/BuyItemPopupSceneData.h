#pragma once
#include "game/catalogue/CollectionData.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"

#include <memory>
#include <optional>

namespace game {

/// The argument of the screens "BuyItemPopup" and "BuyCollectionPopup" (read as
/// BuyItemPopupController::SceneData): the popup's type, text and answers, and what it pictures: the item's
/// thumbnail when itemData is set, else the collection's picture.
struct BuyItemPopupSceneData {
    /// Type (OK or YES_NO), message and actions. Null: the popup shows its authored texts with one OK button.
    std::shared_ptr<PopupData> popupData;
    /// The item shown, or empty.
    std::optional<CosmeticItemData> itemData;
    /// The collection shown when itemData is empty.
    std::optional<CollectionData> collectionData;
    /// Set on an offer (YES_NO): a third button, TRY ON, runs it once the popup has closed (no other answer
    /// runs then).
    Kiln::View::Manager::Callback onTryOn;
};

} // namespace game
