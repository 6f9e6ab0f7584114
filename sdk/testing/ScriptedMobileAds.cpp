/*
 * Plays the part of a mobile ads SDK in tests: it records the calls made on it and its ad objects,
 * and raises ad events when told to. Record gives a call its id, and a load also leaves a target
 * under that id, which Complete or Fail later uses to find the ad or callback to answer. Answers
 * prepared in advance are taken up by AnswerShortcuts when a load is made and run from OnFrame,
 * but not before initialization has completed. Shutdown ends all this: it drops what is pending
 * and destroys the ads.
 */
#include "sdk/testing/ScriptedMobileAds.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

#include <cassert>
#include <utility>

namespace sdk::ads {

namespace {
// The text after the switch serves a value outside the enumeration.
const char* Name(ScriptedMobileAds::Format format)
{
    switch (format) {
    case ScriptedMobileAds::Format::Banner: return "Banner";
    case ScriptedMobileAds::Format::Interstitial: return "Interstitial";
    case ScriptedMobileAds::Format::RewardedVideo: return "RewardedVideo";
    case ScriptedMobileAds::Format::RewardedInterstitial: return "RewardedInterstitial";
    }
    return "?";
}
} // namespace

std::shared_ptr<ScriptedMobileAds> ScriptedMobileAds::Install(engine::App& app)
{
    std::shared_ptr<ScriptedMobileAds> ads(new ScriptedMobileAds(app));
    MobileAds::Install(app, ads);
    return ads;
}

// The thread that constructs the object counts as the main thread in Check and Record.
ScriptedMobileAds::ScriptedMobileAds(engine::App& app) : m_app(app), m_mainThread(std::this_thread::get_id())
{
    // This is only the default; a test may put its own handler here, or an empty one, which Check
    // skips.
    onMisuse = [](const std::string& text) { engine::Log::Error("{0}", text); };
    m_frameToken = app.onBeginFrame.Subscribe(engine::FrameStage::Sdk, [this] { OnFrame(); });
    // A frame is asked for only while deferred actions wait, so an otherwise idle App still
    // reaches OnFrame to run them.
    m_wakeSource = app.AddWakeSource(
        [this] { return m_deferred.empty() ? engine::FrameDemand::None() : engine::FrameDemand::Next(); });
    m_teardownToken = app.onTeardown.Subscribe([this] { Shutdown(); });
}

ScriptedMobileAds::~ScriptedMobileAds() { Shutdown(); }

void ScriptedMobileAds::Shutdown()
{
    if (m_shutDown) return;
    // The flag is set before anything else: a second call, such as the destructor's after
    // teardown, returns at once, and the Destroy calls below see it and are not recorded as calls
    // of the game.
    m_shutDown = true;
    // The subscribed functions hold a bare pointer to this object, so they must be disconnected
    // before it goes away.
    m_frameToken.Disconnect();
    m_teardownToken.Disconnect();
    m_wakeSource.Disconnect();
    m_deferred.clear();
    // Like the real SDK at teardown: nothing of any object is raised any more.
    for (auto& b : m_banners) b->Destroy();
    for (auto& i : m_interstitials) i->Destroy();
    for (auto& r : m_rewardedInterstitials) r->Destroy();
    if (m_video) m_video->Close();
}

// A call off the main thread is noted and reported but not stopped; the caller carries on as
// usual.
void ScriptedMobileAds::Check(const char* what) const
{
    if (std::this_thread::get_id() == m_mainThread) return;
    const std::string text = std::string("ScriptedMobileAds: ") + what + " called off the main thread";
    {
        std::lock_guard<std::mutex> lock(m_misuseMutex);
        const_cast<ScriptedMobileAds*>(this)->m_misuses.push_back(text);
    }
    // The handler runs on the offending thread and after the lock is released, so it may call
    // misuses() without blocking itself.
    if (onMisuse) onMisuse(text);
}

std::vector<std::string> ScriptedMobileAds::misuses() const
{
    // The list is copied under the lock, since another thread may be adding to it.
    std::lock_guard<std::mutex> lock(m_misuseMutex);
    return m_misuses;
}

// Notes one call and returns its id, the number by which a load is later completed or failed.
int ScriptedMobileAds::Record(Format format, std::string what, const std::string& unit)
{
    Check((std::string(Name(format)) + "." + what).c_str());
    Call call;
    call.format = format;
    call.what = std::move(what);
    call.adUnitId = unit;
    call.thread = std::this_thread::get_id();
    if (std::this_thread::get_id() == m_mainThread) {
        // The clocks are the main thread's; a misusing thread gets no time.
        call.realTime = m_app.time().realtimeSinceStartup();
        call.gameTime = m_app.time().time();
        call.frame = m_app.time().frameCount();
    }
    std::lock_guard<std::mutex> lock(m_callsMutex);
    // Ids count calls of every format together, from 1: a "Create" recorded first gets 1 and the
    // "Load" after it gets 2. Number and insertion share one lock, so two threads cannot get the
    // same id.
    call.id = static_cast<int>(m_calls.size()) + 1;
    m_calls.push_back(call);
    return call.id;
}

std::vector<ScriptedMobileAds::Call> ScriptedMobileAds::calls() const
{
    std::lock_guard<std::mutex> lock(m_callsMutex);
    return m_calls;
}

std::vector<ScriptedMobileAds::Call> ScriptedMobileAds::CallsOf(Format format, const std::string& what) const
{
    std::vector<Call> out;
    // The search runs over a copy of the list, so the lock is not held meanwhile, and the result
    // keeps the order of the calls.
    for (const Call& c : calls())
        if (c.format == format && c.what == what) out.push_back(c);
    return out;
}

std::vector<ScriptedMobileAds::Call> ScriptedMobileAds::Loads() const
{
    std::vector<Call> out;
    for (const Call& c : calls())
        if (c.what == "Load") out.push_back(c);
    return out;
}

std::optional<ScriptedMobileAds::Call> ScriptedMobileAds::LastLoad(Format format) const
{
    const std::vector<Call> loads = CallsOf(format, "Load");
    if (loads.empty()) return std::nullopt;
    return loads.back();
}

// Only loads have targets, so the id of a "Show" or "Create" call gives null.
ScriptedMobileAds::LoadTarget* ScriptedMobileAds::TargetOf(int id)
{
    for (auto& t : m_targets)
        if (t.id == id) return &t;
    return nullptr;
}

// ---- MobileAds ----

void ScriptedMobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete)
{
    // Initialization belongs to no ad format; it is recorded as Banner, which is where CallsOf has
    // to look for it.
    Record(Format::Banner, "Initialize", "");
    m_initRequested = true;
    m_onInitialized = std::move(onComplete);
    // The callback is deferred so that it does not run inside this call. When initialization is
    // held, it waits until CompleteInitialization is called directly.
    if (!m_holdInitialization) Defer([this] { CompleteInitialization(); });
}

