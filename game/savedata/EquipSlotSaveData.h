#pragma once
#include "engine/core/Math.h"
#include "game/catalogue/CosmeticCategories.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct CosmeticItemData;

/// What one slot of a doll (or of the showroom) wears, and the player's colour for it. Part of the save
/// document; owned by the map of its doll or showroom.
struct EquipSlotSaveData {
    /// Nothing chosen (any item_id of 0 or less means the same).
    static constexpr int32_t NO_ITEM = -1;

    /// The slot's category value (the same number as its key).
    int32_t id = 0;
    /// Id of the worn CosmeticItemData; 0 or less: nothing chosen.
    int32_t item_id = NO_ITEM;
    /// filename of the worn item, kept for messages: null until an item is set, empty after Unequip.
    std::optional<std::string> item_filename;
    /// The player's colour, HSV each times 255; all three 0: no custom colour.
    float color_hue = 0.0f;
    float color_sat = 0.0f;
    float color_val = 0.0f;
    /// The player's layer nudge: +1 draws the item just above the slot above its own, -1 just below the slot
    /// beneath (DollLayers::Nudged). Absent (the save document then has no member): the slot's own place.
    std::optional<int32_t> layer_nudge;

    EquipSlotSaveData() = default;
    explicit EquipSlotSaveData(int32_t categoryValue) : id(categoryValue) {}
    explicit EquipSlotSaveData(CosmeticCategories category) : id(static_cast<int32_t>(category)) {}

    /// Wears the item: item_id and item_filename from the row.
    void SetEquipItem(const CosmeticItemData& itemData);
    /// Wears nothing: item_id -1, item_filename empty.
    void Unequip();

    /// Any of the three colour fields above 0.
    bool HasCustomColor() const;
    /// The custom colour (HSV each / 255 to RGB, alpha 1), or opaque white without one.
    engine::Color GetColor() const;
    /// Stores the colour as HSV each times 255; alpha is not stored. Pure black stores 0, 0, 0, which
    /// reads back as no custom colour.
    void SetColor(engine::Color color);

    bool operator==(const EquipSlotSaveData&) const = default;
};

} // namespace game
