/*
 * Runs ad loads, banners and full-screen ads from one pass per frame on the real clock. Loads and
 * timers wait in maps keyed by a rising id; Pump answers those that are due, and Raise posts the
 * game's handlers to a worker thread and waits for it, once per pass when called inside Pump.
 * Loads get a due time only after Initialize has been called and the next pass has completed
 * start-up. A closed full-screen ad is parked and freed later, since the input may still hold its
 * pointer. NextFrameDemand tells the app when a pass is needed, and Shutdown ends everything.
 */
#include "sdk/ads/HouseAds.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Font.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ResourceStore.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseBannerView.h"
#include "sdk/ads/HouseInterstitialAd.h"
#include "sdk/ads/HouseRewardBasedVideoAd.h"
#include "sdk/ads/HouseRewardedInterstitialAd.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace sdk::ads {

namespace {
// The right and top edges are outside, so two touching rectangles never both claim a point: with x
// = 0 and xMax() = 320, 319.9 hits and 320 does not.
bool Inside(const engine::Rect& r, engine::Vec2 p) { return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax(); }
} // namespace

/// Takes the taps that land on a visible banner (a banner opens nothing on the desktop); everything else
/// goes on to the game. Holds no key.
class HouseAds::BannerCapture final : public engine::IInputCapture {
public:
    explicit BannerCapture(HouseAds& owner) : m_owner(owner) {}
    bool CapturePointer(const engine::PointerEvent& event) override
    {
        const engine::GameView& view = m_owner.m_app.Slot<engine::GameView>();
        for (const auto& banner : m_owner.banners())
            if (banner->visible() && Inside(banner->ScreenRect(view), event.position)) return true;
        return false;
    }
    bool holdsBackKey() const override { return false; }
    bool holdsAllKeys() const override { return false; }

private:
    // A plain reference is enough: the HouseAds owns this capture, and Detach takes it out of the
    // input before it is freed.
    HouseAds& m_owner;
};

std::shared_ptr<HouseAds> HouseAds::Make(engine::App& app, HouseAdsConfig config)
{
    // The constructor is private, so make_shared cannot reach it. The object has to be held by a
    // shared_ptr, because weak_from_this() would otherwise hand out empty references.
    return std::shared_ptr<HouseAds>(new HouseAds(app, std::move(config)));
}

HouseAds::HouseAds(engine::App& app, HouseAdsConfig config) : m_app(app), m_config(std::move(config))
{
    // Without this starting point the first pass would count all the time since the app started as
    // its delta.
    m_lastPump = app.time().realtimeSinceStartup();
    m_bannerCapture = std::make_unique<BannerCapture>(*this);
    // The subscriptions here capture a bare `this`, so Shutdown must disconnect them before the
    // object goes; the destructor calls it for that reason.
    m_frameToken = app.onBeginFrame.Subscribe(engine::FrameStage::Sdk, [this] { Pump(); });
    m_wakeSource = app.AddWakeSource([this] { return NextFrameDemand(); });
    m_teardownToken = app.onTeardown.Subscribe([this] { Shutdown(); });
    m_reachabilityToken = app.services().onReachabilityChanged.Subscribe([this](bool reachable) { OnReachability(reachable); });
}

HouseAds::~HouseAds() { Shutdown(); }

void HouseAds::Shutdown()
{
    if (m_shutDown) return;
    // Set before anything is closed, so Raise, StartLoad, After and OpenScreen do no work if
    // closing an object calls back into them.
    m_shutDown = true;
    m_thread.Stop();   // queued events are dropped; none runs after this
    m_frameToken.Disconnect();
    m_wakeSource.Disconnect();
    m_teardownToken.Disconnect();
    m_reachabilityToken.Disconnect();
    for (auto& weak : m_banners)
        if (auto banner = weak.lock()) banner->Destroy();
    m_banners.clear();
    if (m_video) m_video->Close();
    m_loads.clear();
    m_timers.clear();
    if (m_screen) {
        // DropScreen acts only on a matching owner, so the screen's own owner is passed. It moves
        // the screen to the parked list, where Detach still finds it.
        const void* owner = m_screen->owner();
        DropScreen(owner);
    }
    // Has to come before the parked screens are freed: it removes their captures from the input by
    // pointer.
    Detach();
    m_closedScreens.clear();
}

