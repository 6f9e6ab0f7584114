#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <functional>

namespace game {

/// Drags its object with the pointer: the showroom's dolls. The engine sends the press, drag and release
/// messages of the primary pointer on the object's collider (IPointerHandler); the script lifts the object
/// (pickUpScale), makes it follow the pointer with the grip point under it, and on release leaves it where
/// it is (its new rest position) or snaps it back to the rest position and scale, asking its owner through
/// the optional hooks.
///
/// A drag counts once the pointer has travelled DRAG_THRESHOLD screen pixels from the press; before that
/// the object already follows the pointer unless checkDragBeforePickUp is set, and a release snaps it
/// back. States: Ready -> press -> MouseDown -> first drag frame -> Dragging -> release -> Ready (Placed is
/// never entered).
///
/// Needs the scene's main camera at start ("No main camera found." otherwise, and the object cannot be
/// dragged). Main thread only.
class DraggableScript final : public engine::Component, public engine::IPointerHandler {
public:
    enum class State : int32_t { Ready = 0, MouseDown = 1, Dragging = 2, Placed = 3 };

    /// Screen pixels the pointer must travel from the press before a drag counts.
    static constexpr float DRAG_THRESHOLD = 15.0f;

    /// Where the object rests (world position); the snap-back target. Set at start and by OnDrop.
    engine::Vec3 origPosition;
    /// Local scale at rest (editor-set).
    engine::Vec3 smallScale = engine::Vec3::One();
    /// Local scale while dragged.
    engine::Vec3 pickUpScale = engine::Vec3::One();
    /// Every release snaps back (editor-set).
    bool goBackOnRelease = false;
    /// The object moves only once the drag counts.
    bool checkDragBeforePickUp = false;
    State state = State::Ready;
    /// Presses are ignored while false.
    bool canDrag = true;
    /// The pointer has travelled at least DRAG_THRESHOLD since the press.
    bool dragIsValid = false;
    /// Pointer screen position at the press (z 0).
    engine::Vec3 lastMousePos;
    /// Object position minus pointer world position at the press, x and y.
    engine::Vec2 deltaMove;
    /// The scene's main camera, taken at start. Weak.
    engine::ObjRef<engine::Camera> m_Camera;

    // ---- hooks (all optional) ----
    /// Asked on a press; false ignores the press.
    std::function<bool(DraggableScript* sender)> onMouseDownIsPossible;
    /// Asked on the release of a counted drag; false snaps back.
    std::function<bool(DraggableScript* sender)> onReleaseIsValid;
    /// Told after every move.
    engine::Event<> onDrag;
    /// Told true when a drag starts to count; false on the release of a press that never counted.
    engine::Signal<bool> onDragReachThreshold;
    /// Told after a snap-back.
    engine::Event<> onReturnToOriginalPos;

    /// Scale = smallScale, origPosition = the current world position, state = Ready.
    void SetPos();
    /// The press step, without asking onMouseDownIsPossible.
    void OnChildMouseDown();
    /// The drag step (every frame while the pointer is held).
    void OnChildMouseDrag();
    /// The release step: keeps a counted, valid drag (OnDrop), otherwise snaps back (OnInvalidDrop).
    void OnChildMouseUp();
    /// Accepts the drag: the current position becomes the rest position; the scale stays at pickUpScale.
    void OnDrop();
    /// Undoes the drag: back to origPosition and smallScale, then tells onReturnToOriginalPos.
    void OnInvalidDrop();
    /// The pointer's screen position projected to the world through the main camera, z 0; the origin
    /// without a camera.
    engine::Vec3 GetCursorWorldPos() const;

    // ---- engine pointer messages ----
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void OnStart() override;

private:
    /// The primary pointer's latest screen position (the last pointer message's, without Input).
    engine::Vec2 PointerScreenPosition() const;

    engine::Vec2 _lastPointerMessage;
    bool _started = false;   ///< OnStart has run: pointer messages before it are ignored
};

} // namespace game
