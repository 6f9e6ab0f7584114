#pragma once
#include <map>
#include <string>
#include <vector>

namespace tools {

/// The few options the pipeline programs take: "--name value" pairs (repeatable), "--flag" switches and
/// positional words. Unknown options are the caller's to reject.
class CommandLine final {
public:
    /// `flags` lists the options that take no value.
    CommandLine(int argc, char** argv, const std::vector<std::string>& flags);

    bool Has(const std::string& name) const;
    /// The last value given for `name`, or `fallback`.
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    /// Every value given for `name`, in order.
    std::vector<std::string> GetAll(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

    /// Problems found while reading (an option without its value); empty when none.
    const std::string& Error() const { return m_error; }
    /// Options given that are not in `known`; empty when none.
    std::vector<std::string> Unknown(const std::vector<std::string>& known) const;

private:
    std::map<std::string, std::vector<std::string>> m_values;
    std::vector<std::string> m_positional;
    std::string m_error;
};

} // namespace tools
