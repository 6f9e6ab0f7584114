/*
 * Ties a finger-down subscription to the enabled state and turns each touch into a point query
 * whose result replaces lastFound.
 */
#include "game/doll/DraggableSelect.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/Finger.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"

namespace game {

void DraggableSelect::OnEnable()
{
    m_subscription = engine::Fingers::Current().onFingerDown.Subscribe([this](engine::Finger& finger) { OnFingerDown(finger); });
}

void DraggableSelect::OnDisable()
{
    // The handler captures a raw this, so the subscription must end here; lastFound keeps its
    // value.
    m_subscription.Disconnect();
}

void DraggableSelect::OnFingerDown(const engine::Finger& finger)
{
    // Cleared first, so a touch without a camera or a collider under it leaves null, not the
    // previous find.
    lastFound.Reset();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 world = finger.WorldPosition(*camera, QUERY_DISTANCE);
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world.xy());
    if (hit) lastFound = hit->GetComponent<DraggableScript>();
}

} // namespace game
