#pragma once
#include "engine/core/Math.h"
#include "game/catalogue/CosmeticCategories.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// Catalogue row of one cosmetic item (table CosmeticItemData). A fresh copy owned by whoever asked for it;
/// changing it changes the database only through SQLDatabaseWrapper::UpdateData. A NULL text column reads
/// as an empty string.
struct CosmeticItemData {
    /// Primary key, assigned by the database on insert. Saved in equip slots and in the owned-items map.
    int32_t id = 0;
    /// Sprite name inside the category's item atlas and thumbnail inside its thumbnail atlas; for effect
    /// items the effect template under "BackgroundEffects". A leading '0' marks an empty-slot item.
    std::string filename;
    /// CosmeticCategories value of the slot the item fills.
    int32_t category_id = 0;
    /// Label under the inventory cell; may be empty (GetDisplayName then shows filename).
    std::string display_name;
    /// 0: free (always owned); 2: reward (one rewarded ad); otherwise the CollectionData.id that grants it.
    int32_t collection_id = 0;
    /// Ascending sort key inside an inventory tab.
    float show_priority = 0.0f;
    /// Local position of the slot renderer while the item is worn, in world units.
    float position_x = 0.0f;
    float position_y = 0.0f;
    /// Stored and written back; no display applies it.
    float angle = 0.0f;
    /// When not 0, the slot renderer's base sorting order while the item is worn; 0 keeps the renderer's.
    int32_t order_in_layer = 0;
    /// The player may recolour the item; a saved custom colour is applied only to colourable items.
    bool is_colorable = false;
    /// The item's own tint, HSV each on 0..255; all three 0 means untinted (white).
    float color_hue = 0.0f;
    float color_sat = 0.0f;
    float color_val = 0.0f;

    CosmeticCategories GetItemCategory() const { return static_cast<CosmeticCategories>(category_id); }
    void SetItemCategory(CosmeticCategories category) { category_id = static_cast<int32_t>(category); }

    /// display_name, or filename when display_name is empty.
    const std::string& GetDisplayName() const;

    /// True when `name` (an item's filename) begins with the digit '0': choosing that item empties the
    /// slot. An empty name is not an empty-slot item (the catalogue holds no item without a filename).
    static bool IsEmptySlot(std::string_view name);

    /// True when the item carries its own tint (any of the three colour fields above 0).
    bool HasCustomColor() const;
    /// The tint, HSV (each field / 255) converted to RGB, alpha 1. Does not test HasCustomColor.
    engine::Color GetColor() const;

    /// Whether a slot of category `slot` may show this item (Const::SlotTakes). When not, logs the error
    /// "Item {0} ({1}) is of category {2}, which the {3} slot does not take; the slot shows its default".
    bool FitsSlot(CosmeticCategories slot) const;

    bool IsFreeItem() const;     ///< collection_id == FREE_COLLECTION_ID
    bool IsRewardItem() const;   ///< collection_id == REWARD_COLLECTION_ID

    engine::Vec2 GetLocalPosition() const { return {position_x, position_y}; }
    /// Stores x and y; z is ignored.
    void SetLocalPosition(engine::Vec3 position);

    /// Prepares a new row for authoring: category_id = category; face categories (values 2 to 7) sit at
    /// the face (position_y 5.5); hair is colourable and at the face too; show_priority 100 in every case.
    void SetDefaultValue(CosmeticCategories category);

    bool operator==(const CosmeticItemData&) const = default;
};

} // namespace game
