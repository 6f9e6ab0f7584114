/*
 * Keeps an on/off value whose every change goes through Set. Set stores the value, updates the
 * check mark, lets the group switch the other toggles off and only then raises this toggle's
 * event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

Toggle::~Toggle()
{
    // The group keeps raw pointers, so a toggle must leave before it is gone.
    if (ToggleGroup* g = m_group.Get()) g->Unregister(this);
}

void Toggle::OnCreate()
{
    Selectable::OnCreate();
    UpdateGraphic();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnUpdate()
{
    Selectable::OnUpdate();
    UpdateGraphic();   // the check mark may have been assigned after the value
}

ToggleGroup* Toggle::group() const { return m_group.Get(); }

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group = group;
    if (group) {
        group->Register(this);
        if (m_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify)
{
    if (m_isOn == on) {
        // An unchanged value still refreshes the check mark, but raises nothing.
        UpdateGraphic();
        return;
    }
    ToggleGroup* g = m_group.Get();
    // The last toggle of a group that does not allow all off stays on.
    if (!on && g && !g->allowSwitchOff && notify) {
        bool otherOn = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn()) otherOn = true;
        if (!otherOn) return;
    }
    // Stored before NotifyToggleOn, which calls SetIsOn(false) on the others: their last-one-on
    // check above must already find this toggle on, or they would refuse to switch off.
    m_isOn = on;
    UpdateGraphic();
    if (on && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::UpdateGraphic()
{
    if (Graphic* g = graphic.Get(); g && g->enabled() != m_isOn) g->SetEnabled(m_isOn);
}

void Toggle::Flip()
{
    if (!IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button != 1) return;
    Flip();
}

void Toggle::OnSubmit() { Flip(); }

} // namespace engine
