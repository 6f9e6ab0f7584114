#pragma once
#include "sdk/ads/InterstitialAd.h"

#include <memory>

namespace sdk::ads {

class HouseAds;

/// A house interstitial: a full-screen picture with a close button that appears after the close delay.
/// Loaded once, shown once. Main thread, like the SDK's objects.
class HouseInterstitialAd final : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitialAd> {
public:
    HouseInterstitialAd(std::weak_ptr<HouseAds> owner, std::string adUnitId);
    ~HouseInterstitialAd() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return m_loaded && !m_shown && !IsDestroyed(); }
    void Show() override;
    void Destroy() override;

    bool loading() const { return m_load != 0; }
    bool shown() const { return m_shown; }

private:
    std::weak_ptr<HouseAds> m_owner;
    uint64_t m_load = 0;
    bool m_loaded = false;
    bool m_shown = false;
};

} // namespace sdk::ads
