/*
 * Turns CSV text into a header and records that remember their starting line. Load reads the file
 * and passes its bytes to Parse, which splits them in a single forward pass, with pos and line
 * moving together. A faulty record is reported and left out while reading goes on, so one run can
 * report several errors; an unclosed quote ends the parse at once. The first record that reads
 * cleanly becomes the header, and later rows must match its width.
 */
#include "tools/lib/CsvTable.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace tools {

namespace {

// Decodes each sequence to its code point, because the byte pattern alone does not reveal overlong
// forms. For example C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes, while C0 80 decodes to 0,
// below 0x80, and is refused.
bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence must lie inside the text; a lone C3 at the end stops here,
        // before s[i + k] is read.
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

bool CsvTable::Parse(std::string_view text, const std::string& fileName, CsvTable& out, Diagnostics& diagnostics)
{
    out = CsvTable{};
    out.m_fileName = fileName;
    // The diagnostics may already hold errors from other files, so success is judged by the
    // difference.
    const int errorsBefore = diagnostics.ErrorCount();

    // Drops a byte order mark, which would otherwise become part of the first column's name and
    // make ColumnIndex miss it.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    size_t pos = 0;
    int line = 1;
    bool haveHeader = false;

    while (pos < text.size()) {
        // Start of a record (or of a comment / blank line).
        if (text[pos] == '#') {
            while (pos < text.size() && text[pos] != '\n')
                ++pos;
            if (pos < text.size()) {
                ++pos;
                ++line;
            }
            continue;
        }
        if (text[pos] == '\n' || (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')) {
            pos += text[pos] == '\r' ? 2 : 1;
            ++line;
            continue;
        }

        // A quoted field may span lines and move line on, so the record's first line is kept for
        // its messages.
        const int recordLine = line;
        std::vector<std::string> fields;
        std::string field;
        bool broken = false;
        std::string problem;
        bool endOfRecord = false;

        while (!endOfRecord) {
            field.clear();
            // A quote opens a quoted field only as the very first character; after a space it
            // falls into the unquoted branch and is an error.
            if (pos < text.size() && text[pos] == '"') {
                const int quoteLine = line;
                ++pos;
                bool closed = false;
                while (pos < text.size()) {
                    const char c = text[pos];
                    if (c == '"') {
                        // A doubled quote stands for one: "a""b" reads as a"b.
                        if (pos + 1 < text.size() && text[pos + 1] == '"') {
                            field += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        closed = true;
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                    ++pos;
                }
                // The search has swallowed the rest of the text, so there is no point to resume
                // from. The rows read so far are dropped too.
                if (!closed) {
                    diagnostics.Error(fileName, quoteLine, "a quoted field is never closed (missing '\"')");
                    out.m_records.clear();
                    return false;
                }
                // After the closing quote only a separator or the end of the line may follow.
                if (pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                    ++pos;
                if (pos < text.size() && text[pos] != ',' && text[pos] != '\n') {
                    // A quote that closes on a later line is most likely a quote that was never closed.
                    if (!broken && line > quoteLine)
                        problem = fmt::format("a quoted field is never closed: field {} runs on to line {}",
                                              fields.size() + 1, line);
                    else if (!broken)
                        problem = fmt::format("unexpected character '{}' after the closing quote of field {}",
                                              text[pos], fields.size() + 1);
                    broken = true;
                    // Skip to the next separator so the rest of the record can still be read.
                    while (pos < text.size() && text[pos] != ',' && text[pos] != '\n')
                        ++pos;
                }
            } else {
                while (pos < text.size() && text[pos] != ',' && text[pos] != '\n') {
                    // Only the first problem of a record is kept; reading continues so that pos
                    // reaches the start of the next record.
                    if (text[pos] == '"' && !broken) {
                        problem = fmt::format("a quote inside unquoted field {}; quote the whole field and "
                                              "write the quote twice",
                                              fields.size() + 1);
                        broken = true;
                    }
                    field += text[pos];
                    ++pos;
                }
                // The '\r' of a Windows line end is not data. One in the middle of a field stays.
                if (!field.empty() && field.back() == '\r' && (pos >= text.size() || text[pos] == '\n'))
                    field.pop_back();
            }
            fields.push_back(field);
            if (pos >= text.size()) {
                endOfRecord = true;
            } else if (text[pos] == ',') {
                // The loop runs again even at the end of the text, so "a,b," gives three fields,
                // the last one empty.
                ++pos;
            } else {  // '\n'
                ++pos;
                ++line;
                endOfRecord = true;
            }
        }

        // Checking after the split is sound because commas, quotes and line ends are ASCII bytes,
        // which do not occur inside a multi-byte sequence.
        for (size_t i = 0; i < fields.size() && !broken; ++i) {
            if (!IsValidUtf8(fields[i])) {
                problem = fmt::format("field {} is not valid UTF-8", i + 1);
                broken = true;
            }
        }
        if (broken) {
            diagnostics.Error(fileName, recordLine, problem);
            continue;
        }
        if (!haveHeader) {
            out.m_header = std::move(fields);
            out.m_headerLine = recordLine;
            haveHeader = true;
            continue;
        }
        if (fields.size() != out.m_header.size()) {
            diagnostics.Error(fileName, recordLine,
                              fmt::format("the row has {} fields but the header has {} columns", fields.size(),
                                          out.m_header.size()));
            continue;
        }
        out.m_records.push_back({recordLine, std::move(fields)});
    }

    if (!haveHeader) {
        diagnostics.Error(fileName, 0, "the file has no header line");
        return false;
    }
    // On false, out still holds the rows that were read cleanly.
    return diagnostics.ErrorCount() == errorsBefore;
}

bool CsvTable::Load(const std::filesystem::path& path, CsvTable& out, Diagnostics& diagnostics)
{
    // Binary mode leaves line ends untouched; Parse handles both kinds.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.Error(path.string(), 0, "cannot be read");
        out = CsvTable{};
        out.m_fileName = path.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path.string(), out, diagnostics);
}

// The match is exact, including case and spaces, and a repeated column name gives the first
// position.
int CsvTable::ColumnIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_header.size(); ++i)
        if (m_header[i] == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace tools
