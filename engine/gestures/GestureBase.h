#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

#include <vector>

namespace engine {

class Camera;
class FingerSelectable;
struct Finger;

/// Base of the gesture components: each acts on its own object once a frame, in the fingers' gesture step
/// (Fingers.h), with the fingers the UI did not take.
///
/// With requireSelected (the default) it acts only while a FingerSelectable on its object (or an ancestor)
/// is selected; an object without one never moves then. Positions go through `camera` (null: the main
/// camera).
class GestureBase : public Component {
public:
    ObjRef<Camera> camera;
    bool requireSelected = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// This frame's step.
    virtual void Apply() = 0;

    /// The camera in use, or null (nothing moves without one).
    Camera* cam() const;
    /// requireSelected is met.
    bool Allowed() const;
    /// The fingers a gesture may use this frame (not over the UI, not claimed); `withNew` false leaves out
    /// those that went down this frame (they have no movement yet and would make pinches jump).
    std::vector<const Finger*> UsableFingers(bool withNew = true) const;
    /// Whether a desktop modifier key is held (either side).
    static bool Held(int leftKey, int rightKey);

private:
    Connection m_subscription;
};

} // namespace engine
