/*
 * Turns the text of a settings file into a HouseAdsConfig, all or nothing. LoadFileOrDefaults
 * hands the file's text to ParseJson, which starts from the defaults and passes each known
 * top-level member to a reader for its type. A reader returns false with a reason at its first
 * fault and that ends the parse, so LoadFileOrDefaults can log the reason and fall back to the
 * defaults.
 */
#include "sdk/ads/HouseAdsConfig.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sdk::ads {

namespace {

using nlohmann::json;

// Longest time a setting may ask for: a day. Anything longer is a typo, not a test.
constexpr double MAX_SECONDS = 86400.0;

// Writes out only after both checks have passed, so a refused value changes nothing. Both ends of
// the range are allowed: 0 and 86400 pass, -1 and 86401 fail.
bool ReadSeconds(const json& value, const char* name, double& out, std::string& error)
{
    if (!value.is_number()) {
        error = std::string(name) + " is not a number";
        return false;
    }
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < 0.0 || v > MAX_SECONDS) {
        error = std::string(name) + " is out of range (0 to 86400 seconds)";
        return false;
    }
    out = v;
    return true;
}

bool ReadOutcome(const json& value, HouseAdsConfig::Outcome& out, std::string& error)
{
    if (!value.is_string()) {
        error = "outcome is not a string";
        return false;
    }
    const std::string text = value.get<std::string>();
    // Compares with ToString, so reading and printing share one spelling. The match is exact:
    // "noFill" is accepted, "nofill" is not. A new outcome has to be added to this list as well as
    // to the switch in ToString, or its name is refused here.
    for (auto o : {HouseAdsConfig::Outcome::Fill, HouseAdsConfig::Outcome::NoFill, HouseAdsConfig::Outcome::Error,
                   HouseAdsConfig::Outcome::Random, HouseAdsConfig::Outcome::Never})
        if (text == ToString(o)) {
            out = o;
            return true;
        }
    error = "unknown outcome \"" + text + "\"";
    return false;
}

// Fills out member by member, so a fault can leave it half written; ParseJson then discards the
// whole config. Members that are not named keep the value out came with.
bool ReadFormat(const json& value, const std::string& name, HouseAdsConfig::Format& out, std::string& error)
{
    if (!value.is_object()) {
        error = name + " is not an object";
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        std::string why;
        bool ok = true;
        if (key == "latency") {
            ok = ReadSeconds(member, "latency", out.latency, why);
        } else if (key == "outcome") {
            ok = ReadOutcome(member, out.outcome, why);
        } else if (key == "errorText") {
            ok = member.is_string();
            if (ok) out.errorText = member.get<std::string>();
            else why = "errorText is not a string";
        } else if (key == "failureRate") {
            // The type test comes first because get<double> throws on a string or an object.
            ok = member.is_number() && std::isfinite(member.get<double>()) && member.get<double>() >= 0.0 &&
                 member.get<double>() <= 1.0;
            if (ok) out.failureRate = member.get<double>();
            else why = "failureRate is not a number from 0 to 1";
        } else if (key == "seed") {
            // Only JSON integers pass, so 7.0 is refused. Reading the value as a signed 64-bit
            // number lets the bounds work before the cast: -1 fails the first and 4294967296 the
            // second, where a bare cast would make them 4294967295 and 0.
            ok = member.is_number_integer() && member.get<int64_t>() >= 0 &&
                 member.get<int64_t>() <= std::numeric_limits<uint32_t>::max();
            if (ok) out.seed = static_cast<uint32_t>(member.get<int64_t>());
            else why = "seed is not an integer from 0 to 4294967295";
        } else {
            ok = false;
            why = "unknown member \"" + key + "\"";
        }
        if (!ok) {
            // Puts the format's name in front, for example "banner: latency is not a number".
            error = name + ": " + why;
            return false;
        }
    }
    return true;
}

} // namespace

const char* ToString(HouseAdsConfig::Outcome outcome)
{
    switch (outcome) {
    case HouseAdsConfig::Outcome::Fill: return "fill";
    case HouseAdsConfig::Outcome::NoFill: return "noFill";
    case HouseAdsConfig::Outcome::Error: return "error";
    case HouseAdsConfig::Outcome::Random: return "random";
    case HouseAdsConfig::Outcome::Never: return "never";
    }
    return "?";
}

std::optional<HouseAdsConfig> HouseAdsConfig::ParseJson(std::string_view text, std::string& error)
{
    // With exceptions off, bad syntax comes back as a discarded value instead of a throw.
    const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    HouseAdsConfig config;
    // The json type keeps members sorted by key, so of two faults the one reported is the first by
    // name, not by place in the file.
    for (const auto& [key, member] : doc.items()) {
        bool ok = true;
        if (key == "banner") ok = ReadFormat(member, key, config.banner, error);
        else if (key == "interstitial") ok = ReadFormat(member, key, config.interstitial, error);
        else if (key == "rewarded") ok = ReadFormat(member, key, config.rewarded, error);
        else if (key == "rewardedInterstitial") ok = ReadFormat(member, key, config.rewardedInterstitial, error);
        else if (key == "videoLength") ok = ReadSeconds(member, "videoLength", config.videoLength, error);
        else if (key == "closeDelay") ok = ReadSeconds(member, "closeDelay", config.closeDelay, error);
        else if (key == "bannerRefresh") ok = ReadSeconds(member, "bannerRefresh", config.bannerRefresh, error);
        else {
            ok = false;
            error = "unknown member \"" + key + "\"";
        }
        if (!ok) return std::nullopt;
    }
    return config;
}

HouseAdsConfig HouseAdsConfig::LoadFileOrDefaults(const std::filesystem::path& file)
{
    const std::optional<std::string> text = engine::ReadFileToString(file);
    if (!text) {
        engine::Log::Error("Ads settings {0} could not be read; the default settings are used", file.string());
        return {};
    }
    std::string error;
    if (std::optional<HouseAdsConfig> config = ParseJson(*text, error)) return *config;
    engine::Log::Error("Ads settings {0} are malformed ({1}); the default settings are used", file.string(), error);
    return {};
}

} // namespace sdk::ads
