/*
 * Turns one ad request into a series of attempts on the network helpers. A public call first
 * checks whether ads are allowed, then packs its arguments into a shared attempt and starts a
 * routine; the routine walks the network order, hands the helper a callback that writes into the
 * attempt, and sleeps between polls until the answer is there. A load failure moves it on to the
 * next network, while a success ends the walk. For interstitials and rewarded interstitials the
 * helper that succeeded is remembered, so the Request call has to succeed before the matching Show
 * call has anything to show. Banners differ in that their callback stays meaningful after the
 * routine ends, because later results still move isShowingBanner.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "game/screenflow/Manager.h"

namespace Quorvane::AdsMediation {

namespace {

// The manager's static state for one run.
struct AdsManagerStatics {
    engine::ObjRef<AdsManager> instance;
    float timeBetweenAds = AdsManager::DEFAULT_TIME_BETWEEN_ADS;
    HandleOnAdLoadFailed onAdLoadFailed;
};

AdsManagerStatics& Statics() { return engine::App::Current().Slot<AdsManagerStatics>(); }

} // namespace

// One request's state, shared by its routine and the callbacks handed to the helpers: a helper that
// answers late, twice or after the routine has ended writes here and nowhere else.
struct AdsManager::BannerAttempt {
    AdPlacement::Type placement;
    std::optional<BannerTransform> transform;
    BoolDelegate onAdLoaded;
    // Compared with m_bannerEpoch when a load succeeds; a difference means HideBanner ran after
    // this request was made.
    uint64_t epoch = 0;        // the manager's banner epoch when the request started
    size_t network = 0;        // index of the network being tried
    bool done = false;
    bool outcome = false;
    // Decides who maintains isShowingBanner: the routine until this is set, BannerResult
    // afterwards.
    bool routineEnded = false;
};

struct AdsManager::InterstitialAttempt {
    AdPlacement::Type placement;
    InterstitialDelegate onAdLoaded;
    bool showLoading = false;
    // Index into the network order, not a network id. A callback compares its own captured index
    // with it to tell whether its network is still the one being waited for.
    size_t network = 0;
    bool done = false;
    bool outcome = false;
};

struct AdsManager::RewardAttempt {
    AdPlacement::Type placement;
    BoolDelegate onFinish;         // rewarded videos
    RewardDelegate onAdLoaded;     // rewarded interstitials
    bool showLoading = false;
    size_t network = 0;
    bool done = false;
    // Starting from LoadFailed means that an order with no usable helper ends as a failed load
    // without further code.
    RewardResult outcome;          // LoadFailed, no message
};

// ---- static state ----

AdsManager* AdsManager::instance()
{
    // Goes through TryCurrent and FindSlot and tests both for null, so it can be asked when no App
    // is current or no ads state exists yet.
    engine::App* app = engine::App::TryCurrent();
    AdsManagerStatics* statics = app ? app->FindSlot<AdsManagerStatics>() : nullptr;
    return statics ? statics->instance.Get() : nullptr;
}

AdsManager* AdsManager::Instance()
{
    if (AdsManager* live = instance()) return live;
    engine::App& app = engine::App::Current();
    if (!engine::ResourceStore::HasTemplate(TEMPLATE_PATH)) {
        engine::Log::Error("{0} not found in Resources", TEMPLATE_PATH);
        return nullptr;
    }
    engine::GameObject* object = app.resources().Instantiate(TEMPLATE_PATH);
    // Searches the children too, so the component may sit below the template's root object.
    AdsManager* made = object ? object->GetComponentInChildren<AdsManager>(true) : nullptr;
    if (!made) {
        engine::Log::Error("Template {0} has no AdsManager component", TEMPLATE_PATH);
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    // Its OnCreate stored it (or, when another one was already stored, destroyed it).
    return instance();
}

float& AdsManager::TIME_BETWEEN_ADS() { return Statics().timeBetweenAds; }

HandleOnAdLoadFailed& AdsManager::onAdLoadFailed() { return Statics().onAdLoadFailed; }

void AdsManager::ShowError(const std::string& msg, AdPlacement::Type placementType)
{
    // A copy: a listener may add or remove listeners while being told.
    const HandleOnAdLoadFailed listeners = Statics().onAdLoadFailed;
    listeners(msg, placementType);
}

bool AdsManager::HasNoInternet() { return !engine::App::Current().services().isNetworkReachable(); }

// ---- life ----

void AdsManager::OnCreate()
{
    AdsManagerStatics& statics = Statics();
    // A duplicate leaves before m_created is set and before any helper is instantiated, so its
    // OnDestroy has nothing to undo and the stored manager is untouched.
    if (statics.instance.Get() && statics.instance.Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    statics.instance = this;
    m_created = true;
    // The manager may be nested, so the topmost ancestor is the object marked to survive scene
    // loads.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine::GameObject::DontDestroyOnLoad(root);
    // Being offline thus counts as "no ads": DoNotShowAds returns true before the remote hide hook
    // is asked.
    noAds.Add([] { return HasNoInternet(); }, this);

    // The order of these three calls is the default priority, since AddHelper appends to it. A
    // network whose template is missing simply drops out: with only the first one present, the
    // default order has one entry.
    AddHelper(CustomMediation::AD_NETWORK::GoogleAdmob, ADMOB_TEMPLATE_PATH, _adMobHelper);
    AddHelper(CustomMediation::AD_NETWORK::FAN, FAN_TEMPLATE_PATH, _FANHelper);
    AddHelper(CustomMediation::AD_NETWORK::EngineAds, ENGINE_ADS_TEMPLATE_PATH, _engineAdsHelper);
    // A copy, so it has to come after the AddHelper calls. HideBanner walks this list, not the
    // default one.
    adsNetworkHelpers = defaultAdsNetworkHelpers;
}

void AdsManager::AddHelper(CustomMediation::AD_NETWORK network, const char* templatePath, HelperRef& slot)
{
    engine::GameObject* object = nullptr;
    if (engine::ResourceStore::HasTemplate(templatePath)) object = engine::App::Current().resources().Instantiate(templatePath);
    engine::Component* helper = nullptr;
    // Helpers are recognised by the IAdsNetworkHelper interface and not by a concrete class, hence
    // the cast on each component; the first match wins.
    if (object)
        for (size_t i = 0; i < object->componentCount() && !helper; ++i)
            if (dynamic_cast<IAdsNetworkHelper*>(object->GetComponentAt(i))) helper = object->GetComponentAt(i);
    // A missing helper is only an info line, because a build may leave networks out. The slot
    // stays null and neither default list grows, which keeps the two lists parallel index by
    // index.
    if (!helper) {
        engine::Log::Info("{0} not found in Resources", templatePath);
        if (object) engine::GameObject::Destroy(object);
        return;
    }
    slot = HelperRef(helper);
    defaultAdsNetworkHelpers.push_back(slot);
    defaultAdsNetworkPriority.push_back(network);
}

// The clock behind interstitial spacing. It adds game time steps, whereas the routines poll in
// real seconds, so waiting for a helper does not depend on game time moving.
void AdsManager::OnUpdate() { time += engine::App::Current().time().gameTimeStep(); }

void AdsManager::OnDestroy()
{
    // Set only for the manager that stored itself. The comparison with the stored instance below
    // keeps one manager from clearing another's entry.
    if (!m_created) return;
    if (engine::App* app = engine::App::TryCurrent())
        if (AdsManagerStatics* statics = app->FindSlot<AdsManagerStatics>(); statics && statics->instance.Get() == this)
            statics->instance.Reset();
}

// ---- decisions ----

bool AdsManager::DoNotShowAds(AdPlacement::Type placementType) const
{
    if (noAds.AnyTrue()) return true;
    // An unset hook, or one that yields no value, means the placement is not hidden.
    if (configPlacementHideAds.IsSet()) return configPlacementHideAds.Invoke(placementType).value_or(false);
    return false;
}

AdNetworkList AdsManager::NetworkOrderFor(AdPlacement::Type placementType) const
{
    // There are two layers of optional: the outer one is empty when the invocation gives nothing,
    // the inner one when the hook has no order for this placement. Either way the default order
    // applies. A list that is present but empty is taken as it is, so no network is tried.
    if (configPlacementAdsNetworkPriority.IsSet())
        if (std::optional<std::optional<AdNetworkList>> remote = configPlacementAdsNetworkPriority.Invoke(placementType);
            remote && *remote)
            return **remote;
    return defaultAdsNetworkPriority;
}

IAdsNetworkHelper* AdsManager::GetAdsNetworkHelper(CustomMediation::AD_NETWORK adsNetworkID) const
{
    IAdsNetworkHelper* helper = nullptr;
    switch (adsNetworkID) {
    case CustomMediation::AD_NETWORK::GoogleAdmob: helper = _adMobHelper.Get(); break;
    case CustomMediation::AD_NETWORK::FAN: helper = _FANHelper.Get(); break;
    case CustomMediation::AD_NETWORK::EngineAds: helper = _engineAdsHelper.Get(); break;
    default: break;
    }
    // The routines skip a null helper and go on, so a remote order naming an absent network costs
    // one log line and not the whole request.
    if (!helper) engine::Log::Error("Reference to ads Helper of {0} is null", ToString(adsNetworkID));
    return helper;
}

// ---- banners ----

void AdsManager::ShowBanner(AdPlacement::Type placementType, BoolDelegate onAdLoaded)
{
    ShowBanner(placementType, BannerTransform::defaultValue(), std::move(onAdLoaded));
}

void AdsManager::ShowBanner(AdPlacement::Type placementType, std::optional<BannerTransform> bannerTransform,
                            BoolDelegate onAdLoaded)
{
    // The flag rises only after a load has succeeded, so a second request made during loading
    // passes this test and takes over through m_latestBanner below.
    if (isShowingBanner) {
        engine::Log::Info("AdsManager: A banner is already being shown");
        return;
    }
    if (DoNotShowAds(placementType)) {
        onAdLoaded(false);
        return;
    }
    auto attempt = std::make_shared<BannerAttempt>();
    attempt->placement = placementType;
    attempt->transform = bannerTransform ? bannerTransform : BannerTransform::defaultValue();
    attempt->onAdLoaded = std::move(onAdLoaded);
    attempt->epoch = m_bannerEpoch;
    m_latestBanner = attempt;   // an earlier request still waiting gives way to this one
    StartRoutine(CoShowBanner(attempt));
}

void AdsManager::BannerResult(const std::shared_ptr<BannerAttempt>& a, size_t network, bool loaded)
{
    // Every result goes on to the caller at once, also the later loads of the same banner.
    a->onAdLoaded(loaded);
    // Read after the callback, because the callback may itself call ShowBanner and make a newer
    // request the latest one.
    const bool current = m_latestBanner == a;
    if (!a->routineEnded) {
        // Only the first answer of the network being waited for is recorded. If network 0 has
        // failed and the routine is on network 1, another answer from 0 reaches the caller but
        // cannot end the wait for 1.
        if (network == a->network && !a->done) {
            a->outcome = loaded;
            a->done = true;
        }
        return;
    }
    // After the request ended, the flag follows the banner it put up: a later failure takes it down, a
    // later load (a refresh) puts it back, unless the banner was hidden since.
    if (!current) return;
    // Lowering the flag needs no epoch check, as a hidden banner already has it down; raising it
    // does.
    if (!loaded) isShowingBanner = false;
    else if (a->epoch == m_bannerEpoch) isShowingBanner = true;
}

engine::Routine AdsManager::CoShowBanner(std::shared_ptr<BannerAttempt> a)
{
    a->outcome = false;
    const AdNetworkList order = NetworkOrderFor(a->placement);
    // The helper can keep the callback longer than the manager lives, so the lambda goes through
    // this weak reference and not through a bare pointer.
    engine::ObjRef<AdsManager> self(this);
    for (size_t i = 0; i < order.size(); ++i) {
        IAdsNetworkHelper* helper = GetAdsNetworkHelper(order[i]);
        if (!helper) continue;
        // Both fields are set before the helper is called, since it may answer from inside that
        // call. The wait loop then finds done already true and does not sleep.
        a->network = i;
        a->done = false;
        helper->ShowBanner(a->placement, a->transform, InterstitialDelegate::For(this, [self, a, i](bool loaded) {
            if (AdsManager* manager = self.Get()) manager->BannerResult(a, i, loaded);
        }));
        while (!a->done && m_latestBanner == a) co_await engine::RealSeconds(BANNER_POLL_SECONDS);
        if (m_latestBanner != a) break;   // a newer request took over
        if (a->outcome) {
            // The flag follows the banner: a load that ends after a HideBanner does not put it up.
            if (a->epoch == m_bannerEpoch) isShowingBanner = true;
            break;
        }
    }
    // From here on BannerResult moves the flag. For a request that was superseded it still
    // forwards results but leaves the flag alone.
    a->routineEnded = true;
}

void AdsManager::HideBanner()
{
    // Nothing records which network put the banner up, so all helpers still alive are told.
    for (const HelperRef& helper : adsNetworkHelpers)
        if (IAdsNetworkHelper* h = helper.Get()) h->HideBanner();
    isShowingBanner = false;
    // Bumped even when no banner is up, to cancel the claim of a load under way. A request made at
    // epoch 4 that is hidden while loading finds 5 when the load succeeds; 4 differs from 5, so
    // isShowingBanner stays false.
    ++m_bannerEpoch;
}

// ---- interstitials ----

void AdsManager::RequestInterstitialNoShow(AdPlacement::Type placementType, InterstitialDelegate onAdLoaded,
                                           bool showLoading)
{
    // Both refusals come before the overlay is raised and the clock is stamped, so a refused
    // request neither disturbs the running one's overlay nor delays the next interstitial.
    if (DoNotShowAds(placementType)) {
        onAdLoaded(false);
        return;
    }
    if (isLoadingInterstitial) {
        engine::Log::Warning("Previous interstitial request is still loading");
        onAdLoaded(false);
        return;
    }
    if (showLoading) Kiln::View::Manager::LoadingAnimation(true);
    auto attempt = std::make_shared<InterstitialAttempt>();
    attempt->placement = placementType;
    attempt->onAdLoaded = std::move(onAdLoaded);
    attempt->showLoading = showLoading;
    StartRoutine(CoRequestInterstitialNoShow(attempt));
    // Spacing counts from the accepted request, not from the moment the ad is shown or closed, and
    // a load that later fails has used up the interval as well.
    timeLastShowInterstitial = time;
}

engine::Routine AdsManager::CoRequestInterstitialNoShow(std::shared_ptr<InterstitialAttempt> a)
{
    isLoadingInterstitial = true;
    a->outcome = false;
    const AdNetworkList order = NetworkOrderFor(a->placement);
    for (size_t i = 0; i < order.size(); ++i) {
        IAdsNetworkHelper* helper = GetAdsNetworkHelper(order[i]);
        if (!helper) continue;
        a->network = i;
        a->done = false;
        // The interface is not itself a component type, so it is cast to get a weak handle. That
        // handle, not the raw pointer, is what is kept after the wait.
        HelperRef ref(dynamic_cast<engine::Component*>(helper));
        helper->RequestInterstitialNoShow(a->placement, InterstitialDelegate::For(this, [a, i](bool loaded) {
            if (i != a->network || a->done) return;   // late or repeated: the first answer counts
            a->outcome = loaded;
            a->done = true;
        }), a->showLoading);
        while (!a->done) co_await engine::RealSeconds(INTERSTITIAL_POLL_SECONDS);
        // A failed load leaves currentAdsHelper as it was.
        if (a->outcome) {
            currentAdsHelper = ref;
            break;
        }
    }
    // By now currentAdsHelper is set on success, so the callback may call ShowInterstitial
    // directly. With an empty order, outcome is still the false set at the top.
    a->onAdLoaded(a->outcome);
    isLoadingInterstitial = false;
    if (a->showLoading) Kiln::View::Manager::LoadingAnimation(false);
}

void AdsManager::ShowInterstitial(AdPlacement::Type placeType, InterstitialDelegate onAdClosed)
{
    if (IAdsNetworkHelper* helper = currentAdsHelper.Get()) helper->ShowInterstitial(placeType, std::move(onAdClosed));
    else engine::Log::Error("currentAdsHelper is null due to all ads failed to load");
}

bool AdsManager::HasEnoughTimeBetweenInterstitial() const
{
    // With a spacing of 18, a request stamped at 100 makes this false until time reaches 118. The
    // initial stamp of -9999 lets the first check pass at once: 0 + 9999 is well above 18.
    return time - timeLastShowInterstitial >= static_cast<double>(TIME_BETWEEN_ADS());
}

// ---- rewarded videos ----

void AdsManager::Reward(BoolDelegate onFinish, AdPlacement::Type placementType)
{
    AdsManager* manager = Instance();
    if (!manager) {
        // Nothing to show the video with: answered now, and the overlay is never raised.
        onFinish(false);
        return;
    }
    manager->StartReward(std::move(onFinish), placementType);
}

void AdsManager::StartReward(BoolDelegate onFinish, AdPlacement::Type placementType)
{
    // Tested before the overlay is raised, because the overlay at this point belongs to the video
    // already running.
    if (m_rewarding) {
        engine::Log::Warning(REWARD_BUSY_WARNING);
        onFinish(false);
        return;
    }
    Kiln::View::Manager::LoadingAnimation(true);
    auto attempt = std::make_shared<RewardAttempt>();
    attempt->placement = placementType;
    attempt->onFinish = std::move(onFinish);
    StartRoutine(CoReward(attempt));
}

engine::Routine AdsManager::CoReward(std::shared_ptr<RewardAttempt> a)
{
    m_rewarding = true;
    a->outcome = RewardResult();
    const AdNetworkList order = NetworkOrderFor(a->placement);
    for (size_t i = 0; i < order.size(); ++i) {
        IAdsNetworkHelper* helper = GetAdsNetworkHelper(order[i]);
        if (!helper) continue;
        a->network = i;
        a->done = false;
        HelperRef ref(dynamic_cast<engine::Component*>(helper));
        helper->Reward(a->placement, RewardDelegate::For(this, [a, i](RewardResult result) {
            // The index test drops answers from a network the loop has left; the done test drops
            // repeats from the present one.
            if (i != a->network || a->done) return;
            a->outcome = std::move(result);
            a->done = true;
        }));
        while (!a->done) co_await engine::RealSeconds(REWARD_POLL_SECONDS);
        if (a->outcome.type == RewardResult::Type::Finished) {
            currentAdsHelper = ref;
            break;
        }
        // A cancel is an answer, not a failure to deliver, so no other network is tried. Only
        // LoadFailed lets the loop continue.
        if (a->outcome.type == RewardResult::Type::Canceled) break;
    }
    // Cleared before onFinish, so a new rewarded request made from that callback is not refused as
    // busy.
    m_rewarding = false;
    a->onFinish(a->outcome.type == RewardResult::Type::Finished);
    Kiln::View::Manager::LoadingAnimation(false);
    // A cancel gives onFinish false but no error. When several networks fail, the message is that
    // of the last one tried, since each answer overwrites outcome. Listeners are told after the
    // overlay is down.
    if (a->outcome.type == RewardResult::Type::LoadFailed) ShowError(a->outcome.MessageOrEmpty(), a->placement);
}

// ---- rewarded interstitials ----

void AdsManager::RequestInterstitialRewardedNoShow(AdPlacement::Type placementType, RewardDelegate onAdLoaded,
                                                   bool showLoading)
{
    // Only the remote hide hook is asked here; noAds is not consulted for this kind of request.
    if (configPlacementHideAds.IsSet() && configPlacementHideAds.Invoke(placementType).value_or(false)) {
        onAdLoaded(RewardResult(RewardResult::Type::LoadFailed, engine::Tr("This Ads has been disabled")));
        return;
    }
    if (showLoading) Kiln::View::Manager::LoadingAnimation(true);
    auto attempt = std::make_shared<RewardAttempt>();
    attempt->placement = placementType;
    attempt->onAdLoaded = std::move(onAdLoaded);
    attempt->showLoading = showLoading;
    StartRoutine(CoRequestInterstitialRewardedNoShow(attempt));
    // Shares the stamp with plain interstitials, so a rewarded one also pushes back the next time
    // HasEnoughTimeBetweenInterstitial is true.
    timeLastShowInterstitial = time;
}

engine::Routine AdsManager::CoRequestInterstitialRewardedNoShow(std::shared_ptr<RewardAttempt> a)
{
    a->outcome = RewardResult();
    const AdNetworkList order = NetworkOrderFor(a->placement);
    for (size_t i = 0; i < order.size(); ++i) {
        IAdsNetworkHelper* helper = GetAdsNetworkHelper(order[i]);
        if (!helper) continue;
        a->network = i;
        a->done = false;
        HelperRef ref(dynamic_cast<engine::Component*>(helper));
        helper->RequestInterstitialRewardedNoShow(a->placement, RewardDelegate::For(this, [a, i](RewardResult result) {
            if (i != a->network || a->done) return;
            a->outcome = std::move(result);
            a->done = true;
        }));
        while (!a->done) co_await engine::RealSeconds(INTERSTITIAL_POLL_SECONDS);
        if (a->outcome.type == RewardResult::Type::Finished) {
            // Kept apart from currentAdsHelper, so loading a rewarded interstitial does not change
            // what ShowInterstitial will show.
            currentRewardInterAdsHelper = ref;
            break;
        }
        if (a->outcome.type == RewardResult::Type::Canceled) break;
    }
    // Lowered before the callback, so an overlay the callback raises for its own purposes stays
    // up.
    if (a->showLoading) Kiln::View::Manager::LoadingAnimation(false);
    a->onAdLoaded(a->outcome);
}

void AdsManager::ShowInterstitialRewarded(AdPlacement::Type placeType, RewardDelegate onAdClosed)
{
    if (IAdsNetworkHelper* helper = currentRewardInterAdsHelper.Get()) {
        helper->ShowInterstitialRewarded(placeType, std::move(onAdClosed));
        return;
    }
    engine::Log::Error("currentRewardInterAdsHelper is null due to all ads failed to load");
    // The caller still gets its answer when there is no helper: a LoadFailed result with an empty
    // message.
    onAdClosed(RewardResult(RewardResult::Type::LoadFailed, std::string()));
}

} // namespace Quorvane::AdsMediation
