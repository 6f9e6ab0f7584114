/*
 * Keeps one selected FingerSelectable and changes it from finger presses, screen positions or
 * direct calls. The ways in find a candidate through FindSelectable and end in Select, which
 * updates both sides of the link, this selector's m_selected and the selectable's m_selected and
 * m_selector, and raises the signals. Handlers of those signals may select again, so Select checks
 * its own state between the steps.
 */
#include "engine/gestures/SelectByFinger.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine {

void SelectByFinger::OnEnable()
{
    // Always hooked, the flag read at each finger: it may be set after the component was added.
    m_subscription = Fingers::Current().onFingerDown.Subscribe([this](Finger& f) {
        if (selectOnFingerDown) SelectFinger(f);
    });
}

void SelectByFinger::OnDisable()
{
    m_subscription.Disconnect();
}

FingerSelectable* SelectByFinger::selected() const
{
    FingerSelectable* s = m_selected.Get();
    if (!s || s->IsDestroyRequested() || s->gameObject()->IsDestroyRequested()) return nullptr;
    return s;
}

FingerSelectable* SelectByFinger::FindSelectable(Vec2 screenPoint) const
{
    const Camera* cam = camera.Get() ? camera.Get() : Camera::Main();
    if (!cam) return nullptr;
    const Vec3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // Physics2D lists front-most first by what draws on top at the point, the rule the world's pointer
    // events follow too: the doll that gets selected is the doll that gets dragged.
    for (Collider2D* c : Physics2D::OverlapPointAll(world.xy(), layerMask)) {
        // The collider may sit on a child of the selectable. One without a usable selectable does
        // not block those behind it; the search goes on.
        FingerSelectable* s = c->GetComponentInParent<FingerSelectable>();
        if (s && s->isActiveAndEnabled() && !s->IsDestroyRequested()) return s;
    }
    return nullptr;
}

void SelectByFinger::SelectFinger(const Finger& finger)
{
    if (!isActiveAndEnabled() || finger.startedOverGui) return;
    // The new finger is already in the list by the time onFingerDown is raised, so it has to be
    // left out of the count.
    if (Fingers* fingers = Fingers::Find(); fingers && fingers->CountDownOutsideGui(&finger) > 0) return;
    FingerSelectable* found = FindSelectable(finger.screenPosition);
    if (found) Select(found);
    else if (deselectWithNothing) Deselect();
}

void SelectByFinger::SelectScreenPosition(Vec2 screenPoint)
{
    if (!isActiveAndEnabled()) return;
    if (const EventSystem* events = EventSystem::Find(); events && events->IsPointerOverUI(screenPoint)) return;
    FingerSelectable* found = FindSelectable(screenPoint);
    if (found) Select(found);
    else if (deselectWithNothing) Deselect();
}

void SelectByFinger::Select(FingerSelectable* s)
{
    FingerSelectable* old = selected();
    if (old == s) return;
    // Stored before any signal is raised, so a handler that asks selected() gets the new
    // selection.
    m_selected = s;
    if (old) {
        old->m_selected = false;
        old->m_selector.Reset();
        old->onDeselect.Raise();
    }
    // An onDeselect handler may have selected something else; then s is no longer the selection
    // and must not be marked.
    if (s && m_selected.Get() == s) {
        // A selectable has one selector at a time: the other one lets go first, or its Deselect
        // would later clear the mark set here.
        if (SelectByFinger* other = s->m_selector.Get(); other && other != this) other->Deselect();
        s->m_selected = true;
        s->m_selector = this;
        s->onSelect.Raise();
    }
    // Read again instead of passing s, since the handlers above may have changed the selection.
    onSelectionChanged.Raise(selected());
}

void SelectByFinger::Deselect() { Select(nullptr); }

} // namespace engine
