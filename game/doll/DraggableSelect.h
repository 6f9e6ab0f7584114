#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "game/doll/DraggableScript.h"

namespace engine { struct Finger; }

namespace game {

/// While enabled, listens to the touch library's finger-down event and finds the draggable object under
/// the finger: the finger's world point (at QUERY_DISTANCE from the main camera) is asked of the 2-D
/// physics, and the DraggableScript of the front-most collider there, if any, becomes lastFound. It does
/// nothing further with it: selecting and moving stay with the showroom's selection and DraggableScript.
/// One point query per finger down. Main thread only.
class DraggableSelect final : public engine::Component {
public:
    /// Distance from the camera at which the finger's world point is taken, world units.
    static constexpr float QUERY_DISTANCE = 10.0f;

    /// The draggable object found under the last finger that went down; null when there was none.
    engine::ObjRef<DraggableScript> lastFound;

    /// The finger-down handler (public so an owner can feed it fingers itself).
    void OnFingerDown(const engine::Finger& finger);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection m_subscription;
};

} // namespace game
