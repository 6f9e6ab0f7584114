#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

#include <memory>
#include <string_view>

namespace engine { class Text; }

namespace game {

class CharacterCosmeticControl;
class InventoryDisplayControl;
class ICosmeticDisplay;
struct CharacterData;

/// The item maker, for the authors of the catalogue: every catalogue item can be tried on a doll, and the
/// place of the last item put on (the selected slot) can be nudged with the arrow keys (0.01 doll units,
/// Shift 0.1) or dragged on the stage, then saved into the catalogue's working copy and, when the run named
/// the catalogue's source folder, into its position overrides so the next content build keeps it.
///
/// It never touches the player's save data: the doll dresses a scratch record that is not in the save
/// data, the items are given in memory only, and nothing here saves the player's record.
class CostumeItemMakerController final : public Kiln::View::Controller {
public:
    static constexpr const char* COSTUMEITEMMAKER_SCENE_NAME = Kiln::View::SceneNames::COSTUMEITEMMAKER;
    /// Doll units moved by one arrow key press, and with Shift held.
    static constexpr float NUDGE_STEP = 0.01f;
    static constexpr float NUDGE_STEP_LARGE = 0.1f;
    /// Shown after a save when no catalogue source folder was named.
    static constexpr std::string_view NO_SOURCE_TEXT =
        engine::TrLater("Saved in the working copy only: it lasts until the next copy of the catalogue. "
        "Run with --catalogue-source DIR to keep it.");

    /// The doll (editor-set).
    engine::ObjRef<CharacterCosmeticControl> characterCosmeticControl;
    /// The item panel (editor-set).
    engine::ObjRef<InventoryDisplayControl> inventoryControl;
    /// Shows the selected slot and its place; may be empty.
    engine::ObjRef<engine::Text> statusText;

    std::string SceneName() const override { return COSTUMEITEMMAKER_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;

    /// The slot last put on, or none before the first tap.
    CosmeticCategories selectedCategory() const { return _selected; }
    /// Moves the selected slot by `delta` doll units. Nothing without a selection.
    void Nudge(engine::Vec2 delta);
    /// "Save position": the selected slot's display writes its item's place into the catalogue's working
    /// copy (an invalid id opens the notice); with a source folder the place is written into its position
    /// overrides too, otherwise the author is told the change does not outlast the working copy.
    void SavePosition();
    /// The scratch record the doll dresses; never in the save data.
    const std::shared_ptr<CharacterData>& scratchCharacter() const { return _scratch; }

protected:
    void OnUpdate() override;

private:
    ICosmeticDisplay* SelectedDisplay() const;
    void ReadKeys();
    void DragSlot();
    void ShowStatus();

    std::shared_ptr<CharacterData> _scratch;
    CosmeticCategories _selected = CosmeticCategories::none;
    bool _dragging = false;
    engine::Vec3 _dragLastWorld;
};

} // namespace game
