// Frame cost of a UI screen shaped like the inventory: a full-screen scroll view whose grid holds 60 cells,
// each a button made of 5 images (frame, thumbnail, equipped highlight, lock cover, ad badge) and a name
// label: 300 images and 60 labels. Measured still and while scrolling, one whole App frame per iteration
// (input, updates, layout, culling, batching, vertex generation) through the recording back end, so the
// figure is the CPU cost on any machine without the rasteriser's. The counters say how many labels were
// rasterised per frame (0 when nothing changed), how many elements the layout pass reached (the culled ones
// are not), and how many draw calls the frame made.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOPPET_BUILD_CONTENT=OFF
//   ninja -C build-rel bench_engine_ui && build-rel/bench/bench_engine_ui --benchmark_repetitions=5
#include "engine/core/GameObject.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestSprites.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using namespace engine;

constexpr int CELLS = 60;

/// A headless App on the manual clock (1/60 s a frame), as tests and headless runs have.
struct HeadlessApp {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("poppet-bench-ui-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    HeadlessApp()
    {
        Log::SetStderrEnabled(false);
        AppConfig config;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<App>(config);
    }
    ~HeadlessApp()
    {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void Frame() { app->Tick(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Frame();
    }
};

struct InventoryScreen {
    HeadlessApp app;
    RecordingRenderer* backend = nullptr;
    UiScrollView scroll;
    std::vector<Text*> labels;

    InventoryScreen()
    {
        auto recorder = std::make_unique<RecordingRenderer>(540, 960);
        recorder->keepVertices = false;
        backend = recorder.get();
        RenderSystem::Install(*app.app, std::move(recorder));

        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        GameObject* root = canvas->gameObject();
        UiFactory::CreateImage(root, "Backdrop", UiPlacement::Fill(), nullptr, test::Rgb255(236, 226, 244));
        scroll = UiFactory::CreateScrollView(root, "Inventory", UiPlacement::Stretch({0, 0}, {1, 1}, {20, 20}, {-20, -200}));
        auto* grid = scroll.content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {140, 170};
        grid->spacing = {12, 12};
        grid->padding = {12, 12, 12, 12};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        scroll.content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;

        // One shared picture per kind, as an atlas would give: consecutive quads batch.
        const SpritePtr frame = test::RoundedSprite(48, 14, Color::White(), test::Rgb255(200, 186, 214), 3, 16);
        const SpritePtr thumb = test::TileSprite(64, test::Rgb255(153, 204, 153));
        const SpritePtr highlight = test::RoundedSprite(48, 14, {1, 1, 1, 0}, test::Rgb255(232, 108, 154), 4, 16);
        const SpritePtr lock = test::TileSprite(32, test::Rgb255(120, 120, 140));
        const SpritePtr badge = test::CircleSprite(32, test::Rgb255(255, 204, 102), Color::White(), 2);
        for (int i = 0; i < CELLS; ++i) {
            Button* cell = UiFactory::CreateButton(scroll.content->gameObject(), "Cell" + std::to_string(i), UiPlacement::Center({140, 170}),
                                                   {.sprite = frame});
            GameObject* c = cell->gameObject();
            UiFactory::CreateImage(c, "Icon", UiPlacement::At({0.5f, 1}, {0, -10}, {110, 110}, {0.5f, 1}), thumb)->raycastTarget = false;
            UiFactory::CreateImage(c, "Equipped", UiPlacement::Fill(), highlight)->raycastTarget = false;
            UiFactory::CreateImage(c, "Lock", UiPlacement::At({1, 1}, {-8, -8}, {32, 32}), lock)->raycastTarget = false;
            UiFactory::CreateImage(c, "AdBadge", UiPlacement::At({0, 1}, {8, -8}, {32, 32}), badge)->raycastTarget = false;
            labels.push_back(UiFactory::CreateText(c, "Name", UiPlacement::At({0.5f, 0}, {0, 8}, {130, 36}, {0.5f, 0}),
                                                   "Item " + std::to_string(i + 1), {.size = 24}));
        }
        app.Frames(3);
    }

    size_t RasterCount() const
    {
        size_t n = 0;
        for (const Text* t : labels) n += t->rasterCount();
        return n;
    }
};

void Report(benchmark::State& state, InventoryScreen& s, size_t rastersBefore)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["rasters/frame"] = static_cast<double>(s.RasterCount() - rastersBefore) / frames;
    state.counters["elements"] = static_cast<double>(UiSystem::Current().elementsLaidOut());
    state.counters["drawcalls"] = static_cast<double>(s.backend->stats().drawCalls) / std::max(1.0, static_cast<double>(s.backend->stats().frames));
}

void BM_InventoryStill(benchmark::State& state)
{
    InventoryScreen s;
    const size_t before = s.RasterCount();
    s.backend->ResetStats();
    for (auto _ : state) s.app.Frame();
    Report(state, s, before);
}

void BM_InventoryScrolling(benchmark::State& state)
{
    InventoryScreen s;
    // Scroll through the whole list once first, so every label has been seen; after that, scrolling costs
    // no rasterising.
    for (int i = 0; i <= 120; ++i) {
        s.scroll.scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i) / 120.0f);
        s.app.Frame();
    }
    const size_t before = s.RasterCount();
    s.backend->ResetStats();
    int frame = 0;
    for (auto _ : state) {
        // A steady back-and-forth scroll over the whole content, a new position every frame.
        const float t = static_cast<float>(frame++) / 240.0f;
        s.scroll.scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t * 6.2831853f));
        s.app.Frame();
    }
    Report(state, s, before);
}

void BM_InventoryFirstScroll(benchmark::State& state)
{
    // The worst case: every frame brings labels into view for the first time (a fresh screen scrolled
    // straight through). Labels are rasterised once each, when they first show.
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<InventoryScreen>();
        state.ResumeTiming();
        for (int i = 0; i <= 60; ++i) {
            s->scroll.scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i) / 60.0f);
            s->app.Frame();
        }
        state.PauseTiming();
        // Since the screen was made: 1.0 means every label was rasterised exactly once.
        state.counters["rasters/label"] = static_cast<double>(s->RasterCount()) / CELLS;
        s.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_InventoryStill)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_InventoryScrolling)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_InventoryFirstScroll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
