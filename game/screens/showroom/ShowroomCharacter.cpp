/*
 * Keeps a placed doll's transform, its placement record and its drag component in step. Setup
 * applies the record's layer and scale; from then on gestures and drags move the transform,
 * OnLateUpdate clamps the scale and carries the result to the drag component, and Save copies the
 * pose back into the record. Save runs from a lifted finger or a wheel turn, and compares with
 * m_savedPose to tell listeners of a change. Selection events decide when the controls are placed,
 * and OnLateUpdate keeps them beside the body while the doll stays selected.
 */
#include "game/screens/showroom/ShowroomCharacter.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/platform/Translation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/AccessibleLabel.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DraggableScript.h"
#include "game/doll/DollTemplates.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/ShowroomCharacterData.h"
#include "game/savedata/User.h"

#include <algorithm>
#include <cmath>

namespace game {

void ShowroomCharacter::Setup(std::shared_ptr<ShowroomCharacterData> p_ShowroomCharData, std::shared_ptr<CharacterData> charData)
{
    showroomCharData = std::move(p_ShowroomCharData);
    // The card renames the same record while the doll stands, so the controls read the name when asked.
    const std::weak_ptr<CharacterData> record = charData;
    // The labels keep only a weak reference, so they do not hold a deleted doll's record in
    // memory; once it is gone they say "the doll".
    const auto name = [record] {
        const std::shared_ptr<CharacterData> doll = record.lock();
        return doll ? doll->GetDisplayName() : std::string(engine::Tr("the doll"));
    };
    if (engine::GameObject* button = removeButton.Get())
        if (auto* spoken = button->GetComponent<engine::AccessibleLabel>())
            spoken->state = [name] { return engine::Log::Format(engine::Tr("Remove {0}"), name()); };
    if (engine::GameObject* knob = handle.Get())
        if (auto* spoken = knob->GetComponent<engine::AccessibleLabel>())
            spoken->state = [name] { return engine::Log::Format(engine::Tr("Resize or turn {0}"), name()); };
    if (CharacterCosmeticControl* control = characterCosmeticControl.Get()) control->Setup(std::move(charData));
    // Without a placement the doll is still dressed and labelled. With one, only layer and scale
    // are applied: position and rotation are read as they stand, so they must be set before this
    // call for m_savedPose to match the record.
    if (!showroomCharData) return;
    SetLayerOrder(showroomCharData->order_in_layer);
    const float scale = std::clamp(showroomCharData->scale, MIN_SCALE, MAX_SCALE);
    transform().SetLocalScale({scale, scale, scale});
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
    const Pose before = m_savedPose;
    const Pose now = CurrentPose();
    showroomCharData->SetPosition({now.x, now.y});
    showroomCharData->rotation = now.rotation;
    showroomCharData->scale = now.scale;
    // Updated before the event, so a listener that asks SavedPose() gets the new pose and receives
    // the old one as the argument. The write happens even for an unchanged pose; only the event
    // needs a difference.
    m_savedPose = now;
    User::Save();
    if (!(before == now)) onPoseSaved.Raise(this, before);
}

void ShowroomCharacter::OnFingerUp(const engine::Finger&)
{
    OnFingerUp();
}

void ShowroomCharacter::OnFingerUp()
{
    // Selection is tested before the frame is noted, so a lift that does not concern this doll
    // does not use up its one write for the frame.
    if (!showroomCharData || !IsSelected()) return;
    // Two fingers lifting in one frame are one release: one write.
    const uint64_t frame = engine::App::Current().time().frameCount();
    if (frame == m_lastSaveFrame) return;
    m_lastSaveFrame = frame;
    Save();
}

void ShowroomCharacter::Forget()
{
    // The record goes first: Save, OnFingerUp and OnRemoveButton all return early without it,
    // whatever the two calls below set off.
    showroomCharData.reset();
    if (engine::FingerSelectable* selectable = fingerSelectable.Get()) selectable->SetEnabled(false);
    gameObject()->SetActive(false);
}

void ShowroomCharacter::ApplyPose(const Pose& pose)
{
    // Moves the doll without writing anything; the depth stays as it is, since a Pose carries only
    // x and y.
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
    const auto* body = gameObject()->GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 offset = body ? body->offset : DollTemplates::COLLIDER_OFFSET;
    return transform().TransformPoint({offset.x, offset.y, 0.0f}).xy();
}

engine::Rect ShowroomCharacter::WorldBody() const
{
    const auto* body = gameObject()->GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 size = body ? body->size : DollTemplates::COLLIDER_SIZE;
    const engine::Vec2 offset = body ? body->offset : DollTemplates::COLLIDER_OFFSET;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Bit 0 of i picks the left or right side and bit 1 the bottom or top, so the loop visits all
    // four corners. The first one seeds the bounds. A body 2 wide and 1 high, turned by 90
    // degrees, gives bounds 1 wide and 2 high.
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 corner{offset.x + size.x * ((i & 1) ? 0.5f : -0.5f), offset.y + size.y * ((i & 2) ? 0.5f : -0.5f)};
        const engine::Vec2 w = transform().TransformPoint({corner.x, corner.y, 0.0f}).xy();
        if (i == 0 || w.x < x0) x0 = w.x;
        if (i == 0 || w.y < y0) y0 = w.y;
        if (i == 0 || w.x > x1) x1 = w.x;
        if (i == 0 || w.y > y1) y1 = w.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ShowroomCharacter::PlaceControls()
{
    engine::GameObject* remove = removeButton.Get();
    engine::GameObject* knob = handle.Get();
    const float r = controlDiameter * 0.5f;
    // A thumb's gap (8 points at 540 across) from the buttons and the strip around the stage.
    const float margin = controlDiameter * 0.11f;
    const engine::Rect body = WorldBody();
    // Centres on the body's right edge, a radius in from its top and bottom.
    engine::Vec2 top{body.xMax(), body.yMax() - r};
    engine::Vec2 bottom{body.xMax(), body.y + r};
    const engine::Rect& area = controlArea;
    if (area.width > controlDiameter && area.height > controlDiameter) {
        auto inside = [&](engine::Vec2 p) {
            const float e = r + margin;
            return engine::Vec2{std::clamp(p.x, area.x + e, area.xMax() - e), std::clamp(p.y, area.y + e, area.yMax() - e)};
        };
        top = inside(top);
        bottom = inside(bottom);
    }
    for (const engine::Rect& o : controlObstacles) {
        auto clear = [&](engine::Vec2& p) {
            // The obstacle is grown by the control's radius plus the gap, so testing the centre is
            // enough. With a diameter of 0.9, e is 0.549: a control centred at y 0.8 over a button
            // spanning y 0 to 1 moves up to 1.549. Its x never changes.
            const float e = r + margin;
            if (p.x > o.x - e && p.x < o.xMax() + e && p.y > o.y - e && p.y < o.yMax() + e) p.y = o.yMax() + e;
        };
        clear(bottom);
        clear(top);
    }
    // A small doll, or one pushed against an edge: the two stay a thumb's gap apart, one above the other.
    const float pitch = controlDiameter * 1.15f;
    if (top.y - bottom.y < pitch) {
        // On a small body the two centres may even have crossed. A body from y -0.25 to 0.25 with
        // a diameter of 0.9 gives top -0.2 and bottom 0.2; they are spread around 0 to 0.5175 and
        // -0.5175, a pitch of 1.035 apart.
        const float middle = 0.5f * (top.y + bottom.y);
        top.y = middle + 0.5f * pitch;
        bottom.y = middle - 0.5f * pitch;
        if (area.height > 2.0f * pitch) {
            // Overshoot above the area counts as positive and below it as negative, and both
            // controls move by the same amount, which keeps their gap. A top 0.149 too high brings
            // the pair down by 0.149.
            const float shift = std::max(0.0f, top.y - (area.yMax() - r - margin)) - std::max(0.0f, area.y + r + margin - bottom.y);
            top.y -= shift;
            bottom.y -= shift;
        }
    }
    auto place = [&](engine::GameObject* control, engine::Vec2 at) {
        if (!control) return;
        engine::Transform& t = control->transform();
        const float z = transform().position().z;
        t.SetPosition({at.x, at.y, z});
        t.SetRotation(0.0f);
        const auto* sprite = control->GetComponent<engine::SpriteRenderer>();
        const engine::Vec2 size = sprite && sprite->sprite ? sprite->sprite->WorldSize() : engine::Vec2{1.0f, 1.0f};
        // The sprite's longer side becomes the diameter: a sprite of 1.8 by 1.2 units at diameter
        // 0.9 gets scale 0.5. Set as a lossy scale, it does not vary with the doll's own.
        const float s = controlDiameter / std::max(size.x, size.y);
        t.SetLossyScale({s, s, 1.0f});
    };
    place(remove, top);
    place(knob, bottom);
}

void ShowroomCharacter::OnEnable()
{
    m_whileEnabled += engine::Fingers::Current().onFingerUp.Subscribe([this](engine::Finger& finger) { OnFingerUp(finger); });
    if (engine::FingerSelectable* selectable = fingerSelectable.Get()) {
        m_whileEnabled += selectable->onSelect.Subscribe([this] {
            // Controls first, so that listeners of onSelect find them already in place.
            ShowControls(true);
            OnSelect();
        });
        m_whileEnabled += selectable->onDeselect.Subscribe([this] { ShowControls(false); });
    }
    ShowControls(IsSelected());
}

void ShowroomCharacter::OnDisable()
{
    m_whileEnabled.Clear();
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
    // The x scale rules: a y that differs is brought back to it, which keeps the doll uniform.
    // This comes before placing the controls and saving, so both see the clamped scale.
    if (clamped != scale || t.localScale().y != clamped) t.SetLocalScale({clamped, clamped, clamped});
    if (IsSelected()) PlaceControls();
    DraggableScript* drag = draggableScript.Get();
    if (!drag) return;
    drag->smallScale = drag->pickUpScale = t.localScale();
    // A move that was no drag (a gesture, a key, an undo) becomes the rest position the drag snaps back to.
    if (drag->state == DraggableScript::State::Ready && t.position() != drag->origPosition) drag->SetPos();
    // The wheel scales the selected doll with no finger to lift afterwards: written now, like a key press.
    const engine::Input* input = engine::Input::Find();
    // A wheel turn against the limit writes nothing: a doll at scale 4 pushed to 4.2 was clamped
    // back to 4 above, so its pose still equals the saved one.
    if (input && input->mouseScrollDelta().y != 0.0f && drag->state == DraggableScript::State::Ready && IsSelected() &&
        !(CurrentPose() == m_savedPose))
        Save();
}

void ShowroomCharacter::ShowControls(bool visible)
{
    // Placed before it is activated, so the button does not appear at the spot where it was last
    // shown.
    if (visible) PlaceControls();
    if (engine::GameObject* button = removeButton.Get()) button->SetActive(visible);
}

void ShowroomCharacter::SyncDraggable()
{
    DraggableScript* drag = draggableScript.Get();
    if (!drag) return;
    drag->smallScale = drag->pickUpScale = transform().localScale();
    // Runs whatever state the drag is in, unlike the call in OnLateUpdate, which waits for Ready.
    drag->SetPos();
}

} // namespace game