void ScriptedMobileAds::CompleteInitialization()
{
    if (m_initialized) return;
    // The flag is set before the callback runs, so a load made inside that callback has its
    // prepared answer deferred at once instead of parked.
    m_initialized = true;
    InitializationStatus status;
    status.adapters["ScriptedMobileAds"] = {true, "Test double", 0.0};
    if (m_onInitialized) m_onInitialized(status);
    // Prepared answers of loads made before initialization are released now. The exchange empties
    // the slot, so each is deferred once.
    for (auto& t : m_targets)
        if (t.shortcut) Defer(std::exchange(t.shortcut, nullptr));
}

std::shared_ptr<BannerView> ScriptedMobileAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position)
{
    Record(Format::Banner, "Create", adUnitId);
    auto view = std::make_shared<Banner>(*this, adUnitId, size, position);
    // After shutdown the caller still gets an object, but one that is already destroyed.
    if (m_shutDown) view->Destroy();
    // The list keeps the view alive, and LoadAd searches it for the shared pointer that belongs to
    // the view.
    m_banners.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> ScriptedMobileAds::CreateInterstitialAd(const std::string& adUnitId)
{
    Record(Format::Interstitial, "Create", adUnitId);
    auto ad = std::make_shared<Interstitial>(*this, adUnitId);
    if (m_shutDown) ad->Destroy();
    m_interstitials.push_back(ad);
    return ad;
}

ScriptedMobileAds::Video& ScriptedMobileAds::video()
{
    // One video object serves for the life of this double, made on first use by either the game or
    // an answer.
    if (!m_video) m_video = std::make_shared<Video>(*this);
    return *m_video;
}

RewardBasedVideoAd& ScriptedMobileAds::RewardBasedVideo()
{
    Check("RewardBasedVideo");
    return video();
}

void ScriptedMobileAds::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                                   RewardedInterstitialLoadCallback onComplete)
{
    // No ad exists yet, so the target keeps the callback; the ad is made in Complete. Prepared
    // answers are not consulted for this format.
    const int id = Record(Format::RewardedInterstitial, "Load", adUnitId);
    LoadTarget target{id, Format::RewardedInterstitial, {}, {}, std::move(onComplete), adUnitId, {}};
    m_targets.push_back(std::move(target));
}

