#pragma once
#include "engine/core/Component.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/ads/IAdsNetworkHelper.h"
#include "sdk/ads/MobileAds.h"

#include <memory>
#include <string>

namespace Quorvane::AdsMediation {

/// The AdMob network helper: banners, interstitials, the rewarded video and the rewarded interstitial, on
/// the mobile ads SDK (sdk::ads::MobileAds::Current()). Made by the ads manager from the template
/// "AdmobManager"; one per run, kept across scene loads; a second one destroys its own object.
///
/// Every SDK event is handed to the main-thread dispatcher and handled there during the next frame, in the
/// order the SDK raised it. Events of an SDK object the helper has replaced or destroyed are ignored (an ad
/// on screen stays current until it closes), so a stale event never answers a newer request.
///
/// Load timeouts (TIMEOUT_LOADAD, game time) belong to one load: every no-show interstitial request that
/// waits for an answer (with the loading overlay up or not), and every rewarded-video load. A rewarded load's timeout is stopped by that load's
/// loaded or failed event and by any newer load; a video on screen is never timed out. A video that loads
/// after its caller was answered stays loaded, and the next request shows it at once.
///
/// Static state (instance, bannerId, interstitialId) lives in a slot of the current App. Main thread.
class AdMobManager final : public engine::Component, public IAdsNetworkHelper {
public:
    /// Seconds of game time a bounded load may take.
    static constexpr float TIMEOUT_LOADAD = 12.0f;
    static constexpr const char* NO_INTERNET_TEXT = engine::TrLater("No internet connection.");
    /// What a rewarded request hears when no AdMob helper can exist (its template is missing).
    static constexpr const char* NO_HELPER_TEXT = engine::TrLater("Rewarded ads are not available.");
    static constexpr const char* TIMEOUT_TEXT = engine::TrLater("Timeout");
    static constexpr const char* NO_LOADED_REWARDED_INTER_TEXT =
        engine::TrLater("Admob Rewarded Inter Ads: No loaded ads. An ads has to be loaded before being showed");
    static constexpr const char* REWARDED_INTER_DISMISSED_TEXT = engine::TrLater("Rewarded Interstitial Ads was dismissed");
    static constexpr const char* REWARDED_INTER_PRESENT_FAILED_TEXT = engine::TrLater("Rewarded interstitial ad has failed to present.");

    /// The live helper; when none exists, the ads manager is made (which makes its helpers) first. Null when
    /// no helper can be made.
    static AdMobManager* instance();
    /// The live helper or null; makes nothing.
    static AdMobManager* Find();
    /// The ad unit of the current banner view (AdMobConst::BANNER_ID() at creation).
    static std::string& bannerId();
    /// The unit the helper loads interstitials with on its own (AdMobConst::INTERSTITIAL() at creation).
    static std::string& interstitialId();

    // ---- IAdsNetworkHelper ----
    void ShowBanner(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded) override;
    void ShowBanner(AdPlacement::Type placementType, std::optional<BannerTransform> bannerTransform,
                    InterstitialDelegate onAdLoaded) override;
    void HideBanner() override;
    void ShowInterstitial(AdPlacement::Type placementType, InterstitialDelegate onAdClosed) override;
    void RequestInterstitialNoShow(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded,
                                   bool showLoading) override;
    void RequestInterstitialRewardedNoShow(AdPlacement::Type placementType, RewardDelegate onAdLoaded) override;
    void ShowInterstitialRewarded(AdPlacement::Type placementType, RewardDelegate onAdClosed) override;
    void Reward(AdPlacement::Type placementType, RewardDelegate onFinish) override;

    // ---- the steps, by ad unit ----
    void ShowBanner(const std::string& adUnit, sdk::ads::AdSize size, sdk::ads::AdPosition position,
                    InterstitialDelegate onAdLoaded);
    void RequestAdmobInterstitialNoShow(const std::string& adUnit, InterstitialDelegate onAdLoaded, bool showLoading);
    /// Offline: LoadFailed "No internet connection." at once. No helper: LoadFailed NO_HELPER_TEXT at once.
    static void RewardAdmob(RewardDelegate onFinish, const std::string& adUnit);
    void ShowRewardBasedVideo(RewardDelegate callback, const std::string& adUnit);

    /// The SDK's position for a banner record (Unset: Bottom).
    static sdk::ads::AdPosition ToSdkPosition(AdPosition position);

