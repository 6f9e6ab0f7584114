// The dress room's costs, headless with the software renderer and the build's real content:
//   - opening the room (the scene build, OnActive and the first rendered frame, all in one frame), cold (the
//     first open of a run: the catalogue opened, every atlas loaded) and warm (a later open), and its two
//     big parts on their own: the inventory panel's set-up and the doll's;
//   - the picture at 540x960 and 1080x1920: the capture frame's extra main-thread time over a plain frame of
//     the same scene, the worker's encode, and the longest frame while a gallery save or a share runs,
//     against a plain frame.
//   bench_game_dressroom --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdsLaunch.h"
#include "game/ads/AdsManager.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollTemplates.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/dressroom/DressRoomController.h"
#include "game/screens/dressroom/DressRoomDoll.h"
#include "game/screens/dressroom/DressRoomScene.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"
#include "game/screens/sharescreenshot/ShareScript.h"
#include "sdk/testing/ScriptedMobileAds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;
using Kiln::View::Manager;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// A headless run of the game at a given size, with the dress room's scenes and the ads SDK's double (no
/// ad ever answers, so none interferes), the screen fades cut so an open is one frame.
struct Game {
    std::filesystem::path data;
    std::unique_ptr<engine::App> app;
    engine::RenderSystem* render = nullptr;

