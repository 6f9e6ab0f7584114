// Preference store: one Save of 100 keys (atomic write with fsync, plus the backup of the previous file),
// and the serialisation alone. Figures only; not a test.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// 100 keys as the game keeps them: counters and flags, volumes, and a few strings (one of them a save
// document of a few kilobytes).
void Fill(engine::PreferenceStore& store)
{
    for (int i = 0; i < 50; ++i) store.SetInt("INT_KEY_" + std::to_string(i), i * 37);
    for (int i = 0; i < 40; ++i) store.SetFloat("FLOAT_KEY_" + std::to_string(i), 0.1f * static_cast<float>(i));
    for (int i = 0; i < 9; ++i) store.SetString("STRING_KEY_" + std::to_string(i), "value " + std::to_string(i));
    store.SetString("USER_DATA", "{\"version\":\"2\",\"characters\":{" + std::string(4000, 'x') + "}}");
}

fs::path BenchFolder()
{
    auto dir = fs::temp_directory_path() / ("poppet-bench-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_PreferenceSave100Keys(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    const auto dir = BenchFolder();
    engine::PreferenceStore store(dir / "prefs.json");
    Fill(store);
    int counter = 0;
    for (auto _ : state) {
        store.SetInt("INT_KEY_0", ++counter);   // a real change, so every Save writes
        benchmark::DoNotOptimize(store.Save());
    }
    fs::remove_all(dir);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PreferenceSave100Keys)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSerialize100Keys(benchmark::State& state)
{
    engine::PreferenceStore store{fs::path()};
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.Serialize());
}
BENCHMARK(BM_PreferenceSerialize100Keys)->Unit(benchmark::kMicrosecond);

void BM_PreferenceLoad100Keys(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    const auto dir = BenchFolder();
    {
        engine::PreferenceStore store(dir / "prefs.json");
        Fill(store);
        store.Save();
    }
    for (auto _ : state) {
        engine::PreferenceStore store(dir / "prefs.json");
        benchmark::DoNotOptimize(store.GetInt("INT_KEY_1"));
    }
    fs::remove_all(dir);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PreferenceLoad100Keys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
