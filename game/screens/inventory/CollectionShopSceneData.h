#pragma once
#include "engine/core/Signal.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/screenflow/Manager.h"

#include <cstdint>
#include <optional>

namespace game {

/// The argument of the screen "CollectionShop" (read as CollectionShopController::SceneData), built by the
/// inventory panel and the dress room. Shared through the screen argument, so it outlives its builder.
struct CollectionShopSceneData {
    /// Id of the collection to preselect; -1 (or any negative id) selects only the first listed entry.
    int32_t itemIDToShow = -1;
    /// Raised with (the shop, true) when the shop closes after at least one collection was unlocked while it
    /// was open; not raised otherwise. The opener refreshes its inventory's ownership looks.
    engine::Event<bool> checkUnlockItemOnClose;
    /// The locked item the shop was opened for, when the opener can show it tried on (the dress room): the
    /// detail panel has TRY ON while that item's collection is shown and still locked.
    std::optional<CosmeticItemData> tryOnItem;
    /// Set with tryOnItem: TRY ON closes the shop and this runs once it has closed.
    Kiln::View::Manager::Callback onTryOn;
};

} // namespace game
