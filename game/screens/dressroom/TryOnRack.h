#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticItemData.h"

#include <map>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class CharacterCosmeticControl;
class InventoryDisplayControl;

/// The items a doll in the dress room wears for a look before the player has unlocked them. A tried-on
/// item is only shown: the doll's display takes it (with the slot rules, a dress hiding the top and
/// trousers), while the doll's record, which is the save data, keeps what it wore, so nothing tried on is
/// ever stored as worn or owned and it is gone when the screen goes. Each slot that shows a tried-on item
/// has a padlock badge on its inventory tab. One per dress room visit. Main thread.
class TryOnRack {
public:
    static constexpr std::string_view SAVE_QUESTION =
        engine::TrLater("Your doll is trying on items that are not unlocked yet. Unlock them now, or save without them?");
    static constexpr const char* UNLOCK_LABEL = engine::TrLater("UNLOCK");
    static constexpr const char* SAVE_WITHOUT_LABEL = engine::TrLater("SAVE WITHOUT");

    /// Shows `item` on the doll in its slot (the slot's earlier tried-on item goes).
    void TryOn(CharacterCosmeticControl& doll, InventoryDisplayControl* panel, const CosmeticItemData& item);
    /// Forgets what the slot of `category` and the slots its rules tie to it show tried on: the doll is
    /// about to show their recorded items (an owned item tapped, a look applied). Displays are not touched.
    void Forget(CosmeticCategories category, InventoryDisplayControl* panel);
    /// Forgets every tried-on item; the caller shows the record again (CharacterCosmeticControl::Setup).
    void Clear(InventoryDisplayControl* panel);

    bool empty() const { return m_items.empty(); }
    const std::map<CosmeticCategories, CosmeticItemData>& items() const { return m_items; }
    /// The badge on a tab (null when none was made); for tests and the picture check.
    engine::GameObject* Badge(CosmeticCategories tab) const;

private:
    void Drop(CosmeticCategories category, InventoryDisplayControl* panel);
    void RefreshBadges(InventoryDisplayControl* panel);

    std::map<CosmeticCategories, CosmeticItemData> m_items;
    std::map<CosmeticCategories, engine::ObjRef<engine::GameObject>> m_badges;
};

} // namespace game
