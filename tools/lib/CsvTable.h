#pragma once
#include "tools/lib/Diagnostics.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// A comma-separated table as the catalogue sources write it: RFC 4180 (fields holding commas, quotes or line
/// breaks are double-quoted, "" stands for one quote), UTF-8, LF line ends (a CR before the LF is tolerated),
/// the first non-comment line is the header, lines beginning with '#' are comments and blank lines are skipped.
/// Every record remembers the line it starts on so that later checks can name it.
class CsvTable final {
public:
    struct Record {
        int line = 0;                     ///< 1-based line on which the record starts
        std::vector<std::string> fields;  ///< exactly as many as the header has columns
    };

    /// Parses `text`. Structural problems (unterminated quote, wrong field count, stray quote, bad UTF-8) are
    /// reported to `diagnostics` under `fileName`; the offending record is dropped and parsing goes on, so one
    /// run reports every broken row. Returns false when anything was reported or there is no header.
    static bool Parse(std::string_view text, const std::string& fileName, CsvTable& out, Diagnostics& diagnostics);

    /// Reads and parses a file; a file that cannot be read is reported and gives false.
    static bool Load(const std::filesystem::path& path, CsvTable& out, Diagnostics& diagnostics);

    const std::string& FileName() const { return m_fileName; }
    const std::vector<std::string>& Header() const { return m_header; }
    int HeaderLine() const { return m_headerLine; }
    const std::vector<Record>& Records() const { return m_records; }

    /// Index of the column named `name` in the header, or -1.
    int ColumnIndex(std::string_view name) const;

private:
    std::string m_fileName;
    std::vector<std::string> m_header;
    int m_headerLine = 0;
    std::vector<Record> m_records;
};

} // namespace tools