// ---- MobileAds ----

void HouseAds::Initialize(std::function<void(const InitializationStatus&)> onComplete)
{
    if (m_shutDown) return;
    if (m_initRequested) {
        // Like the phone SDK: a second start-up just reports again once it is done.
        if (m_started && onComplete) {
            InitializationStatus status;
            status.adapters["HouseAds"] = {true, "House ads of the game, drawn on the desktop", 0.0};
            Raise([onComplete, status] { onComplete(status); });
        } else if (onComplete) {
            // Start-up is still pending, so the new callback is chained behind the earlier one.
            // One report then calls them in the order they were asked for; the earlier one may be
            // empty.
            auto first = std::move(m_onInitialized);
            m_onInitialized = [first, onComplete](const InitializationStatus& s) {
                if (first) first(s);
                onComplete(s);
            };
        }
        return;
    }
    m_initRequested = true;
    m_onInitialized = std::move(onComplete);
}

std::shared_ptr<BannerView> HouseAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position)
{
    auto view = std::make_shared<HouseBannerView>(weak_from_this(), adUnitId, size, position);
    // After shutdown the caller still gets a valid object, already destroyed, and never null.
    if (m_shutDown) {
        view->Destroy();
        return view;
    }
    // The list holds weak references, so dead and destroyed entries are swept out here to keep it
    // from growing with each new banner.
    m_banners.erase(std::remove_if(m_banners.begin(), m_banners.end(),
                                   [](const std::weak_ptr<HouseBannerView>& w) {
                                       auto b = w.lock();
                                       return !b || b->IsDestroyed();
                                   }),
                    m_banners.end());
    m_banners.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> HouseAds::CreateInterstitialAd(const std::string& adUnitId)
{
    auto ad = std::make_shared<HouseInterstitialAd>(weak_from_this(), adUnitId);
    if (m_shutDown) ad->Destroy();
    return ad;
}

RewardBasedVideoAd& HouseAds::RewardBasedVideo()
{
    // Made on first use and kept as long as this object lives, so the returned reference stays
    // valid and later calls give the same ad.
    if (!m_video) {
        m_video = std::make_shared<HouseRewardBasedVideoAd>(weak_from_this());
        if (m_shutDown) m_video->Close();
    }
    return *m_video;
}

void HouseAds::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                          RewardedInterstitialLoadCallback onComplete)
{
    if (m_shutDown) return;
    // The callback is stored in this object's own load map; a strong reference there would keep
    // the object alive through itself.
    std::weak_ptr<HouseAds> weak = weak_from_this();
    StartLoad(m_config.rewardedInterstitial, [weak, adUnitId, onComplete](const std::string& error) {
        std::shared_ptr<HouseAds> self = weak.lock();
        if (!self || !onComplete) return;
        if (error.empty()) {
            // The ad is built on the main thread, where `finish` runs; only the game's callback
            // goes to the ads' thread.
            auto ad = std::make_shared<HouseRewardedInterstitialAd>(weak, adUnitId);
            self->Raise([onComplete, ad] { onComplete(ad, std::string()); });
        } else {
            self->Raise([onComplete, error] { onComplete(nullptr, error); });
        }
    });
}

// ---- queries ----

HouseAdScreen* HouseAds::screen() const { return m_screen.get(); }

std::vector<std::shared_ptr<HouseBannerView>> HouseAds::banners() const
{
    std::vector<std::shared_ptr<HouseBannerView>> out;
    // The result holds strong references, so a banner cannot vanish while a caller draws or
    // hit-tests the list.
    for (const auto& weak : m_banners)
        if (auto banner = weak.lock(); banner && !banner->IsDestroyed()) out.push_back(std::move(banner));
    return out;
}

std::shared_ptr<engine::Font> HouseAds::font()
{
    if (!m_fontLooked) {
        // Set before the result is known, so a missing font is looked up and warned about only
        // once.
        m_fontLooked = true;
        m_font = m_app.resources().Load<engine::Font>(FONT);
        if (!m_font) engine::Log::Warning("House ads: font {0} not found; their labels are not drawn", FONT);
    }
    return m_font;
}

