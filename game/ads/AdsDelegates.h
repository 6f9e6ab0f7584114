#pragma once
#include "game/ads/AdPlacement.h"
#include "game/ads/CustomMediation.h"
#include "game/ads/MulticastDelegate.h"
#include "game/ads/RewardResult.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvane::AdsMediation {

/// Receives one RewardResult.
using RewardDelegate = MulticastDelegate<void(RewardResult)>;
/// A rewarded ad: the reward was earned; a banner: the banner loaded.
using BoolDelegate = MulticastDelegate<void(bool)>;
/// isSuccess: loaded, or shown and closed.
using InterstitialDelegate = MulticastDelegate<void(bool)>;
/// True: no ads now.
using NoAdsDelegate = MulticastDelegate<bool()>;
/// True: the placement is hidden.
using ConfigPlacementHideAds = MulticastDelegate<bool(AdPlacement::Type)>;
/// A failed rewarded ad: (message, placement).
using HandleOnAdLoadFailed = MulticastDelegate<void(std::string, AdPlacement::Type)>;
/// A network order for the placement, or nothing (the default order then applies).
using AdNetworkList = std::vector<CustomMediation::AD_NETWORK>;
using ConfigPlacementAdsNetworkPriority = MulticastDelegate<std::optional<AdNetworkList>(AdPlacement::Type)>;

} // namespace Quorvane::AdsMediation
