#pragma once
#include "game/ads/CustomMediation.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Quorvane::AdsMediation {

/// The settings record "AdNetworkSetting" (content/settings/AdNetworkSetting.json): the ad networks the
/// game's authors chose, in order; the first one is the current network. Networks are written by name or
/// number:
///
///     {"adNetworks": ["GoogleAdmob"]}
///
/// Loaded from the resource store on first use and kept for the run (a slot of the current App). A missing
/// or unreadable record, or an empty list, logs an error and leaves the list empty, so the current network
/// stays None; nothing ever throws out of here. Main thread.
class AdNetworkSetting {
public:
    static constexpr const char* RESOURCE_PATH = "AdNetworkSetting";

    std::vector<CustomMediation::AD_NETWORK> adNetworks;

    /// The record, or null when it is missing or unusable (logged once).
    static const AdNetworkSetting* instance();
    /// Its networks; empty when there is no usable record.
    static const std::vector<CustomMediation::AD_NETWORK>& AdNetworks();

    /// Reads a record: nothing, with `error` saying why, when it is not an object with a non-empty
    /// "adNetworks" list of known network names or 32-bit numbers.
    static std::optional<AdNetworkSetting> FromJson(const nlohmann::json& json, std::string& error);
};

} // namespace Quorvane::AdsMediation
