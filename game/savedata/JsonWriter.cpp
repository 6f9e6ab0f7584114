#include "game/savedata/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace game {

namespace {

/// Exponent range written in fixed notation; outside it the text is scientific.
constexpr int FIXED_MIN_EXPONENT = -5;
constexpr int FIXED_MAX_EXPONENT = 14;

constexpr char HEX[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& out, uint32_t unit)
{
    out += "\\u";
    out += HEX[(unit >> 12) & 0xF];
    out += HEX[(unit >> 8) & 0xF];
    out += HEX[(unit >> 4) & 0xF];
    out += HEX[unit & 0xF];
}

/// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or returns 0xFFFD and
/// advances one byte for an invalid, overlong, surrogate or truncated sequence.
uint32_t DecodeUtf8(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int length = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) { length = 2; cp = b0 & 0x1Fu; minimum = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { length = 3; cp = b0 & 0x0Fu; minimum = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { length = 4; cp = b0 & 0x07u; minimum = 0x10000; }
    else { ++i; return 0xFFFD; }
    if (i + length > s.size()) { ++i; return 0xFFFD; }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += length;
    return cp;
}

} // namespace

void JsonWriter::AppendFloat(std::string& out, float value)
{
    const double d = value;
    if (!std::isfinite(d)) {
        out += "0.0";
        return;
    }
    // Shortest round-trip digits of the double, in scientific form: [-]d[.ddd]e[+-]XX.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    assert(result.ec == std::errc() && "JsonWriter::AppendFloat: to_chars failed");
    const std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));

    const size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    if (negative) mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;

    const size_t start = out.size();
    if (negative) out += '-';
    if (exponent < FIXED_MIN_EXPONENT || exponent > FIXED_MAX_EXPONENT) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out += '.';
            out.append(digits, integerDigits, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    const std::string_view written(out.data() + start, out.size() - start);
    if (written.find('.') == std::string_view::npos && written.find('E') == std::string_view::npos) out += ".0";
}

void JsonWriter::AppendString(std::string& out, std::string_view utf8)
{
    out += '"';
    size_t i = 0;
    while (i < utf8.size()) {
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
        const uint32_t cp = DecodeUtf8(utf8, i);
        if (cp > 0xFFFF) {
            const uint32_t v = cp - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
    out += '"';
}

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
    m_afterKey = true;
}

void JsonWriter::Int(int64_t value)
{
    BeforeValue();
    m_out += std::to_string(value);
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
