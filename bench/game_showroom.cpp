// The showroom's costs over the build's real content:
//   - one frame of the stage with 10 placed dolls, the particle effect given as the argument (every effect
//     item of the catalogue, so the busiest one is among them), 10 cards in the strip and the
//     background/effect panel shown, drawn by the recording back end (CPU only; target under 2 ms), with
//     the draw calls per frame (target: one per atlas run plus the effect's);
//   - one still frame against the dolls placed on the stage (1, 5, 10, 20; as many saved), with its draw
//     calls (target: dolls + 10);
//   - one still frame of the stage with 10 placed dolls against the saved dolls in the strip (10, 100,
//     1,000): the cards outside the visible strip should cost nothing (target: 1,000 within 2x of 10);
//   - opening the showroom (the scene build, OnActive and the first frame) with 10, 100 and 1,000 saved
//     dolls of which 10 are placed, cold (a new run: catalogue, atlases and record read afresh) and warm
//     (the same run opening it again; target under 200 ms with 100 dolls, growing linearly).
// Run: bench_game_showroom --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/DollTemplates.h"
#include "game/pictures/PictureLoader.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/ShowroomState.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"
#include "game/screens/showroom/ShowroomController.h"
#include "game/screens/showroom/ShowroomScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace game;

constexpr int PLACED = 10;   // placed dolls, unless a benchmark says otherwise
constexpr int32_t EFFECT_CATEGORY = 52;
constexpr int32_t FIRST_EFFECT_ID = 262;   // the content's particle effects: 262..267
constexpr int32_t LAST_EFFECT_ID = 267;

/// Every slot dressed, as a player's doll is.
std::shared_ptr<CharacterData> Outfit(int id)
{
    auto record = std::make_shared<CharacterData>(id);
    for (const int item : {54, 65, 31, 22, 39, 71, 115, 129, 142, 104, 173, 155, 189, 182, 211, 245, 201}) {
        const auto row = SQLDatabaseWrapper::GetCosmeticItemData(item);
        if (row) record->GetEquipSlot(row->GetItemCategory()).SetEquipItem(*row);
    }
    return record;
}

/// A headless run over the real content with a private folder of its own and a player's record stored in
/// it: `dolls` saved dolls, the first PLACED of them on the stage, and the effect `effectId` (0: none).
struct Run {
    std::filesystem::path data;
    std::unique_ptr<engine::App> app;
    engine::RecordingRenderer* backend = nullptr;
    engine::RenderSystem* render = nullptr;

    Run(int dolls, int32_t effectId, int placed = PLACED)
    {
        static int serial = 0;
        data = std::filesystem::temp_directory_path() /
               ("poppet-bench-showroom-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::SetStderrEnabled(false);
        Start();
        for (int i = 0; i < dolls; ++i) User::data().characterSaves[DecimalKey(i)] = Outfit(i);
        User::data().totalCharactersCreated = dolls;
        for (int i = 0; i < placed && i < dolls; ++i) User::AddShowroomCharacter(i);
        if (effectId > 0)
            if (const auto row = SQLDatabaseWrapper::GetCosmeticItemData(effectId))
                ShowroomController::GetShowroomState().equipSlots[DecimalKey(EFFECT_CATEGORY)].SetEquipItem(*row);
        User::Save();
        app->prefs().SetInt(ShowroomController::PREF_HAS_ACCEPTED_POLICY, 1);
        app->prefs().Save();
    }
    /// A new App over the same folder: nothing cached, the record read from the file again.
    void Restart()
    {
        app.reset();
        Start();
    }
    ~Run()
    {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    /// Requests the showroom and runs frames until it has drawn its first frame; returns the seconds taken.
    double Open()
    {
        // Opening it again replaces the screen: wait for the new one, not the one still shown.
        // (held weakly: the new screen may be built at the old one's address once that is freed)
        const engine::ObjRef<Kiln::View::Controller> previous(Kiln::View::Manager::MainController());
        const bool hadPrevious = previous.Get() != nullptr;
        const auto started = std::chrono::steady_clock::now();
        Kiln::View::Manager::Load(ShowroomController::SHOWROOM_SCENE_NAME);
        for (int i = 0; i < 600; ++i) {
            app->Tick();
            const Kiln::View::Controller* main = Kiln::View::Manager::MainController();
            if ((!hadPrevious || !previous.Get()) && dynamic_cast<const ShowroomController*>(main)) break;
        }
        app->Tick();   // the screen's first frame
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

private:
    void Start()
    {
        engine::AppConfig config;
        config.contentDir = POPPET_CONTENT_DIR;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<engine::App>(config);
        auto recorder = std::make_unique<engine::RecordingRenderer>(540, 960);
        recorder->keepVertices = false;
        backend = recorder.get();
        render = &engine::RenderSystem::Install(*app, std::move(recorder));
        Kiln::View::ManagerObject::RegisterDefaultTemplate();
        GameDatabase::RegisterTemplate();
        PictureLoader::RegisterTemplate();
        RegisterDollTemplates();
        RegisterInventoryTemplates();
        RegisterDialogScenes();
        RegisterShowroomScenes();
        RegisterShareScenes();
    }
};

void BM_ShowroomFrame(benchmark::State& state)
{
    Run run(PLACED, static_cast<int32_t>(state.range(0)));
    run.Open();
    // Let the effect fill the screen and the cards settle before measuring.
    for (int i = 0; i < 240; ++i) run.app->Tick();
    double renderSeconds = 0.0;
    int64_t drawCalls = 0;
    for (auto _ : state) {
        run.backend->ResetStats();
        run.app->Tick();
        renderSeconds += run.render->lastRenderSeconds();
        drawCalls += run.backend->stats().drawCalls;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
    state.counters["render_ms"] = 1e3 * renderSeconds / n;
}
BENCHMARK(BM_ShowroomFrame)->DenseRange(FIRST_EFFECT_ID, LAST_EFFECT_ID)->Unit(benchmark::kMicrosecond);

void BM_ShowroomFramePlacedDolls(benchmark::State& state)
{
    const int placed = static_cast<int>(state.range(0));
    Run run(placed, 0, placed);
    run.Open();
    for (int i = 0; i < 60; ++i) run.app->Tick();
    int64_t drawCalls = 0;
    for (auto _ : state) {
        run.backend->ResetStats();
        run.app->Tick();
        drawCalls += run.backend->stats().drawCalls;
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShowroomFramePlacedDolls)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_ShowroomFrameWithSavedDolls(benchmark::State& state)
{
    Run run(static_cast<int>(state.range(0)), 0);
    run.Open();
    for (int i = 0; i < 60; ++i) run.app->Tick();   // the cards have settled
    for (auto _ : state) run.app->Tick();
}
BENCHMARK(BM_ShowroomFrameWithSavedDolls)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ShowroomOpenCold(benchmark::State& state)
{
    Run run(static_cast<int>(state.range(0)), FIRST_EFFECT_ID);
    for (auto _ : state) {
        state.PauseTiming();
        run.Restart();
        state.ResumeTiming();
        state.SetIterationTime(run.Open());
    }
}
BENCHMARK(BM_ShowroomOpenCold)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ShowroomOpenWarm(benchmark::State& state)
{
    Run run(static_cast<int>(state.range(0)), FIRST_EFFECT_ID);
    run.Open();
    for (auto _ : state) state.SetIterationTime(run.Open());
}
BENCHMARK(BM_ShowroomOpenWarm)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
