// The doll's costs over the build's real content (catalogue and item atlases):
//   - building a doll from a saved record (template + Setup of its 23 slots), cold (a new run: every
//     category's atlas is read and decoded) and warm (atlases cached; target under 2 ms);
//   - Setup alone on a doll that exists (what the dress room and the cards repeat);
//   - one frame of 10 dressed dolls on a stage, each in its own layer, drawn by the recording back end
//     (CPU only: sorting, culling, batching, vertex generation; target under 2 ms), with the draw calls
//     per frame against the atlas runs of the draw order (target: at most one call per run), and the same
//     frame with each doll drawn from its cached picture (target: one call a doll, nothing composed).
// Run: bench_game_doll --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollTemplates.h"
#include "game/savedata/CharacterData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace game;
using engine::GameObject;

/// Every slot dressed: 17 items across the doll's categories, two of them recoloured.
std::shared_ptr<CharacterData> Outfit(int id)
{
    auto record = std::make_shared<CharacterData>(id);
    for (const int item : {54, 65, 31, 22, 39, 71, 115, 129, 142, 104, 173, 155, 189, 182, 211, 245, 201}) {
        const auto row = SQLDatabaseWrapper::GetCosmeticItemData(item);
        if (row) record->GetEquipSlot(row->GetItemCategory()).SetEquipItem(*row);
    }
    record->GetEquipSlot(CosmeticCategories::tshirt).SetColor({0.55f, 0.75f, 1.0f, 1.0f});
    record->GetEquipSlot(CosmeticCategories::hair_1).SetColor({0.55f, 0.3f, 0.2f, 1.0f});
    return record;
}

/// A headless run over the real content with a private folder of its own.
struct Run {
    std::filesystem::path data;
    std::unique_ptr<engine::App> app;

    Run()
    {
        static int serial = 0;
        data = std::filesystem::temp_directory_path() /
               ("poppet-bench-doll-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        engine::Log::SetStderrEnabled(false);
        engine::AppConfig config;
        config.contentDir = POPPET_CONTENT_DIR;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<engine::App>(config);
        DollTemplates::Register();
        SQLDatabaseWrapper::GetCosmeticCategories();   // the catalogue is open: not part of the doll's cost
    }
    ~Run()
    {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

CharacterCosmeticControl* BuildDoll(const std::shared_ptr<CharacterData>& record)
{
    GameObject* root = engine::App::Current().resources().Instantiate(DollTemplates::STAGE_DOLL);
    auto* doll = root->GetComponent<CharacterCosmeticControl>();
    doll->Setup(record);
    return doll;
}

void BM_BuildDollCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>();
        auto record = Outfit(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(BuildDoll(record));
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDollCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildDollWarm(benchmark::State& state)
{
    Run run;
    auto record = Outfit(1);
    GameObject::DestroyImmediate(BuildDoll(record)->gameObject());   // atlases and statements cached
    for (auto _ : state) {
        CharacterCosmeticControl* doll = BuildDoll(record);
        state.PauseTiming();
        GameObject::DestroyImmediate(doll->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDollWarm)->Unit(benchmark::kMicrosecond);

void BM_SetupExistingDoll(benchmark::State& state)
{
    Run run;
    auto record = Outfit(1);
    CharacterCosmeticControl* doll = BuildDoll(record);
    for (auto _ : state) doll->Setup(record);
}
BENCHMARK(BM_SetupExistingDoll)->Unit(benchmark::kMicrosecond);

/// `cached`: each doll drawn from its RenderCache picture, as the stage and the dress room draw it.
void TenDollsFrame(benchmark::State& state, bool cached)
{
    Run run;
    auto recorder = std::make_unique<engine::RecordingRenderer>(540, 960);
    recorder->keepVertices = false;
    engine::RecordingRenderer* backend = recorder.get();
    engine::RenderSystem& render = engine::RenderSystem::Install(*run.app, std::move(recorder));
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = 6.0f;
    camera->transform().SetPosition({0.0f, 4.0f, -10.0f});
    std::vector<engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 10; ++i) {
        CharacterCosmeticControl* doll = BuildDoll(Outfit(i));
        doll->transform().SetPosition({-3.0f + 0.66f * static_cast<float>(i), (i % 3) * 0.5f, i * -0.01f});
        doll->SetLayerOrder(i);
        if (cached) doll->gameObject()->AddComponent<engine::RenderCache>();
        for (auto* r : doll->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) renderers.push_back(r);
    }
    run.app->Tick();   // every component starts outside the measured frames (and the pictures are composed)

    double renderSeconds = 0.0;
    for (auto _ : state) {
        backend->ResetStats();
        run.app->Tick();
        renderSeconds += render.lastRenderSeconds();
    }
    // The draw order of the frame: sorting order, then z farther first, then creation.
    std::sort(renderers.begin(), renderers.end(), [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za > zb;
        return a->sequence() < b->sequence();
    });
    int runs = 0;
    const engine::Texture* last = nullptr;
    for (const auto* r : renderers) {
        if (!r->sprite || !r->sprite->texture) continue;
        if (r->sprite->texture.get() != last) ++runs;
        last = r->sprite->texture.get();
    }
    state.counters["draw_calls"] = backend->stats().drawCalls;
    state.counters["composed"] = backend->stats().targetPasses;
    state.counters["atlas_runs"] = runs;
    state.counters["render_ms"] = 1e3 * renderSeconds / static_cast<double>(state.iterations());
}

void BM_TenDollsFrame(benchmark::State& state) { TenDollsFrame(state, false); }
BENCHMARK(BM_TenDollsFrame)->Unit(benchmark::kMicrosecond);

void BM_TenCachedDollsFrame(benchmark::State& state) { TenDollsFrame(state, true); }
BENCHMARK(BM_TenCachedDollsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
