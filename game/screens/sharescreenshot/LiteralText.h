#pragma once
#include <string>
#include <string_view>

namespace game {

/// Text from outside the game's own strings (a file path, a player's name) made safe to put into a label
/// that reads rich-text markup: it is shown exactly as it is, never as bold, italic or colour.
class LiteralText {
public:
    LiteralText() = delete;

    /// Puts a zero-width space (U+200B) after every '<', so no tag the labels know ("<b>", "<color=red>",
    /// "</i>") can form, while the text looks and wraps the same. Cost: one pass, one allocation.
    static std::string Escape(std::string_view text);
};

} // namespace game
