/*
 * Turns saved dolls, picked items and resets into display changes through one path: EquipItem
 * finds the slot's display, fills or empties it, then raises onItemEquip. The callers differ in
 * what they do to the doll's record. Setup and DebugSetBodyTestSkin change no worn item in it,
 * while SetItemDisplay and ResetAllItems keep it in step with the display. SetItemDisplay empties
 * the slots that exclude the new item before it puts that item on. Colour and layer changes go
 * straight to the displays and raise no onItemEquip.
 */
#include "game/doll/CharacterCosmeticControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/DollDialogs.h"
#include "game/doll/ICosmeticDisplay.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <optional>

namespace game {

using C = CosmeticCategories;

namespace {

// The pointer looks into the optional, so it is good only while that optional lives; callers keep
// the row in a named local until EquipItem returns.
const CosmeticItemData* Ptr(const std::optional<CosmeticItemData>& row) { return row ? &*row : nullptr; }

void ClearColor(EquipSlotSaveData& slot)
{
    slot.color_hue = 0.0f;
    slot.color_sat = 0.0f;
    slot.color_val = 0.0f;
}

} // namespace

// Null means either a category with no case here or a slot object that is unassigned;
// GetCosmeticDisplay logs the same line for both.
engine::GameObject* CharacterCosmeticControl::SlotObject(CosmeticCategories category) const
{
    switch (category) {
    case C::skin: return baseBody.Get();
    case C::brows: return brows.Get();
    case C::eyes: return eyes.Get();
    case C::lip: return mouth.Get();
    case C::face_deco: return faceDecoration.Get();
    case C::scarf: return scarf.Get();
    case C::hat: return hat.Get();
    case C::hair_1: return hairFront.Get();
    case C::hair_2: return hairBack.Get();
    case C::tshirt: return tshirt.Get();
    case C::pants: return pantsSkirt.Get();
    case C::dress: return dress.Get();
    case C::coat: return coat.Get();
    case C::sock: return socks.Get();
    case C::shoe: return shoes.Get();
    case C::wing: return wings.Get();
    case C::purse: return purse.Get();
    case C::foreheadDeco: return foreheadDeco.Get();
    case C::eyesDeco: return eyesDeco.Get();
    case C::cheeksDeco: return cheeksDeco.Get();
    case C::lipDeco: return lipDeco.Get();
    case C::noseDeco: return noseDeco.Get();
    case C::hairDeco: return hairDeco.Get();
    default: return nullptr;
    }
}

ICosmeticDisplay* CharacterCosmeticControl::GetCosmeticDisplay(CosmeticCategories category) const
{
    engine::GameObject* slot = SlotObject(category);
    ICosmeticDisplay* display = slot ? slot->GetComponent<ICosmeticDisplay>() : nullptr;
    if (!display) engine::Log::Error("{0} display object is null", category);
    return display;
}

void CharacterCosmeticControl::Setup(std::shared_ptr<CharacterData> charData)
{
    if (!charData) {
        engine::Log::Error("Cannot set up a doll without a doll record");
        return;
    }
    characterData = std::move(charData);
    CharacterData& doll = *characterData;
    for (const C category : Const::AvailableCategoriesInGame) {
        EquipSlotSaveData& slot = doll.GetEquipSlot(category);
        // An id of zero or less counts as an empty slot. Skin then shows the default body, but the
        // record's skin slot stays empty, since Setup only displays.
        if (slot.item_id <= 0) {
            if (category == C::skin) {
                const auto body = SQLDatabaseWrapper::GetCosmeticItemData(Const::DEFAULT_DOLL_BODY_ID);
                EquipItem(category, Ptr(body), nullptr);
            } else {
                EquipItem(category, nullptr, nullptr);
            }
            continue;
        }
        const auto item = SQLDatabaseWrapper::GetCosmeticItemData(slot.item_id);
        if (!item) {
            engine::Log::Error("Error loading character #{0}: Cosmetic Data {1}-{2} not found.", doll.id,
                               slot.item_id, slot.item_filename.value_or(""));
            continue;
        }
        EquipItem(category, &*item, &slot);
    }
}

bool CharacterCosmeticControl::EquipItem(CosmeticCategories category, const CosmeticItemData* itemData,
                                         const EquipSlotSaveData* equipData)
{
    ICosmeticDisplay* display = GetCosmeticDisplay(category);
    if (!display) return false;
    // Checked before the display is touched, so a misfit is never shown: in skin it is replaced by
    // the default body, in shoe by an empty slot.
    if (itemData && !itemData->FitsSlot(category)) {
        if (category == C::skin) {
            const auto body = SQLDatabaseWrapper::GetCosmeticItemData(Const::DEFAULT_DOLL_BODY_ID);
            // Recurses only with a row whose own category is skin. A default body that is missing
            // or filed elsewhere falls through to the empty path below.
            if (body && body->GetItemCategory() == C::skin) return EquipItem(category, &*body, nullptr);
        }
        itemData = nullptr;
        equipData = nullptr;
    }
    if (itemData) {
        display->Setup(itemData, equipData);
        onItemEquip.Raise(this, category, itemData);
        return true;
    }
    // Declared out here so that the row outlives the Raise below, which hands listeners a pointer
    // into it. This item is only reported; the display gets SetDefault.
    std::optional<CosmeticItemData> emptyItem;
    if (const auto id = Const::emptySlotItemIDs.TryGet(category)) emptyItem = SQLDatabaseWrapper::GetCosmeticItemData(*id);
    display->SetDefault();
    onItemEquip.Raise(this, category, Ptr(emptyItem));
    return true;
}

// Needs characterData, which SetItemDisplay checks first. The record is emptied even if the
// category has no display, because EquipItem's result is not used.
void CharacterCosmeticControl::ClearSlot(CosmeticCategories category)
{
    EquipItem(category, nullptr, nullptr);
    characterData->GetEquipSlot(category).Unequip();
}

void CharacterCosmeticControl::SetItemDisplay(engine::Object* /*sender*/, const CosmeticItemData& itemData)
{
    const CosmeticItemData item = itemData;   // a copy: the caller's row may live in a display we change
    const C category = item.GetItemCategory();
    if (!characterData) {
        engine::Log::Error("No doll is set up to wear {0}", item.filename);
        return;
    }
    // A category without a slot changes nothing, so the doll's record gains no slot it cannot show.
    if (!GetCosmeticDisplay(category)) return;

    // The decorations are cleared first, then the code below records the empty item itself in the
    // face_deco slot. Other face_deco items leave the decorations on.
    if (category == C::face_deco && CosmeticItemData::IsEmptySlot(item.filename)) {
        for (const C decoration : Const::faceDecoSubcategories) ClearSlot(decoration);
    } else if (category == C::tshirt || category == C::pants) {
        // Runs whether or not a dress is worn. Picking a top therefore raises onItemEquip twice,
        // for the emptied dress and then for the top, and leaves the trousers slot alone.
        ClearSlot(C::dress);
    } else if (category == C::dress) {
        ClearSlot(C::tshirt);
        ClearSlot(C::pants);
    }
    // Fetched after the clears, because GetEquipSlot may add a missing slot and no reference
    // should be held while the record can grow.
    EquipSlotSaveData& slot = characterData->GetEquipSlot(category);
    slot.SetEquipItem(item);   // the slot's colour stays; it shows only on a colourable item
    EquipItem(category, &item, &slot);
}

void CharacterCosmeticControl::ResetAllItems()
{
    const auto body = SQLDatabaseWrapper::GetCosmeticItemData(Const::DEFAULT_DOLL_BODY_ID);
    for (const C category : Const::AvailableCategoriesInGame) {
        // Without a doll record the displays are still reset; only the record steps are skipped.
        EquipSlotSaveData* slot = characterData ? &characterData->GetEquipSlot(category) : nullptr;
        if (slot) {
            ClearColor(*slot);
            if (category != C::skin) {
                slot->Unequip();
            } else if (body) {
                slot->SetEquipItem(*body);
            } else {
                // With no catalogue row for the default body, the record still names it by its
                // constants, while the null item below sends the display to SetDefault.
                slot->item_id = Const::DEFAULT_DOLL_BODY_ID;
                slot->item_filename = std::string(Const::DEFAULT_DOLL_BODY);
            }
        }
        if (category == C::skin)
            EquipItem(category, Ptr(body), slot);
        else
            EquipItem(category, nullptr, nullptr);
    }
}

void CharacterCosmeticControl::OnResetButton()
{
    // The answer may come after the doll is gone, so the callback holds a weak reference and then
    // does nothing.
    engine::ObjRef<CharacterCosmeticControl> self(this);
    DollDialogs::Ask(engine::Tr(RESET_QUESTION), [self] {
        if (CharacterCosmeticControl* control = self.Get()) control->ResetAllItems();
    });
}

void CharacterCosmeticControl::SetLayerOrder(int32_t order)
{
    for (const C category : Const::AvailableCategoriesInGame)
        if (ICosmeticDisplay* display = GetCosmeticDisplay(category)) display->SetSortingOrder(order);
}

void CharacterCosmeticControl::OnItemColorPick(EquipSlotSaveData* equipSlot, engine::Color color)
{
    if (!equipSlot) {
        engine::Log::Warning("A colour was picked before a slot was chosen");
        return;
    }
    // The record takes the colour first, so it is kept even when the slot's id leads to no
    // display.
    equipSlot->SetColor(color);
    if (ICosmeticDisplay* display = GetCosmeticDisplay(Const::IntToCategory(equipSlot->id))) display->SetColor(color);
}

void CharacterCosmeticControl::DebugSetBodyTestSkin()
{
    static constexpr std::string_view TEST_BODY = "testbody";
    const auto body = SQLDatabaseWrapper::GetCosmeticItemData(TEST_BODY);
    if (!body) {
        engine::Log::Error("The test body {0} is not in the catalogue", TEST_BODY);
        return;
    }
    // Passes no saved slot, so the body takes no stored colour; a later Setup shows the recorded
    // body again.
    EquipItem(C::skin, &*body, nullptr);
}

} // namespace game
