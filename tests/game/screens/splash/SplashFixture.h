#pragma once
// A headless start-up for the splash tests: the game's "Main" and "Loading" scenes, a sample "Showroom"
// that records what its first build had to load, an ads layer that answers as each test says, and the
// analytics stand-in with its outcome, latency and "never answers" set per test. Frames are 1/60 s.
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/FirebaseManager.h"
#include "game/pictures/PictureLoader.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screenflow/SortingLayers.h"
#include "game/screens/splash/LoadingController.h"
#include "game/screens/splash/MainController.h"
#include "game/screens/splash/StartupScenes.h"
#include "game/screens/splash/StartupWarmup.h"
#include "sdk/testing/ScriptedMobileAds.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace splash_test {

using Kiln::View::Manager;
using Kiln::View::ManagerObject;
using HostState = ManagerObject::State;

// ---------------------------------------------------------------------------------------------------------
/// The real ads layer over the ads SDK's scriptable double. The start-up interstitial's load (its placement's
/// ad unit) is answered as `splash` says; other loads are left unanswered (the general preload).
struct AdsScript {
    using Scripted = sdk::ads::ScriptedMobileAds;
    enum class Answer { After, Never };
    struct Plan {
        Answer answer = Answer::After;
        bool success = true;
        double afterSeconds = 0.0;   ///< 0: the frame after the load
    };

    Plan splash;
    std::shared_ptr<Scripted> sdk;

    static AdsScript& Install(engine::App& app);
    /// Answers the start-up load once its time has come (at the start of a frame).
    void Step(double now);

    static const std::string& SplashUnit();
    static const std::string& InterstitialUnit();
    /// The two placements have ad units of their own (the packaged identifiers are there); without them
    /// both load with the same empty unit and a load is told apart only by which start it came from.
    static bool UnitsTellPlacementsApart() { return SplashUnit() != InterstitialUnit(); }
    /// Interstitial loads of one ad unit, and interstitial shows.
    std::vector<Scripted::Call> LoadsOf(const std::string& unit) const;
    /// Every interstitial load.
    std::vector<Scripted::Call> InterstitialLoads() const { return sdk->CallsOf(Scripted::Format::Interstitial, "Load"); }
    std::vector<Scripted::Call> Shows() const { return sdk->CallsOf(Scripted::Format::Interstitial, "Show"); }
    /// Answers every load still open with success (a late network).
    void CompleteAllOpen();

private:
    std::vector<int> m_answered;
};

// ---------------------------------------------------------------------------------------------------------
/// The sample showroom: records when it arrived and whether its first build found everything it needs
/// already loaded (it loads what the real one shows: the panel's icons and thumbnails, the background, and
/// every item worn by a saved or placed doll). It has a button over most of the screen, for the overlay.
class SampleShowroom final : public Kiln::View::Controller {
public:
    std::string SceneName() const override { return "Showroom"; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnShown() override;
    void OnKeyBack() override {}

    uint64_t activeFrame = 0;
    double activeTime = 0.0;
    bool shown = false;
    /// Atlases (item, thumbnail) and store resources its build had to load itself.
    int atlasesLoadedByBuild = 0;
    int resourcesLoadedByBuild = 0;
    int clicks = 0;
};

/// Registers the game's start-up scenes and the sample "Showroom" (and "DressRoom").
void RegisterScenes();
/// The sample "DressRoom" is loaded and has been shown.
bool DressRoomShown();

/// Seeds the save document of a "later start": `dolls` saved dolls wearing real catalogue items, the first
/// `placed` of them on the stage, and "OPEN_COUNT" = `openCount`. Writes the preference file.
void SeedLaterStart(engine::App& app, int dolls, int placed, int openCount = 3);

/// The text the save data stores on a first start (from a fresh run of its own).
std::string FirstLaunchDocument();

/// The preference file on disk, parsed.
nlohmann::json PrefsOnDisk(engine::App& app);

// ---------------------------------------------------------------------------------------------------------
/// One frame as the splash test sees it, sampled at the end of the frame.
struct Sample {
    uint64_t frame = 0;
    double time = 0.0;
    float bar = 0.0f;
    float target = 0.0f;
    std::optional<HostState> host;
    std::string label;
    /// The loading overlay is shown.
    bool loading = false;
    /// Item atlases the picture loader holds (-1 before it exists).
    int atlases = -1;
};

class SplashRun {
public:
    struct Options {
        bool networkReachable = true;
        /// The analytics check: its outcome, and when it answers.
        sdk::AnalyticsDependencyStatus analyticsOutcome = sdk::AnalyticsDependencyStatus::Available;
        enum class Analytics { KnownBeforeSplash, Held, Never } analytics = Analytics::KnownBeforeSplash;
    };

    explicit SplashRun(Options options);
    SplashRun() : SplashRun(Options{}) {}

    engine::test::TestApp t;
    AdsScript& ads;

    /// Loads "Main" as the launcher does (a plain scene load) and runs its first frame.
    void LoadMain();
    /// Runs frames until the showroom has been shown (at most `maxFrames`); false if it was not.
    bool RunToShowroom(int maxFrames = 1200);
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) { return t.RunUntil(done, maxFrames); }

    game::MainController* Splash() const;
    SampleShowroom* Showroom() const;
    game::LoadingController* Overlay() const;
    HostState Host() const { return Manager::Object()->GetState(); }

    /// Every frame since LoadMain, sampled at its end.
    const std::vector<Sample>& samples() const { return *m_samples; }
    /// The first sample whose host state is `state`; null when none.
    const Sample* FirstWith(HostState state) const;

    /// Lets a held analytics check answer and runs frames until its outcome is known.
    void ReleaseAnalytics();

private:
    std::shared_ptr<std::vector<Sample>> m_samples = std::make_shared<std::vector<Sample>>();
};

} // namespace splash_test
