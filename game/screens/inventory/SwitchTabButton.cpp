/*
 * Records whether the tab is selected and flips its two looks to match, skipping an empty one.
 */
#include "game/screens/inventory/SwitchTabButton.h"

#include "engine/core/GameObject.h"

namespace game {

void SwitchTabButton::Toggle(bool isOn)
{
    m_On = isOn;
    if (engine::GameObject* on = onDisplay.Get()) on->SetActive(isOn);
    if (engine::GameObject* off = offDisplay.Get()) off->SetActive(!isOn);
}

} // namespace game
