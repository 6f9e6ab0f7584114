/*
 * Adds up the turn of two or more touches and of a Ctrl+drag of the mouse for this frame, then
 * adds the sum to the object's rotation.
 */
#include "engine/gestures/TwistToRotate.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Key.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

namespace {
// Brings an angle into -180..180. A pointer crossing the left side goes from 179 to -179 degrees,
// a raw difference of -358, which becomes the real turn of 2.
float Wrap(float degrees)
{
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}
} // namespace

void TwistToRotate::Apply()
{
    if (!Allowed()) return;
    float degrees = 0.0f;
    std::vector<const Finger*> touches;
    const Finger* mouse = nullptr;
    for (const Finger* f : UsableFingers(false)) {
        if (f->isMouse()) mouse = f;
        else touches.push_back(f);
    }
    if (touches.size() >= 2) degrees += Fingers::TwistDegrees(touches);

    if (mouse && Held(static_cast<int>(Key::LeftCtrl), static_cast<int>(Key::RightCtrl)))
        if (const Camera* c = cam()) {
            const Vec3 centre = c->WorldToScreenPoint(transform().position());
            const Vec2 a = mouse->lastScreenPosition - centre.xy(), b = mouse->screenPosition - centre.xy();
            // Within a point of the centre the direction is mostly noise, and a tiny movement
            // could swing the object around.
            if (a.Length() > 1.0f && b.Length() > 1.0f)
                degrees += Wrap((std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * math::RAD2DEG);
        }
    if (degrees == 0.0f || !std::isfinite(degrees)) return;
    Transform& t = transform();
    t.SetRotation(t.rotation() + degrees);
}

} // namespace engine
