#pragma once
#include "engine/gestures/GestureBase.h"

namespace engine {

/// Scales its object uniformly (x, y and z alike) as two or more fingers spread or close.
///
/// Single-pointer alternatives on a desktop: the mouse wheel (wheelStep per notch, unless the wheel is
/// over the UI, which takes it), and a mouse drag with Shift held (up grows, down shrinks). The scale's x
/// stays within minScale..maxScale.
class PinchToScale final : public GestureBase {
public:
    float minScale = 0.25f;
    float maxScale = 4.0f;
    /// Growth per wheel notch (0.1: 10 %).
    float wheelStep = 0.1f;
    /// Growth per screen point of a Shift+drag (the scale is multiplied by e^(points * this)).
    float dragSensitivity = 0.005f;

protected:
    void Apply() override;
};

} // namespace engine
