#pragma once
#include "sdk/ads/AdObject.h"
#include "sdk/ads/AdRequest.h"

#include <string>

namespace sdk::ads {

/// A full-screen ad of one ad unit, shown once. Made by MobileAds::CreateInterstitialAd. Calls from the main
/// thread; events on the SDK's thread, in the order they happen.
class InterstitialAd : public AdObject {
public:
    const std::string& adUnitId() const { return m_adUnitId; }

    /// Answered by OnAdLoaded or OnAdFailedToLoad. A second load while one runs is ignored.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Loaded and not shown yet.
    virtual bool IsLoaded() const = 0;
    /// Puts the ad on screen when it is loaded (nothing otherwise); OnAdClosed when the player closes it.
    virtual void Show() = 0;
    /// No event of it starts after this returns; an ad on screen is taken down. Idempotent.
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded{m_gate};
    AdEvent<std::string> OnAdFailedToLoad{m_gate};
    AdEvent<> OnAdClosed{m_gate};

protected:
    explicit InterstitialAd(std::string adUnitId) : m_adUnitId(std::move(adUnitId)) {}

private:
    std::string m_adUnitId;
};

} // namespace sdk::ads
