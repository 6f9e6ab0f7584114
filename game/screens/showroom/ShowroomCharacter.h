#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/gestures/FingerSelectable.h"
#include "game/doll/DraggableScript.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
struct Finger;
} // namespace engine

namespace game {

class CharacterCosmeticControl;
struct CharacterData;
struct ShowroomCharacterData;

/// One doll placed on the showroom's stage: the stage doll with a collider over its body, a drag component,
/// a selectable, a remove button and a scale/turn handle shown on the selected doll only.
///
/// The placement record is shared with the save data (ShowroomState::charactersInScene), so reordering the
/// list never leaves this doll pointing at a moved record; a removed doll forgets it (Forget) and then
/// saves nothing. The drag component never changes the doll's pose by itself: its rest scales follow the
/// doll's scale and its rest position follows every move that is not a drag (see OnLateUpdate).
///
/// The pose is written when a finger lifts while this doll is selected, once per frame, after the drag's
/// release and the last gesture step (the fingers' up event comes last in their frame), and at the end of a
/// frame in which the wheel scaled it (no finger lifts after a wheel turn). Main thread.
class ShowroomCharacter final : public engine::Component {
public:
    /// The smallest and largest scale a placed doll may take.
    static constexpr float MIN_SCALE = 0.25f;
    static constexpr float MAX_SCALE = 4.0f;

    /// The pose of a placed doll: world x and y, degrees about the screen axis, uniform scale.
    struct Pose {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scale = 1.0f;
        bool operator==(const Pose&) const = default;
    };

    // ---- parts (set by the template's builder; weak) ----
    engine::ObjRef<CharacterCosmeticControl> characterCosmeticControl;
    engine::ObjRef<DraggableScript> draggableScript;
    engine::ObjRef<engine::FingerSelectable> fingerSelectable;
    /// Shown while the doll is selected: the remove button and the scale/turn handle. They keep one size
    /// and stay upright whatever the doll's scale and turn, beside its body's top and bottom right
    /// corners, moved inside controlArea where a corner lies outside it.
    engine::ObjRef<engine::GameObject> removeButton;
    engine::ObjRef<engine::GameObject> handle;
    /// The controls' size across, world units.
    float controlDiameter = 0.9f;
    /// The part of the stage the controls stay inside (world units): between the top buttons and the card
    /// strip, kept up to date by the showroom. Empty: anywhere.
    engine::Rect controlArea;
    /// Buttons standing inside controlArea (world units): a control that would land on one goes above it.
    std::vector<engine::Rect> controlObstacles;

    /// The placement record inside the save data; null once removed.
    std::shared_ptr<ShowroomCharacterData> showroomCharData;

    /// Raised when the doll becomes selected (sender: this doll).
    engine::Event<> onSelect;
    /// Raised when the remove button is tapped (sender: this doll, its placement).
    engine::Event<std::shared_ptr<ShowroomCharacterData>> onRemove;
    /// Raised after every write of the pose (sender: this doll, the pose before it). The showroom keeps
    /// it for undo.
    engine::Event<Pose> onPoseSaved;

    /// Dresses the doll with `charData`, moves it to the placement's stacking layer and scales it by the
    /// placement's scale. The doll record is shared: a doll deleted meanwhile keeps drawing as it was.
    void Setup(std::shared_ptr<ShowroomCharacterData> p_ShowroomCharData, std::shared_ptr<CharacterData> charData);
    /// Its selectable became selected: raises onSelect.
    void OnSelect();
    /// The remove button's tap: raises onRemove with the placement (nothing once removed).
    void OnRemoveButton();
    /// Stores `newOrder` in the placement and moves the doll's renderers to that stacking layer.
    void SetLayerOrder(int32_t newOrder);
    /// Copies the pose into the placement and writes the save data. Nothing without a placement.
    void Save();
    /// A finger lifted anywhere: Save() when this doll is selected, at most once per frame.
    void OnFingerUp(const engine::Finger& finger);
    void OnFingerUp();
    /// Forgets the placement and disables the doll at once (its destruction follows at the end of the
    /// frame), so no later lift writes into a removed record.
    void Forget();

    /// Puts the doll in `pose` (the scale clamped to MIN_SCALE..MAX_SCALE) and moves the drag's rest there.
    void ApplyPose(const Pose& pose);
    /// The doll's pose now.
    Pose CurrentPose() const;
    /// The pose last written (or set up).
    const Pose& SavedPose() const { return m_savedPose; }
    /// The doll is the selection.
    bool IsSelected() const;

    const std::shared_ptr<ShowroomCharacterData>& GetShowroomCharacterData() const { return showroomCharData; }
    DraggableScript* GetDraggableScript() const { return draggableScript.Get(); }
    engine::FingerSelectable* GetFingerSelectable() const { return fingerSelectable.Get(); }

    /// The doll's centre on the stage: the middle of its body collider, in world units.
    engine::Vec2 WorldCentre() const;
    /// The world bounds of its body collider as turned and scaled now.
    engine::Rect WorldBody() const;
    /// Puts the remove button and the handle where they belong for the doll's pose (see removeButton).
    void PlaceControls();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    /// After the gestures and the drag of this frame: clamps the scale, and keeps the drag component's rest
    /// scales and (while no drag runs) rest position at the doll's pose; writes a pose the wheel changed.
    void OnLateUpdate() override;

private:
    void ShowControls(bool visible);
    void SyncDraggable();

    Pose m_savedPose;
    uint64_t m_lastSaveFrame = UINT64_MAX;
    engine::Connections m_whileEnabled;   // the finger and the selection, from OnEnable to OnDisable
};

} // namespace game
