/*
 * Gathers this frame's pinch, Shift+drag and wheel input into one multiplying factor and applies
 * it to the object's local scale, held within the limits.
 */
#include "engine/gestures/PinchToScale.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PinchToScale::Apply()
{
    if (!Allowed()) return;
    float factor = 1.0f;
    std::vector<const Finger*> touches;
    const Finger* mouse = nullptr;
    for (const Finger* f : UsableFingers(false)) {
        if (f->isMouse()) mouse = f;
        else touches.push_back(f);
    }
    if (touches.size() >= 2) factor *= Fingers::PinchScale(touches);

    const Input& input = Input::Get();
    const bool shift = Held(static_cast<int>(Key::LeftShift), static_cast<int>(Key::RightShift));
    // The exponential makes opposite drags cancel: at 0.005, 100 points up multiply by e^0.5,
    // about 1.65, and 100 points down divide by the same.
    if (mouse && shift) factor *= std::exp(mouse->screenDelta().y * dragSensitivity);

    const float wheel = input.mouseScrollDelta().y;
    if (wheel != 0.0f) {
        const EventSystem* events = EventSystem::Find();
        const bool uiTookIt = events && (events->wheelUsedThisFrame() || events->IsPointerOverUI(input.pointerPosition()));
        if (!uiTookIt) factor *= std::pow(1.0f + wheelStep, wheel);
    }
    if (factor == 1.0f || !std::isfinite(factor) || factor <= 0.0f) return;

    Transform& t = transform();
    const Vec3 s = t.localScale();
    if (s.x == 0.0f) return;
    // The limit is put on x and the resulting ratio on all axes, which keeps the proportions: x 3
    // with factor 2 and maximum 4 gives a ratio of 1.33.
    const float wanted = std::clamp(s.x * factor, minScale, maxScale);
    const float applied = wanted / s.x;
    t.SetLocalScale(s * applied);
}

} // namespace engine
