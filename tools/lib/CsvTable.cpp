/*
 * Turns comma-separated text into a header plus records that remember their source line, reporting
 * problems to the shared diagnostics. Loading reads the file's bytes and hands them to the parser,
 * a single forward scan in which one position and one line counter move together. A bad row is
 * reported and dropped while the scan goes on, so one run can show several mistakes; an unclosed
 * quote ends it at once. Column lookup works on the header, so it is useful only after a parse has
 * filled it.
 */
#include "tools/lib/CsvTable.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace tools {

// Returns true only if this call added no error. After false, `out` may still hold the rows that
// were good, so callers must check the result before using them.
bool CsvTable::Parse(std::string_view text, const std::string& fileName, CsvTable& out, Diagnostics& diagnostics)
{
    out = CsvTable{};
    out.m_fileName = fileName;
    // The diagnostics may already carry errors from earlier work, so success is judged by the
    // difference and not by the total.
    const int errorsBefore = diagnostics.ErrorCount();

    // A UTF-8 byte order mark would otherwise become part of the first column's name, and looking
    // that name up would fail.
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
        // A '\r' counts as a blank line only together with '\n'; a lone one is read as field text.
        if (text[pos] == '\n' || (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')) {
            pos += text[pos] == '\r' ? 2 : 1;
            ++line;
            continue;
        }

        // Quoted fields may span lines and move `line` on, so the starting line is kept for the
        // record and its errors.
        const int recordLine = line;
        std::vector<std::string> fields;
        std::string field;
        bool broken = false;
        std::string problem;
        bool endOfRecord = false;

        // Each pass reads one field and the separator after it. A comma always leads to another
        // pass, so "a," at the end of the text gives two fields, the second empty.
        while (!endOfRecord) {
            field.clear();
            if (pos < text.size() && text[pos] == '"') {
                const int quoteLine = line;
                ++pos;
                bool closed = false;
                while (pos < text.size()) {
                    const char c = text[pos];
                    if (c == '"') {
                        // A doubled quote stands for one: "a""b" in quotes yields a"b.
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
                if (!closed) {
                    diagnostics.Error(fileName, quoteLine, "a quoted field is never closed (missing '\"')");
                    out.m_records.clear();
                    return false;
                }
                // After the closing quote only a separator or the end of the line may follow.
                if (pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                    ++pos;
                // In `"ab"x,c` the x is reported and skipped, and reading resumes at the comma,
                // which keeps the scan in step with the following records.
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
                    if (text[pos] == '"' && !broken) {
                        problem = fmt::format("a quote inside unquoted field {}; quote the whole field and "
                                              "write the quote twice",
                                              fields.size() + 1);
                        broken = true;
                    }
                    field += text[pos];
                    ++pos;
                }
                if (!field.empty() && field.back() == '\r' && (pos >= text.size() || text[pos] == '\n'))
                    field.pop_back();
            }
            fields.push_back(field);
            if (pos >= text.size()) {
                endOfRecord = true;
            } else if (text[pos] == ',') {
                ++pos;
            } else {  // '\n'
                ++pos;
                ++line;
                endOfRecord = true;
            }
        }

        // Skipped for a record that is already broken, so each record gives at most one error.
        for (size_t i = 0; i < fields.size() && !broken; ++i) {
            if (!engine::utf8::IsValid(fields[i])) {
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
        // Every stored record has as many fields as the header, so an index from ColumnIndex fits
        // them all.
        out.m_records.push_back({recordLine, std::move(fields)});
    }

    if (!haveHeader) {
        diagnostics.Error(fileName, 0, "the file has no header line");
        return false;
    }
    return diagnostics.ErrorCount() == errorsBefore;
}

bool CsvTable::Load(const std::filesystem::path& path, CsvTable& out, Diagnostics& diagnostics)
{
    // Binary mode keeps the bytes as they are; the parser handles both line endings itself.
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

// Matches the exact name, case included. If a name occurs twice the first column wins; -1 must be
// ruled out before indexing.
int CsvTable::ColumnIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_header.size(); ++i)
        if (m_header[i] == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace tools
