/*
 * Derives answers from a catalogue row's stored fields: label, tint, slot fit and ownership kind.
 * Nothing is cached, so each answer follows the fields' current values. The setters change only
 * the row in memory.
 */
#include "game/catalogue/CosmeticItemData.h"

#include "game/catalogue/Const.h"

#include "engine/core/Log.h"

namespace game {

namespace {
/// Local y of the face centre on the doll, where face items and hair are authored by default.
constexpr float FACE_POSITION_Y = 5.5f;
/// show_priority of a newly authored item: after the designed ones.
constexpr float NEW_ITEM_SHOW_PRIORITY = 100.0f;
constexpr float HSV_SCALE = 255.0f;
} // namespace

const std::string& CosmeticItemData::GetDisplayName() const
{
    // Returns a reference into this row, so it must not outlive the row.
    return display_name.empty() ? filename : display_name;
}

bool CosmeticItemData::FitsSlot(CosmeticCategories slot) const
{
    if (Const::SlotTakes(slot, GetItemCategory())) return true;
    engine::Log::Error("Item {0} ({1}) is of category {2}, which the {3} slot does not take; the slot shows its default",
                       id, filename, category_id, slot);
    return false;
}

bool CosmeticItemData::IsEmptySlot(std::string_view name)
{
    // The empty test must come first, since front() on an empty string is undefined.
    return !name.empty() && name.front() == '0';
}

bool CosmeticItemData::HasCustomColor() const
{
    // Black cannot be stored as 0, 0, 0, which means untinted; hue 1 with value 0 gives a black
    // tint.
    return color_hue > 0.0f || color_sat > 0.0f || color_val > 0.0f;
}

engine::Color CosmeticItemData::GetColor() const
{
    // Scales to 0..1: a stored 51 becomes 0.2.
    return engine::Color::HSVToRGB(color_hue / HSV_SCALE, color_sat / HSV_SCALE, color_val / HSV_SCALE);
}

bool CosmeticItemData::IsFreeItem() const { return collection_id == Const::FREE_COLLECTION_ID; }
bool CosmeticItemData::IsRewardItem() const { return collection_id == Const::REWARD_COLLECTION_ID; }

void CosmeticItemData::SetLocalPosition(engine::Vec3 position)
{
    position_x = position.x;
    position_y = position.y;
}

void CosmeticItemData::SetDefaultValue(CosmeticCategories category)
{
    SetItemCategory(category);
    const int32_t value = Const::CategoryToInt(category);
    // Compares numbers, so foreheadDeco (61) falls outside 2 to 7 and keeps its position_y.
    if (value >= Const::CategoryToInt(CosmeticCategories::brows) && value <= Const::CategoryToInt(CosmeticCategories::hat)) {
        position_y = FACE_POSITION_Y;
    } else if (category == CosmeticCategories::hair_1 || category == CosmeticCategories::hair_2) {
        is_colorable = true;
        position_y = FACE_POSITION_Y;
    }
    show_priority = NEW_ITEM_SHOW_PRIORITY;
}

} // namespace game
