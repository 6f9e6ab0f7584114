#pragma once
#include "engine/core/Signal.h"

#include <cstdint>

namespace game {

/// The argument of the screen "CollectionShop" (read as CollectionShopController::SceneData), built by the
/// inventory panel and the dress room. Shared through the screen argument, so it outlives its builder.
struct CollectionShopSceneData {
    /// Id of the collection to preselect; -1 (or any negative id) selects only the first listed entry.
    int32_t itemIDToShow = -1;
    /// Raised with (the shop, true) when the shop closes after at least one collection was unlocked while it
    /// was open; not raised otherwise. The opener refreshes its inventory's ownership looks.
    engine::Event<bool> checkUnlockItemOnClose;
};

} // namespace game