engine::SpritePtr HouseAds::picture(const char* path)
{
    engine::SpritePtr sprite = m_app.resources().LoadSprite(path);
    if (!sprite) engine::Log::Warning("House ads: picture {0} not found; a plain colour is drawn instead", path);
    return sprite;
}

// ---- loads and timers ----

uint64_t HouseAds::StartLoad(const HouseAdsConfig::Format& format, std::function<void(const std::string&)> finish)
{
    // Ids start at 1, which leaves 0 free to mean "nothing found" in Pump. After shutdown an id is
    // still returned, but nothing is stored and `finish` never runs.
    const uint64_t id = ++m_nextId;
    if (m_shutDown) return id;
    Load load{&format, 0.0, false, std::move(finish)};
    // Before start-up the load stays unscheduled and Pump sets its due time later. With a latency
    // of 1.5 s, a load asked for at 3.0 and a start-up at 5.0 give 6.5, not 4.5.
    if (m_started) {
        load.scheduled = true;
        load.due = m_app.time().realtimeSinceStartup() + format.latency;
    }
    m_loads.emplace(id, std::move(load));
    return id;
}

// An id that is unknown or already answered is ignored; otherwise `finish` is dropped without
// being called.
void HouseAds::CancelLoad(uint64_t id) { m_loads.erase(id); }

uint64_t HouseAds::After(double seconds, std::function<void()> action)
{
    const uint64_t id = ++m_nextId;
    // Unlike loads, timers do not wait for start-up: their due time is fixed here.
    if (!m_shutDown) m_timers.emplace(id, Timer{m_app.time().realtimeSinceStartup() + seconds, std::move(action)});
    return id;
}

void HouseAds::CancelTimer(uint64_t id) { m_timers.erase(id); }

std::mt19937& HouseAds::GeneratorFor(const HouseAdsConfig::Format& format)
{
    // Keyed by the format's address and seeded once, so each format object has its own sequence,
    // repeatable for a given seed and not disturbed by draws for other formats.
    auto it = m_generators.find(&format);
    if (it == m_generators.end()) it = m_generators.emplace(&format, std::mt19937(format.seed)).first;
    return it->second;
}

std::string HouseAds::DecideOutcome(const HouseAdsConfig::Format& format)
{
    // An empty string means filled. The network is checked first, so being offline overrides
    // whatever outcome is configured.
    if (!m_app.services().isNetworkReachable()) return HouseAdsConfig::NETWORK_ERROR_TEXT;
    switch (format.outcome) {
    case HouseAdsConfig::Outcome::Fill: return {};
    case HouseAdsConfig::Outcome::NoFill: return HouseAdsConfig::NO_FILL_TEXT;
    case HouseAdsConfig::Outcome::Error: return format.errorText.empty() ? HouseAdsConfig::ERROR_TEXT : format.errorText;
    case HouseAdsConfig::Outcome::Random: {
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        // Draws lie in [0, 1): with a failure rate of 0.25, a draw of 0.10 is a no-fill and 0.25
        // is a fill. A rate of 0 never fails and a rate of 1 always does.
        return draw(GeneratorFor(format)) < format.failureRate ? HouseAdsConfig::NO_FILL_TEXT : std::string();
    }
    case HouseAdsConfig::Outcome::Never: return {};   // not reached: never-loads are not answered
    }
    return {};
}

// ---- events ----

void HouseAds::Raise(std::function<void()> event)
{
    if (m_shutDown || !event) return;
    if (!m_thread.Post(std::move(event))) return;
    // Inside a pass the wait is put off to the end of Pump, so several events share one wait;
    // outside it the caller waits here.
    if (m_inPump) m_raisedInPump = true;
    else Flush();
}

void HouseAds::Flush()
{
    // A timeout drops nothing: the events stay with the thread and only the waiting ends. A
    // stopped thread is no reason to warn.
    if (!m_thread.WaitIdle(std::chrono::milliseconds(RAISE_WAIT_MS)) && !m_thread.stopped())
        engine::Log::Warning("House ads: events took longer than {0} ms to raise; the frame goes on", RAISE_WAIT_MS);
}

// ---- full-screen ads ----

