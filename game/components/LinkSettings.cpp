/*
 * Checks the optional settings record and copies its valid values over the built-in links.
 * Current() loads the record at most once per App and keeps the result in an App slot. Apply()
 * passes each key through Take(), which validates before it writes, so a refused value leaves the
 * earlier one in place.
 */
#include "game/components/LinkSettings.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// Accepts only letters, digits, dots and hyphens, so a value with a port or path, such as
// "host:80" or "host/x", is refused.
bool IsHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.') return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

// "scheme://rest": a scheme of letters, digits, '+', '-', '.', starting with a letter; no spaces or
// control characters anywhere.
bool IsAddress(const std::string& url)
{
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0 || colon + 3 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// An absent key counts as success and leaves `into` untouched; only a value that is not a string
// or fails `valid` returns false.
bool Take(const nlohmann::json& record, const char* key, std::string& into, bool (*valid)(const std::string&))
{
    const auto it = record.find(key);
    if (it == record.end()) return true;
    if (!it->is_string() || !valid(it->get<std::string>())) {
        engine::Log::Error("Link setting {0} in {1} is not valid; the built-in \"{2}\" is kept", key,
                           LinkSettings::SETTINGS_PATH, into);
        return false;
    }
    into = it->get<std::string>();
    return true;
}

} // namespace

bool LinkSettings::Apply(const nlohmann::json& record)
{
    if (!record.is_object()) {
        engine::Log::Error("Link settings {0} are not a JSON object; the built-in links are kept", SETTINGS_PATH);
        return false;
    }
    bool ok = Take(record, "storeWebHost", storeWebHost, &IsHostName);
    // Take stands left of && so that it still runs after an earlier refusal; the other way round,
    // one bad value would skip the rest.
    ok = Take(record, "defaultUrl", defaultUrl, &IsAddress) && ok;
    ok = Take(record, "defaultAppUrl", defaultAppUrl, &IsAddress) && ok;
    return ok;
}

const LinkSettings& LinkSettings::Current()
{
    struct Loaded {
        bool read = false;
        LinkSettings settings;
    };
    engine::App& app = engine::App::Current();
    Loaded& loaded = app.Slot<Loaded>();
    if (!loaded.read) {
        // Set before loading, so an absent or refused record is not looked up again on later
        // calls.
        loaded.read = true;
        if (auto record = app.resources().LoadSettings(SETTINGS_PATH)) loaded.settings.Apply(*record);
    }
    return loaded.settings;
}

} // namespace game
