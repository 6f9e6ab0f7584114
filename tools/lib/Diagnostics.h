#pragma once
#include <string>
#include <vector>

namespace tools {

/// Collects the problems found in content sources, each tied to the file and line that causes it, in the
/// "file:line: message" shape compilers use so editors can jump to the row. Errors fail the build;
/// warnings are printed and the build goes on.
class Diagnostics final {
public:
    struct Entry {
        bool isError = true;
        std::string file;   ///< path of the source as it was opened; may be empty for whole-build problems
        int line = 0;       ///< 1-based line of the row; 0 when the problem is not tied to a line
        std::string message;

        /// "file:line: message", "file: message" or "message"; warnings carry "warning: " before the message.
        std::string Format() const;
    };

    void Error(std::string file, int line, std::string message);
    void Warning(std::string file, int line, std::string message);

    bool HasErrors() const { return m_errorCount > 0; }
    int ErrorCount() const { return m_errorCount; }
    const std::vector<Entry>& Entries() const { return m_entries; }

    /// All entries formatted, one a line, in the order they were found.
    std::string FormatAll() const;

    /// Writes every entry to stderr.
    void Print() const;

private:
    std::vector<Entry> m_entries;
    int m_errorCount = 0;
};

} // namespace tools