bool HouseAds::OpenScreen(std::unique_ptr<HouseAdScreen> screen)
{
    // The screen is taken by value, so a refused one is destroyed on return and the caller has to
    // build another to try again.
    if (m_shutDown || !screen) return false;
    if (m_screen && !m_screen->closed()) return false;
    if (m_screen) m_closedScreens.push_back(std::move(m_screen));
    m_screen = std::move(screen);
    engine::Input& input = engine::Input::Get();
    Attach();
    input.PushCapture(m_screen.get());   // on top of everything, the banner capture included
    if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->PauseAll();
    return true;
}

void HouseAds::DropScreen(const void* owner)
{
    // Does nothing when another object's screen is up, so an owner can call this without checking
    // whose ad is showing.
    if (!m_screen || m_screen->owner() != owner) return;
    // Its close event is not raised: the object it belongs to is gone. The game's sound comes back.
    const bool wasOpen = !m_screen->closed();
    // Parked and not freed, because the input still holds the pointer and may be routing an event
    // through it right now.
    m_closedScreens.push_back(std::move(m_screen));
    if (wasOpen)
        if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->ResumeAll();
}

// ---- the frame ----

void HouseAds::Attach()
{
    // Called on every pass, since the render system and the input may appear late or be replaced.
    // Comparing with the remembered host keeps the overlay from being added twice.
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (render != m_overlayHost) {
        if (render) render->AddOverlay(this);
        m_overlayHost = render;
    }
    engine::Input* input = engine::Input::Find();
    if (input && input != m_captureHost) {
        // Beneath any full-screen ad: the banner capture goes in first and stays for the whole run.
        input->PushCapture(m_bannerCapture.get());
        if (m_screen && !m_screen->closed()) input->PushCapture(m_screen.get());
        m_captureHost = input;
    }
}

void HouseAds::Detach()
{
    // The remembered host is used only if it is still the current one; otherwise it may be gone,
    // and the pointer is just forgotten.
    if (m_overlayHost && engine::RenderSystem::Current() == m_overlayHost) m_overlayHost->RemoveOverlay(this);
    m_overlayHost = nullptr;
    if (engine::Input* input = engine::Input::Find(); input && input == m_captureHost) {
        input->RemoveCapture(m_bannerCapture.get());
        for (auto& s : m_closedScreens) input->RemoveCapture(s.get());
        if (m_screen) input->RemoveCapture(m_screen.get());
    }
    m_captureHost = nullptr;
}

void HouseAds::Pump()
{
    if (m_shutDown) return;
    // While this is set, Raise only posts and notes that it did; the wait follows at the end of
    // the pass.
    m_inPump = true;
    m_raisedInPump = false;
    const double now = m_app.time().realtimeSinceStartup();
    const double delta = now - m_lastPump;
    m_lastPump = now;

    Attach();
    // Screens closed since the last pass: the input may still have held them while it routed.
    if (!m_closedScreens.empty()) {
        if (engine::Input* input = engine::Input::Find())
            for (auto& s : m_closedScreens) input->RemoveCapture(s.get());
        m_closedScreens.clear();
    }

    // Start-up completes on the first frame after it was asked for; the loads made before it start now.
    if (m_initRequested && !m_started) {
        // Set before the waiting loads get their due times, so any load started later in this pass
        // schedules itself in StartLoad.
        m_started = true;
        for (auto& [id, load] : m_loads) {
            load.scheduled = true;
            load.due = now + load.format->latency;
        }
        InitializationStatus status;
        status.adapters["HouseAds"] = {true, "House ads of the game, drawn on the desktop", 0.0};
        if (auto done = std::move(m_onInitialized)) Raise([done, status] { done(status); });
    }

    // Loads and timers that are due, in the order they fall due (then in request order).
    for (;;) {
        // The search starts afresh after each callback, because a callback may add or cancel loads
        // and timers. At equal due times the strict comparison keeps the lowest id: of loads 4 and
        // 7, both due at 6.5, 4 goes first.
        uint64_t loadId = 0, timerId = 0;
        double loadDue = std::numeric_limits<double>::infinity(), timerDue = loadDue;
        // Offline, every load fails after its latency, a "never" one included.
        const bool reachable = m_app.services().isNetworkReachable();
        for (const auto& [id, load] : m_loads) {
            const bool answers = reachable ? load.format->outcome != HouseAdsConfig::Outcome::Never : true;
            if (load.scheduled && answers && load.due < loadDue) {
                loadId = id;
                loadDue = load.due;
            }
        }
        for (const auto& [id, timer] : m_timers)
            if (timer.due < timerDue) {
                timerId = id;
                timerDue = timer.due;
            }
        // A load goes before a timer due at the same moment. With now = 10.0, a timer due at 9.8
        // runs before a load due at 9.9, though both are late.
        if (loadId && loadDue <= now && (loadDue <= timerDue)) {
            // Moved out and erased before it is called, so the callback can change the map freely
            // and the load no longer counts as pending.
            Load load = std::move(m_loads.at(loadId));
            m_loads.erase(loadId);
            const std::string error = DecideOutcome(*load.format);
            if (load.finish) load.finish(error);
            continue;
        }
        if (timerId && timerDue <= now) {
            Timer timer = std::move(m_timers.at(timerId));
            m_timers.erase(timerId);
            if (timer.action) timer.action();
            continue;
        }
        break;
    }

    if (m_screen) {
        m_screen->Tick(delta, m_app.hasFocus());
        if (m_screen->closed()) {
            // Parked after this pass's clean-up, so it lives until the next one; the non-empty
            // list makes NextFrameDemand ask for that pass at once.
            m_closedScreens.push_back(std::move(m_screen));
            if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->ResumeAll();
        }
    }

    // Cleared before the single wait for everything raised in this pass.
    m_inPump = false;
    if (m_raisedInPump) Flush();
}

