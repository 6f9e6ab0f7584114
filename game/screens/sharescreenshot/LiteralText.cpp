#include "game/screens/sharescreenshot/LiteralText.h"

namespace game {

namespace {
// U+200B ZERO WIDTH SPACE in UTF-8. The labels' font draws it with no width.
constexpr std::string_view ZERO_WIDTH_SPACE = "\xE2\x80\x8B";
} // namespace

std::string LiteralText::Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out.append(ZERO_WIDTH_SPACE);
    }
    return out;
}

} // namespace game
