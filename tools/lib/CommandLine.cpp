/*
 * Sorts the program's arguments in one pass into positional words and a map from option name to
 * its values, which the getters then query. The constructor does not throw on a missing value but
 * records it, so callers have to check Error() themselves.
 */
#include "tools/lib/CommandLine.h"

#include <algorithm>

namespace tools {

CommandLine::CommandLine(int argc, char** argv, const std::vector<std::string>& flags)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            m_positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::string value;
        // Splits at the first '=' only, so "--a=b=c" gives a the value "b=c".
        const size_t eq = name.find('=');
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (std::find(flags.begin(), flags.end(), name) == flags.end()) {
            if (i + 1 >= argc) {
                m_error = "--" + name + " needs a value";
                continue;
            }
            // Takes the next word whatever it looks like, even one that starts with "--".
            value = argv[++i];
        }
        // A bare flag stores an empty string, so Has() is true and Get() returns "" instead of the
        // fallback.
        m_values[name].push_back(value);
    }
}

bool CommandLine::Has(const std::string& name) const
{
    return m_values.count(name) != 0;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() || it->second.empty() ? fallback : it->second.back();
}

std::vector<std::string> CommandLine::GetAll(const std::string& name) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> CommandLine::Unknown(const std::vector<std::string>& known) const
{
    std::vector<std::string> out;
    for (const auto& [name, values] : m_values)
        if (std::find(known.begin(), known.end(), name) == known.end())
            out.push_back("--" + name);
    return out;
}

} // namespace tools
