#pragma once
// The one command-line reader of the game and its content tools: "--name value", "--name=value" and
// "--flag", read against the table of options a program takes. Header-only, on the standard library alone,
// so the content tools (which link no engine library) read their options the same way the game does.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One option a program takes.
struct CommandLineOption {
    std::string name;        ///< with the dashes, e.g. "--data-dir"
    std::string valueName;   ///< e.g. "DIR"; empty for a flag
    std::string help;        ///< one line for the option list
};

/// What a command line said, or the first thing wrong with it.
struct CommandLine {
    /// Options in the order given, with their values ("" for a flag); an option given twice is here twice.
    std::vector<std::pair<std::string, std::string>> given;
    std::vector<std::string> positional;
    /// The first problem, e.g. "unknown option --bogus"; empty when the line is sound.
    std::string error;

    bool Has(std::string_view name) const
    {
        return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == name; });
    }
    /// The last value given for `name` (the last one wins), or `fallback`.
    std::string Get(std::string_view name, const std::string& fallback = {}) const
    {
        for (auto it = given.rbegin(); it != given.rend(); ++it)
            if (it->first == name) return it->second;
        return fallback;
    }
    /// Every value given for `name`, in order.
    std::vector<std::string> GetAll(std::string_view name) const
    {
        std::vector<std::string> out;
        for (const auto& [n, v] : given)
            if (n == name) out.push_back(v);
        return out;
    }
};

/// Reads argv[1..argc) against `options`. A word starting with '-' is an option; an option not in the table,
/// a value option without its value (or with an empty one), a flag given "=value", or a plain word when
/// `positionalAllowed` is false ends the reading with `error` set. The messages:
///   "unknown option --bogus", "--frames needs a value (N)", "--headless takes no value",
///   "unexpected argument 'stray'"
inline CommandLine ReadCommandLine(int argc, char** argv, const std::vector<CommandLineOption>& options,
                                   bool positionalAllowed)
{
    CommandLine out;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i] ? argv[i] : "";
        if (word.size() < 2 || word[0] != '-') {
            if (!positionalAllowed) {
                out.error = "unexpected argument '" + std::string(word) + "'";
                return out;
            }
            out.positional.emplace_back(word);
            continue;
        }
        std::string_view name = word;
        bool hasInline = false;
        std::string_view inlineValue;
        if (const size_t eq = word.find('='); word.substr(0, 2) == "--" && eq != std::string_view::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
            hasInline = true;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CommandLineOption& o) { return o.name == name; });
        if (option == options.end()) {
            out.error = "unknown option " + std::string(name);
            return out;
        }
        if (option->valueName.empty()) {
            if (hasInline) {
                out.error = option->name + " takes no value";
                return out;
            }
            out.given.emplace_back(option->name, std::string());
            continue;
        }
        std::string value;
        if (hasInline) value = inlineValue;
        else if (i + 1 < argc && argv[i + 1]) value = argv[++i];
        if (value.empty()) {
            out.error = option->name + " needs a value (" + option->valueName + ")";
            return out;
        }
        out.given.emplace_back(option->name, std::move(value));
    }
    return out;
}

/// The option list of a help text: one line an option, "  --name VALUE   help", the help column at `column`.
inline std::string CommandLineHelp(const std::vector<CommandLineOption>& options, size_t column = 25)
{
    std::string out;
    for (const CommandLineOption& o : options) {
        std::string left = "  " + o.name;
        if (!o.valueName.empty()) left += " " + o.valueName;
        left.resize(std::max(left.size() + 1, column), ' ');
        out += left + o.help + "\n";
    }
    return out;
}

} // namespace engine
