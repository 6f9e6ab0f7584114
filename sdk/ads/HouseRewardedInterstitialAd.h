#pragma once
#include "sdk/ads/RewardedInterstitialAd.h"

#include <memory>

namespace sdk::ads {

class HouseAds;

/// A loaded house rewarded interstitial: the rewarded video's look; the reward callback is called when the
/// countdown ends, dismissing raises the dismissed event, and the impression raises the paid event.
class HouseRewardedInterstitialAd final : public RewardedInterstitialAd,
                                          public std::enable_shared_from_this<HouseRewardedInterstitialAd> {
public:
    /// What one impression of a house ad earns: nothing (they are our own), precisely.
    static constexpr int64_t HOUSE_IMPRESSION_MICROS = 0;

    HouseRewardedInterstitialAd(std::weak_ptr<HouseAds> owner, std::string adUnitId)
        : RewardedInterstitialAd(std::move(adUnitId)), m_owner(std::move(owner))
    {
    }
    ~HouseRewardedInterstitialAd() override;

    void Show(std::function<void(AdReward)> onUserEarnedReward) override;
    void Destroy() override;
    bool shown() const { return m_shown; }

    AdReward reward;

private:
    std::weak_ptr<HouseAds> m_owner;
    bool m_shown = false;
};

} // namespace sdk::ads
