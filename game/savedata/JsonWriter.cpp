/*
 * Builds JSON text by appending to one string, with no document tree in between. Each value passes
 * through BeforeValue, which decides whether a comma is due from two pieces of state: a stack with
 * one flag per open container, and a flag set between a key and its value. The static text
 * routines use neither, so they can also append to a string of the caller's. Begin and End calls
 * must pair up, since misuse is caught by assertions only.
 */
#include "game/savedata/JsonWriter.h"

#include "engine/core/Utf8.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace game {

namespace {

/// Exponent range written in fixed notation; outside it the text is scientific.
constexpr int FIXED_MIN_EXPONENT = -4;
constexpr int FIXED_MAX_EXPONENT = 14;

constexpr char HEX[] = "0123456789ABCDEF";

// Takes one UTF-16 code unit: bits above the low 16 would be lost, so a larger code point must be
// split into surrogates first.
void AppendUnicodeEscape(std::string& out, uint32_t unit)
{
    out += "\\u";
    out += HEX[(unit >> 12) & 0xF];
    out += HEX[(unit >> 8) & 0xF];
    out += HEX[(unit >> 4) & 0xF];
    out += HEX[unit & 0xF];
}

} // namespace

void JsonWriter::AppendFloat(std::string& out, float value)
{
    // Widening first decides the digits: 0.1f is written 0.10000000149011612, the shortest text
    // for that double, not 0.1.
    const double d = value;
    if (!std::isfinite(d)) {
        out += "0.0";
        return;
    }
    // Shortest round-trip digits of the double, in scientific form: [-]d[.ddd]e[+-]XX. No allocation.
    char sci[64];
    const auto result = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific);
    assert(result.ec == std::errc() && "JsonWriter::AppendFloat: to_chars failed");
    const char* end = result.ptr;

    // Splits the scientific text into sign, bare digits and exponent, so the point can be placed
    // anew. 1500 arrives as 1.5e+03 and leaves digits "15" and exponent 3.
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[32];
    size_t count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus has to be stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);

    char text[64];
    size_t n = 0;
    bool fraction = false;
    if (negative) text[n++] = '-';
    if (exponent < FIXED_MIN_EXPONENT || exponent > FIXED_MAX_EXPONENT) {
        text[n++] = digits[0];
        if (count > 1) {
            text[n++] = '.';
            for (size_t i = 1; i < count; ++i) text[n++] = digits[i];
        }
        text[n++] = 'E';
        text[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits: 1e-5f becomes 9.999999747378752E-06.
        if (magnitude < 10) text[n++] = '0';
        n = static_cast<size_t>(std::to_chars(text + n, text + sizeof text, magnitude).ptr - text);
        fraction = true;   // has an 'E': nothing appended
    } else if (exponent >= 0) {
        // Digits that run out before the point are padded with zeros: "15" with exponent 3 needs
        // four integer digits and gives 1500, to which ".0" is added at the end.
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        for (size_t i = 0; i < integerDigits; ++i) text[n++] = i < count ? digits[i] : '0';
        if (count > integerDigits) {
            text[n++] = '.';
            for (size_t i = integerDigits; i < count; ++i) text[n++] = digits[i];
            fraction = true;
        }
    } else {
        // Zeros fill the places between the point and the first digit: 0.03125 has digits "3125"
        // and exponent -2, so one zero goes in.
        text[n++] = '0';
        text[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) text[n++] = '0';
        for (size_t i = 0; i < count; ++i) text[n++] = digits[i];
        fraction = true;
    }
    out.append(text, n);
    if (!fraction) out += ".0";
}

void JsonWriter::AppendString(std::string& out, std::string_view utf8)
{
    out += '"';
    size_t i = 0;
    while (i < utf8.size()) {
        // The common case: a run of printable ASCII without quote or backslash, copied at once.
        size_t run = i;
        while (run < utf8.size()) {
            const auto r = static_cast<unsigned char>(utf8[run]);
            if (r < 32 || r > 126 || r == '"' || r == '\\') break;
            ++run;
        }
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            i = run;
            continue;
        }
        // The run above was empty, so this byte is a quote, a backslash, a control character, DEL
        // or part of a non-ASCII sequence.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 32 && c <= 126) {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
        case '\b': out += "\\b"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        default: break;
        }
        if (c < 0x80) {
            AppendUnicodeEscape(out, c);   // other control characters and DEL
            ++i;
            continue;
        }
        // A malformed byte becomes U+FFFD and the next byte is read afresh.
        const engine::utf8::Decoded d = engine::utf8::DecodeAt(utf8, i);
        const uint32_t cp = d.length == 0 ? 0xFFFD : d.codePoint;
        i += d.length == 0 ? 1 : d.length;
        if (cp > 0xFFFF) {
            // For U+1F600, v is 0xF600: its upper bits 0x3D give D83D and its low ten bits 0x200
            // give DE00.
            const uint32_t v = cp - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
    out += '"';
}

// Must run exactly once before each key or value. After a key it only clears the flag, because the
// comma was placed before the name; otherwise it writes a comma unless this is the container's
// first entry. With no container open it writes nothing.
void JsonWriter::BeforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasItems.empty()) {
        if (m_hasItems.back()) m_out += ',';
        m_hasItems.back() = true;
    }
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    m_out += '{';
    // Pushed after BeforeValue, which must mark the enclosing container and not the new one.
    m_hasItems.push_back(false);
}

void JsonWriter::EndObject()
{
    assert(!m_hasItems.empty() && !m_afterKey && "JsonWriter::EndObject: no open object, or a key without value");
    m_hasItems.pop_back();
    m_out += '}';
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    m_out += '[';
    m_hasItems.push_back(false);
}

void JsonWriter::EndArray()
{
    assert(!m_hasItems.empty() && !m_afterKey && "JsonWriter::EndArray: no open array");
    m_hasItems.pop_back();
    m_out += ']';
}

void JsonWriter::Key(std::string_view name)
{
    assert(!m_afterKey && "JsonWriter::Key: two keys in a row");
    BeforeValue();
    AppendString(m_out, name);
    m_out += ':';
    // Set only after BeforeValue has run for the name itself; set earlier, the comma between
    // members would be missing.
    m_afterKey = true;
}

void JsonWriter::Int(int64_t value)
{
    BeforeValue();
    // Room for the longest int64_t, 20 characters with its sign.
    char text[24];
    m_out.append(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}

void JsonWriter::Float(float value)
{
    BeforeValue();
    AppendFloat(m_out, value);
}

void JsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    AppendString(m_out, utf8);
}

void JsonWriter::String(const std::optional<std::string>& utf8)
{
    if (!utf8) {
        Null();
        return;
    }
    String(std::string_view(*utf8));
}

void JsonWriter::Null()
{
    BeforeValue();
    m_out += "null";
}

} // namespace game
