/*
 * Lights as many stars as the slider's value, once at start and again on each change.
 */
#include "game/screens/dialogs/RateSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace game {

void RateSlider::OnStart()
{
    if (engine::Slider* slider = m_Slider.Get()) OnSliderChange(slider->value());
}

void RateSlider::OnSliderChange(float value)
{
    const int lit = static_cast<int>(value);   // the whole part
    // Value 3 lights indices 0 to 2. The signed cast matters at 0, where lit - 1 is -1.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) <= lit - 1);
}

} // namespace game
