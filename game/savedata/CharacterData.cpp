/*
 * Keeps a doll's save record usable from the start: both constructors end with the default body in
 * its slot, and slots are found or made under the decimal text of their category value.
 */
#include "game/savedata/CharacterData.h"

#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/Const.h"


namespace game {

CharacterData::CharacterData() : CharacterData(0) {}

CharacterData::CharacterData(int32_t id_) : id(id_)
{
    EquipSlotSaveData& body = GetEquipSlot(CosmeticCategories::skin);
    body.item_id = Const::DEFAULT_DOLL_BODY_ID;
}

EquipSlotSaveData& CharacterData::GetEquipSlot(CosmeticCategories category)
{
    const int32_t value = Const::CategoryToInt(category);
    // try_emplace builds a slot only when the key is missing, so a slot already there keeps its
    // item and colour.
    auto [it, added] = equipSlots.try_emplace(DecimalKey(value), value);
    return it->second;
}

std::string CharacterData::GetDisplayName() const
{
    if (displayName && !displayName->empty()) return *displayName;
    return engine::Log::Format(engine::Tr("Doll #{0}"), id);
}

} // namespace game
