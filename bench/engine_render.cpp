// The cost of drawing 2,000 sprites cut from one atlas: CPU time and draw calls of a frame's render and
// present phases with the recording back end (sorting, culling, batching, vertex generation; no pixels),
// the whole frame (Tick) with it, and wall time with the software renderer of headless runs.
//   bench_engine_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace engine;

constexpr int SPRITES = 2000;
constexpr int ATLAS = 512;
// Must divide ATLAS evenly: 512 / 64 gives 8 cells a side, and the loops below cut 8 x 8 = 64
// sprites from that.
constexpr int CELL = 64;

/// A headless App with a camera and 2,000 sprites from one 512x512 atlas of 64 cells, spread over the
/// view with sorting orders 0..9 and z -1..1 (so sorting has work to do).
struct Scene2000 {
    // The process id keeps two runs at the same time out of each other's folder.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("poppet-bench-render-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    RenderSystem* render = nullptr;

    // Takes over the back end, so a caller that wants its statistics must keep a raw pointer from
    // before the move and use it only while the scene lives.
    explicit Scene2000(std::unique_ptr<Renderer> backend)
    {
        Log::SetStderrEnabled(false);
        AppConfig config;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<App>(config);
        render = &RenderSystem::Install(*app, std::move(backend));

        GameObject* camGo = GameObject::Create("Camera");
        camGo->transform().SetLocalPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 6.4f;
        cam->isMainCamera = true;

        auto atlas = std::make_shared<Texture>(ATLAS, ATLAS);
        for (int i = 0; i < ATLAS * ATLAS; ++i) {
            // Rows are stepped by pitch, which may be wider than ATLAS * 4 bytes. Texel i = 513
            // lands in row 1, column 1.
            uint8_t* p = atlas->pixels() + (i / ATLAS) * atlas->pitch() + (i % ATLAS) * 4;
            p[0] = static_cast<uint8_t>(i);
            p[1] = static_cast<uint8_t>(i >> 8);
            p[2] = 200;
            p[3] = (i % 7) ? 255 : 128;
        }
        atlas->MarkDirty();
        std::vector<SpritePtr> cells;
        for (int y = 0; y < ATLAS / CELL; ++y)
            for (int x = 0; x < ATLAS / CELL; ++x) {
                auto s = std::make_shared<Sprite>();
                s->texture = atlas;
                // Cell x = 3, y = 2 covers the rectangle {192, 128, 64, 64}.
                s->rect = {x * CELL, y * CELL, CELL, CELL};
                cells.push_back(s);
            }
        uint32_t seed = 12345;
        // The fixed seed gives every run the same scene. The unsigned product wraps at 32 bits;
        // the shift leaves 24 bits, which a float holds exactly, so dividing by 2^24 yields 0 up
        // to but not including 1.
        auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return (seed >> 8) / 16777216.0f; };
        for (int i = 0; i < SPRITES; ++i) {
            GameObject* go = GameObject::Create("Sprite");
            // Braced values are evaluated left to right, so the draws go to x (-3.5..3.5), y
            // (-6.2..6.2) and z (-1..1) in that order with any compiler.
            go->transform().SetLocalPosition({(next() - 0.5f) * 7.0f, (next() - 0.5f) * 12.4f, next() * 2.0f - 1.0f});
            go->transform().SetLocalRotation(next() * 360.0f);
            auto* r = go->AddComponent<SpriteRenderer>();
            // Neighbours in creation order differ in both cell and sorting order: sprite 70 gets
            // cell 6 and order 0, sprite 71 cell 7 and order 1.
            r->sprite = cells[static_cast<size_t>(i) % cells.size()];
            r->sortingOrder = i % 10;
        }
        app->Tick();   // builds, uploads
    }
    ~Scene2000()
    {
        // The App goes first, so nothing of it still uses the folder when it is deleted. The
        // error_code overload keeps a failed removal from throwing out of the destructor.
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

// Calls the two phases directly, without Tick, so component updates stay out of the figure and the
// scene is identical in each iteration.
void BM_Sprites2000OneAtlas_RecordingRenderPhase(benchmark::State& state)
{
    auto backend = std::make_unique<RecordingRenderer>(1080, 1920);
    backend->keepVertices = false;
    RecordingRenderer* recorder = backend.get();
    Scene2000 scene(std::move(backend));
    for (auto _ : state) {
        // Reset per iteration, so the counters read after the loop describe the last frame and not
        // a sum over all of them.
        recorder->ResetStats();
        scene.render->RenderFrame();
        scene.render->PresentFrame();
    }
    state.counters["draw_calls"] = recorder->stats().drawCalls;
    state.counters["vertices"] = recorder->stats().vertices;
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_Sprites2000OneAtlas_RecordingRenderPhase)->Unit(benchmark::kMicrosecond);

void BM_Sprites2000OneAtlas_RecordingWholeFrame(benchmark::State& state)
{
    auto backend = std::make_unique<RecordingRenderer>(1080, 1920);
    backend->keepVertices = false;
    RecordingRenderer* recorder = backend.get();
    Scene2000 scene(std::move(backend));
    for (auto _ : state) {
        recorder->ResetStats();
        scene.app->Tick();
    }
    state.counters["draw_calls"] = recorder->stats().drawCalls;
    // A single sample, read after the last Tick, unlike the averaged time of the benchmark itself;
    // 0.00025 s is shown as 250.
    state.counters["render_phase_us"] = scene.render->lastRenderSeconds() * 1e6;
}
BENCHMARK(BM_Sprites2000OneAtlas_RecordingWholeFrame)->Unit(benchmark::kMicrosecond);

void BM_Sprites2000OneAtlas_Software540x960(benchmark::State& state)
{
    auto backend = SoftwareRenderer::Create(540, 960);
    SoftwareRenderer* software = backend.get();
    Scene2000 scene(std::move(backend));
    for (auto _ : state) {
        software->ResetStats();
        scene.render->RenderFrame();
        scene.render->PresentFrame();
    }
    state.counters["draw_calls"] = software->stats().drawCalls;
}
// Wall time also counts work the renderer may do on other threads, which the default CPU time of
// the benchmark thread would miss.
BENCHMARK(BM_Sprites2000OneAtlas_Software540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
