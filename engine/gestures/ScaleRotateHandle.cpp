/*
 * Turns a one-finger drag into a scale and a rotation of the target about a fixed pivot. The press
 * claims the finger and records the pivot, the finger's vector from it and the target's scale and
 * rotation; each drag step works from those start values, so errors do not add up from step to
 * step. OnUpdate shows or hides the handle along with the target's selection.
 */
#include "engine/gestures/ScaleRotateHandle.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

#include <algorithm>
#include <cmath>

namespace engine {

GameObject* ScaleRotateHandle::Target() const
{
    if (GameObject* t = target.Get()) return t;
    return gameObject()->parent();
}

void ScaleRotateHandle::OnUpdate()
{
    GameObject* t = Target();
    const FingerSelectable* s = t ? t->GetComponent<FingerSelectable>() : nullptr;
    // A running drag keeps the handle on even if the target is deselected meanwhile.
    const bool shown = !s || s->isSelected() || m_dragging;
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (c->enabled() != shown) c->SetEnabled(shown);
    for (Renderable* r : gameObject()->GetComponentsInChildren<Renderable>(true))
        if (r->enabled() != shown) r->SetEnabled(shown);
}

Vec3 ScaleRotateHandle::PivotWorld(const GameObject& t) const
{
    return t.transform().TransformPoint({pivot.x, pivot.y, 0.0f});
}

void ScaleRotateHandle::OnPointerDown(const PointerEvent& e)
{
    GameObject* t = Target();
    const Camera* c = camera.Get() ? camera.Get() : Camera::Main();
    if (!t || !c) return;
    Fingers::Current().ClaimPointer(e.pointerId);
    m_pivotWorld = PivotWorld(*t);
    const Vec3 centre = c->WorldToScreenPoint(m_pivotWorld);
    m_startVector = e.position - centre.xy();
    // The claim above stands even so: the finger stays away from the gestures although no drag
    // starts.
    if (m_startVector.Length() < 1.0f) return;   // pressed exactly on the centre: nothing to measure from
    m_startScale = t->transform().localScale();
    m_startRotation = t->transform().rotation();
    m_dragging = true;
}

void ScaleRotateHandle::OnPointerDrag(const PointerEvent& e)
{
    if (!m_dragging) return;
    GameObject* t = Target();
    const Camera* c = camera.Get() ? camera.Get() : Camera::Main();
    if (!t || !c) return;
    const Vec3 centre = c->WorldToScreenPoint(m_pivotWorld);
    const Vec2 v = e.position - centre.xy();
    if (v.Length() < 1.0f) return;
    if (scale && m_startScale.x != 0.0f) {
        // Pressed 50 points from the pivot at scale 1 and dragged to 100 points, the target gets
        // scale 2, within the limits. One factor for the whole vector keeps the proportions of x,
        // y and z.
        const float wanted = std::clamp(m_startScale.x * v.Length() / m_startVector.Length(), minScale, maxScale);
        t->transform().SetLocalScale(m_startScale * (wanted / m_startScale.x));
    }
    if (rotate) {
        const float turn = (std::atan2(v.y, v.x) - std::atan2(m_startVector.y, m_startVector.x)) * math::RAD2DEG;
        // Brought into -180..180 so that the snap also works past a full turn: 350 + 15 gives 5,
        // not 365.
        float degrees = std::remainder(m_startRotation + turn, 360.0f);
        if (std::fabs(degrees) <= snapDegrees) degrees = 0.0f;
        t->transform().SetRotation(degrees);
    }
    // Put the pivot back where the press found it.
    const Vec3 drift = PivotWorld(*t) - m_pivotWorld;
    const Vec3 at = t->transform().position();
    t->transform().SetPosition({at.x - drift.x, at.y - drift.y, at.z});
}

void ScaleRotateHandle::OnPointerUp(const PointerEvent&) { m_dragging = false; }

} // namespace engine
