/*
 * Keeps all problems in one list in the order they are reported, errors and warnings together, and
 * turns each into a line of text on request. The separate error count lets a caller compare its
 * value before and after a step to learn whether that step failed.
 */
#include "tools/lib/Diagnostics.h"

#include <cstdio>

namespace tools {

std::string Diagnostics::Entry::Format() const
{
    std::string out;
    if (!file.empty()) {
        out += file;
        if (line > 0)
            out += ":" + std::to_string(line);
        out += ": ";
    }
    if (!isError)
        out += "warning: ";
    out += message;
    return out;
}

void Diagnostics::Error(std::string file, int line, std::string message)
{
    m_entries.push_back({true, std::move(file), line, std::move(message)});
    ++m_errorCount;
}

void Diagnostics::Warning(std::string file, int line, std::string message)
{
    m_entries.push_back({false, std::move(file), line, std::move(message)});
}

std::string Diagnostics::FormatAll() const
{
    std::string out;
    for (const Entry& e : m_entries)
        out += e.Format() + "\n";
    return out;
}

void Diagnostics::Print() const
{
    for (const Entry& e : m_entries)
        std::fprintf(stderr, "%s\n", e.Format().c_str());
}

} // namespace tools
