#pragma once
#include "engine/core/FrameDemand.h"
#include "engine/core/Signal.h"
#include "engine/core/WorkerThread.h"
#include "engine/render/RenderLayers.h"
#include "engine/resources/Sprite.h"
#include "sdk/ads/HouseAdsConfig.h"
#include "sdk/ads/MobileAds.h"

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class App;
class Font;
class RenderSystem;
class Input;
} // namespace engine

namespace sdk::ads {

class HouseAdScreen;
class HouseBannerView;
class HouseRewardBasedVideoAd;

/// The ads SDK of a desktop run: house ads of our own, drawn by the game on the engine's overlay layer
/// (above every canvas and after the point where the game's captures read the frame, so a picture the game
/// takes never contains an ad, while the automation script's `shot` does).
///
/// - Loads end after the configured latency (real time) with the configured outcome; offline
///   (AppServices reachability off) they fail after their latency with HouseAdsConfig::NETWORK_ERROR_TEXT,
///   and a load still pending when the network goes away fails at that moment.
/// - Banners: a strip at their position, visible once loaded unless hidden; it takes taps inside its
///   rectangle and opens nothing.
/// - Full-screen ads (one at a time): they take every tap and the back key, pause the game's music and
///   effects, and stay up through scene loads; the game keeps running beneath.
/// - Timing: all on the App's real clock, checked once a frame at frame stage 3.6 (Sdk, App.h).
///   Events go to the house ads' own thread (a WorkerThread) and the frame waits until that thread has raised
///   them (at most RAISE_WAIT), so the game's handlers see them in the order they happened and a manual
///   clock drives them exactly. A handler on that thread must never wait for the main thread.
///
/// Made with Make (it hands out weak references to itself) and installed with MobileAds::Install. Lives
/// in the App's slots; App::onTeardown shuts it down: the thread stops and joins, queued events are dropped,
/// every object is closed and the views go. Main thread, except where noted.
class HouseAds final : public MobileAds, public engine::IOverlayLayer, public std::enable_shared_from_this<HouseAds> {
public:
    /// Longest a frame waits for the house ads' thread to raise the events of that frame.
    static constexpr int RAISE_WAIT_MS = 500;
    /// Resource paths of the house ads' own pictures and font.
    static constexpr const char* BANNER_PICTURE = "UI/housead_banner";
    static constexpr const char* FULL_PICTURES[2] = {"UI/housead_full_1", "UI/housead_full_2"};
    static constexpr const char* FONT = "Fonts/Quicksand-Bold";

    static std::shared_ptr<HouseAds> Make(engine::App& app, HouseAdsConfig config = {});
    ~HouseAds() override;

    // ---- MobileAds ----
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    bool initialized() const override { return m_started; }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    RewardedInterstitialLoadCallback onComplete) override;

    const HouseAdsConfig& config() const { return m_config; }
    /// Stops the thread (dropping queued events), closes every object and takes the views down. Idempotent.
    void Shutdown();
    bool shutDown() const { return m_shutDown; }
    engine::WorkerThread& thread() { return m_thread; }

    /// The full-screen ad on screen, or null.
    HouseAdScreen* screen() const;
    /// Banner views that exist and are not destroyed, in creation order.
    std::vector<std::shared_ptr<HouseBannerView>> banners() const;
    /// Loads started and not answered yet.
    size_t pendingLoadCount() const { return m_loads.size(); }

    // ---- engine::IOverlayLayer ----
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(engine::Painter& painter, const engine::GameView& view) override;

    // ---- for the house ad objects (main thread) ----
    /// Starts a load of one format: after start-up and the latency, `finish(error)` runs on the main thread
    /// (empty error: filled). "never" answers only when the network goes away. Returns the load's id.
    uint64_t StartLoad(const HouseAdsConfig::Format& format, std::function<void(const std::string&)> finish);
    void CancelLoad(uint64_t id);
    /// Runs `action` on the main thread after `seconds` of real time (during a frame's begin phase).
    uint64_t After(double seconds, std::function<void()> action);
    void CancelTimer(uint64_t id);
    /// Hands `event` to the house ads' thread. Outside a frame's ads pass it waits until it has been raised.
    void Raise(std::function<void()> event);
    /// Opens a full-screen ad; false (nothing opened) while another one is up.
    bool OpenScreen(std::unique_ptr<HouseAdScreen> screen);
    /// Takes down the screen whose owner is `owner` without its close event (its object was destroyed).
    void DropScreen(const void* owner);
    engine::App& app() { return m_app; }
    std::shared_ptr<engine::Font> font();
    engine::SpritePtr picture(const char* path);
    /// Alternates the two full-screen pictures.
    const char* NextFullPicture() { return FULL_PICTURES[(m_fullPictureTurn++) % 2]; }

private:
    HouseAds(engine::App& app, HouseAdsConfig config);
    void Pump();                       // begin-frame pass
    engine::FrameDemand NextFrameDemand() const;   // for the idle rule: a screen up, or the next load or timer due
    void OnReachability(bool reachable);
    void Flush();                      // waits until the thread has raised what was handed over
    void Attach();                     // overlay and banner capture, once the render system and input exist
    void Detach();
    std::string DecideOutcome(const HouseAdsConfig::Format& format);
    std::mt19937& GeneratorFor(const HouseAdsConfig::Format& format);

    struct Load {
        const HouseAdsConfig::Format* format;
        double due = 0.0;              // real time; meaningful once scheduled
        bool scheduled = false;
        std::function<void(const std::string&)> finish;
    };
    struct Timer {
        double due;
        std::function<void()> action;
    };
    class BannerCapture;

    engine::App& m_app;
    HouseAdsConfig m_config;
    engine::WorkerThread m_thread{"a house ads event"};
    bool m_shutDown = false;
    bool m_started = false;
    bool m_initRequested = false;
    bool m_inPump = false;
    bool m_raisedInPump = false;
    std::function<void(const InitializationStatus&)> m_onInitialized;
    std::map<uint64_t, Load> m_loads;   // by id: request order
    std::map<uint64_t, Timer> m_timers;
    uint64_t m_nextId = 0;
    double m_lastPump = 0.0;
    std::map<const HouseAdsConfig::Format*, std::mt19937> m_generators;

    std::unique_ptr<HouseAdScreen> m_screen;
    engine::Connection m_wakeSource;
    std::vector<std::unique_ptr<HouseAdScreen>> m_closedScreens;   // freed at the next pass (input may hold them)
    std::vector<std::weak_ptr<HouseBannerView>> m_banners;
    std::shared_ptr<HouseRewardBasedVideoAd> m_video;
    std::unique_ptr<BannerCapture> m_bannerCapture;
    engine::RenderSystem* m_overlayHost = nullptr;
    engine::Input* m_captureHost = nullptr;
    std::shared_ptr<engine::Font> m_font;
    bool m_fontLooked = false;
    unsigned m_fullPictureTurn = 0;

    engine::Connection m_frameToken;
    engine::Connection m_teardownToken;
    engine::Connection m_reachabilityToken;
};

} // namespace sdk::ads
