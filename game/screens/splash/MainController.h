#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "game/screenflow/Controller.h"

#include <optional>
#include <string>

namespace engine {
class Object;
class Slider;
class Text;
} // namespace engine

namespace game {

class StartupWarmup;

/// The splash screen, scene "Main", the first scene of every run. Its start routine configures the screen
/// flow (loading overlay, backdrop colour) and the ads spacing, waits a bounded time for the analytics
/// service, decides whether the start-up interstitial is shown, and replaces itself with the showroom. The
/// loading bar moves on its own routine, and a warm-up (StartupWarmup) does the start-up's real work behind
/// it, one stage a frame.
///
/// Start routine, one run per screen start (waits are on the real-time clock, so the game's time scale
/// never holds the start-up up; each wait lasts at least one frame):
///    1. ads spacing 15 s                        2. "Loading" becomes the loading overlay
///    3. backdrop colour (0, 0, 0, 0.7); the host's background camera off while the splash's camera lives
///    4. the bar and the warm-up start, then one frame passes, so
///       the splash's first frame is presented before any disk write, catalogue copy or start of the ads layer
///    5. analytics readiness callback requested  6. CheckShowOpenAds (the start-up ad decision)
///    7. up to 200 waits of 0.01 s for the readiness callback (none if it has run), then RequestOpenAds
///       (the start-up ad, or the first start's preload), which the remote placement switches now govern
///    8. bar target 0.9                          9. until the ad decision is known, at most
///       START_AD_WAIT_LIMIT s from the request (then: no start-up ad this run, and a late answer is ignored)
///       then until the warm-up has finished
///   10. bar at 1                               11. the start-up interstitial shown if it loaded
///   12. once the manager accepts a Load (not while a main screen fades in; at most one fade):
///       Load("Showroom")
///
/// Why "Main" is never on the screen stack: nothing uses the screen manager before step 2, which runs on the
/// frame after "Main" was built, so the manager registers for scene loads after "Main"'s load notification
/// has gone by. No fade-in covers the first frame, and step 12's Load is normally accepted at once; step 12
/// still waits out a fade-in in case "Main" was loaded through the manager.
///
/// Callbacks that can outlive the splash hold a weak handle: the readiness callback still sends the splash
/// analytics when it comes after the splash is gone; a late ad answer is dropped.
class MainController final : public Kiln::View::Controller {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";
    /// Where the splash goes: the showroom.
    static constexpr const char* NEXT_SCENE_NAME = "Showroom";
    static constexpr float TIME_BETWEEN_ADS = 15.0f;   ///< seconds
    static constexpr engine::Color SHIELD_COLOR{0.0f, 0.0f, 0.0f, 0.7f};
    /// The analytics wait: ANALYTICS_WAIT_STEPS waits of ANALYTICS_WAIT_STEP s (a 2 s countdown, counted in
    /// whole steps so that rounding never adds or drops one).
    static constexpr float ANALYTICS_WAIT_STEP = 0.01f;
    static constexpr int ANALYTICS_WAIT_STEPS = 200;
    /// How often the ad decision is looked at, seconds.
    static constexpr float AD_DECISION_POLL = 0.01f;
    /// The longest the splash waits for the start-up ad's load, seconds of real time from the request: the
    /// ads layer's own bound (12 s of game time) is too long to hold the start-up for.
    static constexpr float START_AD_WAIT_LIMIT = 5.0f;
    /// The bar: a fast step while below its target, a slow creep otherwise; it stops by itself at BAR_STOP.
    static constexpr float BAR_FAST_STEP = 0.004f;
    static constexpr float BAR_SLOW_STEP = 0.0002f;
    static constexpr float BAR_STOP = 0.9f;
    /// The bar's target once the analytics wait has ended.
    static constexpr float LOADING_TARGET = 0.9f;

    static constexpr const char* SPLASH_SHOW_EVENT = "Splash_Show";
    static constexpr const char* SPLASH_SCREEN_NAME = "Splash";
    static constexpr const char* SPLASH_SCREEN_CLASS = "Main";
    static constexpr const char* VERSION_CODE_PROPERTY = "VersionCode";
    /// "Loading 45%".
    static constexpr const char* LOADING_LABEL_FORMAT = "Loading {0}%";

    // ---- authored in the scene ----
    /// The loading bar (display only: not interactable).
    engine::ObjRef<engine::Slider> loadProgress;
    /// The bar's percentage label; may be empty.
    engine::ObjRef<engine::Text> loadProgressLabel;
    /// The warm-up started with the bar; may be empty (nothing to wait for).
    engine::ObjRef<StartupWarmup> warmup;

    // ---- state ----
    /// Target the bar moves towards quickly. Starts at 0.
    float loadingValue = 0.0f;
    /// The analytics readiness callback has run.
    bool firebaseCallbackSuccess = false;
    /// Empty while the start-up ad decision is pending; false when no start-up ad will be shown; the load
    /// result otherwise.
    std::optional<bool> doneLoadAds;
    /// Whether a start-up ad is wanted (not on the very first start).
    std::optional<bool> showOpenAds;

    /// Writes the target and the bar's value.
    void SetLoadingValue(float value);
    float LoadingValue() const { return loadingValue; }

    std::string SceneName() const override { return MAIN_SCENE_NAME; }
    /// The back key is ignored on the splash.
    void OnKeyBack() override {}

    /// The analytics readiness callback: sends the splash analytics whatever `isReady` says, and records
    /// that it ran.
    void OnFirebaseReady(engine::Object* sender, bool isReady);
    /// The start-up ad decision: no start-up ad on the very first start (the next in-game interstitial is
    /// preloaded instead); the ads manager is made; then "OPEN_COUNT" goes up by one and the preference file
    /// is written.
    void CheckShowOpenAds(engine::Object* sender, bool firebaseSuccess);
    /// Asks for what CheckShowOpenAds decided: the start-up interstitial (its answer sets doneLoadAds, within
    /// START_AD_WAIT_LIMIT from now), or on the very first start the game's interstitial, preloaded for
    /// nobody. Nothing before the decision.
    void RequestOpenAds();
    /// The start-up ad's load callback. Ignored once the splash has stopped waiting for it.
    void OnFinishLoadAds(bool success);
    /// "Splash_Show", the screen view ("Splash", "Main") and the user property "VersionCode" = "2".
    static void SendSplashAnalytics();

    // ---- observation (tests, debug tools) ----
    /// Waits of step 7 done so far.
    int analyticsWaits() const { return m_analyticsWaits; }
    /// The ad limit passed before an answer came: the splash went on without a start-up ad.
    bool adWaitExpired() const { return m_adWaitExpired; }
    /// The start routine has asked for the showroom.
    bool showroomRequested() const { return m_showroomRequested; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Routine StartUp();
    engine::Routine LoadingBar();
    float BarValue() const;
    void SetBarValue(float value);

    int m_analyticsWaits = 0;
    bool m_adWaitExpired = false;
    bool m_showroomRequested = false;
    double m_adRequestTime = 0.0;
    int m_labelPercent = -1;
    engine::RoutineHandle m_warmupRoutine;
};

} // namespace game
