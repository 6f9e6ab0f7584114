#pragma once
#include "game/ads/AdPlacement.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvane::AdsMediation {

/// The ad networks, the network the game is set to, and the AdMob ad unit of each placement.
///
/// The first use of any operation runs CheckAdNetwork once (per App), which sets the current network from
/// the settings record "AdNetworkSetting". State lives in a slot of the current App. Main thread.
class CustomMediation {
public:
    enum class AD_NETWORK : int32_t {
        None = 0,
        /// The engine maker's own network.
        EngineAds = 1,
        /// Facebook Audience Network.
        FAN = 2,
        /// Google AdMob (Google Mobile Ads).
        GoogleAdmob = 3,
    };

    static AD_NETWORK CurrentAdNetwork();
    static void SetCurrentAdNetwork(AD_NETWORK network);

    /// The AdMob ad unit of a placement: each of the game's six placements has its own (settings record
    /// "AdMobIdentifiers"); any other placement gets `defaultID`. An empty result logs the error "Admob:
    /// Placement {0}'s ID is not provided." and is returned all the same.
    static std::string GetAdmobID(AdPlacement::Type adPlacementType, const std::string& defaultID);

    /// Sets the current network to the first entry of AdNetworkSetting::AdNetworks(); with none (the record
    /// is missing or empty, which logs an error) the network stays None. Runs once per App, at first use.
    static void CheckAdNetwork();

private:
    CustomMediation() = delete;
};

/// The member's name ("GoogleAdmob"), or its number for a value outside the list.
std::string ToString(CustomMediation::AD_NETWORK network);
/// A network by name; false when `name` names none.
bool ParseAdNetwork(std::string_view name, CustomMediation::AD_NETWORK& out);

} // namespace Quorvane::AdsMediation