// ---- answering ----

void ScriptedMobileAds::Complete(int id)
{
    LoadTarget* t = TargetOf(id);
    assert(t && "ScriptedMobileAds::Complete: no such load");
    if (!t) return;
    {
        // The lock ends before any event is raised. A handler may well load or show an ad, and
        // Record would then wait for ever on this same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_callsMutex);
        for (Call& c : m_calls)
            if (c.id == id) c.answered = true;
    }
    switch (t->format) {
    case Format::Banner:
        // The target does not keep its ad alive, so a load whose banner has gone raises nothing.
        if (auto b = t->banner.lock()) b->OnAdLoaded.Raise();
        break;
    case Format::Interstitial:
        if (auto i = t->interstitial.lock()) {
            // loaded is set before the event, so a handler of OnAdLoaded can show the ad straight
            // away; a destroyed ad stays unloaded.
            if (!i->IsDestroyed()) i->loaded = true;
            i->OnAdLoaded.Raise();
        }
        break;
    case Format::RewardedVideo:
        video().loaded = true;
        video().OnAdLoaded.Raise();
        break;
    case Format::RewardedInterstitial: {
        auto ad = std::make_shared<RewardedInterstitial>(*this, t->unit);
        m_rewardedInterstitials.push_back(ad);
        // The error text is empty on success; Fail passes a null ad and the reason instead. After
        // shutdown neither calls back.
        if (t->rewardedInterstitial && !m_shutDown) t->rewardedInterstitial(ad, std::string());
        break;
    }
    }
}

void ScriptedMobileAds::Fail(int id, const std::string& error)
{
    LoadTarget* t = TargetOf(id);
    assert(t && "ScriptedMobileAds::Fail: no such load");
    if (!t) return;
    {
        // As in Complete, the call is marked and the lock released before handlers run.
        std::lock_guard<std::mutex> lock(m_callsMutex);
        for (Call& c : m_calls)
            if (c.id == id) c.answered = true;
    }
    switch (t->format) {
    case Format::Banner:
        if (auto b = t->banner.lock()) b->OnAdFailedToLoad.Raise(error);
        break;
    case Format::Interstitial:
        if (auto i = t->interstitial.lock()) i->OnAdFailedToLoad.Raise(error);
        break;
    case Format::RewardedVideo: video().OnAdFailedToLoad.Raise(error); break;
    case Format::RewardedInterstitial:
        if (t->rewardedInterstitial && !m_shutDown) t->rewardedInterstitial(nullptr, error);
        break;
    }
}

void ScriptedMobileAds::OnOtherThread(const std::function<void()>& action)
{
    // join makes the call wait until the action has ended, so its effects can be checked on the
    // next line of a test. An action that waits for the calling thread would hang.
    std::thread thread(action);
    thread.join();
}

