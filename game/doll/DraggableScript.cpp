/*
 * Turns pointer events into a drag that moves through the states Ready, MouseDown and Dragging.
 * The press stores the offset from cursor to object, each drag message places the object at the
 * cursor plus that offset, and the release either makes the new place the rest position or returns
 * the object to the old one. OnStart has to come first because it records the first rest position;
 * pointer events before it are ignored.
 */
#include "game/doll/DraggableScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

void DraggableScript::OnStart()
{
    _started = true;
    SetPos();
    m_Camera = engine::Camera::Main();
    if (!m_Camera) engine::Log::Error("No main camera found.");
}

void DraggableScript::SetPos()
{
    engine::Transform& t = transform();
    t.SetLocalScale(smallScale);
    origPosition = t.position();
    state = State::Ready;
}

engine::Vec2 DraggableScript::PointerScreenPosition() const
{
    // The live pointer is preferred; the position from the last event serves when there is no
    // Input.
    if (const engine::Input* input = engine::Input::Find()) return input->pointerPosition();
    return _lastPointerMessage;
}

engine::Vec3 DraggableScript::GetCursorWorldPos() const
{
    const engine::Camera* camera = m_Camera.Get();
    if (!camera) return {};
    const engine::Vec2 screen = PointerScreenPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    world.z = 0.0f;
    return world;
}

void DraggableScript::OnChildMouseDown()
{
    // Without a camera the pointer cannot be placed in the world: the object stays where it is.
    if (state != State::Ready || !canDrag || !m_Camera) return;
    const engine::Vec2 screen = PointerScreenPosition();
    lastMousePos = {screen.x, screen.y, 0.0f};
    state = State::MouseDown;
    dragIsValid = false;
    const engine::Vec3 position = transform().position();
    const engine::Vec3 cursor = GetCursorWorldPos();
    // Keeps the grabbed point under the cursor: an object at x 2.0 pressed at 2.5 stores -0.5, and
    // a cursor at 4.0 then puts it at 3.5.
    deltaMove = {position.x - cursor.x, position.y - cursor.y};
}

void DraggableScript::OnChildMouseDrag()
{
    // A drag whose press was refused finds the state still Ready and is ignored.
    if (state == State::MouseDown) state = State::Dragging;
    else if (state != State::Dragging) return;

    if (!dragIsValid) {
        const engine::Vec2 screen = PointerScreenPosition();
        // Measured in screen units from the press point, so the camera's zoom does not change the
        // threshold. Once reached, it stays reached even if the pointer comes back.
        if (engine::Vec2::Distance(screen, lastMousePos.xy()) >= DRAG_THRESHOLD) {
            dragIsValid = true;
            onDragReachThreshold.Raise(true);
        }
    }
    // Until the threshold is reached the object keeps its resting place and scale.
    if (checkDragBeforePickUp && !dragIsValid) return;

    engine::Transform& t = transform();
    t.SetLocalScale(pickUpScale);
    const engine::Vec3 cursor = GetCursorWorldPos();
    t.SetPosition({cursor.x + deltaMove.x, cursor.y + deltaMove.y, t.position().z});
    onDrag.Raise(this);
}

void DraggableScript::OnChildMouseUp()
{
    if (dragIsValid) {
        // Without a check every release counts as valid; goBackOnRelease still sends the object
        // back.
        const bool valid = !onReleaseIsValid || onReleaseIsValid(this);
        if (valid && !goBackOnRelease) {
            OnDrop();
            return;
        }
        OnInvalidDrop();
        return;
    }
    onDragReachThreshold.Raise(false);
    OnInvalidDrop();
}

void DraggableScript::OnDrop()
{
    origPosition = transform().position();
    state = State::Ready;
}

void DraggableScript::OnInvalidDrop()
{
    engine::Transform& t = transform();
    t.SetPosition(origPosition);
    t.SetLocalScale(smallScale);
    // Ready is set before the signal, so a listener finds the object back at rest.
    state = State::Ready;
    onReturnToOriginalPos.Raise(this);
}

void DraggableScript::OnPointerDown(const engine::PointerEvent& event)
{
    if (!_started) return;   // no rest position yet: a press in the object's first frame is not a drag
    _lastPointerMessage = event.position;
    if (!onMouseDownIsPossible || onMouseDownIsPossible(this)) OnChildMouseDown();
}

void DraggableScript::OnPointerDrag(const engine::PointerEvent& event)
{
    if (!_started) return;
    _lastPointerMessage = event.position;
    OnChildMouseDrag();
}

void DraggableScript::OnPointerUp(const engine::PointerEvent& event)
{
    if (!_started) return;
    _lastPointerMessage = event.position;
    OnChildMouseUp();
}

} // namespace game
