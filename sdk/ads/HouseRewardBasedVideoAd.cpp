/*
 * Turns a house picture into the app's reusable rewarded video. LoadAd asks HouseAds for a load
 * whose answer sets m_loaded, and Show spends that on a HouseAdScreen whose callbacks come back as
 * events. Load and screen callbacks hold weak references and do nothing once the video or its
 * owner is gone. Events go through HouseAds::Raise, not straight from the callback.
 */
#include "sdk/ads/HouseRewardBasedVideoAd.h"

#include "engine/core/Log.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"

namespace sdk::ads {

HouseRewardBasedVideoAd::~HouseRewardBasedVideoAd() { m_gate->Close(); }

void HouseRewardBasedVideoAd::Close() { m_gate->Close(); }

void HouseRewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId)
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (IsDestroyed() || !owner || owner->shutDown()) return;
    // m_load is nonzero while a load runs. The unit id is stored only after this check, so an
    // ignored load leaves the current one's id in place.
    if (m_load || m_loaded) {
        engine::Log::Warning("House rewarded video: already {0}; the load for {1} is ignored",
                             m_load ? "loading" : "loaded", adUnitId);
        return;
    }
    m_adUnitId = adUnitId;
    std::weak_ptr<HouseRewardBasedVideoAd> self = weak_from_this();
    m_load = owner->StartLoad(owner->config().rewarded, [self](const std::string& error) {
        auto video = self.lock();
        if (!video) return;
        // Cleared on success and failure alike; after a failure both flags are down and LoadAd can
        // be called again.
        video->m_load = 0;
        std::shared_ptr<HouseAds> house = video->m_owner.lock();
        if (video->IsDestroyed() || !house) return;
        if (error.empty()) {
            video->m_loaded = true;
            // The closure holds a strong reference, so the video outlives its queued event.
            house->Raise([video] { video->OnAdLoaded.Raise(); });
        } else {
            house->Raise([video, error] { video->OnAdFailedToLoad.Raise(error); });
        }
    });
}

void HouseRewardBasedVideoAd::Show()
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (!owner || !IsLoaded()) {
        engine::Log::Warning("House rewarded video: not loaded; nothing is shown");
        return;
    }
    std::weak_ptr<HouseRewardBasedVideoAd> self = weak_from_this();
    HouseAdScreen::Callbacks callbacks;
    callbacks.onRewardEarned = [self] {
        auto video = self.lock();
        if (!video) return;
        if (std::shared_ptr<HouseAds> house = video->m_owner.lock())
            house->Raise([video, reward = video->reward] {
                video->OnAdCompleted.Raise();
                video->OnAdRewarded.Raise(reward);
            });
    };
    callbacks.onClosed = [self] {
        auto video = self.lock();
        if (!video) return;
        if (std::shared_ptr<HouseAds> house = video->m_owner.lock()) house->Raise([video] { video->OnAdClosed.Raise(); });
    };
    auto screen = std::make_unique<HouseAdScreen>(HouseAdScreen::Kind::RewardedVideo, owner->config().videoLength,
                                                  owner->config().closeDelay, owner->picture(owner->NextFullPicture()),
                                                  owner->font(), this, std::move(callbacks));
    // A refused screen leaves m_loaded set, so the same video can be shown later without a new
    // load.
    if (!owner->OpenScreen(std::move(screen))) {
        engine::Log::Warning("House rewarded video: another full-screen ad is up; nothing is shown");
        return;
    }
    m_loaded = false;   // a video plays once; the next one needs a new load
}

} // namespace sdk::ads
