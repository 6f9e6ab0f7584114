#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "game/ads/AdsDelegates.h"
#include "game/ads/BannerTransform.h"
#include "game/ads/IAdsNetworkHelper.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::AdsMediation {

/// A weak handle on a network helper component: null once the helper has been destroyed.
class HelperRef {
public:
    HelperRef() = default;
    HelperRef(engine::Component* helper) : m_component(helper) {}
    IAdsNetworkHelper* Get() const
    {
        engine::Component* c = m_component.Get();
        return c ? dynamic_cast<IAdsNetworkHelper*>(c) : nullptr;
    }
    IAdsNetworkHelper* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const HelperRef& o) const { return m_component.Get() == o.m_component.Get(); }

private:
    engine::ObjRef<engine::Component> m_component;
};

/// The one object through which the game asks for ads: banners, interstitials, rewarded videos and rewarded
/// interstitials, each for a placement. It owns one helper per ad network (here only AdMob), decides per
/// placement whether ads may be shown (noAds, then the remote hide hook), tries the networks in the
/// placement's order until one delivers (the remote order hook, else the helpers' creation order), spaces
/// interstitials on game time, drives the loading overlay while the player waits for an ad, and reports
/// failed rewarded ads to onAdLoadFailed.
///
/// Lives on the template "AdsManager" (with HandleAdsManagerMessage and the two remote-configuration
/// components), made by the first Instance() read and kept across scene loads; a second manager destroys
/// its own object. Its static state (instance, TIME_BETWEEN_ADS, onAdLoadFailed) lives in a slot of the
/// current App, so a new App starts a fresh ads layer.
///
/// Every request is answered exactly once, on the main thread, through its callback; a helper's callback
/// only records the result, which the request's routine picks up at its next poll (real time). Two
/// requests of one kind never share a result: each keeps its state in shared ownership, so a helper that
/// answers late or twice does no harm. Main thread only.
class AdsManager final : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "AdsManager";
    static constexpr const char* ADMOB_TEMPLATE_PATH = "AdmobManager";
    static constexpr const char* FAN_TEMPLATE_PATH = "FacebookAudienceNetworkHelper";
    static constexpr const char* ENGINE_ADS_TEMPLATE_PATH = "EngineAdsHelper";
    static constexpr float DEFAULT_TIME_BETWEEN_ADS = 18.0f;   ///< seconds of game time
    /// Real seconds between two looks at a helper's answer.
    static constexpr float BANNER_POLL_SECONDS = 0.3f;
    static constexpr float INTERSTITIAL_POLL_SECONDS = 0.05f;
    static constexpr float REWARD_POLL_SECONDS = 0.3f;
    /// What a rewarded request hears while another one runs (it is refused at once).
    static constexpr const char* REWARD_BUSY_WARNING = "AdsManager: a rewarded ad is already running; this request is refused";

    using BoolDelegate = Quorvane::AdsMediation::BoolDelegate;
    using InterstitialDelegate = Quorvane::AdsMediation::InterstitialDelegate;
    using NoAdsDelegate = Quorvane::AdsMediation::NoAdsDelegate;
    using ConfigPlacementHideAds = Quorvane::AdsMediation::ConfigPlacementHideAds;
    using HandleOnAdLoadFailed = Quorvane::AdsMediation::HandleOnAdLoadFailed;
    using ConfigPlacementAdsNetworkPriority = Quorvane::AdsMediation::ConfigPlacementAdsNetworkPriority;

    // ---- static state ----
    /// The live manager, made from the template "AdsManager" on first use. Null (with an error line) when
    /// the template is not registered or carries no manager.
    static AdsManager* Instance();
    /// The live manager, or null; makes nothing.
    static AdsManager* instance();
    /// Minimum spacing of interstitial requests, seconds of game time (18 at start; the splash sets 15).
    static float& TIME_BETWEEN_ADS();
    /// Listeners told about a failed rewarded ad (message, placement).
    static HandleOnAdLoadFailed& onAdLoadFailed();

    // ---- requests ----
    /// A banner at the record's position (missing: Bottom). onAdLoaded (may be empty) hears each network
    /// attempt's result. Nothing (an info line) while a banner is up.
    void ShowBanner(AdPlacement::Type placementType, std::optional<BannerTransform> bannerTransform,
                    BoolDelegate onAdLoaded = {});
    void ShowBanner(AdPlacement::Type placementType, BoolDelegate onAdLoaded = {});
    /// Every helper hides its banner.
    void HideBanner();
    /// Loads an interstitial without showing it; onAdLoaded is called once with whether one loaded. With
    /// showLoading the loading overlay is up from the call until that moment.
    void RequestInterstitialNoShow(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded = {},
                                   bool showLoading = false);
    /// Shows the interstitial of the last successful request.
    void ShowInterstitial(AdPlacement::Type placeType, InterstitialDelegate onAdClosed = {});
    /// True when `time` - timeLastShowInterstitial >= TIME_BETWEEN_ADS.
    bool HasEnoughTimeBetweenInterstitial() const;
    /// Shows a rewarded video; onFinish is called once, with true exactly when the reward was earned. One at
    /// a time: a request while one runs is refused at once (false, a warning, the overlay untouched).
    static void Reward(BoolDelegate onFinish, AdPlacement::Type placementType);
    /// Loads a rewarded interstitial: Finished when loaded, otherwise the failure.
    void RequestInterstitialRewardedNoShow(AdPlacement::Type placementType, RewardDelegate onAdLoaded = {},
                                           bool showLoading = false);
    void ShowInterstitialRewarded(AdPlacement::Type placeType, RewardDelegate onAdClosed = {});
    /// Calls every onAdLoadFailed listener.
    static void ShowError(const std::string& msg, AdPlacement::Type placementType);
    /// True when the device reports no network.
    static bool HasNoInternet();
    static CustomMediation::AD_NETWORK CurrentAdNetwork() { return CustomMediation::CurrentAdNetwork(); }
    static void SetCurrentAdNetwork(CustomMediation::AD_NETWORK n) { CustomMediation::SetCurrentAdNetwork(n); }

    // ---- decisions ----
    /// noAds until one says true, then the remote hide hook.
    bool DoNotShowAds(AdPlacement::Type placementType) const;
    /// The remote order when the hook gives one, else defaultAdsNetworkPriority.
    AdNetworkList NetworkOrderFor(AdPlacement::Type placementType) const;
    /// The helper of a network; null (with an error line) for other values or a missing helper.
    IAdsNetworkHelper* GetAdsNetworkHelper(CustomMediation::AD_NETWORK adsNetworkID) const;
    /// A rewarded video request is running.
    bool isRewarding() const { return m_rewarding; }

    // ---- state (public, as the game's design has it) ----
    HelperRef _adMobHelper, _FANHelper, _engineAdsHelper;
    std::vector<HelperRef> defaultAdsNetworkHelpers;
    AdNetworkList defaultAdsNetworkPriority;
    std::vector<HelperRef> adsNetworkHelpers;
    HelperRef currentAdsHelper;
    HelperRef currentRewardInterAdsHelper;
    NoAdsDelegate noAds;
    ConfigPlacementHideAds configPlacementHideAds;
    ConfigPlacementAdsNetworkPriority configPlacementAdsNetworkPriority;
    bool isLoadingInterstitial = false;
    bool isShowingBanner = false;
    /// Game time the manager has been active for: the sum of the frames' game time steps, seconds.
    double time = 0.0;
    double timeLastShowInterstitial = -9999.0;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// None: its clock counts the slept game time too (Time::gameTimeStep), and the spacing is read only
    /// when an ad is asked for.
    engine::FrameDemand NextFrameDemand() const override { return engine::FrameDemand::None(); }
    void OnDestroy() override;

private:
    struct BannerAttempt;
    struct InterstitialAttempt;
    struct RewardAttempt;
    engine::Routine CoShowBanner(std::shared_ptr<BannerAttempt> attempt);
    engine::Routine CoRequestInterstitialNoShow(std::shared_ptr<InterstitialAttempt> attempt);
    engine::Routine CoReward(std::shared_ptr<RewardAttempt> attempt);
    engine::Routine CoRequestInterstitialRewardedNoShow(std::shared_ptr<RewardAttempt> attempt);
    void StartReward(BoolDelegate onFinish, AdPlacement::Type placementType);
    void AddHelper(CustomMediation::AD_NETWORK network, const char* templatePath, HelperRef& slot);
    void BannerResult(const std::shared_ptr<BannerAttempt>& attempt, size_t network, bool loaded);

    bool m_created = false;
    bool m_rewarding = false;
    uint64_t m_bannerEpoch = 0;                         // bumped by every HideBanner
    std::shared_ptr<BannerAttempt> m_latestBanner;      // the banner request the flag follows
};

} // namespace Quorvane::AdsMediation
