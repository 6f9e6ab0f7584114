#pragma once
#include "engine/gestures/GestureBase.h"

namespace engine {

/// Moves its object with the fingers: the object follows the average movement of the fingers on the stage,
/// so the grip point stays under a single finger. The z position is kept. On a desktop the mouse drags it;
/// a mouse drag with Ctrl or Shift held is a turn or a resize (TwistToRotate, PinchToScale) and does not
/// move it.
class DragToMove final : public GestureBase {
public:
    /// Move only with exactly this many fingers (0: any number).
    int requiredFingerCount = 0;

protected:
    void Apply() override;
};

} // namespace engine
