#pragma once
#include "game/ads/AdsDelegates.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::AdsMediation {

/// One placement entry of the remote ads configuration.
class RemoteConfigAdsPlacementData {
public:
    /// The placement number (AdPlacement::Type).
    int32_t placementID = 0;
    /// False hides ads on this placement (also when the entry does not say).
    bool show = false;
    /// AD_NETWORK values in the order to try; absent: the ads manager's default order applies. An explicit
    /// empty list is an empty order (nothing is tried).
    std::optional<std::vector<int32_t>> priority;

    /// `priority` as networks (no check that a value names a network), built on first use and then kept:
    /// later changes to `priority` are not seen. Nothing when the entry has no priority.
    const std::optional<AdNetworkList>& GetAdNetworkPriority() const;

    /// The value of "ads_placement_config_2": a JSON object whose last member (in document order) is an
    /// array of entries {"placementID": int, "show": bool, "priority": [int, ...]} (each member optional;
    /// others are ignored). Entries keyed by placement number in decimal. Nothing, with `error` saying why,
    /// when the value is not in that format: not JSON, not an object, no members, a member name repeated at
    /// the top level, a last member that is not an array, an element that is not an object, a member of the
    /// wrong type or outside 32 bits, or a placementID given twice. Never throws; cost linear in the text.
    static std::optional<std::map<std::string, RemoteConfigAdsPlacementData>> ParseConfig(std::string_view text,
                                                                                          std::string& error);

private:
    mutable bool m_converted = false;
    mutable std::optional<AdNetworkList> m_adNetworkPriority;
};

} // namespace Quorvane::AdsMediation
