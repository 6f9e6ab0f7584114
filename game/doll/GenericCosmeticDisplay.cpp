#include "game/doll/GenericCosmeticDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Translation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/DollDialogs.h"
#include "game/doll/DollLayers.h"
#include "game/pictures/PictureLoader.h"
#include "game/savedata/EquipSlotSaveData.h"

namespace game {

engine::Color GenericCosmeticDisplay::ItemColor(const CosmeticItemData& item, const EquipSlotSaveData* slot)
{
    if (slot && item.is_colorable && slot->HasCustomColor()) return slot->GetColor();
    if (item.HasCustomColor()) return item.GetColor();
    return engine::Color::White();
}

void GenericCosmeticDisplay::Setup(const CosmeticItemData* data, const EquipSlotSaveData* customSaveData)
{
    if (!data) {
        engine::Log::Error("Cosmetic Data is null");
        return;
    }
    if (isLoadingSprite) {
        engine::Log::Error("A sprite is being loaded");
        return;
    }
    isLoadingSprite = true;
    cosmeticItemData = *data;   // a copy: the caller's row may be a temporary
    const CosmeticItemData& item = *cosmeticItemData;

    PlaceAt(item.GetLocalPosition());

    // An item's own order holds only while it is worn: an item without one goes back to the slot's order,
    // not to whatever the previous item left on the renderer.
    const int32_t slotOrder = SlotSortingOrder();   // read before the renderer is changed for the first time
    defaultSortingOrder = item.order_in_layer != 0 ? item.order_in_layer : slotOrder;
    // The player's nudge moves it past the neighbouring slot; one that has no room keeps its place.
    if (customSaveData && customSaveData->layer_nudge)
        defaultSortingOrder = DollLayers::Nudged(defaultSortingOrder, *customSaveData->layer_nudge).value_or(defaultSortingOrder);
    UpdateSortingOrder();

    SetColor(ItemColor(item, customSaveData));

    // The loader answers before returning (an atlas from its cache, or loaded now), always through the
    // callback, with null for an empty-slot item or a missing picture.
    engine::ObjRef<GenericCosmeticDisplay> self(this);
    PictureLoader::GetItemSprite(item, [self](engine::SpritePtr sprite) {
        GenericCosmeticDisplay* display = self.Get();
        if (!display) return;
        display->SetSprite(std::move(sprite));
        display->isLoadingSprite = false;
    });
}

void GenericCosmeticDisplay::SetDefault() { SetSprite(nullptr); }

void GenericCosmeticDisplay::SetSortingOrder(int32_t order)
{
    SlotSortingOrder();   // remember the slot's own order before the first change of the renderer
    additionalSortingOrder = order * DollLayers::LAYER_STRIDE;
    UpdateSortingOrder();
}

void GenericCosmeticDisplay::UpdateSortingOrder()
{
    if (engine::SpriteRenderer* renderer = m_SpriteRenderer.Get())
        renderer->sortingOrder = defaultSortingOrder + additionalSortingOrder;
}

void GenericCosmeticDisplay::SetColor(engine::Color color)
{
    if (engine::SpriteRenderer* renderer = m_SpriteRenderer.Get()) renderer->color = color;
}

void GenericCosmeticDisplay::SetSprite(engine::SpritePtr sprite)
{
    if (engine::SpriteRenderer* renderer = m_SpriteRenderer.Get()) renderer->sprite = std::move(sprite);
}

void GenericCosmeticDisplay::PlaceAt(engine::Vec2 dollPosition)
{
    transform().SetLocalPosition({dollPosition.x, dollPosition.y, 0.0f});
}

engine::Vec2 GenericCosmeticDisplay::CurrentPlacement() const { return transform().localPosition().xy(); }

int32_t GenericCosmeticDisplay::SlotSortingOrder()
{
    if (!slotSortingOrder) {
        const engine::SpriteRenderer* renderer = m_SpriteRenderer.Get();
        slotSortingOrder = renderer ? renderer->sortingOrder : 0;
        // A slot that has shown no item yet sorts at its own order, so a layer change keeps it in place.
        if (!cosmeticItemData) defaultSortingOrder = *slotSortingOrder;
    }
    return *slotSortingOrder;
}

void GenericCosmeticDisplay::SaveData()
{
    if (!cosmeticItemData) return;
    CosmeticItemData& item = *cosmeticItemData;
    if (item.id <= 0) {
        DollDialogs::ShowNotice(engine::Log::Format(engine::Tr(SAVE_INVALID_ID_TEXT), item.id));
        return;
    }
    const engine::Vec2 place = CurrentPlacement();
    item.SetLocalPosition({place.x, place.y, 0.0f});
    if (!SQLDatabaseWrapper::UpdateData(item)) {
        // Never report a write that did not happen as done.
        engine::Log::Error("Save item data failed: item {0} ({1}) is not in the catalogue", item.id, item.filename);
        return;
    }
    engine::Log::Info("<color=green><b>" + item.filename + " updated!</b></color>");
}

} // namespace game
