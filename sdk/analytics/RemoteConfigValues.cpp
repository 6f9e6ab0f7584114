#include "sdk/analytics/RemoteConfigValues.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::optional<RemoteConfigValues::Values> RemoteConfigValues::Parse(std::string_view text, std::string& error)
{
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            error = "the value of \"" + key + "\" is not a string";
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

std::string RemoteConfigValues::Write(const Values& values)
{
    // Values is sorted by key already, and so is a plain JSON object: same text, without the ordered kind's
    // linear search on every insert.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values) out[key] = value;
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace sdk
