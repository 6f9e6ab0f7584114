/*
 * Moves the object by the world distance the fingers' centre covered this frame. Apply narrows the
 * usable fingers, averages their screen movement and converts both ends of it through the camera.
 */
#include "engine/gestures/DragToMove.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Key.h"
#include "engine/render/Camera.h"

namespace engine {

void DragToMove::Apply()
{
    if (!Allowed()) return;
    Camera* c = cam();
    if (!c) return;
    std::vector<const Finger*> fingers;
    const bool modified = Held(static_cast<int>(Key::LeftCtrl), static_cast<int>(Key::RightCtrl)) ||
                          Held(static_cast<int>(Key::LeftShift), static_cast<int>(Key::RightShift));
    // The modified mouse is dropped before the count check, so it never counts towards
    // requiredFingerCount.
    for (const Finger* f : UsableFingers())
        if (!(f->isMouse() && modified)) fingers.push_back(f);
    if (fingers.empty()) return;
    if (requiredFingerCount > 0 && static_cast<int>(fingers.size()) != requiredFingerCount) return;
    const Vec2 delta = Fingers::ScreenDelta(fingers);
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    const Vec2 at = Fingers::ScreenCenter(fingers);
    // Just the difference of the two world points is used, so the object keeps its offset from the
    // finger instead of jumping to it.
    const Vec3 now = c->ScreenToWorldPoint({at.x, at.y, 0.0f});
    const Vec3 before = c->ScreenToWorldPoint({at.x - delta.x, at.y - delta.y, 0.0f});
    Transform& t = transform();
    const Vec3 p = t.position();
    t.SetPosition({p.x + (now.x - before.x), p.y + (now.y - before.y), p.z});
}

} // namespace engine
