/*
 * Turns a press and a later release on a stage collider into one click, with m_pressed carrying
 * the state between the two calls.
 */
#include "game/screens/showroom/StageButton.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"

namespace game {

void StageButton::OnPointerDown(const engine::PointerEvent& event)
{
    engine::Fingers::Current().ClaimPointer(event.pointerId);
    m_pressed = true;
}

void StageButton::OnPointerUp(const engine::PointerEvent& event)
{
    if (!m_pressed) return;
    m_pressed = false;
    // A release that slid off the button is no tap.
    const engine::Camera* camera = engine::Camera::Main();
    auto* collider = gameObject()->GetComponent<engine::Collider2D>();
    // Without a main camera or a collider the position test is skipped, and the release still
    // counts as a click.
    if (camera && collider) {
        const engine::Vec3 world = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0.0f});
        if (!collider->OverlapPoint(world.xy())) return;
    }
    onClick.Raise(this);
}

} // namespace game
