/*
 * Keeps the worn item's id and filename in step, and converts the slot's colour between RGB and
 * HSV scaled by 255.
 */
#include "game/savedata/EquipSlotSaveData.h"

#include "game/catalogue/CosmeticItemData.h"

namespace game {

namespace {
constexpr float HSV_SCALE = 255.0f;
}

void EquipSlotSaveData::SetEquipItem(const CosmeticItemData& itemData)
{
    item_id = itemData.id;
    item_filename = itemData.filename;
}

void EquipSlotSaveData::Unequip()
{
    item_id = NO_ITEM;
    item_filename = std::string();
}

bool EquipSlotSaveData::HasCustomColor() const
{
    return color_hue > 0.0f || color_sat > 0.0f || color_val > 0.0f;
}

engine::Color EquipSlotSaveData::GetColor() const
{
    // Tested first because HSV 0, 0, 0 would convert to black, while a slot without a colour must
    // give white.
    if (!HasCustomColor()) return engine::Color::White();
    // A stored 127.5 goes in as 0.5.
    return engine::Color::HSVToRGB(color_hue / HSV_SCALE, color_sat / HSV_SCALE, color_val / HSV_SCALE);
}

void EquipSlotSaveData::SetColor(engine::Color color)
{
    float h = 0.0f, s = 0.0f, v = 0.0f;
    engine::Color::RGBToHSV(color, h, s, v);
    color_hue = h * HSV_SCALE;
    color_sat = s * HSV_SCALE;
    color_val = v * HSV_SCALE;
}

} // namespace game
