#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A small compact JSON writer whose number and string texts are the save document's format, which binds
/// (an existing document must read back the same, and tests compare it byte for byte):
///   - no white space between tokens;
///   - integers as plain decimal;
///   - floats as the shortest decimal text that reads back the same value widened to double, in fixed
///     notation for decimal exponents from -4 to 14 and as d.dddE+XX / d.dddE-XX outside them, with ".0"
///     appended when the text has neither '.' nor 'E' (1 -> 1.0, 0 -> 0.0, 1e20 -> 1.0000000200408773E+20);
///     a float that is not finite (never a value the game stores) is written 0.0 so the document stays JSON;
///   - strings: characters 32 to 126 as they are but '"' and '\' escaped with a backslash; \b \t \n \f \r;
///     every other character as \u and four upper-case hex digits of its UTF-16 code units (a character
///     beyond U+FFFF as its surrogate pair); input that is not valid UTF-8 is written U+FFFD per bad byte;
///   - a null string as null.
/// The caller writes keys and values in order; the writer places colons and commas. Asserts on misuse.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// A member name inside an object; the next call writes its value.
    void Key(std::string_view name);
    void Int(int64_t value);
    void Float(float value);
    void String(std::string_view utf8);
    /// null when empty.
    void String(const std::optional<std::string>& utf8);
    void Null();

    const std::string& str() const { return m_out; }
    std::string Take() { return std::move(m_out); }
    void Reserve(size_t bytes) { m_out.reserve(bytes); }

    /// The texts above, appended to `out`.
    static void AppendFloat(std::string& out, float value);
    static void AppendString(std::string& out, std::string_view utf8);

private:
    void BeforeValue();

    std::string m_out;
    /// Per open container: whether a value (or member) has been written in it yet.
    std::vector<bool> m_hasItems;
    bool m_afterKey = false;
};

} // namespace game
