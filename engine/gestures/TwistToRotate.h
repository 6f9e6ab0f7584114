#pragma once
#include "engine/gestures/GestureBase.h"

namespace engine {

/// Turns its object about the screen axis as two or more fingers twist around their centre.
///
/// Single-pointer alternative on a desktop: a mouse drag with Ctrl held turns the object by the angle the
/// pointer sweeps around the object's position on screen.
class TwistToRotate final : public GestureBase {
protected:
    void Apply() override;
};

} // namespace engine
