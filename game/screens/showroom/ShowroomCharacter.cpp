/*
 * Keeps one placed doll's transform, its shared placement record and its drag component in step.
 * Setup loads layer and scale from the record; from then on the transform leads. Gestures, keys or
 * undo change it, OnLateUpdate clamps the scale and passes the result to the drag component, and
 * Save copies the pose into the record. m_savedPose holds the last written pose, which tells a
 * real change from a mere tap. Once showroomCharData is null, nothing is saved and no removal is
 * raised.
 */
#include "game/screens/showroom/ShowroomCharacter.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DraggableScript.h"
#include "game/doll/DollTemplates.h"
#include "game/savedata/ShowroomCharacterData.h"
#include "game/savedata/User.h"

#include <algorithm>
#include <cmath>

namespace game {

void ShowroomCharacter::Setup(std::shared_ptr<ShowroomCharacterData> p_ShowroomCharData, std::shared_ptr<CharacterData> charData)
{
    showroomCharData = std::move(p_ShowroomCharData);
    if (CharacterCosmeticControl* control = characterCosmeticControl.Get()) control->Setup(std::move(charData));
    if (!showroomCharData) return;
    SetLayerOrder(showroomCharData->order_in_layer);
    const float scale = std::clamp(showroomCharData->scale, MIN_SCALE, MAX_SCALE);
    transform().SetLocalScale({scale, scale, scale});
    // The baseline for the next Save is read back from the transform, so the caller has to set
    // position and rotation before Setup; otherwise the first save would report a move nobody
    // made.
    m_savedPose = CurrentPose();
    SyncDraggable();
}

void ShowroomCharacter::OnSelect()
{
    onSelect.Raise(this);
}

void ShowroomCharacter::OnRemoveButton()
{
    if (!showroomCharData) return;
    onRemove.Raise(this, showroomCharData);
}

void ShowroomCharacter::SetLayerOrder(int32_t newOrder)
{
    if (showroomCharData) showroomCharData->order_in_layer = newOrder;
    if (CharacterCosmeticControl* control = characterCosmeticControl.Get()) control->SetLayerOrder(newOrder);
}

void ShowroomCharacter::Save()
{
    if (!showroomCharData) return;
    // Copied before m_savedPose is overwritten below, because listeners of onPoseSaved get the old
    // pose while SavedPose() already returns the new one.
    const Pose before = m_savedPose;
    const Pose now = CurrentPose();
    showroomCharData->SetPosition({now.x, now.y});
    showroomCharData->rotation = now.rotation;
    showroomCharData->scale = now.scale;
    m_savedPose = now;
    User::Save();
    // A lift that moved nothing still writes the data, along with any changed stacking order, but
    // raises no event, so a plain tap leaves no step in the undo history.
    if (!(before == now)) onPoseSaved.Raise(this, before);
}

void ShowroomCharacter::OnFingerUp(const engine::Finger&)
{
    OnFingerUp();
}

void ShowroomCharacter::OnFingerUp()
{
    if (!showroomCharData || !IsSelected()) return;
    // Two fingers lifting in one frame are one release: one write.
    const uint64_t frame = engine::App::Current().time().frameCount();
    if (frame == m_lastSaveFrame) return;
    m_lastSaveFrame = frame;
    Save();
}

void ShowroomCharacter::Forget()
{
    // The record goes first: a call to Save or OnRemoveButton while the doll is being switched off
    // finds null and returns.
    showroomCharData.reset();
    if (engine::FingerSelectable* selectable = fingerSelectable.Get()) selectable->SetEnabled(false);
    gameObject()->SetActive(false);
}

void ShowroomCharacter::ApplyPose(const Pose& pose)
{
    engine::Transform& t = transform();
    const float scale = std::clamp(pose.scale, MIN_SCALE, MAX_SCALE);
    t.SetLocalScale({scale, scale, scale});
    t.SetRotation(pose.rotation);
    t.SetPosition({pose.x, pose.y, t.position().z});
    SyncDraggable();
}

ShowroomCharacter::Pose ShowroomCharacter::CurrentPose() const
{
    engine::Transform& t = transform();
    const engine::Vec3 position = t.position();
    return {position.x, position.y, t.rotation(), t.localScale().x};
}

bool ShowroomCharacter::IsSelected() const
{
    const engine::FingerSelectable* selectable = fingerSelectable.Get();
    return selectable && selectable->isSelected();
}

engine::Vec2 ShowroomCharacter::WorldCentre() const
{
    const Pose pose = CurrentPose();
    // Turns the scaled collider offset by the doll's rotation and adds it to the position. At 90
    // degrees and scale 2, an offset of (0, 1) becomes (0, 2) and then (-2, 0), so the centre
    // would lie two units left of the doll's origin.
    const float radians = pose.rotation * 3.14159265f / 180.0f;
    const engine::Vec2 offset = DollTemplates::COLLIDER_OFFSET * pose.scale;
    return {pose.x + offset.x * std::cos(radians) - offset.y * std::sin(radians),
            pose.y + offset.x * std::sin(radians) + offset.y * std::cos(radians)};
}

void ShowroomCharacter::OnEnable()
{
    m_fingerUpSubscription = engine::Fingers::Current().onFingerUp.Subscribe([this](engine::Finger& finger) { OnFingerUp(finger); });
    if (engine::FingerSelectable* selectable = fingerSelectable.Get()) {
        m_selectSubscription = selectable->onSelect.Subscribe([this] {
            ShowControls(true);
            OnSelect();
        });
        m_deselectSubscription = selectable->onDeselect.Subscribe([this] { ShowControls(false); });
    }
    // The selection may have changed while this component was disabled and heard no events, so the
    // button is set from the present state.
    ShowControls(IsSelected());
}

void ShowroomCharacter::OnDisable()
{
    if (engine::Fingers* fingers = engine::Fingers::Find()) fingers->onFingerUp.Unsubscribe(m_fingerUpSubscription);
    if (engine::FingerSelectable* selectable = fingerSelectable.Get()) {
        selectable->onSelect.Unsubscribe(m_selectSubscription);
        selectable->onDeselect.Unsubscribe(m_deselectSubscription);
    }
    m_fingerUpSubscription = m_selectSubscription = m_deselectSubscription = 0;
}

void ShowroomCharacter::OnStart()
{
    SyncDraggable();
}

void ShowroomCharacter::OnLateUpdate()
{
    engine::Transform& t = transform();
    const float scale = t.localScale().x;
    const float clamped = std::clamp(scale, MIN_SCALE, MAX_SCALE);
    // A scale of 5 is brought back to 4 here, before the wheel check below can save it. y is
    // compared too, so a scale uneven in x and y becomes uniform.
    if (clamped != scale || t.localScale().y != clamped) t.SetLocalScale({clamped, clamped, clamped});
    DraggableScript* drag = draggableScript.Get();
    if (!drag) return;
    drag->smallScale = drag->pickUpScale = t.localScale();
    // A move that was no drag (a gesture, a key, an undo) becomes the rest position the drag snaps back to.
    if (drag->state == DraggableScript::State::Ready && t.position() != drag->origPosition) drag->SetPos();
    // The wheel scales the selected doll with no finger to lift afterwards: written now, like a key press.
    const engine::Input* input = engine::Input::Find();
    // Comparing with m_savedPose keeps a wheel turn at the scale limit, which the clamp has just
    // undone, from causing a write.
    if (input && input->mouseScrollDelta().y != 0.0f && drag->state == DraggableScript::State::Ready && IsSelected() &&
        !(CurrentPose() == m_savedPose))
        Save();
}

void ShowroomCharacter::ShowControls(bool visible)
{
    if (engine::GameObject* button = removeButton.Get()) button->SetActive(visible);
}

void ShowroomCharacter::SyncDraggable()
{
    DraggableScript* drag = draggableScript.Get();
    if (!drag) return;
    drag->smallScale = drag->pickUpScale = transform().localScale();
    drag->SetPos();
}

} // namespace game
