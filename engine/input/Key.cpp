/*
 * Turns a key name from a script or setting into a Key by lower-casing it, then trying
 * one-character names, function keys and a fixed table in that order. Anything unmatched, the
 * empty string included, yields nullopt.
 */
#include "engine/input/Key.h"

#include <cctype>
#include <string>

namespace engine::keys {

std::optional<Key> FromName(std::string_view name)
{
    std::string n;
    n.reserve(name.size());
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which UTF-8 bytes become where char is signed.
    for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (n.size() == 1) {
        const char c = n[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(SDLK_a + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(SDLK_0 + (c - '0'));
    }
    // A lone "f" has already returned as a letter. "f12" gives 1, then 1 * 10 + 2 = 12, hence
    // SDLK_F1 + 11; "f0" and "f13" fail.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int number = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
            number = number * 10 + (n[i] - '0');
        }
        if (number >= 1 && number <= 12) return static_cast<Key>(SDLK_F1 + (number - 1));
        return std::nullopt;
    }
    struct Named { const char* name; Key key; };
    static constexpr Named NAMES[] = {
        {"back", Key::AndroidBack}, {"escape", Key::Escape}, {"esc", Key::Escape}, {"return", Key::Return},
        {"enter", Key::Return}, {"tab", Key::Tab}, {"space", Key::Space}, {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
        {"home", Key::Home}, {"end", Key::End}, {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
        {"shift", Key::LeftShift}, {"ctrl", Key::LeftCtrl}, {"alt", Key::LeftAlt},
    };
    for (const Named& entry : NAMES)
        if (n == entry.name) return entry.key;
    return std::nullopt;
}

} // namespace engine::keys
