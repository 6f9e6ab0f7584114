#pragma once
#include "sdk/ads/AdObject.h"
#include "sdk/ads/AdReward.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk::ads {

/// A loaded rewarded interstitial, handed over by MobileAds::LoadRewardedInterstitialAd. Shown once.
/// Calls from the main thread; events and the reward callback on the SDK's thread.
class RewardedInterstitialAd : public AdObject {
public:
    const std::string& adUnitId() const { return m_adUnitId; }

    /// Puts the ad on screen. `onUserEarnedReward` is called when the reward is earned; dismissing raises
    /// OnAdDidDismissFullScreenContent; an ad that cannot be shown (shown before, or another full-screen ad
    /// is up) raises OnAdFailedToPresentFullScreenContent.
    virtual void Show(std::function<void(AdReward)> onUserEarnedReward) = 0;
    /// No event of it starts after this returns. Idempotent.
    virtual void Destroy() = 0;

    AdEvent<std::string> OnAdFailedToPresentFullScreenContent{m_gate};
    AdEvent<> OnAdDidDismissFullScreenContent{m_gate};
    AdEvent<AdValue> OnPaidEvent{m_gate};

protected:
    explicit RewardedInterstitialAd(std::string adUnitId) : m_adUnitId(std::move(adUnitId)) {}

private:
    std::string m_adUnitId;
};

/// The completion of a rewarded-interstitial load: the ad, or null and the error text.
using RewardedInterstitialLoadCallback =
    std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;

} // namespace sdk::ads
