// Capturing a 1080x1920 frame: the read-back on the main thread (the only part a frame waits for), the PNG
// encode that the job runner does on a worker, and the main thread's whole share of a save (read-back plus
// hand-over), with the software renderer of headless runs.
//   bench_engine_capture --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int W = 1080;
constexpr int H = 1920;

/// A frame with content that compresses like the game's (soft gradients and shapes, not a flat colour).
struct Frame1080 {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("poppet-bench-capture-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    RenderSystem* render = nullptr;

    Frame1080()
    {
        Log::SetStderrEnabled(false);
        AppConfig config;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<App>(config);
        render = &RenderSystem::Install(*app, SoftwareRenderer::Create(W, H));
        GameObject* camGo = GameObject::Create("Camera");
        camGo->transform().SetLocalPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographicSize = 6.4f;
        cam->isMainCamera = true;
        auto gradient = std::make_shared<Texture>(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                uint8_t* p = gradient->pixels() + y * gradient->pitch() + x * 4;
                const float d = std::hypot(x - 128.0f, y - 128.0f) / 128.0f;
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = static_cast<uint8_t>(255 - x / 2);
                p[3] = d < 1.0f ? 255 : 0;
            }
        gradient->MarkDirty();
        auto sprite = Sprite::FromTexture(gradient);
        for (int i = 0; i < 60; ++i) {
            GameObject* go = GameObject::Create("Blob");
            go->transform().SetLocalPosition({std::sin(i * 1.7f) * 3.0f, std::cos(i * 0.9f) * 5.5f, 0});
            go->transform().SetLocalScale({0.5f + (i % 5) * 0.3f, 0.5f + (i % 5) * 0.3f, 1});
            go->AddComponent<SpriteRenderer>()->sprite = sprite;
        }
        app->Tick();
        render->RenderFrame();   // a finished frame to read
    }
    ~Frame1080()
    {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

void BM_Capture1080x1920_ReadBack(benchmark::State& state)
{
    Frame1080 frame;
    for (auto _ : state) {
        PicturePtr picture = frame.render->ReadFrame();
        benchmark::DoNotOptimize(picture.get());
    }
    state.SetBytesProcessed(state.iterations() * W * H * 3);
}
BENCHMARK(BM_Capture1080x1920_ReadBack)->Unit(benchmark::kMillisecond);

void BM_Capture1080x1920_PngEncodeOnWorker(benchmark::State& state)
{
    Frame1080 frame;
    PicturePtr picture = frame.render->ReadFrame();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = Png::Encode(*picture);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_Capture1080x1920_PngEncodeOnWorker)->Unit(benchmark::kMillisecond);

/// What a save costs the frame that asks for it: the read-back and handing the picture to the job runner
/// (timed), then waiting for the worker to write it (not timed; it is reported as worker_ms).
void BM_Capture1080x1920_SaveMainThreadShare(benchmark::State& state)
{
    Frame1080 frame;
    const auto file = frame.data / "shot.png";
    double workerSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PicturePtr picture = frame.render->ReadFrame();
        Png::WriteAsync(frame.app->jobs(), picture, file);
        const auto t1 = Clock::now();
        frame.app->jobs().WaitIdle();
        workerSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
        frame.app->dispatcher().RunPending();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["worker_ms"] = workerSeconds * 1000.0 / static_cast<double>(state.iterations());
}
// Each iteration also waits for the worker (~0.15-0.2 s), so the count is fixed to keep a run short.
BENCHMARK(BM_Capture1080x1920_SaveMainThreadShare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
