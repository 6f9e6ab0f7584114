#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A key, named by SDL's key code (the symbol on the key in the current layout), plus Back: the
/// platform's back button, which is Escape on the desktop and Android's back key (SDLK_AC_BACK).
/// Any SDL_Keycode converts with FromSdl; the names below are the ones the game and the automation
/// script use.
enum class Key : int32_t {
    None = 0,
    Back = -1,   ///< Escape or SDLK_AC_BACK
    Escape = SDLK_ESCAPE,
    AndroidBack = SDLK_AC_BACK,
    Return = SDLK_RETURN,
    KeypadEnter = SDLK_KP_ENTER,
    Tab = SDLK_TAB,
    Space = SDLK_SPACE,
    Backspace = SDLK_BACKSPACE,
    Delete = SDLK_DELETE,
    Left = SDLK_LEFT,
    Right = SDLK_RIGHT,
    Up = SDLK_UP,
    Down = SDLK_DOWN,
    Home = SDLK_HOME,
    End = SDLK_END,
    PageUp = SDLK_PAGEUP,
    PageDown = SDLK_PAGEDOWN,
    LeftShift = SDLK_LSHIFT,
    RightShift = SDLK_RSHIFT,
    LeftCtrl = SDLK_LCTRL,
    RightCtrl = SDLK_RCTRL,
    LeftAlt = SDLK_LALT,
    RightAlt = SDLK_RALT,
    F1 = SDLK_F1, F2 = SDLK_F2, F3 = SDLK_F3, F4 = SDLK_F4, F5 = SDLK_F5, F6 = SDLK_F6,
    F7 = SDLK_F7, F8 = SDLK_F8, F9 = SDLK_F9, F10 = SDLK_F10, F11 = SDLK_F11, F12 = SDLK_F12,
    A = SDLK_a, B = SDLK_b, C = SDLK_c, D = SDLK_d, E = SDLK_e, F = SDLK_f, G = SDLK_g, H = SDLK_h,
    I = SDLK_i, J = SDLK_j, K = SDLK_k, L = SDLK_l, M = SDLK_m, N = SDLK_n, O = SDLK_o, P = SDLK_p,
    Q = SDLK_q, R = SDLK_r, S = SDLK_s, T = SDLK_t, U = SDLK_u, V = SDLK_v, W = SDLK_w, X = SDLK_x,
    Y = SDLK_y, Z = SDLK_z,
    Alpha0 = SDLK_0, Alpha1 = SDLK_1, Alpha2 = SDLK_2, Alpha3 = SDLK_3, Alpha4 = SDLK_4,
    Alpha5 = SDLK_5, Alpha6 = SDLK_6, Alpha7 = SDLK_7, Alpha8 = SDLK_8, Alpha9 = SDLK_9,
};

namespace keys {
inline constexpr Key FromSdl(SDL_Keycode code) { return static_cast<Key>(code); }
inline constexpr SDL_Keycode ToSdl(Key key) { return static_cast<SDL_Keycode>(key); }
/// True for the keys that count as Back.
inline constexpr bool IsBack(Key key) { return key == Key::Escape || key == Key::AndroidBack || key == Key::Back; }

/// The key named by an automation script or a setting: "back" (Android's back key), "escape"/"esc",
/// "return"/"enter", "tab", "space", "backspace", "delete", "left", "right", "up", "down", "home", "end",
/// "pageup", "pagedown", "shift", "ctrl", "alt", "f1".."f12", a letter "a".."z", a digit "0".."9".
/// Case-insensitive; nullopt for anything else.
std::optional<Key> FromName(std::string_view name);
} // namespace keys

} // namespace engine
