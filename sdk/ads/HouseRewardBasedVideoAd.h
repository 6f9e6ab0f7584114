#pragma once
#include "sdk/ads/RewardBasedVideoAd.h"

#include <memory>
#include <string>

namespace sdk::ads {

class HouseAds;

/// The house ads' rewarded video: a full-screen picture with "Reward in N s" counting down the video
/// length on real time; at zero it raises completed and then rewarded, and closing raises closed.
/// Main thread, like the SDK's objects.
class HouseRewardBasedVideoAd final : public RewardBasedVideoAd,
                                      public std::enable_shared_from_this<HouseRewardBasedVideoAd> {
public:
    explicit HouseRewardBasedVideoAd(std::weak_ptr<HouseAds> owner) : m_owner(std::move(owner)) {}
    ~HouseRewardBasedVideoAd() override;

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return m_loaded && !IsDestroyed(); }
    void Show() override;

    bool loading() const { return m_load != 0; }
    const std::string& adUnitId() const { return m_adUnitId; }
    /// The SDK shut down: no more events.
    void Close();

    /// What every completed video pays (the ad unit's reward on the console).
    AdReward reward;

private:
    std::weak_ptr<HouseAds> m_owner;
    std::string m_adUnitId;
    uint64_t m_load = 0;
    bool m_loaded = false;
};

} // namespace sdk::ads
