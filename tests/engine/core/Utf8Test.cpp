/*
 * Runs one table of well-formed and malformed byte sequences through the decoder, the validity
 * check, the sanitizer and the decoder used for editing, so that all four must agree on what
 * counts as malformed. A second test joins the whole table into one text and checks that
 * sanitizing leaves valid text alone. A new row is picked up by both tests without further code.
 */
#include "engine/core/Utf8.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A `first` of 0 marks a row as malformed, so U+0000 itself cannot be a row here.
struct Sequence {
    const char* what;
    std::string bytes;
    /// The code point of the first sequence, or 0 when it is malformed.
    char32_t first;
    /// The bytes after every malformed byte became U+FFFD.
    std::string sanitized;
};

// Must stay above the table: both are built at start-up in the order they are defined, and the
// rows join copies of this string.
const std::string FFFD = "\xEF\xBF\xBD";

// One replacement per bad byte, not per sequence: E2 82 before "z" gives two replacements and
// keeps the "z".
const Sequence SEQUENCES[] = {
    {"ASCII", "a", U'a', "a"},
    {"two bytes", "\xC3\xA9", U'\u00E9', "\xC3\xA9"},
    {"three bytes", "\xE2\x82\xAC", U'\u20AC', "\xE2\x82\xAC"},
    {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', "\xF0\x9F\x98\x80"},
    {"the last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
    {"the last before the surrogates", "\xED\x9F\xBF", U'\uD7FF', "\xED\x9F\xBF"},
    {"overlong slash in two bytes", "\xC0\xAF", 0, FFFD + FFFD},
    {"overlong in two bytes, C1", "\xC1\xBF", 0, FFFD + FFFD},
    {"overlong in three bytes", "\xE0\x80\xAF", 0, FFFD + FFFD + FFFD},
    {"overlong in four bytes", "\xF0\x8F\xBF\xBF", 0, FFFD + FFFD + FFFD + FFFD},
    {"high surrogate", "\xED\xA0\x80", 0, FFFD + FFFD + FFFD},
    {"low surrogate", "\xED\xBF\xBF", 0, FFFD + FFFD + FFFD},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 0, FFFD + FFFD + FFFD + FFFD},
    {"a lead byte past F4", "\xF5\x80\x80\x80", 0, FFFD + FFFD + FFFD + FFFD},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, FFFD + FFFD + FFFD + FFFD + FFFD},
    {"truncated two bytes at the end", "\xC3", 0, FFFD},
    {"truncated four bytes at the end", "\xF0\x9F\x98", 0, FFFD + FFFD + FFFD},
    {"truncated before ASCII", "\xE2\x82z", 0, FFFD + FFFD + "z"},
    {"stray continuation byte", "\x80z", 0, FFFD + "z"},
    {"FE and FF", "\xFE\xFF", 0, FFFD + FFFD},
};

} // namespace

TEST(Utf8, DecodesOnlyShortestWholeSequencesWithinUnicode)
{
    for (const Sequence& c : SEQUENCES) {
        const engine::utf8::Decoded d = engine::utf8::DecodeAt(c.bytes, 0);
        // DecodeAt reports a malformed sequence by a length of 0, so its code point is not looked
        // at.
        if (c.first == 0) {
            EXPECT_EQ(d.length, 0u) << c.what;
        } else {
            EXPECT_EQ(d.codePoint, c.first) << c.what;
            EXPECT_EQ(d.length, c.bytes.size()) << c.what;
        }
        EXPECT_EQ(engine::utf8::IsValid(c.bytes), c.first != 0) << c.what;
        // With text around it, a truncated sequence is followed by a space instead of the end of
        // the string.
        EXPECT_EQ(engine::utf8::IsValid("ok " + c.bytes + " ok"), c.first != 0) << c.what << " inside a text";

        bool replaced = false;
        EXPECT_EQ(engine::utf8::Sanitize(c.bytes, &replaced), c.sanitized) << c.what;
        EXPECT_EQ(replaced, c.first == 0) << c.what;

        // Editing steps over a malformed sequence as it always did, but never reads a code point out of one.
        const char32_t edited = engine::utf8::Decode(c.bytes, 0);
        EXPECT_EQ(edited, c.first == 0 ? U'\uFFFD' : c.first) << c.what;
    }
}

TEST(Utf8, SanitizedTextIsValidAndValidTextIsKept)
{
    std::string all;
    // Joining also sets truncated rows right before another lead byte, such as C3 before F0.
    for (const Sequence& c : SEQUENCES) all += c.bytes;
    EXPECT_TRUE(engine::utf8::IsValid(engine::utf8::Sanitize(all)));
    const std::string valid = "Pretty \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80";
    // Starts as true, so the check below passes only if Sanitize writes false itself.
    bool replaced = true;
    EXPECT_EQ(engine::utf8::Sanitize(valid, &replaced), valid);
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(engine::utf8::IsValid(""));
}