engine::FrameDemand HouseAds::NextFrameDemand() const
{
    // A start-up or a closed screen is finished on the next pass.
    if (!m_closedScreens.empty() || (m_initRequested && !m_started)) return engine::FrameDemand::Next();
    engine::FrameDemand demand = engine::FrameDemand::None();
    // A full-screen ad's clock runs only with focus (and a focus change is an event).
    if (m_screen && m_app.hasFocus()) {
        const double left = m_screen->SecondsToNextChange();
        if (left <= 0.0) return engine::FrameDemand::Next();
        // With 2.5 s left at time 40.0 a frame is asked for at 42.5. An infinite value means the
        // ad waits for a tap and needs no frame of its own.
        if (std::isfinite(left)) demand = engine::FrameDemand::At(m_app.time().realtimeSinceStartup() + left);
    }
    const bool reachable = m_app.services().isNetworkReachable();
    // Must match the test in Pump. A "never" load counted here while online would keep asking for
    // a frame at a due time that Pump does not act on.
    for (const auto& [id, load] : m_loads)
        if (load.scheduled && (!reachable || load.format->outcome != HouseAdsConfig::Outcome::Never))
            demand = demand.Earliest(engine::FrameDemand::At(load.due));
    for (const auto& [id, timer] : m_timers) demand = demand.Earliest(engine::FrameDemand::At(timer.due));
    return demand;
}

void HouseAds::OnReachability(bool reachable)
{
    // The network coming back needs no work: pending loads keep their due times.
    if (reachable || m_shutDown) return;
    // As on a phone: what was waiting for the network fails now, in request order.
    std::map<uint64_t, Load> failing;
    // The map is emptied first, so a load started by one of these callbacks goes into the fresh
    // map and is not failed here. Loads still waiting for start-up fail too.
    failing.swap(m_loads);
    // Saved and restored, as the change may arrive during a pass. Raise then only posts, and the
    // wait is done once: by Pump if it is running, otherwise below.
    const bool inPump = m_inPump;
    m_inPump = true;
    for (auto& [id, load] : failing)
        if (load.finish) load.finish(HouseAdsConfig::NETWORK_ERROR_TEXT);
    m_inPump = inPump;
    if (!inPump) Flush();
}

void HouseAds::DrawOverlay(engine::Painter& painter, const engine::GameView& view)
{
    // Banners come first so that a full-screen ad covers them, the same order in which the input
    // captures are stacked.
    for (const auto& banner : banners()) banner->Draw(painter, view);
    if (m_screen) m_screen->Draw(painter, view);
}

} // namespace sdk::ads
