// The save document's number and string texts, which bind: existing documents must read back the same.
#include "game/savedata/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// Pins the exact text JsonWriter produces for floats, strings and nested values. AppendFloat and
// AppendString add to a string the caller owns, so each case starts with an empty one. The last
// test drives a writer object with Begin, Key, value and End calls in document order and reads
// str() once the outer object is closed.
TEST(JsonWriter, FloatsAreTheShortestTextOfTheWidenedDouble)
{
    struct Case { float in; const char* out; };
    const Case cases[] = {
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {5.5f, "5.5"},
        {-2.5f, "-2.5"},
        {255.0f, "255.0"},
        {123456.0f, "123456.0"},
        {0.1f, "0.10000000149011612"},              // the float widened to double, not "0.1"
        {0.0001f, "9.999999747378752E-05"},         // below 1E-04 the text is scientific
        {0.001f, "0.0010000000474974513"},
        {1e15f, "999999986991104.0"},               // exponent 14: still fixed
        {1e16f, "1.0000000272564224E+16"},
        {1e20f, "1.0000000200408773E+20"},
        {std::numeric_limits<float>::denorm_min(), "1.401298464324817E-45"},
        {std::numeric_limits<float>::infinity(), "0.0"},   // never stored by the game; keeps the text JSON
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendFloat(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST(JsonWriter, StringsEscapeExactlyAsTheDocumentDoes)
{
    // The input is a std::string because one case holds a zero byte, at which a plain C string
    // would end.
    struct Case { const char* why; std::string in; const char* out; };
    const Case cases[] = {
        {"printable ASCII stands", "Doll #3 (a/b)", R"j("Doll #3 (a/b)")j"},
        {"quote and backslash", "say \"hi\" \\o/", R"j("say \"hi\" \\o/")j"},
        {"the five short escapes", "\b\t\n\f\r", R"j("\b\t\n\f\r")j"},
        {"other control characters", std::string("\x01\x1f", 2) + std::string(1, '\0'), R"j("\u0001\u001F\u0000")j"},
        {"DEL", "\x7f", R"j("\u007F")j"},
        {"Latin-1", "caf\xc3\xa9", R"j("caf\u00E9")j"},
        {"CJK", "\xe6\xbc\xa2", R"j("\u6F22")j"},
        {"beyond U+FFFF: a surrogate pair", "\xf0\x9f\x98\x80", R"j("\uD83D\uDE00")j"},
        {"a stray byte", "a\xff" "b", R"j("a\uFFFDb")j"},
        {"a truncated sequence", "\xe6\xbc", R"j("\uFFFD\uFFFD")j"},
        {"an encoded surrogate", "\xed\xa0\x80", R"j("\uFFFD\uFFFD\uFFFD")j"},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendString(out, c.in);
        EXPECT_EQ(out, c.out) << c.why;
    }
}

TEST(JsonWriter, PlacesCommasAndColonsWithoutWhiteSpace)
{
    JsonWriter w;
    w.BeginObject();
    w.Key("a"); w.Int(-3);
    w.Key("b");
    w.BeginArray();
    // The whole number 1 still prints as 1.0, and an optional string prints as a quoted text or,
    // when empty, as null.
    w.Float(1); w.Null(); w.String(std::optional<std::string>("x"));
    w.BeginObject(); w.EndObject();
    w.EndArray();
    w.Key("c"); w.String(std::optional<std::string>());
    w.EndObject();
    EXPECT_EQ(w.str(), R"j({"a":-3,"b":[1.0,null,"x",{}],"c":null})j");
}

} // namespace
} // namespace game
