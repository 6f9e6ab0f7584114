#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The one UTF-8 decoder of the program and its tools (header-only, so the content tools, which do not link
// the engine, use it too). Strict: a sequence is valid only in its shortest form, not a surrogate
// (U+D800-U+DFFF), at most U+10FFFF and whole; anything else is malformed.

/// One decoded sequence: its code point and its length in bytes; `length` 0 when malformed.
struct Decoded {
    char32_t codePoint = 0;
    size_t length = 0;
};

/// Decodes the sequence starting at byte `i` (< s.size()).
inline Decoded DecodeAt(std::string_view s, size_t i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1};
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { length = 2; cp = b0 & 0x1Fu; minimum = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { length = 3; cp = b0 & 0x0Fu; minimum = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { length = 4; cp = b0 & 0x07u; minimum = 0x10000; }
    else return {};
    if (length > s.size() - i) return {};
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

/// Whether the whole text is valid UTF-8.
inline bool IsValid(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const Decoded d = DecodeAt(s, i);
        if (d.length == 0) return false;
        i += d.length;
    }
    return true;
}

/// The text with every malformed byte replaced by U+FFFD (one each, so a broken sequence never swallows
/// the valid text after it); `replaced` says whether any was.
inline std::string Sanitize(std::string_view s, bool* replaced = nullptr)
{
    std::string out;
    out.reserve(s.size());
    bool any = false;
    for (size_t i = 0; i < s.size();) {
        const Decoded d = DecodeAt(s, i);
        if (d.length == 0) {
            out += "\xEF\xBF\xBD";
            any = true;
            ++i;
        } else {
            out.append(s.substr(i, d.length));
            i += d.length;
        }
    }
    if (replaced) *replaced = any;
    return out;
}

} // namespace engine::utf8