void ScriptedMobileAds::AnswerNextRewarded(RewardAnswer answer, std::string error)
{
    // Answers queue up and each rewarded load takes the oldest: after Finished and then
    // LoadFailed, the first load succeeds and the second fails.
    m_rewardAnswers.emplace_back(answer, std::move(error));
}

void ScriptedMobileAds::AnswerNextInterstitialLoad(bool success, std::string error)
{
    m_interstitialAnswers.emplace_back(success, std::move(error));
}

// Chooses the prepared answer for a load that has just been made, if there is one. It is taken
// from its queue now, not when it runs, so loads are matched with answers in the order they were
// made.
void ScriptedMobileAds::AnswerShortcuts(int id, Format format)
{
    LoadTarget* t = TargetOf(id);
    if (!t) return;
    std::function<void()> answer;
    if (format == Format::RewardedVideo && !m_rewardAnswers.empty()) {
        auto [kind, error] = m_rewardAnswers.front();
        m_rewardAnswers.pop_front();
        if (kind == RewardAnswer::LoadFailed) {
            answer = [this, id, error] { Fail(id, error); };
        } else {
            answer = [this, id, kind] {
                // The show's ending is set before Complete raises OnAdLoaded, so a handler that
                // shows the video at once finds it.
                video().m_onShow = kind;
                Complete(id);
            };
        }
    } else if (format == Format::Interstitial && !m_interstitialAnswers.empty()) {
        auto [success, error] = m_interstitialAnswers.front();
        m_interstitialAnswers.pop_front();
        // With a prepared answer no test code closes the ad by hand, so Show will defer the
        // closing itself.
        if (auto i = t->interstitial.lock()) i->closesBySelf = true;
        answer = [this, id, success, error] { success ? Complete(id) : Fail(id, error); };
    } else if (format == Format::Banner && m_bannerAnswer) {
        // The banner answer is a standing one: it is copied, not used up, and serves later loads
        // as well.
        const bool success = *m_bannerAnswer;
        answer = [this, id, success] { success ? Complete(id) : Fail(id, "No fill."); };
    }
    if (!answer) return;
    // Before initialization the answer is parked in the target, and CompleteInitialization
    // releases it.
    if (m_initialized) Defer(std::move(answer));
    else t->shortcut = std::move(answer);
}

void ScriptedMobileAds::OnFrame()
{
    std::vector<std::function<void()>> due;
    // The swap empties the queue before anything runs, so an action that defers another neither
    // disturbs this loop nor runs it in the same frame: a load answered now whose handler shows an
    // ad gets the closing one frame later.
    due.swap(m_deferred);
    for (auto& action : due) action();
}

// ---- objects ----

void ScriptedMobileAds::Banner::LoadAd(const AdRequest&)
{
    const int id = m_owner->Record(Format::Banner, "Load", adUnitId());
    LoadTarget target{id, Format::Banner, {}, {}, {}, adUnitId(), {}};
    for (auto& b : m_owner->m_banners)
        if (b.get() == this) target.banner = b;
    // The target must be stored before AnswerShortcuts, which finds it by id and would otherwise
    // do nothing.
    m_owner->m_targets.push_back(std::move(target));
    m_owner->AnswerShortcuts(id, Format::Banner);
}

void ScriptedMobileAds::Banner::Show()
{
    m_owner->Record(Format::Banner, "Show", adUnitId());
    shown = true;
}

void ScriptedMobileAds::Banner::Hide()
{
    m_owner->Record(Format::Banner, "Hide", adUnitId());
    shown = false;
}

void ScriptedMobileAds::Banner::Destroy()
{
    // A repeated Destroy neither records a second call nor closes the gate again.
    if (IsDestroyed()) return;
    if (!m_owner->m_shutDown) m_owner->Record(Format::Banner, "Destroy", adUnitId());
    m_gate->Close();
}

