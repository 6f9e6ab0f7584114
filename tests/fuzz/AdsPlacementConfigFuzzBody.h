#pragma once
// What the remote ads-placement configuration fuzz target checks. The corpus replay belongs with the ads
// tests (tests/game/ads), which can call this header as it is.
#include "game/ads/RemoteConfigAdsPlacementData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::AdsMediation::fuzz {

/// The configuration written back in its own format: one member holding every entry with every field.
inline std::string ConfigText(const std::map<std::string, RemoteConfigAdsPlacementData>& config)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& [key, data] : config) {
        nlohmann::ordered_json entry = {{"placementID", data.placementID}, {"show", data.show}};
        if (data.priority) entry["priority"] = *data.priority;
        entries.push_back(std::move(entry));
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["placements"] = std::move(entries);
    return doc.dump();
}

inline bool SameEntry(const RemoteConfigAdsPlacementData& a, const RemoteConfigAdsPlacementData& b)
{
    return a.placementID == b.placementID && a.show == b.show && a.priority == b.priority;
}

/// Reads any bytes as an "ads_placement_config_2" value (RemoteConfigAdsPlacementData::ParseConfig): a
/// refused value says why; an accepted one keys every entry by its placement number in decimal, converts
/// each priority to a network list of the same length, and written back in its format reads again to the
/// same entries. Returns a description of the first broken promise, or nothing.
inline std::optional<std::string> CheckAdsPlacementConfig(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto config = RemoteConfigAdsPlacementData::ParseConfig(text, error);
    if (!config) {
        if (error.empty()) return std::string("a refused configuration gave no reason");
        return std::nullopt;
    }
    for (const auto& [key, data] : *config) {
        if (key != std::to_string(data.placementID)) return "the entry of placement " + key + " has another number";
        const std::optional<AdNetworkList>& networks = data.GetAdNetworkPriority();
        if (networks.has_value() != data.priority.has_value() ||
            (networks && networks->size() != data.priority->size()))
            return "the network order of placement " + key + " does not match its priority";
    }

    const std::string written = ConfigText(*config);
    std::string againError;
    const auto again = RemoteConfigAdsPlacementData::ParseConfig(written, againError);
    if (!again) return "the configuration written back is refused (" + againError + "):\n" + written;
    if (again->size() != config->size()) return "the configuration written back reads as other entries:\n" + written;
    for (const auto& [key, data] : *config) {
        auto it = again->find(key);
        if (it == again->end() || !SameEntry(it->second, data))
            return "placement " + key + " written back reads as another entry:\n" + written;
    }
    return std::nullopt;
}

} // namespace Quorvane::AdsMediation::fuzz
