#pragma once
#include "engine/input/Input.h"

#include <SDL_keycode.h>

namespace engine::ui {

/// The modifier bits of a key press, completed from the modifier keys held this frame: platform key events
/// carry their modifiers, injected ones (automation scripts, tests) may not.
inline uint16_t EffectiveModifiers(const KeyPress& k, const Input& input)
{
    uint16_t m = k.modifiers;
    if (input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift)) m |= KMOD_SHIFT;
    if (input.GetKey(Key::LeftCtrl) || input.GetKey(Key::RightCtrl)) m |= KMOD_CTRL;
    if (input.GetKey(Key::LeftAlt) || input.GetKey(Key::RightAlt)) m |= KMOD_ALT;
    return m;
}

} // namespace engine::ui
