/*
 * Keeps a duplicate-free list of toggles and enforces exclusivity by calling SetIsOn(false) on
 * them, which raises their events.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle* t)
{
    if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) m_toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), t), m_toggles.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* on)
{
    // Iterates over a copy, because SetIsOn runs listeners that may join or leave the group and so
    // change m_toggles during the loop.
    const std::vector<Toggle*> toggles = m_toggles;
    for (Toggle* t : toggles)
        if (t != on && t->isOn()) t->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : m_toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff()
{
    if (!allowSwitchOff) return;
    const std::vector<Toggle*> toggles = m_toggles;
    for (Toggle* t : toggles) t->SetIsOn(false);
}

} // namespace engine
