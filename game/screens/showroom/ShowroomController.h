#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "engine/platform/Translation.h"
#include "engine/render/Picture.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"
#include "game/screens/showroom/ShowroomCharacter.h"
#include "game/screens/showroom/ShowroomHistory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class SelectByFinger;
struct Finger;
} // namespace engine

namespace game {

class CharacterSaveDisplay;
class GenericCosmeticDisplay;
class InventoryDisplayControl;
class ObjectCosmeticDisplay;
struct CharacterData;
struct CosmeticItemData;
struct ShowroomCharacterData;
struct ShowroomState;

/// The home screen "Showroom": a card per saved doll, a stage on which saved dolls are placed, selected,
/// moved, scaled and turned over a chosen background and particle effect, and the panel that picks those.
///
/// The screen is rebuilt from the save data each time it loads (the build runs in OnStart, after OnActive
/// and before the first frame). While shown, the stage is a live view of the save data in memory: selection
/// and removal change the placement list at once, a finger lift with a doll selected copies its pose and
/// writes the save data.
///
/// Desktop additions: the arrow keys nudge the selected doll (NUDGE, Shift: NUDGE_FAST), + and - scale it
/// by KEY_SCALE_STEP, [ and ] turn it by KEY_ROTATE_STEP degrees, Delete removes it, Ctrl+Z undoes and
/// Ctrl+Shift+Z or Ctrl+Y redo (ShowroomHistory) - only while this is the top screen, no shield is up and
/// no text field is being edited. Each such change is written like a finger lift.
///
/// Once the screen has asked for the dress room (new doll or edit), further create, edit, place and delete
/// taps are ignored, so two taps in one frame make one doll. Main thread.
class ShowroomController final : public Kiln::View::Controller {
public:
    static constexpr const char* SHOWROOM_SCENE_NAME = Kiln::View::SceneNames::SHOWROOM;
    static constexpr const char* DRESSROOM_SCENE_NAME = Kiln::View::SceneNames::DRESSROOM;
    static constexpr const char* SHARESCREENSHOT_SCENE_NAME = Kiln::View::SceneNames::SHARESCREENSHOT;
    static constexpr const char* SETTING_SCENE_NAME = Kiln::View::SceneNames::SETTING;
    static constexpr const char* POLICY_SCENE_NAME = Kiln::View::SceneNames::POLICYAGREEMENT;
    static constexpr const char* POPUP_SCENE_NAME = Kiln::View::SceneNames::POPUP;
    static constexpr const char* PREF_HAS_ACCEPTED_POLICY = "HasAcceptedPolicy";
    static constexpr const char* CLEAR_QUESTION = engine::TrLater("Do you want to clear the screen?");
    static constexpr const char* SCREEN_CLASS = "Main";
    static constexpr float NUDGE = 0.05f;        ///< world units per arrow press
    static constexpr float NUDGE_FAST = 0.5f;    ///< with Shift
    static constexpr float KEY_SCALE_STEP = 1.05f;
    static constexpr float KEY_ROTATE_STEP = 5.0f;   ///< degrees

    // ---- scene parts (set by the builder) ----
    engine::ObjRef<engine::RectTransform> savedCharactersContainer;
    /// Resource templates of a card and of a placed doll.
    std::string saveDisplayTemplate;
    std::string showroomCharTemplate;
    engine::ObjRef<engine::GameObject> showroomCharContainer;
    engine::ObjRef<engine::SelectByFinger> fingerSelector;
    engine::ObjRef<InventoryDisplayControl> inventoryDisplayControl;
    engine::ObjRef<GenericCosmeticDisplay> bgDisplay;
    engine::ObjRef<GenericCosmeticDisplay> scaledBgDisplay;
    engine::ObjRef<ObjectCosmeticDisplay> effectDisplay;
    /// The stage's reference frame in world units (the 9:16 view the background fills); a doll dropped with
    /// its centre outside snaps back.
    engine::Rect stageRect;
    /// The buttons along the top, the card strip and the buttons standing on it: the selected doll's
    /// controls stay between them.
    std::vector<engine::ObjRef<engine::RectTransform>> topButtons;
    engine::ObjRef<engine::RectTransform> cardStrip;
    std::vector<engine::ObjRef<engine::RectTransform>> bottomButtons;
    /// "Make your first doll", pointing at the new-doll button: shown while no doll has been saved.
    engine::ObjRef<engine::GameObject> firstDollCallout;

