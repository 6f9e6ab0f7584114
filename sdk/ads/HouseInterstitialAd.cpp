/*
 * Loads one interstitial and shows it as a full-screen ad. LoadAd asks the owning HouseAds for a
 * load and records the answer in m_loaded; Show then builds a HouseAdScreen and gives it to the
 * owner to open. The loaded, failed and closed events go through the owner's Raise, and the
 * callbacks reach this object through weak pointers, so a pending one does not keep it alive.
 */
#include "sdk/ads/HouseInterstitialAd.h"

#include "engine/core/Log.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"

namespace sdk::ads {

HouseInterstitialAd::HouseInterstitialAd(std::weak_ptr<HouseAds> owner, std::string adUnitId)
    : InterstitialAd(std::move(adUnitId)), m_owner(std::move(owner))
{
}

HouseInterstitialAd::~HouseInterstitialAd() { m_gate->Close(); }

void HouseInterstitialAd::LoadAd(const AdRequest&)
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (IsDestroyed() || !owner || owner->shutDown()) return;
    // Show leaves m_loaded set, so a load asked for after showing is ignored too.
    if (m_load || m_loaded) {
        engine::Log::Warning("House interstitial {0}: already {1}; the load is ignored", adUnitId(),
                             m_load ? "loading" : "loaded");
        return;
    }
    std::weak_ptr<HouseInterstitialAd> self = weak_from_this();
    m_load = owner->StartLoad(owner->config().interstitial, [self](const std::string& error) {
        auto ad = self.lock();
        if (!ad) return;
        ad->m_load = 0;
        std::shared_ptr<HouseAds> house = ad->m_owner.lock();
        if (ad->IsDestroyed() || !house) return;
        if (error.empty()) {
            ad->m_loaded = true;
            house->Raise([ad] { ad->OnAdLoaded.Raise(); });
        } else {
            house->Raise([ad, error] { ad->OnAdFailedToLoad.Raise(error); });
        }
    });
}

void HouseInterstitialAd::Show()
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (!owner || !IsLoaded()) {
        engine::Log::Warning("House interstitial {0}: not loaded; nothing is shown", adUnitId());
        return;
    }
    std::weak_ptr<HouseInterstitialAd> self = weak_from_this();
    HouseAdScreen::Callbacks callbacks;
    callbacks.onClosed = [self] {
        auto ad = self.lock();
        if (!ad) return;
        if (std::shared_ptr<HouseAds> house = ad->m_owner.lock()) house->Raise([ad] { ad->OnAdClosed.Raise(); });
    };
    // The this pointer marks the screen as belonging to this ad, which is how DropScreen finds it
    // in Destroy. NextFullPicture moves on to the other picture even if OpenScreen then refuses
    // the screen.
    auto screen = std::make_unique<HouseAdScreen>(HouseAdScreen::Kind::Interstitial, 0.0, owner->config().closeDelay,
                                                  owner->picture(owner->NextFullPicture()), owner->font(), this,
                                                  std::move(callbacks));
    if (!owner->OpenScreen(std::move(screen))) {
        engine::Log::Warning("House interstitial {0}: another full-screen ad is up; nothing is shown", adUnitId());
        return;
    }
    // Set only once the screen has opened, so a refused Show does not mark the ad as shown.
    m_shown = true;
}

void HouseInterstitialAd::Destroy()
{
    if (IsDestroyed()) return;
    // Closed before the load and the screen are taken down, and a second Destroy returns early
    // above.
    m_gate->Close();
    if (std::shared_ptr<HouseAds> owner = m_owner.lock()) {
        if (m_load) owner->CancelLoad(m_load);
        owner->DropScreen(this);
    }
    m_load = 0;
    m_loaded = false;
}

} // namespace sdk::ads
