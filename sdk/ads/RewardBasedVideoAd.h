#pragma once
#include "sdk/ads/AdObject.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdReward.h"

#include <string>

namespace sdk::ads {

/// The one rewarded video of the app (MobileAds::RewardBasedVideo), reused by every load. Calls from the
/// main thread; events on the SDK's thread, in the order they happen: loaded or failed-to-load for a load;
/// completed, rewarded and closed for a show (completed and rewarded only when watched to the end).
class RewardBasedVideoAd : public AdObject {
public:
    /// Answered by OnAdLoaded or OnAdFailedToLoad. Ignored while a load runs or a video is loaded.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Plays the loaded video (nothing when none is loaded).
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded{m_gate};
    AdEvent<std::string> OnAdFailedToLoad{m_gate};
    AdEvent<> OnAdClosed{m_gate};
    AdEvent<> OnAdCompleted{m_gate};
    AdEvent<AdReward> OnAdRewarded{m_gate};
};

} // namespace sdk::ads
