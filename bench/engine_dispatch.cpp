// Main-thread dispatcher: handing over and running 10,000 actions, from the main thread itself and from
// four other threads at once. Figures only; not a test.
#include "engine/core/MainThreadDispatcher.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int ACTIONS = 10000;

void BM_Dispatch10000Actions(benchmark::State& state)
{
    engine::MainThreadDispatcher dispatcher;
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < ACTIONS; ++i) dispatcher.Post([&sum, i] { sum += i; });
        benchmark::DoNotOptimize(dispatcher.RunPending());
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * ACTIONS);
}
BENCHMARK(BM_Dispatch10000Actions)->Unit(benchmark::kMicrosecond);

// Four threads post 2,500 actions each while the main thread runs passes until all 10,000 have run.
void BM_Dispatch10000ActionsFromFourThreads(benchmark::State& state)
{
    constexpr int THREADS = 4;
    engine::MainThreadDispatcher dispatcher;
    for (auto _ : state) {
        int ran = 0;
        std::vector<std::thread> posters;
        for (int t = 0; t < THREADS; ++t)
            posters.emplace_back([&dispatcher, &ran] {
                for (int i = 0; i < ACTIONS / THREADS; ++i) dispatcher.Post([&ran] { ++ran; });
            });
        while (ran < ACTIONS) dispatcher.RunPending();
        for (auto& p : posters) p.join();
    }
    state.SetItemsProcessed(state.iterations() * ACTIONS);
}
BENCHMARK(BM_Dispatch10000ActionsFromFourThreads)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
