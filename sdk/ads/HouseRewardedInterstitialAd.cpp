/*
 * Shows a house rewarded interstitial and reports what becomes of it. Show either opens a
 * HouseAdScreen and raises the paid event, or collects a refusal text and raises the
 * failed-to-present event. Reward and dismissal arrive later from the screen's callbacks and are
 * passed on through HouseAds::Raise.
 */
#include "sdk/ads/HouseRewardedInterstitialAd.h"

#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"

namespace sdk::ads {

HouseRewardedInterstitialAd::~HouseRewardedInterstitialAd() { m_gate->Close(); }

void HouseRewardedInterstitialAd::Show(std::function<void(AdReward)> onUserEarnedReward)
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    // Needs the ad to be owned by a shared_ptr already; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    std::shared_ptr<HouseRewardedInterstitialAd> self = shared_from_this();
    if (!owner || owner->shutDown() || IsDestroyed()) return;
    const char* refusal = m_shown ? "The ad has already been shown." : nullptr;
    std::weak_ptr<HouseRewardedInterstitialAd> weak = self;
    if (!refusal) {
        HouseAdScreen::Callbacks callbacks;
        // The reward is copied when Show is called, so a later change to the field does not alter
        // this showing.
        callbacks.onRewardEarned = [weak, onUserEarnedReward, reward = reward] {
            auto ad = weak.lock();
            if (!ad || !onUserEarnedReward) return;
            if (std::shared_ptr<HouseAds> house = ad->m_owner.lock())
                house->Raise([ad, onUserEarnedReward, reward] {
                    // Like an event: not after Destroy.
                    std::lock_guard<std::recursive_mutex> lock(ad->m_gate->mutex());
                    if (!ad->m_gate->closedLocked()) onUserEarnedReward(reward);
                });
        };
        callbacks.onClosed = [weak] {
            auto ad = weak.lock();
            if (!ad) return;
            if (std::shared_ptr<HouseAds> house = ad->m_owner.lock())
                house->Raise([ad] { ad->OnAdDidDismissFullScreenContent.Raise(); });
        };
        auto screen = std::make_unique<HouseAdScreen>(
            HouseAdScreen::Kind::RewardedInterstitial, owner->config().videoLength, owner->config().closeDelay,
            owner->picture(owner->NextFullPicture()), owner->font(), this, std::move(callbacks));
        // A refusal here leaves m_shown false, so the ad can be tried again once the other screen
        // is gone.
        if (!owner->OpenScreen(std::move(screen))) refusal = "Another full-screen ad is already showing.";
    }
    if (refusal) {
        owner->Raise([self, text = std::string(refusal)] { self->OnAdFailedToPresentFullScreenContent.Raise(text); });
        return;
    }
    m_shown = true;
    AdValue value;
    value.precision = AdValue::Precision::Precise;
    value.valueMicros = HOUSE_IMPRESSION_MICROS;
    owner->Raise([self, value] { self->OnPaidEvent.Raise(value); });
}

void HouseRewardedInterstitialAd::Destroy()
{
    if (IsDestroyed()) return;
    m_gate->Close();
    // The screen is named by the same pointer that Show gave it. The gate is closed first, so
    // taking the screen down raises no further event.
    if (std::shared_ptr<HouseAds> owner = m_owner.lock()) owner->DropScreen(this);
}

} // namespace sdk::ads
