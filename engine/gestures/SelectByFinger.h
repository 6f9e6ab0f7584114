#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

#include <cstdint>

namespace engine {

class Camera;
class FingerSelectable;
struct Finger;

/// Selects the front-most FingerSelectable under a screen position and tells it (onSelect); the one
/// selected before is told onDeselect. One selection per selector.
///
/// Rules: a finger whose press the UI took never selects (nor deselects); while another finger is already
/// down on the stage, a new finger changes nothing (the second finger of a pinch); a press on empty stage
/// deselects when deselectWithNothing is set. A selection that has been destroyed reads as none.
///
/// Usually wired to the fingers' down event: Fingers::Current().onFingerDown -> SelectFinger (or set
/// selectOnFingerDown and it subscribes itself while enabled).
class SelectByFinger final : public Component {
public:
    /// The camera that sees the stage; null: the main camera.
    ObjRef<Camera> camera;
    /// Layers whose colliders are considered.
    uint32_t layerMask = 0xFFFFFFFFu;
    bool deselectWithNothing = true;
    /// Subscribe SelectFinger to Fingers::onFingerDown while enabled.
    bool selectOnFingerDown = false;
    /// Raised after a change of selection with the new one (null: none).
    Signal<FingerSelectable*> onSelectionChanged;

    /// What a finger going down selects (see the rules above).
    void SelectFinger(const Finger& finger);
    /// The same for a plain screen position (ignored over the UI).
    void SelectScreenPosition(Vec2 screenPoint);
    /// The front-most selectable at a screen position, or null.
    FingerSelectable* FindSelectable(Vec2 screenPoint) const;
    void Select(FingerSelectable* selectable);
    void Deselect();
    /// The selection (null when none, or when it has been destroyed or is about to be).
    FingerSelectable* selected() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ObjRef<FingerSelectable> m_selected;
    Connection m_subscription;
};

} // namespace engine
