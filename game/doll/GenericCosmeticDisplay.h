#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/doll/ICosmeticDisplay.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// Draws a slot's item with a sprite renderer in the doll's 2-D space: every slot of the stage doll, and the
/// showroom background. The display's object is the slot: Setup moves it to the item's place on the doll
/// (position_x, position_y, in doll units), orders and tints its renderer and hands it the item's picture
/// from the picture loader's atlas cache (a lookup by name once the category's atlas is loaded).
///
/// Sorting: the renderer's order is defaultSortingOrder + additionalSortingOrder. defaultSortingOrder is
/// the item's order_in_layer while an item with one is worn, else the slot's own order (slotSortingOrder);
/// additionalSortingOrder is the doll's stacking layer times 100 (SetSortingOrder).
///
/// Colour, first match wins: the slot's saved colour for a colourable item; the item's own tint; white.
///
/// The variants (CanvasImageCosmeticDisplay) replace SetSprite, UpdateSortingOrder and SetColor, and the
/// placement of the slot (PlaceAt, CurrentPlacement). Main thread only.
class GenericCosmeticDisplay : public ICosmeticDisplay {
public:
    /// The renderer it drives (editor-set). Weak: without one the display keeps its state and draws nothing.
    engine::ObjRef<engine::SpriteRenderer> m_SpriteRenderer;

    /// The item last set up (a copy, owned here); empty before the first Setup. SetDefault keeps it.
    std::optional<CosmeticItemData> cosmeticItemData;
    /// True from the start of Setup until its picture has arrived (the loader answers before Setup returns).
    bool isLoadingSprite = false;
    /// The order the current item sorts at inside its doll layer.
    int32_t defaultSortingOrder = 0;
    /// The doll's layer offset: stacking layer * 100.
    int32_t additionalSortingOrder = 0;
    /// The slot's own order, used while an item without an order_in_layer is worn. Unset: taken from the
    /// renderer the first time the display orders it, which is the order the template gave it (and, while
    /// no item has been shown, defaultSortingOrder becomes it too).
    std::optional<int32_t> slotSortingOrder;

    engine::SpriteRenderer* GetSpriteRenderer() override { return m_SpriteRenderer.Get(); }
    const CosmeticItemData* GetCosmeticItemData() const override
    {
        return cosmeticItemData ? &*cosmeticItemData : nullptr;
    }
    /// Logs "Cosmetic Data is null" for a null item, and "A sprite is being loaded" (dropping the request)
    /// while an earlier picture has not arrived. An empty-slot item sets place, order and colour and draws
    /// nothing; so does an item whose picture is missing (the loader logs the atlas).
    void Setup(const CosmeticItemData* data, const EquipSlotSaveData* customSaveData) override;
    /// Clears the picture; the item, place, colour and order stay.
    void SetDefault() override;
    void SetSortingOrder(int32_t order) override;
    void SetColor(engine::Color color) override;
    /// Authoring only. Copies the slot's current place into the item and writes the row to the catalogue.
    /// An item without a valid id (0 or less) opens the "Popup" dialog saying so and writes nothing.
    void SaveData() override;

    /// "Save item data failed, invalid ID {0}".
    static constexpr std::string_view SAVE_INVALID_ID_TEXT = engine::TrLater("Save item data failed, invalid ID {0}");

protected:
    /// The renderer's order = defaultSortingOrder + additionalSortingOrder.
    virtual void UpdateSortingOrder();
    /// The renderer's picture (null draws nothing).
    virtual void SetSprite(engine::SpritePtr sprite);
    /// Moves the slot to a place on the doll, in doll units (local position, z 0).
    virtual void PlaceAt(engine::Vec2 dollPosition);
    /// The slot's place on the doll, in doll units.
    virtual engine::Vec2 CurrentPlacement() const;
    /// slotSortingOrder, taken from the renderer (0 without one) when it is still unset.
    int32_t SlotSortingOrder();

    /// The colour an item is drawn with: the saved colour of a colourable item, else its tint, else white.
    static engine::Color ItemColor(const CosmeticItemData& item, const EquipSlotSaveData* slot);
};

} // namespace game