void ScriptedMobileAds::Interstitial::LoadAd(const AdRequest&)
{
    const int id = m_owner->Record(Format::Interstitial, "Load", adUnitId());
    LoadTarget target{id, Format::Interstitial, {}, {}, {}, adUnitId(), {}};
    // The target needs the shared pointer of this ad, which is found by comparing addresses in the
    // owner's list.
    for (auto& i : m_owner->m_interstitials)
        if (i.get() == this) target.interstitial = i;
    m_owner->m_targets.push_back(std::move(target));
    m_owner->AnswerShortcuts(id, Format::Interstitial);
}

void ScriptedMobileAds::Interstitial::Show()
{
    m_owner->Record(Format::Interstitial, "Show", adUnitId());
    // The attempt is recorded above even when the ad is not loaded, so a test can see a show that
    // had no effect.
    if (!IsLoaded()) return;
    shown = true;
    if (closesBySelf) {
        std::shared_ptr<Interstitial> self;
        for (auto& i : m_owner->m_interstitials)
            if (i.get() == this) self = i;
        // The closing comes after Show has returned, and the captured pointer keeps the ad alive
        // until then.
        m_owner->Defer([self] { self->OnAdClosed.Raise(); });
    }
}

void ScriptedMobileAds::Interstitial::Destroy()
{
    if (IsDestroyed()) return;
    if (!m_owner->m_shutDown) m_owner->Record(Format::Interstitial, "Destroy", adUnitId());
    m_gate->Close();
}

void ScriptedMobileAds::Video::LoadAd(const AdRequest&, const std::string& adUnitId)
{
    const int id = m_owner->Record(Format::RewardedVideo, "Load", adUnitId);
    // The target holds no pointer to an ad because the owner has a single video; Complete and Fail
    // go to it directly.
    m_owner->m_targets.push_back(LoadTarget{id, Format::RewardedVideo, {}, {}, {}, adUnitId, {}});
    m_owner->AnswerShortcuts(id, Format::RewardedVideo);
}

void ScriptedMobileAds::Video::Show()
{
    m_owner->Record(Format::RewardedVideo, "Show", "");
    if (!loaded) return;
    // One load pays for one show: a second Show without a new load stops at the test above.
    loaded = false;
    // The prepared ending is used up here. Without one nothing is deferred, and the test has to
    // raise the events itself.
    if (auto answer = std::exchange(m_onShow, std::nullopt)) m_owner->Defer([this, a = *answer] { Play(a); });
}

void ScriptedMobileAds::Video::Play(RewardAnswer answer)
{
    // A finished video raises completed, rewarded and closed in that order; any other ending
    // raises closed alone, so no reward is given.
    if (answer == RewardAnswer::Finished) {
        OnAdCompleted.Raise();
        OnAdRewarded.Raise(AdReward{});
    }
    OnAdClosed.Raise();
}

void ScriptedMobileAds::RewardedInterstitial::Show(std::function<void(AdReward)> onUserEarnedReward)
{
    m_owner->Record(Format::RewardedInterstitial, "Show", adUnitId());
    shown = true;
    // Showing gives no reward yet; the callback is kept until EarnReward is called.
    m_onReward = std::move(onUserEarnedReward);
}

void ScriptedMobileAds::RewardedInterstitial::EarnReward(AdReward reward)
{
    // The gate is tested and the callback run under one lock. The mutex is recursive, so the
    // callback may take it again on the same thread.
    std::lock_guard<std::recursive_mutex> lock(m_gate->mutex());
    if (m_onReward && !m_gate->closedLocked()) m_onReward(reward);
}

void ScriptedMobileAds::RewardedInterstitial::Destroy()
{
    if (IsDestroyed()) return;
    // As with the other ads, a Destroy that comes from Shutdown is left out of the recorded calls.
    if (!m_owner->m_shutDown) m_owner->Record(Format::RewardedInterstitial, "Destroy", adUnitId());
    m_gate->Close();
}

} // namespace sdk::ads
