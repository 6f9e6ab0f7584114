#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "engine/platform/Translation.h"
#include "engine/render/Picture.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"
#include "game/screens/dressroom/DressRoomHistory.h"
#include "game/screens/dressroom/TryOnRack.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class BusyButtonLook;
class CharacterCosmeticControl;
class ColorPickerControl;
class InventoryDisplayControl;
class LayerNudgeControls;
class SurpriseControls;
struct CharacterData;
struct CosmeticItemData;
struct EquipSlotSaveData;

/// The dress room "DressRoom": one doll on a stage, the inventory panel with a tab per category, and the
/// colour picker, shown beside the doll (which slides 2 world units right to make room) while the item of
/// the current slot can be recoloured. Tapping an owned item puts it on the doll; save stores the doll, takes
/// a picture of the stage without the interface and stacks "ShareScreenshot" with it; back returns to the
/// showroom.
///
/// Argument: a DressRoomDoll handle (DressRoomDoll::Make) names a saved doll to dress; anything else, or a
/// doll the save data no longer has, creates a new doll. The doll record is the very one in User::data(),
/// so every change is a change of the save data in memory; only save writes it.
///
/// Beyond the original screen: undo and redo of item taps, resets and colour choices (DressRoomHistory; a
/// slider drag is one step), the keys Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y and Ctrl+S while this is the top screen
/// with no shield, overlay or focused text field, a save that tells the player when the save data cannot be
/// written, and back and save ignored from the save tap until the screenshot screen has been requested.
/// Main thread.
class DressRoomController final : public Kiln::View::Controller {
public:
    static constexpr const char* DRESSROOM_SCENE_NAME = Kiln::View::SceneNames::DRESSROOM;
    static constexpr const char* SHOWROOM_SCENE_NAME = Kiln::View::SceneNames::SHOWROOM;
    static constexpr const char* SHARESCREENSHOT_SCENE_NAME = "ShareScreenshot";
    static constexpr const char* COLLECTION_SHOP_SCENE_NAME = "CollectionShop";
    /// Identifier of the doll's slide, so a new slide stops the running one.
    static constexpr int moveCharTweenId = 98;
    /// Seconds of game time the slide takes, and how far right the doll goes for the picker (world units).
    static constexpr float MOVE_CHAR_SECONDS = 0.5f;
    static constexpr float PICKER_DOLL_X = 2.0f;
    static constexpr std::string_view NO_DATA_LOG = "No data was passed as parameter. Creating new character";
    static constexpr std::string_view SAVE_FAILED_TEXT = engine::TrLater("Your doll could not be saved. Please try again.");
    static constexpr std::string_view SCREEN_CLASS = "Main";

    // ---- editor-set (weak) ----
    engine::ObjRef<CharacterCosmeticControl> characterCosmeticControl;
    engine::ObjRef<InventoryDisplayControl> inventoryControl;
    engine::ObjRef<ColorPickerControl> colorPickerControl;
    engine::ObjRef<engine::Button> saveButton;
    engine::ObjRef<BusyButtonLook> saveBusyLook;
    engine::ObjRef<engine::Button> undoButton;
    engine::ObjRef<engine::Button> redoButton;
    /// "Surprise me" and the tabs' padlocks; may be unassigned.
    engine::ObjRef<SurpriseControls> surpriseControls;
    /// The layer buttons; may be unassigned.
    engine::ObjRef<LayerNudgeControls> layerControls;

    /// The doll being dressed: the record held in the save data. Null before OnActive.
    std::shared_ptr<CharacterData> characterData;

    // ---- screen ----
    std::string SceneName() const override { return DRESSROOM_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnShown() override;
    void OnReFocus() override;
    void OnKeyBack() override;

    // ---- buttons ----
    void OnSaveButton();
    void OnShopButton() { OpenShop(-1); }
    /// Loads "DressRoom" again with this doll (the debug-mode reload button).
    void ReloadScene();
    /// Asks "Do you want to reset your character to default?"; YES resets the doll (one undo step).
    void OnResetButton();
    void Undo();
    void Redo();
    /// "Surprise me": a new look from the owned items, keeping the locked tabs (SurpriseLook); one undo step
    /// and one analytics event.
    void OnSurpriseButton();
    /// The same with a chosen seed: the same seed, wardrobe and locks give the same look.
    void Surprise(uint32_t seed);
    /// TRY ON of a locked item's offer: the doll shows the item without owning it (TryOnRack); a save then
    /// asks first. No undo step: nothing of the doll's record changes.
    void TryOn(const CosmeticItemData& item);
    const TryOnRack& triedOn() const { return m_tryOn; }
    /// The layer buttons: the current tab's worn item one step up (+1) or down (-1) past its neighbouring
    /// slot (EquipSlotSaveData::layer_nudge, DollLayers::Nudged); one undo step. Nothing when the move is not
    /// possible.
    void NudgeLayer(int direction);
    /// Whether NudgeLayer(direction) would move the current tab's item.
    bool CanNudge(int direction) const;

    // ---- events ----
    void OnItemClick(engine::Object* sender, const CosmeticItemData& itemData);
    void OnInventoryTabChange(engine::Object* sender, CosmeticCategories category);
    void OnShopClosed(engine::Object* sender, bool doRefreshItemsOwnership);

    // ---- internal steps ----
    void OnItemChange(engine::Object* sender, const CosmeticItemData& itemData);
    void SetColorPickerCurrentItem(CosmeticCategories category);
    void ToggleColorPicker(bool value);
    void OpenShop(int32_t itemToShow);
    engine::Routine CoCapturePicture();

    /// From the save tap until "ShareScreenshot" has been requested.
    bool isCapturing() const { return m_capturing; }
    bool isPickerShown() const { return m_pickerShown; }
    const DressRoomHistory& history() const { return m_history; }

protected:
    void OnUpdate() override;   // the keys, and the end of a colour drag

private:
    /// The slot of `category` holds an item (item_id > 0) that its display shows, and that item is colourable.
    bool CanColour(CosmeticCategories category) const;
    void OnCapture(engine::PicturePtr picture);
    /// A save with items tried on: wears those unlocked since, and asks about the others (TryOnRack).
    void AskAboutTriedOn();
    void UnlockTriedOn();
    /// The slot the layer buttons move: the current tab's own (face_deco for the face tab).
    CosmeticCategories NudgeCategory() const { return m_tab; }
    void OpenShareScreen(engine::PicturePtr picture);
    void LeaveToShowroom();
    void ResetDoll();
    /// Starts a recorded change: closes any colour step, remembers the record as it is.
    void BeginStep(CosmeticCategories category);
    void EndStep();
    void OnColorPicked(EquipSlotSaveData* slot);
    void ApplyRecord(const CharacterData& record, CosmeticCategories category);
    void RefreshHistoryButtons();
    bool KeysAreMine() const;
    void SetCanvasShown(bool shown);

    bool m_capturing = false;
    bool m_leaving = false;
    bool m_pickerShown = false;
    bool m_applyingHistory = false;
    DressRoomHistory m_history;
    std::optional<DressRoomHistory::Step> m_openStep;   // a change under way (a colour drag)
    bool m_colorStepOpen = false;
    TryOnRack m_tryOn;
    std::string m_notice;   // the argument's notice, told once the screen is shown
    CosmeticCategories m_tab = CosmeticCategories::skin;   // the tab shown, for the picker after a surprise
};

} // namespace game
