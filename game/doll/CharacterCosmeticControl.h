#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CosmeticCategories.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace game {

class ICosmeticDisplay;
struct CharacterData;
struct CosmeticItemData;
struct EquipSlotSaveData;

/// The doll: one display per slot (ICosmeticDisplay on each slot object), built from a saved CharacterData
/// and changed one slot at a time as the player picks items. It keeps the doll's saved slots in step with
/// what is shown and enforces the rules that tie slots together: a dress excludes a top and trousers, and
/// the face-decoration empty item clears all seven face decorations.
///
/// The doll record belongs to the save data (User::data()); the control shares it and changes it in
/// place. Nothing here writes storage: the dress room saves when the player asks.
///
/// Costs: Setup reads one catalogue row per slot (the item worn, or the empty-slot item reported to the
/// listeners) and takes pictures from the picture loader's atlas cache, so the first doll of a run loads
/// one atlas per category worn and later dolls load none. Main thread only.
class CharacterCosmeticControl final : public engine::Component {
public:
    /// "Do you want to reset your character to default?"
    static constexpr std::string_view RESET_QUESTION = engine::TrLater("Do you want to reset your character to default?");

    // ---- slot objects (editor-set), each carrying an ICosmeticDisplay; weak, may be unassigned ----
    engine::ObjRef<engine::GameObject> baseBody;
    engine::ObjRef<engine::GameObject> brows;
    engine::ObjRef<engine::GameObject> eyes;
    engine::ObjRef<engine::GameObject> mouth;
    engine::ObjRef<engine::GameObject> faceDecoration;
    engine::ObjRef<engine::GameObject> scarf;
    engine::ObjRef<engine::GameObject> hat;
    engine::ObjRef<engine::GameObject> hairFront;
    engine::ObjRef<engine::GameObject> hairBack;
    engine::ObjRef<engine::GameObject> foreheadDeco;
    engine::ObjRef<engine::GameObject> eyesDeco;
    engine::ObjRef<engine::GameObject> cheeksDeco;
    engine::ObjRef<engine::GameObject> lipDeco;
    engine::ObjRef<engine::GameObject> noseDeco;
    engine::ObjRef<engine::GameObject> hairDeco;
    engine::ObjRef<engine::GameObject> tshirt;
    engine::ObjRef<engine::GameObject> pantsSkirt;
    engine::ObjRef<engine::GameObject> dress;
    engine::ObjRef<engine::GameObject> coat;
    engine::ObjRef<engine::GameObject> socks;
    engine::ObjRef<engine::GameObject> shoes;
    engine::ObjRef<engine::GameObject> wings;
    engine::ObjRef<engine::GameObject> purse;
    /// Carried for the doll's owners; no category leads to them.
    engine::ObjRef<engine::GameObject> background;
    engine::ObjRef<engine::GameObject> pet;

    /// Raised after every change of a slot with (this control, category, item shown). The item is the
    /// emptied slot's empty-slot item when a slot is emptied, null when the category has none or the
    /// catalogue lacks it; it is valid during the call only.
    engine::Event<CosmeticCategories, const CosmeticItemData*> onItemEquip;

    /// Shows the saved doll (every slot of Const::AvailableCategoriesInGame, in that order) and keeps it as
    /// the doll to dress. Slots missing from the record are created empty in it. A saved item the catalogue
    /// no longer has is logged ("Item {0} data not found", then "Error loading character #{0}: Cosmetic
    /// Data {1}-{2} not found.") and its slot left as it was; the record is not corrected. Null is refused
    /// with an error line.
    void Setup(std::shared_ptr<CharacterData> charData);
    /// The doll shown; null before Setup.
    const std::shared_ptr<CharacterData>& GetCharacterData() const { return characterData; }

    /// The display of the category's slot; null, with the error line "{0} display object is null" (the
    /// category's name), for a category without a slot or an unassigned slot object.
    ICosmeticDisplay* GetCosmeticDisplay(CosmeticCategories category) const;

    /// Shows `itemData` in the category's slot with the saved slot `equipData` (may be null), or empties
    /// the slot when `itemData` is null; then raises onItemEquip. Changes no save data. False (nothing
    /// changed, nothing raised) when the category has no display. An item the slot does not take
    /// (Const::SlotTakes) is refused with an error line and the slot shows its default: the default body
    /// for skin, empty for the others. Setup builds a saved doll through here, so a save naming an item of
    /// another category in a slot is shown this way too (and its record is left as it is).
    bool EquipItem(CosmeticCategories category, const CosmeticItemData* itemData, const EquipSlotSaveData* equipData);

    /// The inventory's item handler (`sender` is not used): records the item in the doll's saved slot and
    /// shows it, with the slot rules. Without a doll set up, or for a category without a slot, it logs an
    /// error and changes nothing.
    void SetItemDisplay(engine::Object* sender, const CosmeticItemData& itemData);

    /// Shows the default doll: the default body, every other slot emptied (AvailableCategoriesInGame
    /// order). The doll's record is reset in memory to match (the body in the skin slot, every other slot
    /// empty, no colours), so the next save stores what the player sees.
    void ResetAllItems();
    /// Asks first: opens "Popup" with the YES/NO question RESET_QUESTION; YES runs ResetAllItems.
    void OnResetButton();

    /// Moves the whole doll to stacking layer `order`: every slot's sorting order goes up by order * 100.
    void SetLayerOrder(int32_t order);

    /// The colour picker's handler: stores `color` in the slot (HSV * 255) and tints the slot's display.
    /// A null slot (no slot chosen yet) is logged as a warning and changes nothing.
    void OnItemColorPick(EquipSlotSaveData* equipSlot, engine::Color color);

    /// Shows the test body (the catalogue item named "testbody") in the skin slot, without touching the
    /// doll's record.
    void DebugSetBodyTestSkin();

private:
    engine::GameObject* SlotObject(CosmeticCategories category) const;
    /// Empties a slot in the display and in the saved record (the saved colour stays).
    void ClearSlot(CosmeticCategories category);

    std::shared_ptr<CharacterData> characterData;
};

} // namespace game