    Game(int width, int height)
    {
        static int runs = 0;
        data = std::filesystem::temp_directory_path() /
               ("poppet-bench-dressroom-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        engine::Log::SetStderrEnabled(false);
        engine::AppConfig config;
        config.contentDir = POPPET_CONTENT_DIR;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<engine::App>(config);
        render = &engine::RenderSystem::Install(*app, engine::SoftwareRenderer::Create(width, height));
        DollTemplates::Register();
        RegisterInventoryTemplates();
        RegisterDialogScenes();
        RegisterShareScenes();
        RegisterDressRoomScenes();
        Quorvane::AdsMediation::RegisterAdsTemplates();
        sdk::ads::ScriptedMobileAds::Install(*app);
        Manager::SetSceneFadeDuration(0.0f);
        Manager::stackCount();
        Tick();
    }
    ~Game()
    {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    /// One frame; its wall time in seconds.
    double Tick()
    {
        const auto t0 = Clock::now();
        app->Tick();
        return Seconds(t0, Clock::now());
    }
    static DressRoomController* Room() { return dynamic_cast<DressRoomController*>(Manager::MainController()); }

    /// Loads the dress room on `doll` and returns the longest frame until it is up: the frame that builds the
    /// scene, runs OnActive and draws it for the first time.
    double OpenRoom(const std::shared_ptr<CharacterData>& doll)
    {
        DressRoomController* before = Room();
        Manager::Load(DressRoomController::DRESSROOM_SCENE_NAME, DressRoomDoll::Make(doll));
        double longest = 0.0;
        for (int i = 0; i < 30 && (Room() == nullptr || Room() == before); ++i) longest = std::max(longest, Tick());
        return longest;
    }
    /// Frames until `done` holds, each waiting for the job runner first; the frames' times.
    std::vector<double> FramesUntil(const std::function<bool()>& done, int maxFrames = 600)
    {
        std::vector<double> times;
        for (int i = 0; i < maxFrames && !done(); ++i) {
            times.push_back(Tick());
            if (i % 4 == 3) app->jobs().WaitIdle();   // the worker runs in real time beside the frames
        }
        return times;
    }
};

/// A doll in a full outfit, stored in the save data.
std::shared_ptr<CharacterData> DressedDoll()
{
    auto doll = User::CreateCharacter();
    for (const int id : {54, 65, 31, 22, 39, 71, 115, 129, 142, 104, 173, 155, 189, 182, 211, 245, 201})
        if (auto row = SQLDatabaseWrapper::GetCosmeticItemData(id)) doll->GetEquipSlot(row->GetItemCategory()).SetEquipItem(*row);
    return doll;
}

// ---- opening ----

void BM_DressRoomOpen_Cold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(540, 960);
        auto doll = DressedDoll();
        state.ResumeTiming();
        const double open = game->OpenRoom(doll);
        state.SetIterationTime(open);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressRoomOpen_Cold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_DressRoomOpen_Warm(benchmark::State& state)
{
    Game game(540, 960);
    auto doll = DressedDoll();
    game.OpenRoom(doll);
    for (auto _ : state) state.SetIterationTime(game.OpenRoom(doll));
}
BENCHMARK(BM_DressRoomOpen_Warm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// The panel's set-up alone (17 tabs, the 23 categories' cells), in a canvas of its own.
void PanelSetup(benchmark::State& state, bool warm)
{
    auto game = std::make_unique<Game>(540, 960);
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
    if (warm) InventoryTemplates::BuildPanel(canvas->gameObject())->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        InventoryDisplayControl* panel = InventoryTemplates::BuildPanel(canvas->gameObject());
        panel->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
        state.SetIterationTime(Seconds(t0, Clock::now()));
        engine::GameObject::DestroyImmediate(panel->gameObject());
        if (!warm) {
            state.PauseTiming();
            game.reset();   // one App at a time: the old one goes before the new one is made
            game = std::make_unique<Game>(540, 960);
            canvas = engine::UiFactory::CreateCanvas("Canvas");
            state.ResumeTiming();
        }
    }
}
void BM_DressRoomPanelSetup_Cold(benchmark::State& state) { PanelSetup(state, false); }
void BM_DressRoomPanelSetup_Warm(benchmark::State& state) { PanelSetup(state, true); }
BENCHMARK(BM_DressRoomPanelSetup_Cold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_DressRoomPanelSetup_Warm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// The doll's set-up alone: the stage doll made and dressed in the full outfit.
void DollSetup(benchmark::State& state, bool warm)
{
    auto game = std::make_unique<Game>(540, 960);
    auto doll = DressedDoll();
    if (warm) engine::GameObject::Instantiate(DollTemplates::STAGE_DOLL)->GetComponent<CharacterCosmeticControl>()->Setup(doll);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::GameObject* object = engine::GameObject::Instantiate(DollTemplates::STAGE_DOLL);
        object->GetComponent<CharacterCosmeticControl>()->Setup(doll);
        state.SetIterationTime(Seconds(t0, Clock::now()));
        engine::GameObject::DestroyImmediate(object);
        if (!warm) {
            state.PauseTiming();
            doll.reset();
            game.reset();   // one App at a time: the old one goes before the new one is made
            game = std::make_unique<Game>(540, 960);
            doll = DressedDoll();
            state.ResumeTiming();
        }
    }
}
void BM_DressRoomDollSetup_Cold(benchmark::State& state) { DollSetup(state, false); }
void BM_DressRoomDollSetup_Warm(benchmark::State& state) { DollSetup(state, true); }
BENCHMARK(BM_DressRoomDollSetup_Cold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_DressRoomDollSetup_Warm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// ---- the picture ----

/// The capture frame against the plain frame before it, in the dress room: the extra is the read-back,
/// the copy into the picture and the shutter (the interface is hidden in both, as during a save).
void CaptureFrame(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game.OpenRoom(DressedDoll());
    DressRoomController* room = Game::Room();
    room->Canvas()->SetEnabled(false);
    for (int i = 0; i < 3; ++i) game.Tick();
    std::vector<double> plain, extra;
    for (auto _ : state) {
        const double before = game.Tick();
        engine::PicturePtr picture;
        ShareScript::ScreenshotToTexture2D(*room, [&](engine::PicturePtr p) { picture = std::move(p); });
        const double capture = game.Tick();
        const double after = game.Tick();
        state.SetIterationTime(capture);
        benchmark::DoNotOptimize(picture.get());
        // Against the plain frames on both sides, so a drift of the machine's load cancels out.
        plain.push_back((before + after) * 0.5);
        extra.push_back(capture - (before + after) * 0.5);
    }
    state.counters["plain_frame_ms"] = Median(plain) * 1000.0;
    state.counters["extra_ms"] = Median(extra) * 1000.0;
}
BENCHMARK(CaptureFrame)->Name("BM_CaptureFrame")->Args({540, 960})->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

/// What the worker does for a save or a share: the PNG encode of a dress-room picture.
void EncodeOnWorker(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game.OpenRoom(DressedDoll());
    Game::Room()->Canvas()->SetEnabled(false);
    game.Tick();
    engine::PicturePtr picture = engine::RenderSystem::Current()->ReadFrame();
    for (auto _ : state) {
        const std::string png = engine::Png::Encode(*picture);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(EncodeOnWorker)->Name("BM_EncodeOnWorker")->Args({540, 960})->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)->Iterations(5);

/// The screenshot screen's save to the (desktop) gallery and its share: the longest frame from the tap until
/// the outcome arrives, against the median plain frame of the same screen just before. The frame that
/// brings the outcome is left out: its own work is a popup request, but the popup's backdrop, a full-screen
/// blend, starts drawing in it (a cost of the popup, which any dialog has). Timed: the longest frame;
/// above_plain_ms is the median over the iterations of longest minus plain.
void SaveAndShareFrames(benchmark::State& state, bool share)
{
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game.app->prefs().SetInt(ShareScreenshotController::PREF_HAS_REVIEWED, 1);
    game.OpenRoom(DressedDoll());
    Game::Room()->Canvas()->SetEnabled(false);
    game.Tick();
    engine::PicturePtr picture = engine::RenderSystem::Current()->ReadFrame();
    Game::Room()->Canvas()->SetEnabled(true);
    Manager::Add(ShareScreenshotController::SHARESCREENSHOT_SCENE_NAME, picture);
    game.FramesUntil([] { return Manager::PendingRecordCount() == 0 && !Manager::IsActiveShield(); });
    auto* screen = dynamic_cast<ShareScreenshotController*>(Manager::TopController());
    std::vector<double> plainMedians, above;
    for (auto _ : state) {
        std::vector<double> plain;
        for (int i = 0; i < 15; ++i) plain.push_back(game.Tick());
        const double plainMedian = Median(plain);
        if (share) screen->OnShareButton();
        else screen->OnSaveButton();
        std::vector<double> frames =
            game.FramesUntil([&] { return share ? !screen->isSharing() : !screen->isSaving(); });
        if (!frames.empty()) frames.pop_back();   // the frame the outcome arrived in
        const double longest = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
        state.SetIterationTime(longest);
        plainMedians.push_back(plainMedian);
        above.push_back(longest - plainMedian);
        if (!share) {
            // The saved popup: let it show, close it again.
            game.FramesUntil([] { return Manager::PendingRecordCount() == 0 && !Manager::IsActiveShield(); });
            Manager::Close();
            game.FramesUntil([&] { return Manager::TopController() == screen && !Manager::IsActiveShield(); });
        }
    }
    state.counters["plain_frame_ms"] = Median(plainMedians) * 1000.0;
    state.counters["above_plain_ms"] = Median(above) * 1000.0;
}
void BM_SaveLongestFrame(benchmark::State& state) { SaveAndShareFrames(state, false); }
void BM_ShareLongestFrame(benchmark::State& state) { SaveAndShareFrames(state, true); }
BENCHMARK(BM_SaveLongestFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ShareLongestFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
