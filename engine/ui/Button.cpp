/*
 * A click with button 1 and a submit both go through Press, which checks interactability.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press()
{
    if (!IsInteractable()) return;
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button != 1) return;
    Press();
}

void Button::OnSubmit() { Press(); }

} // namespace engine
