/*
 * Runs four kinds of ads on the mobile ads SDK and turns the outcome of a request into an answer
 * for the caller that asked. A request stores its callback, subscribes to the ad object and only
 * then starts the load; handlers wrapped by Dispatched run later on the main thread, where those
 * tied to one load first check that their ad or attempt is still current. Interstitials and
 * rewarded interstitials move from a loading slot to a shown slot when they go on screen. OnCreate
 * has to run before any request, since it sets the dispatcher those handlers post to.
 */
#include "game/ads/AdMobManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Translation.h"
#include "game/ads/AdMobConst.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomMediation.h"

namespace Quorvane::AdsMediation {

namespace {

// The two unit strings outlive the helper: OnDestroy resets only the instance, and the next
// helper's OnCreate fills the strings again.
struct AdMobStatics {
    engine::ObjRef<AdMobManager> instance;
    std::string bannerId;
    std::string interstitialId;
};

// Needs a current App. Find and OnDestroy go through TryCurrent and FindSlot instead, because
// either can give null there.
AdMobStatics& Statics() { return engine::App::Current().Slot<AdMobStatics>(); }

bool Offline() { return !engine::App::Current().services().isNetworkReachable(); }

} // namespace

/// One rewarded-video request: its caller, its load's handlers and its timeout. Shared by the handlers, so
/// an event that arrives after the request was answered (or replaced) finds it answered and does nothing.
struct AdMobManager::RewardAttempt {
    RewardDelegate callback;
    // Set by Answer before the callback runs and never cleared. m_reward may go on pointing at an
    // answered attempt, so a request is pending only when m_reward is set and this is false.
    bool answered = false;
    // All requests share one rewarded video object, so the handlers of a single load are kept with
    // its attempt and can be detached without touching the closed, completed and rewarded hooks.
    engine::Connection loadedSub, failedSub;
    engine::RoutineHandle timeout;
};

// The returned handler holds a copy of the dispatcher and a reference that is looked up again when
// the posted call runs, so it never touches the helper on the thread that raised the event. A
// helper destroyed between the event and the posted call turns that call into nothing.
template <class F> auto AdMobManager::Dispatched(F body)
{
    return [dispatcher = m_dispatcher, self = engine::ObjRef<AdMobManager>(this), body](auto&&... args) {
        // The event's arguments are captured by value, because references the SDK passed in may be
        // gone by the time the posted call runs.
        dispatcher.Post([self, body, args...]() {
            if (AdMobManager* helper = self.Get()) body(*helper, args...);
        });
    };
}

// ---- static state ----

AdMobManager* AdMobManager::Find()
{
    engine::App* app = engine::App::TryCurrent();
    AdMobStatics* statics = app ? app->FindSlot<AdMobStatics>() : nullptr;
    return statics ? statics->instance.Get() : nullptr;
}

// The second lookup is needed because the helper is not returned by the ads manager: it registers
// itself in OnCreate, and only then does Find see it.
AdMobManager* AdMobManager::instance()
{
    if (AdMobManager* live = Find()) return live;
    AdsManager::Instance();   // makes the manager, which makes its helpers from their templates
    return Find();
}

std::string& AdMobManager::bannerId() { return Statics().bannerId; }
std::string& AdMobManager::interstitialId() { return Statics().interstitialId; }

sdk::ads::AdPosition AdMobManager::ToSdkPosition(AdPosition position)
{
    // Bottom and Unset leave the switch and reach the final return, as would a value outside the
    // enum, so every input gives a position. Unset, for example, becomes Bottom.
    switch (position) {
    case AdPosition::Top: return sdk::ads::AdPosition::Top;
    case AdPosition::TopLeft: return sdk::ads::AdPosition::TopLeft;
    case AdPosition::TopRight: return sdk::ads::AdPosition::TopRight;
    case AdPosition::BottomLeft: return sdk::ads::AdPosition::BottomLeft;
    case AdPosition::BottomRight: return sdk::ads::AdPosition::BottomRight;
    case AdPosition::Center: return sdk::ads::AdPosition::Center;
    case AdPosition::Bottom:
    case AdPosition::Unset: break;
    }
    return sdk::ads::AdPosition::Bottom;
}

// ---- life ----

void AdMobManager::OnCreate()
{
    AdMobStatics& statics = Statics();
    // A second helper returns before m_registered is set, which makes its OnStart and OnDestroy do
    // nothing. The statics and the first helper's ads therefore stay as they were.
    if (statics.instance.Get() && statics.instance.Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    m_registered = true;
    // Must be set before anything calls Dispatched, which copies this handle into each handler it
    // makes.
    m_dispatcher = engine::DispatcherHandle(engine::App::Current().dispatcherWeak());
    statics.bannerId = AdMobConst::BANNER_ID();
    statics.interstitialId = AdMobConst::INTERSTITIAL();
    statics.instance = this;
    // The topmost parent is the object marked to survive scene loads, so the whole hierarchy
    // holding the helper is kept, not just its own object.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine::GameObject::DontDestroyOnLoad(root);
}

void AdMobManager::OnStart()
{
    if (!m_registered) return;
    // The status is only logged. No request waits for initialization to finish.
    sdk::ads::MobileAds::Current().Initialize(Dispatched([](AdMobManager&, const sdk::ads::InitializationStatus& status) {
        engine::Log::Info("Admob Init: {0}", status.ToString());
    }));
    Video();   // the rewarded video's events (requests made before this frame subscribed already)
}

void AdMobManager::OnDestroy()
{
    if (!m_registered) return;
    // The video object is held by plain pointer and is not destroyed here as the other ads are;
    // only this helper's handlers are taken off it.
    if (m_videoSubscribed && rewardBasedVideo) {
        m_videoHooks.Clear();
        if (m_reward) DetachVideoLoad(*m_reward);
    }
    DestroyBanner();
    DestroyInterstitial(interstitial, m_currentSubs);
    DestroyInterstitial(m_shownAd, m_shownSubs);
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
    if (m_shownRewardedInterstitial) m_shownRewardedInterstitial->Destroy();
    // The App may already be gone during shutdown, hence the lookups that can give null. The slot
    // is cleared only while it still names this helper.
    if (engine::App* app = engine::App::TryCurrent())
        if (AdMobStatics* statics = app->FindSlot<AdMobStatics>(); statics && statics->instance.Get() == this)
            statics->instance.Reset();
}

// ---- banners ----

void AdMobManager::ShowBanner(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded)
{
    ShowBanner(placementType, BannerTransform::defaultValue(), std::move(onAdLoaded));
}

void AdMobManager::ShowBanner(AdPlacement::Type placementType, std::optional<BannerTransform> bannerTransform,
                              InterstitialDelegate onAdLoaded)
{
    const std::string unit = CustomMediation::GetAdmobID(placementType, AdMobConst::BANNER_ID());
    const AdPosition position = BannerTransform::OrDefault(bannerTransform).adPosition;
    // The size is worked out anew on each call and is part of the same-banner test, so a call that
    // gets a different size replaces the view even for the same unit.
    ShowBanner(unit, sdk::ads::AdSize::CurrentOrientationAnchoredAdaptive(sdk::ads::AdSize::FULL_WIDTH),
               ToSdkPosition(position), std::move(onAdLoaded));
}

void AdMobManager::ShowBanner(const std::string& adUnit, sdk::ads::AdSize size, sdk::ads::AdPosition position,
                              InterstitialDelegate onAdLoaded)
{
    // Stored before the test below because the reuse path and the new view both answer through
    // this member.
    bannerLoadedDelegate = std::move(onAdLoaded);
    // The unit and size decide whether a banner is the same; the position is not compared.
    // bannerId() starts out as the default unit with no view behind it, so the view is tested
    // first.
    if (bannerView && bannerId() == adUnit && currentBannerSize == size) {
        // The same banner again: shown at once when it has loaded (it stays at its first position); still
        // loading, the new caller hears that load's result.
        if (m_bannerLoaded) bannerLoadedDelegate(true);
        bannerView->Show();
        isShowBanner = true;
        return;
    }
    DestroyBanner();
    bannerId() = adUnit;
    currentBannerSize = size;
    bannerView = sdk::ads::MobileAds::Current().CreateBannerView(adUnit, size, position);
    // The raw pointer only identifies the view. The handlers compare it with the current one and
    // never dereference it.
    const sdk::ads::BannerView* view = bannerView.get();
    // Both handlers are attached before LoadAd, so a result raised during that call is not missed.
    m_bannerLoadedSub = bannerView->OnAdLoaded.Subscribe(Dispatched([view](AdMobManager& m) { m.OnBannerLoaded(view); }));
    m_bannerFailedSub = bannerView->OnAdFailedToLoad.Subscribe(
        Dispatched([view](AdMobManager& m, const std::string& error) { m.OnBannerFailed(view, error); }));
    m_bannerLoaded = false;
    bannerView->LoadAd(sdk::ads::AdRequest::Empty());
    isShowBanner = true;
}

void AdMobManager::OnBannerLoaded(const sdk::ads::BannerView* view)
{
    if (!bannerView || bannerView.get() != view) return;   // a view replaced or destroyed since
    m_bannerLoaded = true;
    // HideBanner may have been called while the view was loading. The view then counts as loaded
    // but stays hidden until the next ShowBanner.
    if (isShowBanner) bannerView->Show();
    // The delegate stays: every later load of this view (a refresh) is told too.
    const InterstitialDelegate delegate = bannerLoadedDelegate;
    delegate(true);
}

void AdMobManager::OnBannerFailed(const sdk::ads::BannerView* view, const std::string& error)
{
    if (!bannerView || bannerView.get() != view) return;
    engine::Log::Info("{0} load failed, message: {1}", "ad", error);
    // Destroyed before the caller hears, so asking for the same unit again, even from inside the
    // callback, creates a new view instead of reusing the failed one. A failure after an earlier
    // successful load removes the banner as well.
    DestroyBanner();
    // Called through a local copy, since the callback may call ShowBanner, which overwrites the
    // member.
    const InterstitialDelegate delegate = bannerLoadedDelegate;
    delegate(false);
}

void AdMobManager::DestroyBanner()
{
    if (!bannerView) return;
    m_bannerLoadedSub.Disconnect();
    m_bannerFailedSub.Disconnect();
    bannerView->Destroy();
    bannerView.reset();
    m_bannerLoaded = false;
}

void AdMobManager::HideBanner()
{
    // The view is hidden but not destroyed, so showing the same banner later needs no new load.
    if (bannerView) bannerView->Hide();
    isShowBanner = false;
}

// ---- interstitials ----

void AdMobManager::DestroyInterstitial(std::shared_ptr<sdk::ads::InterstitialAd>& ad, InterstitialSubs& subs)
{
    if (ad) {
        // Handlers come off before Destroy, so no event raised by the destruction is taken for a
        // close or a failure.
        subs = {};
        ad->Destroy();
        ad.reset();
    }
    subs = {};
}

void AdMobManager::RequestInterstitialNoShow(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded,
                                             bool showLoading)
{
    const std::string unit = CustomMediation::GetAdmobID(placementType, AdMobConst::INTERSTITIAL());
    RequestAdmobInterstitialNoShow(unit, std::move(onAdLoaded), showLoading);
}

void AdMobManager::StopInterstitialTimeout()
{
    coTimeoutLoad.Stop();
    coTimeoutLoad = {};
}

void AdMobManager::RequestAdmobInterstitialNoShow(const std::string& adUnit, InterstitialDelegate onAdLoaded,
                                                  bool /*showLoading: every wait is bounded*/)
{
    // Without a callback this is a plain preload: a caller already waiting keeps its place and its
    // running timeout, and hears the result of whichever ad is current then.
    if (onAdLoaded) {
        // A caller still waiting is answered before it is replaced: every request hears exactly once.
        if (interstitialLoadedDelegate) {
            const InterstitialDelegate replaced = std::move(interstitialLoadedDelegate);
            interstitialLoadedDelegate = {};
            replaced(false);
        }
        StopInterstitialTimeout();
        interstitialLoadedDelegate = std::move(onAdLoaded);
        // Bounded with or without the overlay: the ads manager lets no interstitial request through while
        // one waits, so one the network never answers would block every later interstitial of the run.
        coTimeoutLoad = StartRoutine(InterstitialTimeout());
    }
    if (interstitial && interstitial->IsLoaded()) {
        // The cached interstitial is reused whatever unit it was loaded with; the caller hears next frame.
        const sdk::ads::InterstitialAd* ad = interstitial.get();
        // Posting instead of calling back here gives the cached case the same order as a real
        // load: the request returns first and the answer follows. The ad is checked again when the
        // post runs.
        m_dispatcher.Post([self = engine::ObjRef<AdMobManager>(this), ad] {
            if (AdMobManager* m = self.Get()) m->OnInterstitialLoadedNoShow(ad);
        });
        return;
    }
    // An ad still loading is thrown away rather than waited for, because the new request may name
    // another unit.
    if (interstitial) {
        engine::Log::Info("Previous Interstitial load is not finished");
        DestroyInterstitial(interstitial, m_currentSubs);
    }
    interstitial = sdk::ads::MobileAds::Current().CreateInterstitialAd(adUnit);
    const sdk::ads::InterstitialAd* ad = interstitial.get();
    AttachClosedHandler();
    m_currentSubs.failed = interstitial->OnAdFailedToLoad.Subscribe(
        Dispatched([ad](AdMobManager& m, const std::string& error) { m.OnInterstitialFailedNoShow(ad, error); }));
    m_currentSubs.loaded =
        interstitial->OnAdLoaded.Subscribe(Dispatched([ad](AdMobManager& m) { m.OnInterstitialLoadedNoShow(ad); }));
    interstitial->LoadAd(sdk::ads::AdRequest::Empty());
    lastInterstitialRequestIsFailed = false;
}

void AdMobManager::AttachClosedHandler()
{
    const sdk::ads::InterstitialAd* ad = interstitial.get();
    m_currentSubs.closed = interstitial->OnAdClosed.Subscribe(Dispatched([ad](AdMobManager& m) { m.OnInterstitialClosed(ad); }));
}

engine::Routine AdMobManager::InterstitialTimeout()
{
    co_await engine::Seconds(TIMEOUT_LOADAD);
    // The handle is cleared first, so StopInterstitialTimeout at the end of the failure handler
    // holds nothing that refers to the routine now running it.
    coTimeoutLoad = {};
    // The ad is not destroyed and may still finish. A request at 0 s is answered false at 12 s; if
    // the ad loads at 15 s it stays cached, and a request at 20 s is answered true without a new
    // load.
    OnInterstitialFailedNoShow(interstitial.get(), engine::Tr(TIMEOUT_TEXT));
}

void AdMobManager::OnInterstitialLoadedNoShow(const sdk::ads::InterstitialAd* ad)
{
    // The null test matters when no interstitial is held: two null pointers would compare equal
    // and report a load that never happened.
    if (interstitial.get() != ad || !ad) return;   // replaced or destroyed since it was raised
    m_currentSubs.loaded.Disconnect();
    if (interstitialLoadedDelegate) {
        const InterstitialDelegate delegate = std::move(interstitialLoadedDelegate);
        interstitialLoadedDelegate = {};
        delegate(true);
    }
    StopInterstitialTimeout();
}

void AdMobManager::OnInterstitialFailedNoShow(const sdk::ads::InterstitialAd* ad, const std::string& error)
{
    // Unlike the loaded handler, this one accepts null when no interstitial is held, so a timeout
    // still answers its caller after the ad has gone.
    if (interstitial.get() != ad) return;
    if (interstitial) {
        m_currentSubs.failed.Disconnect();
    }
    if (interstitialLoadedDelegate) {
        const InterstitialDelegate delegate = std::move(interstitialLoadedDelegate);
        interstitialLoadedDelegate = {};
        delegate(false);
    }
    StopInterstitialTimeout();
    lastInterstitialRequestIsFailed = true;
    engine::Log::Info("{0} load failed, message: {1}", "ad", error);
}

void AdMobManager::ShowInterstitial(AdPlacement::Type placementType, InterstitialDelegate onAdClosed)
{
    // An empty callback leaves the stored one in place. OnOwnInterstitialLoaded relies on this
    // when it shows the ad on behalf of the caller who asked first.
    if (onAdClosed) interstitialFinishDelegate = std::move(onAdClosed);
    if (interstitial && interstitial->IsLoaded()) {
        showingAds = true;
        // On screen it is kept apart, so a new request can load the next one meanwhile.
        m_shownAd = std::move(interstitial);
        m_shownSubs = std::move(m_currentSubs);
        m_shownAd->Show();
        return;
    }
    // With no ad ready, the last request decides. If it did not fail, or none was made yet, an ad
    // is loaded and shown when it arrives; if it failed, the caller hears false at once. Only a
    // no-show request that starts a new load clears the flag.
    if (!lastInterstitialRequestIsFailed) {
        LoadInterstitialOnOwn(true, placementType);
        return;
    }
    if (interstitialFinishDelegate) {
        const InterstitialDelegate delegate = std::move(interstitialFinishDelegate);
        interstitialFinishDelegate = {};
        delegate(false);
    }
}

void AdMobManager::LoadInterstitialOnOwn(bool showWhenLoaded, AdPlacement::Type placement)
{
    if (interstitial && interstitial->IsLoaded()) return;
    if (interstitial) DestroyInterstitial(interstitial, m_currentSubs);
    // Uses the helper's own unit whatever the placement; the placement is only handed on to the
    // later ShowInterstitial call.
    interstitial = sdk::ads::MobileAds::Current().CreateInterstitialAd(interstitialId());
    AttachClosedHandler();
    if (showWhenLoaded) {
        const sdk::ads::InterstitialAd* ad = interstitial.get();
        m_currentSubs.ownLoaded = interstitial->OnAdLoaded.Subscribe(
            Dispatched([ad, placement](AdMobManager& m) { m.OnOwnInterstitialLoaded(ad, placement); }));
    }
    interstitial->LoadAd(sdk::ads::AdRequest::Empty());
}

void AdMobManager::OnOwnInterstitialLoaded(const sdk::ads::InterstitialAd* ad, AdPlacement::Type placement)
{
    if (interstitial.get() != ad || !ad) return;
    m_currentSubs.ownLoaded.Disconnect();
    // A no-show request can still be waiting here, when LoadInterstitialOnOwn replaced its
    // unfinished ad. This ad then answers it.
    if (interstitialLoadedDelegate) {
        const InterstitialDelegate delegate = std::move(interstitialLoadedDelegate);
        interstitialLoadedDelegate = {};
        delegate(true);
    }
    StopInterstitialTimeout();
    ShowInterstitial(placement, {});
}

void AdMobManager::OnInterstitialClosed(const sdk::ads::InterstitialAd* ad)
{
    if (!ad) return;
    // The shown slot is tested first, since by now `interstitial` may already hold the next ad,
    // which must survive this close.
    if (m_shownAd.get() == ad) DestroyInterstitial(m_shownAd, m_shownSubs);
    else if (interstitial.get() == ad) DestroyInterstitial(interstitial, m_currentSubs);
    else return;   // an ad replaced or destroyed since
    showingAds = false;
    if (interstitialFinishDelegate) {
        // Moved out and cleared before the call, so a callback that shows another interstitial can
        // store its own finish callback without losing it.
        const InterstitialDelegate delegate = std::move(interstitialFinishDelegate);
        interstitialFinishDelegate = {};
        delegate(true);
    }
    if (cacheInterstitial && engine::App::Current().services().platformName() == "Android")
        LoadInterstitialOnOwn(false, AdPlacement::Interstitial);
}

// ---- rewarded video ----

sdk::ads::RewardBasedVideoAd& AdMobManager::Video()
{
    if (!rewardBasedVideo) rewardBasedVideo = &sdk::ads::MobileAds::Current().RewardBasedVideo();
    // Video() runs at start and again for every request. The flag keeps the hooks from being added
    // twice, which would handle each event more than once.
    if (!m_videoSubscribed) {
        m_videoSubscribed = true;
        m_videoHooks += rewardBasedVideo->OnAdClosed.Subscribe(Dispatched([](AdMobManager& m) { m.OnVideoClosed(); }));
        // Completed and rewarded lead to the same handler, so either one is enough to earn the
        // reward, and receiving both changes nothing.
        m_videoHooks +=
            rewardBasedVideo->OnAdCompleted.Subscribe(Dispatched([](AdMobManager& m) { m.OnVideoRewarded(); }));
        m_videoHooks += rewardBasedVideo->OnAdRewarded.Subscribe(
            Dispatched([](AdMobManager& m, const sdk::ads::AdReward&) { m.OnVideoRewarded(); }));
    }
    return *rewardBasedVideo;
}

void AdMobManager::Reward(AdPlacement::Type placementType, RewardDelegate onFinish)
{
    RewardAdmob(std::move(onFinish), CustomMediation::GetAdmobID(placementType, AdMobConst::REWARD_ID()));
}

void AdMobManager::RewardAdmob(RewardDelegate onFinish, const std::string& adUnit)
{
    // Checked before instance(), so an offline request does not create the ads manager. The answer
    // comes inside this call, before it returns.
    if (Offline()) {
        onFinish(RewardResult(RewardResult::Type::LoadFailed, std::string(engine::Tr(NO_INTERNET_TEXT))));
        return;
    }
    AdMobManager* helper = instance();
    if (!helper) {
        engine::Log::Error("AdMob helper not found; the rewarded request is answered with {0}", NO_HELPER_TEXT);
        onFinish(RewardResult(RewardResult::Type::LoadFailed, std::string(engine::Tr(NO_HELPER_TEXT))));
        return;
    }
    helper->ShowRewardBasedVideo(std::move(onFinish), adUnit);
}

void AdMobManager::DetachVideoLoad(RewardAttempt& attempt)
{
    if (!rewardBasedVideo) return;
    attempt.loadedSub.Disconnect();
    attempt.failedSub.Disconnect();
}

// The one way out for an accepted request, whether it was watched, canceled, failed, timed out or
// replaced. All bookkeeping is finished before the callback runs, so the callback may start a new
// request, and a second answer to the same attempt is ignored.
void AdMobManager::Answer(const std::shared_ptr<RewardAttempt>& attempt, const RewardResult& result)
{
    if (!attempt || attempt->answered) return;
    attempt->answered = true;
    attempt->timeout.Stop();
    DetachVideoLoad(*attempt);
    // An older attempt must not clear the callback that belongs to a newer one.
    if (m_reward == attempt) adsVideoRewardedCallback = {};
    const RewardDelegate callback = std::move(attempt->callback);
    attempt->callback = {};
    callback(result);
}

void AdMobManager::ShowRewardBasedVideo(RewardDelegate callback, const std::string& adUnit)
{
    sdk::ads::RewardBasedVideoAd& video = Video();
    // A callback marks a new request. An empty one means OnVideoLoaded is carrying on with the
    // current attempt, which must not be replaced.
    if (callback) {
        if (m_reward && !m_reward->answered) {
            if (m_showingVideo) {
                // The video on screen belongs to the request before; this one cannot be served now.
                callback(RewardResult(RewardResult::Type::LoadFailed, std::string("A rewarded video is already on screen")));
                return;
            }
            // A newer load takes over: the older caller is answered now and its timeout ends with it.
            Answer(m_reward, RewardResult(RewardResult::Type::LoadFailed, engine::Tr("Replaced by a newer request")));
        }
        m_reward = std::make_shared<RewardAttempt>();
        m_reward->callback = callback;
        adsVideoRewardedCallback = std::move(callback);
    }
    if (!m_reward) return;   // a loaded event with nobody asking
    // Canceled is the starting assumption for each showing. If the completed or rewarded event
    // arrives, the type becomes Finished, and the close reports it; a video closed early reports
    // Canceled.
    rewardResult = RewardResult(RewardResult::Type::Canceled, std::string());
    // A video that is already loaded is shown whatever unit this call names; adUnit matters only
    // when a load is needed.
    if (video.IsLoaded()) {
        m_reward->timeout.Stop();   // playback is never timed out
        // With the load handlers gone, a late failure event cannot answer the request while its
        // video plays.
        DetachVideoLoad(*m_reward);
        showingAds = true;
        m_showingVideo = true;
        video.Show();
        return;
    }
    const std::shared_ptr<RewardAttempt> attempt = m_reward;
    // The handlers hold the attempt weakly, because the attempt itself owns their connections.
    // Once it is replaced and released they find nothing and do nothing.
    std::weak_ptr<RewardAttempt> weak = attempt;
    DetachVideoLoad(*attempt);
    attempt->loadedSub = video.OnAdLoaded.Subscribe(Dispatched([weak](AdMobManager& m) {
        if (auto a = weak.lock()) m.OnVideoLoaded(a);
    }));
    attempt->failedSub = video.OnAdFailedToLoad.Subscribe(Dispatched([weak](AdMobManager& m, const std::string& error) {
        if (auto a = weak.lock()) m.OnVideoFailed(a, error);
    }));
    video.LoadAd(sdk::ads::AdRequest::Empty(), adUnit);
    // Each load gets a full new 12 seconds; time left from an earlier load of the same attempt is
    // not carried over.
    attempt->timeout.Stop();
    attempt->timeout = StartRoutine(RewardTimeout(attempt));
}

engine::Routine AdMobManager::RewardTimeout(std::shared_ptr<RewardAttempt> attempt)
{
    // After the wait, the load fails only if its attempt is still alive, current, unanswered and
    // not yet on screen.
    std::weak_ptr<RewardAttempt> weak = attempt;
    attempt.reset();   // the routine does not keep the request alive
    co_await engine::Seconds(TIMEOUT_LOADAD);
    if (auto a = weak.lock(); a && a == m_reward && !a->answered && !m_showingVideo) OnVideoFailed(a, engine::Tr(TIMEOUT_TEXT));
}

void AdMobManager::OnVideoLoaded(const std::shared_ptr<RewardAttempt>& attempt)
{
    // A request already answered (timed out) does not get its video: it stays loaded for the next one.
    if (attempt != m_reward || attempt->answered) return;
    DetachVideoLoad(*attempt);
    attempt->timeout.Stop();
    // The empty callback keeps the current attempt and normally goes straight to showing the
    // video. The default unit is used only if the video is no longer loaded and has to be
    // requested again.
    ShowRewardBasedVideo({}, AdMobConst::REWARD_ID());
}

void AdMobManager::OnVideoFailed(const std::shared_ptr<RewardAttempt>& attempt, const std::string& error)
{
    if (attempt != m_reward || attempt->answered) return;
    rewardResult = RewardResult(RewardResult::Type::LoadFailed, error);
    Answer(attempt, rewardResult);
    engine::Log::Info("Admob_RewardLoadFail_{0}", error);
}

void AdMobManager::OnVideoClosed()
{
    if (!m_showingVideo) return;   // a close with no video of ours on screen
    // Both flags are cleared before the caller hears, so a callback that asks for another video is
    // not refused as if one were still on screen.
    showingAds = false;
    m_showingVideo = false;
    Answer(m_reward, rewardResult);
}

void AdMobManager::OnVideoRewarded()
{
    // Counted only while a video is on screen: a stray completed event cannot pay a later request.
    if (m_showingVideo) rewardResult.type = RewardResult::Type::Finished;
}

// ---- rewarded interstitial ----

void AdMobManager::RequestInterstitialRewardedNoShow(AdPlacement::Type placementType, RewardDelegate onAdLoaded)
{
    // Only one ad is cached. In this step Finished means that an ad is ready, not that a reward
    // was earned.
    if (rewardedInterstitialAd) {
        engine::Log::Info("Admob Reward Inter: An ads has already been loaded");
        onAdLoaded(RewardResult(RewardResult::Type::Finished, std::string()));
        return;
    }
    const std::string unit = CustomMediation::GetAdmobID(placementType, std::string());
    const uint64_t request = ++m_rewardInterRequests;
    // The callback sits in a shared holder because the handler and its posted call are copied;
    // every copy then refers to the same callback.
    auto onFinish = std::make_shared<RewardDelegate>(std::move(onAdLoaded));
    sdk::ads::MobileAds::Current().LoadRewardedInterstitialAd(
        unit, sdk::ads::AdRequest::Empty(),
        Dispatched([request, onFinish](AdMobManager& m, std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                                       const std::string& error) { m.OnRewardedInterstitialLoaded(request, ad, error, onFinish); }));
}

void AdMobManager::OnRewardedInterstitialLoaded(uint64_t, std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                                                const std::string& error,
                                                const std::shared_ptr<RewardDelegate>& onFinish)
{
    // A null ad is how a failed load is recognized; the error text goes to the caller as it came.
    if (!ad) {
        (*onFinish)(RewardResult(RewardResult::Type::LoadFailed, error));
        return;
    }
    if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();   // two loads crossed: the newer ad is kept
    // Stored before the caller is told, so the callback can show the ad straight away.
    rewardedInterstitialAd = ad;
    // The handlers capture a plain pointer, as a shared one kept inside the ad's own events would
    // make the ad hold itself alive.
    const sdk::ads::RewardedInterstitialAd* raw = ad.get();
    ad->OnAdFailedToPresentFullScreenContent.Subscribe(Dispatched(
        [raw](AdMobManager& m, const std::string& text) { m.OnRewardedInterstitialFailedToPresent(raw, text); })).Release();
    ad->OnAdDidDismissFullScreenContent.Subscribe(Dispatched([raw](AdMobManager& m) { m.OnRewardedInterstitialDismissed(raw); })).Release();
    ad->OnPaidEvent.Subscribe(Dispatched([](AdMobManager&, const sdk::ads::AdValue&) {
        engine::Log::Info("Rewarded interstitial ad has received a paid event.");
    })).Release();   // the handlers live as long as the ad
    (*onFinish)(RewardResult(RewardResult::Type::Finished, std::string()));
}

void AdMobManager::ShowInterstitialRewarded(AdPlacement::Type, RewardDelegate onAdClosed)
{
    if (!rewardedInterstitialAd) {
        engine::Log::Error(NO_LOADED_REWARDED_INTER_TEXT);
        onAdClosed(RewardResult(RewardResult::Type::LoadFailed, std::string(engine::Tr(NO_LOADED_REWARDED_INTER_TEXT))));
        return;
    }
    adsInterstitialRewardedCallback = std::move(onAdClosed);
    // The handlers act only on the ad in this slot, so it must be filled before Show can raise an
    // event. Emptying the loaded slot lets the next ad load while this one is on screen.
    m_shownRewardedInterstitial = std::move(rewardedInterstitialAd);
    rewardedInterstitialAd.reset();   // the next request loads a new one
    const sdk::ads::RewardedInterstitialAd* raw = m_shownRewardedInterstitial.get();
    m_shownRewardedInterstitial->Show(
        Dispatched([raw](AdMobManager& m, const sdk::ads::AdReward&) { m.OnRewardedInterstitialEarned(raw); }));
}

// The caller hears Finished as soon as the reward is earned, not when the ad closes as with the
// rewarded video. The ad stays in the shown slot until it is dismissed.
void AdMobManager::OnRewardedInterstitialEarned(const sdk::ads::RewardedInterstitialAd* ad)
{
    if (!ad || m_shownRewardedInterstitial.get() != ad) return;
    engine::Log::Info("Rewarded Interstitial show userEarnedReward callback");
    if (adsInterstitialRewardedCallback) {
        const RewardDelegate callback = std::move(adsInterstitialRewardedCallback);
        adsInterstitialRewardedCallback = {};
        callback(RewardResult(RewardResult::Type::Finished, std::string()));
    }
}

void AdMobManager::OnRewardedInterstitialDismissed(const sdk::ads::RewardedInterstitialAd* ad)
{
    if (!ad || m_shownRewardedInterstitial.get() != ad) return;
    engine::Log::Info(REWARDED_INTER_DISMISSED_TEXT);
    // Taken out and cleared before the call, so the stored callback is not used a second time. A
    // caller still waiting at dismissal hears Canceled.
    const RewardDelegate callback = std::move(adsInterstitialRewardedCallback);
    adsInterstitialRewardedCallback = {};
    callback(RewardResult(RewardResult::Type::Canceled, std::string(engine::Tr(REWARDED_INTER_DISMISSED_TEXT))));
    m_shownRewardedInterstitial.reset();
}

// The caller gets a fixed, translated text as LoadFailed; the SDK's own message is not passed on.
void AdMobManager::OnRewardedInterstitialFailedToPresent(const sdk::ads::RewardedInterstitialAd* ad, const std::string&)
{
    if (!ad || m_shownRewardedInterstitial.get() != ad) return;
    engine::Log::Error(REWARDED_INTER_PRESENT_FAILED_TEXT);
    const RewardDelegate callback = std::move(adsInterstitialRewardedCallback);
    adsInterstitialRewardedCallback = {};
    callback(RewardResult(RewardResult::Type::LoadFailed, std::string(engine::Tr(REWARDED_INTER_PRESENT_FAILED_TEXT))));
    m_shownRewardedInterstitial.reset();
}

} // namespace Quorvane::AdsMediation