    // ---- state ----
    sdk::ads::AdSize currentBannerSize = sdk::ads::AdSize::Banner();
    std::shared_ptr<sdk::ads::BannerView> bannerView;
    bool isShowBanner = false;
    InterstitialDelegate bannerLoadedDelegate;
    /// The interstitial loading or loaded (the one on screen is kept apart until it closes).
    std::shared_ptr<sdk::ads::InterstitialAd> interstitial;
    bool lastInterstitialRequestIsFailed = false;
    /// Load the next interstitial as soon as one closed (Android only; off on this template).
    bool cacheInterstitial = false;
    engine::RoutineHandle coTimeoutLoad;
    InterstitialDelegate interstitialLoadedDelegate;
    InterstitialDelegate interstitialFinishDelegate;
    bool showingAds = false;
    sdk::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    RewardResult rewardResult;
    RewardDelegate adsVideoRewardedCallback;
    std::shared_ptr<sdk::ads::RewardedInterstitialAd> rewardedInterstitialAd;
    RewardDelegate adsInterstitialRewardedCallback;

    /// A rewarded video is on screen.
    bool showingVideo() const { return m_showingVideo; }
    /// The interstitial on screen, or null.
    const std::shared_ptr<sdk::ads::InterstitialAd>& shownInterstitial() const { return m_shownAd; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct InterstitialSubs {
        engine::Connection loaded, failed, closed, ownLoaded;
    };
    /// Detaches every handler of `ad`, destroys it and forgets it.
    static void DestroyInterstitial(std::shared_ptr<sdk::ads::InterstitialAd>& ad, InterstitialSubs& subs);
    struct RewardAttempt;

    /// A handler for an SDK event: posts `body(helper, args...)` to the main thread, where it runs if this
    /// helper still exists. Safe to call from any thread.
    template <class F> auto Dispatched(F body);

    // banner
    void OnBannerLoaded(const sdk::ads::BannerView* view);
    void OnBannerFailed(const sdk::ads::BannerView* view, const std::string& error);
    void DestroyBanner();
    // interstitial
    void AttachClosedHandler();
    void OnInterstitialLoadedNoShow(const sdk::ads::InterstitialAd* ad);
    void OnInterstitialFailedNoShow(const sdk::ads::InterstitialAd* ad, const std::string& error);
    void OnInterstitialClosed(const sdk::ads::InterstitialAd* ad);
    void OnOwnInterstitialLoaded(const sdk::ads::InterstitialAd* ad, AdPlacement::Type placement);
    void LoadInterstitialOnOwn(bool showWhenLoaded, AdPlacement::Type placement);
    engine::Routine InterstitialTimeout();
    void StopInterstitialTimeout();
    // rewarded video
    sdk::ads::RewardBasedVideoAd& Video();
    void OnVideoLoaded(const std::shared_ptr<RewardAttempt>& attempt);
    void OnVideoFailed(const std::shared_ptr<RewardAttempt>& attempt, const std::string& error);
    void OnVideoClosed();
    void OnVideoRewarded();
    void Answer(const std::shared_ptr<RewardAttempt>& attempt, const RewardResult& result);
    void DetachVideoLoad(RewardAttempt& attempt);
    engine::Routine RewardTimeout(std::shared_ptr<RewardAttempt> attempt);
    // rewarded interstitial
    void OnRewardedInterstitialLoaded(uint64_t request, std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                                      const std::string& error, const std::shared_ptr<RewardDelegate>& onFinish);
    void OnRewardedInterstitialEarned(const sdk::ads::RewardedInterstitialAd* ad);
    void OnRewardedInterstitialDismissed(const sdk::ads::RewardedInterstitialAd* ad);
    void OnRewardedInterstitialFailedToPresent(const sdk::ads::RewardedInterstitialAd* ad, const std::string& error);

    bool m_registered = false;   // this is the stored instance
    engine::DispatcherHandle m_dispatcher;
    // banner
    bool m_bannerLoaded = false;
    engine::Connection m_bannerLoadedSub, m_bannerFailedSub;
    // interstitials
    InterstitialSubs m_currentSubs;                  // of `interstitial`
    std::shared_ptr<sdk::ads::InterstitialAd> m_shownAd;   // on screen until it closes
    InterstitialSubs m_shownSubs;
    // rewarded video
    bool m_videoSubscribed = false;
    engine::Connections m_videoHooks;   // closed, completed, rewarded
    std::shared_ptr<RewardAttempt> m_reward;   // the current request
    bool m_showingVideo = false;
    // rewarded interstitial
    uint64_t m_rewardInterRequests = 0;
    std::shared_ptr<sdk::ads::RewardedInterstitialAd> m_shownRewardedInterstitial;
};

} // namespace Quorvane::AdsMediation
