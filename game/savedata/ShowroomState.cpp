/*
 * Gives a new showroom its default background, creates slots on demand and compares two showrooms
 * by content.
 */
#include "game/savedata/ShowroomState.h"

#include "game/catalogue/Const.h"

namespace game {

ShowroomState::ShowroomState()
{
    GetEquipSlot(CosmeticCategories::background).item_id = DEFAULT_BACKGROUND_ID;
}

EquipSlotSaveData& ShowroomState::GetEquipSlot(CosmeticCategories category)
{
    const int32_t value = Const::CategoryToInt(category);
    // An existing slot is left as it is; only a missing key builds one from the category number.
    auto [it, added] = equipSlots.try_emplace(DecimalKey(value), value);
    return it->second;
}

bool ShowroomState::operator==(const ShowroomState& other) const
{
    if (equipSlots != other.equipSlots) return false;
    if (charactersInScene.size() != other.charactersInScene.size()) return false;
    for (size_t i = 0; i < charactersInScene.size(); ++i) {
        const auto& a = charactersInScene[i];
        const auto& b = other.charactersInScene[i];
        // A null entry equals only another null; otherwise the records are compared, position by
        // position.
        if (!a || !b) {
            if (a != b) return false;
        } else if (!(*a == *b)) {
            return false;
        }
    }
    return true;
}

} // namespace game
