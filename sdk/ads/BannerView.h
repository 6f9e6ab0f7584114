#pragma once
#include "sdk/ads/AdObject.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"

#include <string>

namespace sdk::ads {

/// A banner view of one ad unit, size and position. Made by MobileAds::CreateBannerView; hidden until a
/// load succeeds, then visible unless Hide was called. Calls from the main thread; events on the SDK's
/// thread, in the order they happen.
class BannerView : public AdObject {
public:
    const std::string& adUnitId() const { return m_adUnitId; }
    const AdSize& size() const { return m_size; }
    AdPosition position() const { return m_position; }

    /// Loads (or reloads) an ad into the view; answered by OnAdLoaded or OnAdFailedToLoad.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Removes the view. No event of it starts after this returns; a load in flight is dropped. Idempotent.
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded{m_gate};
    /// The network's error text.
    AdEvent<std::string> OnAdFailedToLoad{m_gate};

protected:
    BannerView(std::string adUnitId, AdSize size, AdPosition position)
        : m_adUnitId(std::move(adUnitId)), m_size(size), m_position(position)
    {
    }

private:
    std::string m_adUnitId;
    AdSize m_size;
    AdPosition m_position;
};

} // namespace sdk::ads
