#pragma once
#include "game/ads/AdsDelegates.h"
#include "game/ads/BannerTransform.h"

#include <optional>

namespace Quorvane::AdsMediation {

/// One ad network, as the ads manager drives it. Implemented by a component made from the network's
/// template (only the AdMob helper exists in this game). Every callback is called on the main thread;
/// a request is answered once (a banner's callback again on every later load of the same banner).
class IAdsNetworkHelper {
public:
    virtual ~IAdsNetworkHelper() = default;

    /// Slot 0: slot 1 with BannerTransform::defaultValue(). The ads manager does not call it.
    virtual void ShowBanner(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded) = 0;
    /// Slot 1: loads a banner for the placement at the record's position (missing: Bottom) and shows it;
    /// onAdLoaded(true) when a banner loaded, (false) when loading failed.
    virtual void ShowBanner(AdPlacement::Type placementType, std::optional<BannerTransform> bannerTransform,
                            InterstitialDelegate onAdLoaded) = 0;
    /// Slot 2: removes this network's banner, if any.
    virtual void HideBanner() = 0;
    /// Slot 3: shows the interstitial loaded by slot 4; onAdClosed(true) after it closed, (false) when it
    /// cannot be shown.
    virtual void ShowInterstitial(AdPlacement::Type placementType, InterstitialDelegate onAdClosed) = 0;
    /// Slot 4: loads an interstitial without showing it: onAdLoaded(true) when loaded (at once if one is),
    /// (false) on failure. showLoading: the caller keeps the loading overlay up meanwhile. The helper bounds
    /// every wait, overlay or not, and answers false when the network takes too long: the ads manager waits
    /// for this answer before it lets the next interstitial request through.
    virtual void RequestInterstitialNoShow(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded,
                                           bool showLoading) = 0;
    /// Slot 5: loads a rewarded interstitial: Finished when one is loaded (also when one already was),
    /// LoadFailed with the network's text otherwise.
    virtual void RequestInterstitialRewardedNoShow(AdPlacement::Type placementType, RewardDelegate onAdLoaded) = 0;
    /// Slot 6: shows it: Finished when the reward was earned, Canceled when dismissed first, LoadFailed
    /// when none is loaded or it failed to show.
    virtual void ShowInterstitialRewarded(AdPlacement::Type placementType, RewardDelegate onAdClosed) = 0;
    /// Slot 7: loads and shows a rewarded ad; exactly one result: Finished, Canceled or LoadFailed.
    virtual void Reward(AdPlacement::Type placementType, RewardDelegate onFinish) = 0;
};

} // namespace Quorvane::AdsMediation
