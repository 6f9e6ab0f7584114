/*
 * Turns the packaged ad-network record into a list of networks, reading it at most once per App.
 * The accessors go through State(), which on its first call loads the JSON, has FromJson check it
 * and keeps the outcome in an App slot. Callers then get either the whole list or nothing, since
 * one bad entry rejects the record.
 */
#include "game/ads/AdNetworkSetting.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Quorvane::AdsMediation {

namespace {

struct AdNetworkSettingState {
    bool loaded = false;
    std::optional<AdNetworkSetting> record;
};

AdNetworkSettingState& State()
{
    AdNetworkSettingState& state = engine::App::Current().Slot<AdNetworkSettingState>();
    if (state.loaded) return state;
    // Set before the load, so a failure is remembered too: later calls return the empty record
    // without reading or logging again.
    state.loaded = true;
    std::shared_ptr<const nlohmann::json> json = engine::App::Current().resources().LoadSettings(AdNetworkSetting::RESOURCE_PATH);
    if (!json) {
        engine::Log::Error("AdNetworkSetting not found in Resources; no ad network is set");
        return state;
    }
    std::string error;
    state.record = AdNetworkSetting::FromJson(*json, error);
    if (!state.record) engine::Log::Error("AdNetworkSetting is not usable: {0}; no ad network is set", error);
    return state;
}

} // namespace

std::optional<AdNetworkSetting> AdNetworkSetting::FromJson(const nlohmann::json& json, std::string& error)
{
    if (!json.is_object()) {
        error = "the record is not an object";
        return std::nullopt;
    }
    auto it = json.find("adNetworks");
    if (it == json.end() || !it->is_array()) {
        error = "adNetworks is missing or not a list";
        return std::nullopt;
    }
    AdNetworkSetting setting;
    // Order and duplicates are kept as written, because position decides which network comes
    // first.
    for (const nlohmann::json& entry : *it) {
        CustomMediation::AD_NETWORK network = CustomMediation::AD_NETWORK::None;
        if (entry.is_string()) {
            if (!ParseAdNetwork(entry.get<std::string>(), network)) {
                error = "unknown ad network \"" + entry.get<std::string>() + "\"";
                // The unsigned test is needed because get<int64_t> wraps huge values:
                // 18446744073709551615 becomes -1 and would pass both range checks. A float such
                // as 1.0 is not an integer here and is rejected.
                return std::nullopt;
            }
        } else if (entry.is_number_integer() && entry.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   entry.get<int64_t>() <= std::numeric_limits<int32_t>::max() &&
                   !(entry.is_number_unsigned() && entry.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))) {
            // Only the range is checked, so a number that matches no named network is still
            // accepted, unlike an unknown name.
            network = static_cast<CustomMediation::AD_NETWORK>(entry.get<int32_t>());
        } else {
            error = "an entry of adNetworks is neither a network name nor a 32-bit number";
            return std::nullopt;
        }
        setting.adNetworks.push_back(network);
    }
    if (setting.adNetworks.empty()) {
        error = "adNetworks is empty";
        return std::nullopt;
    }
    return setting;
}

const AdNetworkSetting* AdNetworkSetting::instance()
{
    AdNetworkSettingState& state = State();
    // Points into the App slot; the caller does not own it.
    return state.record ? &*state.record : nullptr;
}

const std::vector<CustomMediation::AD_NETWORK>& AdNetworkSetting::AdNetworks()
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<CustomMediation::AD_NETWORK> none;
    const AdNetworkSetting* setting = instance();
    return setting ? setting->adNetworks : none;
}

} // namespace Quorvane::AdsMediation
