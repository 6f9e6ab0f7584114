#pragma once
#include "game/ads/AdPlacement.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane::AdsMediation {

/// The game's AdMob identifiers: the app ID, the three default ad units and one ad unit for each of the six
/// placements. They are the settings record "AdMobIdentifiers" (content/settings/AdMobIdentifiers.json),
/// in AdMob's published formats: "ca-app-pub-<16 digits>~<10 digits>" for the app and
/// "ca-app-pub-<16 digits>/<10 digits>" for an ad unit.
///
///     {"appId": "ca-app-pub-...~...", "bannerId": "ca-app-pub-.../...", "interstitialId": "...", "rewardId": "...",
///      "placements": {"Banner": "...", "Interstitial": "...", "Reward": "...", "Inter_Splash": "...",
///                     "ClickButtonSave_Interstitial": "...", "Shop_Watchvideo_Unlockitem": "..."}}
///
/// Loaded on first use and kept for the run (a slot of the current App). A missing record, a missing value
/// or a value of the wrong type is logged as an error and reads as empty (the ad-unit lookup then says the ID
/// is not provided, and the network refuses the request); a value in the wrong format is logged as a warning
/// and used as given. Main thread.
class AdMobConst {
public:
    static constexpr const char* RESOURCE_PATH = "AdMobIdentifiers";

    static const std::string& ADMOB_APP_ID();
    /// Default banner ad unit.
    static const std::string& BANNER_ID();
    /// Default interstitial ad unit.
    static const std::string& INTERSTITIAL();
    /// Default rewarded video ad unit.
    static const std::string& REWARD_ID();
    /// The ad unit of one of the game's six placements; empty for any other.
    static const std::string& PlacementUnit(AdPlacement::Type placement);

    static bool IsAppIdFormat(std::string_view id);
    static bool IsAdUnitFormat(std::string_view id);

    /// The values of a record (the loader's parsing, exposed for tests): empty where missing or of the
    /// wrong type, each problem appended to `problems` as one line.
    struct Values {
        std::string appId, bannerId, interstitialId, rewardId;
        std::array<std::string, 6> placements;   // Banner (1) to Shop_Watchvideo_Unlockitem (6)
    };
    static Values FromJson(const nlohmann::json& json, std::vector<std::string>& errors, std::vector<std::string>& warnings);

private:
    AdMobConst() = delete;
};

} // namespace Quorvane::AdsMediation
