// The cost of a name's layout and raster through the fallback chain: measuring a Latin word split into
// runs against one SDL_ttf call on the whole word (what a label paid before the chain), and a card name
// laid out and rasterised when it is Latin, Hebrew with an emoji, or Chinese (faces already open).
//   bench_engine_text --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontFallback.h"
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

constexpr int SIZE = 28;   // a card's name at 540 x 960

struct TextApp {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("poppet-bench-text-" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    FontPtr font;

    TextApp()
    {
        Log::SetStderrEnabled(false);
        AppConfig config;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.logToFile = false;
        app = std::make_unique<App>(config);
        font = Font::LoadFile("/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf");
    }
    ~TextApp()
    {
        font.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

void BM_MeasureLatinWord_OneCall(benchmark::State& state)
{
    TextApp t;
    if (!t.font) return state.SkipWithError("fonts-quicksand is not installed");
    TTF_Font* face = t.font->Face(SIZE);
    for (auto _ : state) {
        int w = 0, h = 0;
        TTF_SizeUTF8(face, "Maëlle", &w, &h);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_MeasureLatinWord_OneCall)->Unit(benchmark::kMicrosecond);

void BM_MeasureLatinWord_ThroughTheChain(benchmark::State& state)
{
    TextApp t;
    if (!t.font) return state.SkipWithError("fonts-quicksand is not installed");
    FontFallback* chain = FontFallback::Find();
    for (auto _ : state) benchmark::DoNotOptimize(FontFallback::LineWidth(chain, *t.font, "Maëlle", SIZE, false, false));
}
BENCHMARK(BM_MeasureLatinWord_ThroughTheChain)->Unit(benchmark::kMicrosecond);

/// A new name each time (so the cache misses), laid out and rasterised as a card's label is.
void RasteriseNames(benchmark::State& state, const std::string& name)
{
    TextApp t;
    if (!t.font) return state.SkipWithError("fonts-quicksand is not installed");
    TextStyle style;
    style.size = SIZE;
    style.align = TextAlign::Center;
    TextCache& cache = TextCache::Current();
    cache.Get(t.font, name, style);   // opens the faces the name needs
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get(t.font, name + " " + std::to_string(++n), style));
}
void BM_RasteriseName_Latin(benchmark::State& state) { RasteriseNames(state, "Zoë Maëlle"); }
void BM_RasteriseName_HebrewAndEmoji(benchmark::State& state) { RasteriseNames(state, "שרה כהן 🌸"); }
void BM_RasteriseName_Chinese(benchmark::State& state) { RasteriseNames(state, "小美 你好"); }
BENCHMARK(BM_RasteriseName_Latin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasteriseName_HebrewAndEmoji)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasteriseName_Chinese)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
