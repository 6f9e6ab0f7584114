#pragma once
// A headless run of the ads layer: the ads SDK's test double installed, the ads templates registered, the
// game's dialogs and a test loading overlay (which blocks taps) in place, the analytics service ready, and a
// package folder holding the ads' settings records and house-ad pictures.
#include "engine/core/App.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdsManager.h"
#include "sdk/testing/ScriptedMobileAds.h"
#include "support/TestApp.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads_test {

using Quorvane::AdsMediation::AdMobManager;
using Quorvane::AdsMediation::AdPlacement;
using Quorvane::AdsMediation::AdsManager;
using Quorvane::AdsMediation::RewardResult;
using sdk::ads::ScriptedMobileAds;
using Format = ScriptedMobileAds::Format;

/// The package folder: the build's content folder, which holds the ads' settings records and house-ad
/// pictures.
std::filesystem::path AdsContentDir();

/// The name of the test loading overlay's scene.
constexpr const char* TEST_LOADING_SCENE = "AdsTestLoading";
/// A sample screen with one full-screen button that counts taps (as a game screen would).
constexpr const char* SAMPLE_SCREEN = "AdsTestScreen";

struct AdsWorldOptions {
    bool networkReachable = true;
    /// Install ScriptedMobileAds (false: the test installs house ads or nothing).
    bool scriptedAds = true;
    /// Register the loading overlay and wait for it.
    bool loadingOverlay = true;
    /// Make the analytics service ready (AdsError_ events reach the SDK's record).
    bool analyticsReady = true;
    /// Another package folder (empty: AdsContentDir()).
    std::filesystem::path contentDir;
};

/// The run. Every call of the ads layer made off the main thread fails the test.
class AdsWorld {
public:
    explicit AdsWorld(AdsWorldOptions options = {});
    ~AdsWorld();

    engine::test::TestApp t;
    std::shared_ptr<ScriptedMobileAds> ads;

    engine::App& app() { return t.app(); }
    /// AdsManager::Instance() (makes the manager on first use).
    AdsManager& Manager();
    AdMobManager& AdMob();
    void Frame() { t.Frame(); }
    void Frames(int n) { t.Frames(n); }
    void Seconds(double s) { t.AdvanceSeconds(s); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) { return t.RunUntil(done, maxFrames); }

    /// The texts of the "Popup" dialogs open now, oldest first.
    std::vector<std::string> PopupTexts();
    /// Runs frames until `count` dialogs are open (at most 120 frames); their texts.
    std::vector<std::string> WaitForPopups(size_t count);
    bool LoadingShown() const;
    /// Analytics events recorded by the analytics SDK, by name.
    std::vector<std::string> EventNames() const;
    /// The "message" parameter of the last event named `name` ("" when none).
    std::string EventMessage(const std::string& name) const;

    /// The last rewarded load's id, after running frames until there is one (at most 60).
    int WaitForLoad(Format format);

    /// Taps of the sample screen's button.
    int sampleTaps() const;
    /// Loads the sample screen as the main screen (it counts taps on its full-screen button).
    void ShowSampleScreen();
};

/// A BoolDelegate-style recorder of a request's answers.
struct Answers {
    std::vector<bool> values;
    std::function<void(bool)> Callback()
    {
        return [this](bool v) { values.push_back(v); };
    }
};

struct RewardAnswers {
    std::vector<RewardResult> values;
    std::function<void(RewardResult)> Callback()
    {
        return [this](RewardResult r) { values.push_back(std::move(r)); };
    }
};

} // namespace ads_test
