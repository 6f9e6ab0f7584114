/*
 * Loads the AdMob identifiers from their settings record and serves them as string references.
 * Each accessor goes through Ids(), which on its first call reads the record, has FromJson parse
 * it, logs what was reported and keeps the result in a slot of the current App. FromJson collects
 * errors and warnings instead of logging them, so it needs no App. Problems in the record never
 * stop the load: the affected value stays empty or is kept as written.
 */
#include "game/ads/AdMobConst.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Quorvane::AdsMediation {

namespace {

// Both the JSON keys under "placements" and the order of Values::placements: index i holds
// placement i + 1, so "Banner" (1) is at 0 and "Shop_Watchvideo_Unlockitem" (6) at 5.
// PlacementUnit relies on this order.
constexpr const char* PLACEMENT_NAMES[6] = {"Banner", "Interstitial", "Reward", "Inter_Splash",
                                            "ClickButtonSave_Interstitial", "Shop_Watchvideo_Unlockitem"};

struct AdMobIdsState {
    // Says that a load was tried, not that it succeeded.
    bool loaded = false;
    AdMobConst::Values values;
};

const AdMobConst::Values& Ids()
{
    AdMobIdsState& state = engine::App::Current().Slot<AdMobIdsState>();
    if (state.loaded) return state.values;
    // Set before the read, so a missing record is looked up and logged once and later calls return
    // the empty values.
    state.loaded = true;
    std::shared_ptr<const nlohmann::json> json = engine::App::Current().resources().LoadSettings(AdMobConst::RESOURCE_PATH);
    if (!json) {
        engine::Log::Error("{0} not found in Resources; every AdMob ID is empty", AdMobConst::RESOURCE_PATH);
        return state.values;
    }
    std::vector<std::string> errors, warnings;
    state.values = AdMobConst::FromJson(*json, errors, warnings);
    for (const std::string& e : errors) engine::Log::Error("{0}: {1}", AdMobConst::RESOURCE_PATH, e);
    for (const std::string& w : warnings) engine::Log::Warning("{0}: {1}", AdMobConst::RESOURCE_PATH, w);
    return state.values;
}

bool Digits(std::string_view s, size_t count)
{
    // The cast below is needed because std::isdigit is undefined for negative char values.
    if (s.size() != count) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// For an app ID the separator is '~': after the 11-character prefix it must sit at index 16 with
// exactly 10 digits behind it, 38 characters in all. A second separator ends up in the tail and
// fails the digit test.
bool PublishedFormat(std::string_view id, char separator)
{
    constexpr std::string_view prefix = "ca-app-pub-";
    // An ID shorter than the prefix fails here, so remove_prefix never takes more than there is.
    if (id.substr(0, prefix.size()) != prefix) return false;
    id.remove_prefix(prefix.size());
    const size_t sep = id.find(separator);
    return sep != std::string_view::npos && Digits(id.substr(0, sep), 16) && Digits(id.substr(sep + 1), 10);
}

void Read(const nlohmann::json& json, const char* key, bool app, std::string& out, std::vector<std::string>& errors,
          std::vector<std::string>& warnings, const std::string& label)
{
    auto it = json.find(key);
    // On this path out is left as it was, which is empty for the fresh Values that FromJson
    // passes.
    if (it == json.end() || !it->is_string()) {
        errors.push_back(label + " is missing or not a string");
        return;
    }
    out = it->get<std::string>();
    if (out.empty()) errors.push_back(label + " is empty");
    else if (app ? !AdMobConst::IsAppIdFormat(out) : !AdMobConst::IsAdUnitFormat(out))
        warnings.push_back(label + " \"" + out + "\" is not in AdMob's " + (app ? "app ID" : "ad unit ID") + " format");
}

} // namespace

bool AdMobConst::IsAppIdFormat(std::string_view id) { return PublishedFormat(id, '~'); }
bool AdMobConst::IsAdUnitFormat(std::string_view id) { return PublishedFormat(id, '/'); }

AdMobConst::Values AdMobConst::FromJson(const nlohmann::json& json, std::vector<std::string>& errors,
                                        std::vector<std::string>& warnings)
{
    Values v;
    if (!json.is_object()) {
        errors.push_back("the record is not an object");
        return v;
    }
    Read(json, "appId", true, v.appId, errors, warnings, "appId");
    Read(json, "bannerId", false, v.bannerId, errors, warnings, "bannerId");
    Read(json, "interstitialId", false, v.interstitialId, errors, warnings, "interstitialId");
    Read(json, "rewardId", false, v.rewardId, errors, warnings, "rewardId");
    auto placements = json.find("placements");
    // The four top-level IDs are already read, so a record without placements still delivers them.
    if (placements == json.end() || !placements->is_object()) {
        errors.push_back("placements is missing or not an object");
        return v;
    }
    for (size_t i = 0; i < 6; ++i)
        Read(*placements, PLACEMENT_NAMES[i], false, v.placements[i], errors, warnings,
             std::string("placements.") + PLACEMENT_NAMES[i]);
    return v;
}

const std::string& AdMobConst::ADMOB_APP_ID() { return Ids().appId; }
const std::string& AdMobConst::BANNER_ID() { return Ids().bannerId; }
const std::string& AdMobConst::INTERSTITIAL() { return Ids().interstitialId; }
const std::string& AdMobConst::REWARD_ID() { return Ids().rewardId; }

const std::string& AdMobConst::PlacementUnit(AdPlacement::Type placement)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const int32_t n = placement;
    // Placements count from 1: 1 reads index 0, 6 reads index 5, and 0 or 7 gets the empty string.
    if (n < 1 || n > 6) return none;
    return Ids().placements[static_cast<size_t>(n - 1)];
}

} // namespace Quorvane::AdsMediation
