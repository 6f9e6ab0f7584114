/*
 * Keeps the current ad network for each App and maps placements to AdMob unit ids. Reads, writes
 * and id lookups all pass through State(), which on first use takes the current network from the
 * settings.
 */
#include "game/ads/CustomMediation.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/ads/AdMobConst.h"
#include "game/ads/AdNetworkSetting.h"

namespace Quorvane::AdsMediation {

namespace {

// CustomMediation's static state for one run.
struct CustomMediationState {
    bool checked = false;
    CustomMediation::AD_NETWORK currentAdNetwork = CustomMediation::AD_NETWORK::None;
};

CustomMediationState& State()
{
    CustomMediationState& state = engine::App::Current().Slot<CustomMediationState>();
    if (!state.checked) {
        state.checked = true;   // before the check: it may log, and logging must not recurse into it
        const std::vector<CustomMediation::AD_NETWORK>& networks = AdNetworkSetting::AdNetworks();
        // The first configured network wins; an empty list leaves None.
        if (!networks.empty()) state.currentAdNetwork = networks.front();
    }
    return state;
}

} // namespace

std::string ToString(CustomMediation::AD_NETWORK network)
{
    switch (network) {
    case CustomMediation::AD_NETWORK::None: return "None";
    case CustomMediation::AD_NETWORK::EngineAds: return "EngineAds";
    case CustomMediation::AD_NETWORK::FAN: return "FAN";
    case CustomMediation::AD_NETWORK::GoogleAdmob: return "GoogleAdmob";
    }
    return std::to_string(static_cast<int32_t>(network));
}

// Names must match exactly, so "fan" fails, and so does a number that ToString produced. On
// failure `out` keeps its value.
bool ParseAdNetwork(std::string_view name, CustomMediation::AD_NETWORK& out)
{
    for (auto n : {CustomMediation::AD_NETWORK::None, CustomMediation::AD_NETWORK::EngineAds,
                   CustomMediation::AD_NETWORK::FAN, CustomMediation::AD_NETWORK::GoogleAdmob})
        if (name == ToString(n)) {
            out = n;
            return true;
        }
    return false;
}

CustomMediation::AD_NETWORK CustomMediation::CurrentAdNetwork() { return State().currentAdNetwork; }

// State() finishes the first-use check before the assignment, so that check cannot overwrite a
// network set here.
void CustomMediation::SetCurrentAdNetwork(AD_NETWORK network) { State().currentAdNetwork = network; }

void CustomMediation::CheckAdNetwork() { State(); }

std::string CustomMediation::GetAdmobID(AdPlacement::Type adPlacementType, const std::string& defaultID)
{
    // Called for its first-use check alone; the id does not depend on the current network.
    State();
    std::string id = defaultID;
    // The game's placements, tested in this order; the first match gives the unit.
    for (AdPlacement::Type p : {AdPlacement::Banner, AdPlacement::Interstitial, AdPlacement::Reward, AdPlacement::Inter_Splash,
                                AdPlacement::ClickButtonSave_Interstitial, AdPlacement::Shop_Watchvideo_Unlockitem})
        if (adPlacementType == p) {
            // A match replaces defaultID even when the unit is empty, and then the error below is
            // logged.
            id = AdMobConst::PlacementUnit(p);
            break;
        }
    if (id.empty()) engine::Log::Error("Admob: Placement {0}'s ID is not provided.", adPlacementType);
    return id;
}

} // namespace Quorvane::AdsMediation