    /// Placed dolls, back to front. Entries may read null once destroyed by someone else.
    std::vector<engine::ObjRef<ShowroomCharacter>> showroomCharacters;

    // ---- lifecycle ----
    std::string SceneName() const override { return SHOWROOM_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnShown() override;
    void OnReFocus() override;
    /// The back key is ignored on the home screen.
    void OnKeyBack() override {}

    // ---- buttons ----
    void OnCreateCharacterButton();
    void OnResetShowroomBtn();
    void OnCapturePictureButton();
    void OnSettingBtn();
    void ToggleInventory(bool value);

    // ---- events ----
    void AddCharacterToDisplay(engine::Object* sender, std::shared_ptr<CharacterData> characterData);
    void OnCharacterSelect(engine::Object* sender);
    void OnRemovingCharacter(engine::Object* sender, std::shared_ptr<ShowroomCharacterData> showroomCharacterData);
    void OnItemClick(engine::Object* sender, const CosmeticItemData& itemData);

    // ---- steps ----
    /// The build: cards, clean-up of placements of deleted dolls, the placed dolls, the panel, the music.
    void BuildScreen();
    /// Places a doll for a placement; null when the template is missing.
    ShowroomCharacter* AddCharacterToDisplay(std::shared_ptr<ShowroomCharacterData> showroomCharData,
                                             std::shared_ptr<CharacterData> characterData);
    void UpdateShowroomCharactersLayerOrder();
    void SetupInventory();
    void SetBackground(const CosmeticItemData& itemData);
    static ShowroomState& GetShowroomState();
    engine::Routine CoCapturePicture();

    /// The selected placed doll, or null.
    ShowroomCharacter* SelectedCharacter() const;
    /// The part of the stage (world units) between the top buttons and the card strip, across the view;
    /// empty before the first layout.
    engine::Rect FreeStageArea() const;
    /// The world bounds of the shown bottomButtons.
    std::vector<engine::Rect> StageObstacles() const;
    /// The cards, in list order.
    std::vector<CharacterSaveDisplay*> Cards() const;
    /// Undo and redo of pose changes and removals (public for tests and the keys).
    bool Undo();
    bool Redo();
    ShowroomHistory& history() { return m_history; }
    /// The screen asked for the dress room (by a card's edit button or the create button) and ignores its
    /// buttons and cards from then on, so that taps landing in the same frame cannot leave twice or make a
    /// second doll.
    bool isLeaving() const { return m_leaving; }
    /// A capture is running.
    bool isCapturing() const { return m_capturing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    /// None: its per-frame work follows keys, the save data and the stage layout, which change only in
    /// frames something else asked for.
    engine::FrameDemand NextFrameDemand() const override { return engine::FrameDemand::None(); }

private:
    bool KeysAreMine() const;
    void HandleKeys();
    /// Removes a doll from the stage and the save data (written). `record`: keep an undo step.
    void RemoveCharacter(ShowroomCharacter* doll, bool record);
    ShowroomCharacter* FindByPlacement(const std::shared_ptr<ShowroomCharacterData>& placement) const;
    void ApplyEffectLayer();
    void PruneDestroyed();
    /// Hides or shows every placed doll's stage controls (for the capture).
    void ShowStageControls(bool visible);
    /// The one way to the dress room; ignored once leaving.
    void LeaveTo(std::shared_ptr<CharacterData> doll);

    ShowroomHistory m_history;
    bool m_built = false;
    bool m_leaving = false;
    bool m_capturing = false;
    bool m_applyingHistory = false;
    engine::Connection m_fingerDownSubscription;
};

} // namespace game
