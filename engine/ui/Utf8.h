#pragma once
#include "engine/core/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// UTF-8 helpers for editing text by characters (code points). Malformed bytes count as one character each,
// so broken input never hangs or splits further. All O(length) at most.

/// Bytes of the sequence starting with this lead byte (1 for stray continuation bytes).
inline size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// Byte index of the character after the one at `i` (size() at the end).
inline size_t Next(std::string_view s, size_t i)
{
    if (i >= s.size()) return s.size();
    size_t n = SequenceLength(static_cast<unsigned char>(s[i]));
    size_t j = i + 1;
    while (j < s.size() && j < i + n && IsContinuation(static_cast<unsigned char>(s[j]))) ++j;
    return j;
}

/// Byte index of the character before byte `i` (0 at the start).
inline size_t Prev(std::string_view s, size_t i)
{
    if (i == 0) return 0;
    size_t j = i - 1;
    size_t steps = 0;
    while (j > 0 && IsContinuation(static_cast<unsigned char>(s[j])) && steps < 3) {
        --j;
        ++steps;
    }
    // A continuation run that does not belong to the lead found counts byte by byte.
    if (Next(s, j) != i) return i - 1;
    return j;
}

inline size_t Count(std::string_view s)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = Next(s, i)) ++n;
    return n;
}

/// Byte offset of character `index` (clamped to the end).
inline size_t ByteOffset(std::string_view s, size_t index)
{
    size_t i = 0;
    for (size_t k = 0; k < index && i < s.size(); ++k) i = Next(s, i);
    return i;
}

/// The code point of the character at byte `i`: U+FFFD when it is malformed (DecodeAt's rules: an overlong
/// form, a surrogate or a value past U+10FFFF is malformed too, though Next steps over it as one character).
inline char32_t Decode(std::string_view s, size_t i)
{
    const Decoded d = DecodeAt(s, i);
    return d.length != 0 && i + d.length == Next(s, i) ? d.codePoint : 0xFFFD;
}

} // namespace engine::utf8
