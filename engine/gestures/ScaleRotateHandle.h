#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Camera;
class GameObject;

/// A handle on the stage that resizes and turns its target with one finger, for players who cannot pinch
/// or twist: dragging it away from the target's centre grows the target, towards it shrinks it, and
/// around it turns it. Put it on a child of the target (a corner knob) with a Collider2D and a sprite.
///
/// It takes its finger from the gestures (Fingers::ClaimPointer), so dragging the handle never moves the
/// target. While the target has a FingerSelectable that is not selected, the handle's collider and
/// renderers are off: it shows and works only on the selected object.
class ScaleRotateHandle final : public Component, public IPointerHandler {
public:
    /// What it acts on; null: its parent.
    ObjRef<GameObject> target;
    /// The camera that sees the stage; null: the main camera.
    ObjRef<Camera> camera;
    bool scale = true;
    bool rotate = true;
    float minScale = 0.25f;
    float maxScale = 4.0f;
    /// The point of the target, in its local units, that scaling and turning keep in place (a doll's
    /// middle, so growing it does not push its head up off the stage); (0, 0): its origin.
    Vec2 pivot;
    /// A turn that ends within this many degrees of upright is upright: a drag meant to scale leaves a
    /// small wobble of the finger around the pivot, which should not tilt the target. 0: no snapping.
    float snapDegrees = 0.0f;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    GameObject* Target() const;
    /// Where the pivot stands in the world now.
    Vec3 PivotWorld(const GameObject& target) const;
    bool m_dragging = false;
    Vec3 m_pivotWorld;
    Vec2 m_startVector;
    Vec3 m_startScale;
    float m_startRotation = 0.0f;
};

} // namespace engine
