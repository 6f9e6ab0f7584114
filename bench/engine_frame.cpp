// The cost of the frame loop itself: an empty frame, and a frame of 1,000 objects whose one component
// each updates its transform. Headless, manual clock; nothing is drawn.
//   bench_engine_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

using namespace engine;

// A fresh data folder per run, removed afterwards, so the preference file of a benchmark never lingers.
class TempDataDir {
public:
    TempDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "poppet-bench-XXXXXX").string();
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

std::unique_ptr<App> MakeHeadlessApp(const std::filesystem::path& dataDir)
{
    Log::SetStderrEnabled(false);
    AppConfig config;
    config.headless = true;
    config.manualClock = true;
    config.fixedStep = 1.0 / 60.0;
    config.dataDir = dataDir;
    config.contentDir = POPPET_CONTENT_DIR;
    config.logToFile = false;
    return std::make_unique<App>(std::move(config));
}

/// Turns its object a little every frame: one clock read and one transform write per update.
class Turner final : public Component {
protected:
    void OnUpdate() override
    {
        m_angle += 90.0f * App::Current().time().deltaTime();
        transform().SetLocalRotation(m_angle);
    }

private:
    float m_angle = 0.0f;
};

void BM_EmptyFrame(benchmark::State& state)
{
    TempDataDir dir;
    auto app = MakeHeadlessApp(dir.path());
    for (auto _ : state) app->Tick();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdatingObjects(benchmark::State& state)
{
    TempDataDir dir;
    auto app = MakeHeadlessApp(dir.path());
    const int count = static_cast<int>(state.range(0));
    GameObject* root = GameObject::Create("Objects");
    for (int i = 0; i < count; ++i) GameObject::Create("Object", root)->AddComponent<Turner>();
    app->Tick();   // every component starts outside the measured frames
    for (auto _ : state) app->Tick();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
