#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine { class SpriteRenderer; }

namespace game {

struct CosmeticItemData;
struct EquipSlotSaveData;

/// What draws one slot of a doll (and the showroom's background and effect): it is told which catalogue
/// item to show, with the player's saved slot for its colour, and places, tints, orders and draws it. The
/// doll and the showroom treat every kind alike through this interface. A component, so that slots hold it
/// through weak references (ObjRef) like any other part of a scene. Main thread only.
class ICosmeticDisplay : public engine::Component {
public:
    /// The sprite renderer that draws the slot; null for kinds without one.
    virtual engine::SpriteRenderer* GetSpriteRenderer() = 0;
    /// The item last passed to Setup; null before the first. Valid until the next Setup.
    virtual const CosmeticItemData* GetCosmeticItemData() const = 0;
    /// Shows `data` (null is refused with a log line). `customSaveData` is the slot's saved record or null;
    /// the display reads its colour now and keeps no reference to it.
    virtual void Setup(const CosmeticItemData* data, const EquipSlotSaveData* customSaveData) = 0;
    /// Shows nothing.
    virtual void SetDefault() = 0;
    /// Puts the slot into stacking layer `order` of its doll.
    virtual void SetSortingOrder(int32_t order) = 0;
    /// Tints the item now (RGBA, 0..1).
    virtual void SetColor(engine::Color color) = 0;
    /// Authoring only: writes the item's current placement back to the catalogue.
    virtual void SaveData() = 0;
};

} // namespace game
