// What the ads layer costs a frame, measured with the recording renderer (CPU work and draw calls, no
// pixels):
//   - the overlay pass of a loaded banner, of an interstitial with its close button, of a rewarded video in
//     mid-countdown and of its close question (target: under 0.5 ms of CPU and at most four draw calls);
//   - a whole frame with the ads layer idle (the ads manager, the AdMob helper and the house ads, nothing
//     pending) against the same frame without it (target: under 5 microseconds more).
//   bench_game_ads --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/GameView.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdsLaunch.h"
#include "game/ads/AdsManager.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

using namespace engine;
using sdk::ads::HouseAds;

class TempDataDir {
public:
    TempDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "poppet-bench-ads-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDataDir()
    {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A headless run with the recording renderer and house ads.
struct AdsBench {
    TempDataDir dir;
    std::unique_ptr<App> app;
    RecordingRenderer* recorder = nullptr;
    std::shared_ptr<HouseAds> house;

    AdsBench()
    {
        Log::SetStderrEnabled(false);
        AppConfig config;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.dataDir = dir.path();
        config.contentDir = POPPET_CONTENT_DIR;
        config.logToFile = false;
        app = std::make_unique<App>(std::move(config));
        auto backend = std::make_unique<RecordingRenderer>(540, 960);
        backend->keepVertices = false;
        recorder = backend.get();
        RenderSystem::Install(*app, std::move(backend));
        sdk::ads::HouseAdsConfig settings;
        settings.banner.latency = settings.interstitial.latency = settings.rewarded.latency = 0.0;
        house = HouseAds::Make(*app, settings);
        sdk::ads::MobileAds::Install(*app, house);
        house->Initialize({});
        Frames(2);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app->Tick();
    }
    /// One overlay pass, as the present phase draws it, and the draw calls it made.
    int DrawOverlayOnce()
    {
        RenderSystem& render = *RenderSystem::Current();
        recorder->ResetStats();
        house->DrawOverlay(render.painter(), render.view());
        render.painter().Flush();
        return recorder->stats().drawCalls;
    }
};

void RunOverlay(benchmark::State& state, AdsBench& b)
{
    int calls = 0;
    for (auto _ : state) calls = b.DrawOverlayOnce();
    state.counters["drawCalls"] = calls;
}

void BM_OverlayBanner(benchmark::State& state)
{
    AdsBench b;
    auto banner = b.house->CreateBannerView("unit", sdk::ads::AdSize::CurrentOrientationAnchoredAdaptive(), sdk::ads::AdPosition::Top);
    banner->LoadAd(sdk::ads::AdRequest::Empty());
    b.Frames(3);
    RunOverlay(state, b);
}
BENCHMARK(BM_OverlayBanner);

void BM_OverlayInterstitial(benchmark::State& state)
{
    AdsBench b;
    auto ad = b.house->CreateInterstitialAd("unit");
    ad->LoadAd(sdk::ads::AdRequest::Empty());
    b.Frames(3);
    ad->Show();
    b.app->Advance(1.5);   // the close button shows
    b.Frames(2);
    RunOverlay(state, b);
}
BENCHMARK(BM_OverlayInterstitial);

void BM_OverlayRewardedCountdown(benchmark::State& state)
{
    AdsBench b;
    auto& video = b.house->RewardBasedVideo();
    video.LoadAd(sdk::ads::AdRequest::Empty(), "unit");
    b.Frames(3);
    video.Show();
    b.app->Advance(3.0);
    b.Frames(2);
    // A new number each second: the texts' sheet is rebuilt once a second, so measure both.
    int second = 0;
    int calls = 0;
    for (auto _ : state) {
        if (++second % 60 == 0) {
            state.PauseTiming();
            b.app->Advance(1.0);   // the next second of the countdown, once per 60 frames
            b.app->Tick();
            state.ResumeTiming();
        }
        calls = b.DrawOverlayOnce();
    }
    state.counters["drawCalls"] = calls;
}
BENCHMARK(BM_OverlayRewardedCountdown);

void BM_OverlayRewardedCloseQuestion(benchmark::State& state)
{
    AdsBench b;
    auto& video = b.house->RewardBasedVideo();
    video.LoadAd(sdk::ads::AdRequest::Empty(), "unit");
    b.Frames(3);
    video.Show();
    b.app->Advance(2.0);
    b.Frames(2);
    b.house->screen()->PressClose();
    RunOverlay(state, b);
}
BENCHMARK(BM_OverlayRewardedCloseQuestion);

/// A whole frame (recording renderer) without the ads layer, then with it idle.
void BM_FrameWithoutAdsLayer(benchmark::State& state)
{
    AdsBench b;
    b.house->Shutdown();   // its frame hook goes
    for (auto _ : state) b.app->Tick();
}
BENCHMARK(BM_FrameWithoutAdsLayer);

void BM_FrameWithIdleAdsLayer(benchmark::State& state)
{
    AdsBench b;
    Quorvane::AdsMediation::RegisterAdsTemplates();
    Quorvane::AdsMediation::AdsManager::Instance();   // the manager, its AdMob helper and remote config
    b.Frames(10);
    for (auto _ : state) b.app->Tick();
}
BENCHMARK(BM_FrameWithIdleAdsLayer);

} // namespace

BENCHMARK_MAIN();
