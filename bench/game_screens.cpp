// Per-screen frame costs of the real game: the game registered as the launcher registers it, started
// headless from its splash over the build's content, drawn by the recording back end, and walked through its
// busiest cases. For each screen: main-thread CPU per frame (p50, p99, max over 300 frames; target p99 under
// 2 ms, no frame over 50 ms), wall time per frame, and draw calls per frame. The first opening of each
// screen (from the request until it takes input) is reported as counters of its case: frames, CPU summed,
// the longest frame (main-thread CPU, and wall time: a frame waiting for another thread shows there).
//   showroom     10 dressed dolls placed over a background with a particle effect
//   dress room   a dressed doll, the inventory scrolling through its largest category, down then up
//   shop         the collection shop over the dress room, listing every collection
//   settings     the settings dialog over the showroom
// A screen the build does not register is skipped with a note. The recording back end reads no pixels,
// so the picture screen (opened by a capture) is not among them.
// Run: bench_game_screens --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/launch/Launcher.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/app/GameSetup.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/showroom/ShowroomController.h"

#if __has_include("game/screens/dressroom/DressRoomController.h")
#include "game/screens/dressroom/DressRoomController.h"
#define POPPET_BENCH_HAS_DRESSROOM 1
#endif

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::CosmeticCategories;
using Kiln::View::Manager;

constexpr int MEASURED_FRAMES = 300;
constexpr int WARM_FRAMES = 30;
constexpr int SETTLE_FRAME_LIMIT = 3000;   // 50 s of game time: far past any screen change
constexpr int DOLLS = 10;
constexpr double FRAME = 1.0 / 60.0;

/// The main thread's CPU time in seconds: the frame's own cost, not the time other processes took the core.
double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[at];
}

/// What one opening of a screen cost, from the request until it took input.
struct Opening {
    int frames = 0;
    double cpuSeconds = 0.0;
    double longestCpuSeconds = 0.0;
    double longestWallSeconds = 0.0;   ///< a frame that waits (for a decode on another thread) shows here
    bool done = false;
};

/// The dolls of a played game: every slot category dressed with a real item, two colours changed.
void SeedSave(const fs::path& dataDir)
{
    engine::AppConfig config;
    config.contentDir = POPPET_CONTENT_DIR;
    config.dataDir = dataDir;
    config.headless = true;
    config.manualClock = true;
    config.logToFile = false;
    engine::App app(config);
    game::GameDatabase::Service();
    for (int i = 0; i < DOLLS; ++i) {
        auto doll = game::User::CreateCharacter();
        doll->displayName = "Doll " + std::to_string(i + 1);
        for (CosmeticCategories category : game::Const::AvailableCategoriesInGame) {
            std::vector<game::CosmeticItemData> items;
            for (auto& item : game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
                if (!game::CosmeticItemData::IsEmptySlot(item.filename)) items.push_back(item);
            if (!items.empty()) doll->GetEquipSlot(category).SetEquipItem(items[static_cast<size_t>(i * 7 + 3) % items.size()]);
        }
        doll->GetEquipSlot(CosmeticCategories::hair_1).SetColor({0.55f, 0.3f, 0.2f, 1.0f});
        doll->GetEquipSlot(CosmeticCategories::tshirt).SetColor({0.55f, 0.75f, 1.0f, 1.0f});
    }
    int placed = 0;
    for (const auto& [key, doll] : game::User::data().characterSaves) {
        auto p = game::User::AddShowroomCharacter(doll->id);
        p->SetPosition({-2.7f + 0.6f * static_cast<float>(placed), -1.5f + 0.3f * static_cast<float>(placed % 3)});
        ++placed;
    }
    // A background and a particle effect on the stage: the showroom's busiest look.
    auto& state = game::User::data().showroomState;
    for (CosmeticCategories category : {CosmeticCategories::background, CosmeticCategories::effect}) {
        const auto rows = game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (!game::CosmeticItemData::IsEmptySlot(it->filename)) {
                state.GetEquipSlot(category).SetEquipItem(*it);
                break;
            }
    }
    game::User::Save();
    app.prefs().SetInt("OPEN_COUNT", 1);
    app.prefs().SetInt(game::ShowroomController::PREF_HAS_ACCEPTED_POLICY, 1);
    app.prefs().Save();
}

/// One run of the game for every case: the App, its recording back end, and the openings seen so far.
class World {
public:
    World()
    {
        engine::Log::SetStderrEnabled(std::getenv("POPPET_BENCH_VERBOSE") != nullptr);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_EVENTS);
        m_data = fs::temp_directory_path() / ("poppet-bench-screens-" + std::to_string(::getpid()));
        SeedSave(m_data);

        engine::AppConfig config;
        config.contentDir = POPPET_CONTENT_DIR;
        config.dataDir = m_data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = FRAME;
        config.logToFile = false;
        config.networkReachable = false;   // no start-up ad over the screens: offline answers every request at once
        m_app = std::make_unique<engine::App>(config);
        auto backend = std::make_unique<engine::RecordingRenderer>(540, 960);
        backend->keepVertices = false;
        m_recorder = backend.get();
        engine::RenderSystem::Install(*m_app, std::move(backend));
        engine::Input::Get().pollSystemEvents = false;
        engine::AudioManager::Get();

        engine::LaunchSetup setup;
        game::RegisterGame(setup);
        engine::LaunchArgs args;
        args.headless = true;
        args.offline = true;
        if (setup.onStart) setup.onStart(*m_app, args);
        m_app->scenes().LoadScene(args.scene);
        m_showroomOpening = OpenUntil([] { return Main<game::ShowroomController>() != nullptr; });
    }
    ~World()
    {
        m_app->jobs().WaitIdle();
        m_app.reset();
        SDL_Quit();
        std::error_code ec;
        fs::remove_all(m_data, ec);
    }

    engine::App& app() { return *m_app; }
    engine::RecordingRenderer& recorder() { return *m_recorder; }
    const Opening& showroomOpening() const { return m_showroomOpening; }

    template <class T> static T* Main() { return dynamic_cast<T*>(Manager::MainController()); }
    template <class T> static T* Top() { return dynamic_cast<T*>(Manager::TopController()); }
    static bool Settled() { return Manager::PendingRecordCount() == 0 && !Manager::IsActiveShield(); }

    /// One frame of 1/60 s; its main-thread CPU seconds.
    double Frame()
    {
        const double start = ThreadCpuSeconds();
        m_app->Advance(FRAME);
        m_app->Tick();
        return ThreadCpuSeconds() - start;
    }
    /// Runs frames until `shown` holds and nothing blocks input, timing them as one opening.
    Opening OpenUntil(const std::function<bool()>& shown)
    {
        Opening o;
        for (; o.frames < SETTLE_FRAME_LIMIT; ++o.frames) {
            if (shown() && Settled()) {
                o.done = true;
                break;
            }
            const auto started = std::chrono::steady_clock::now();
            const double cpu = Frame();
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            o.cpuSeconds += cpu;
            o.longestCpuSeconds = std::max(o.longestCpuSeconds, cpu);
            o.longestWallSeconds = std::max(o.longestWallSeconds, wall);
        }
        return o;
    }

private:
    fs::path m_data;
    std::unique_ptr<engine::App> m_app;
    engine::RecordingRenderer* m_recorder = nullptr;
    Opening m_showroomOpening;
};

std::unique_ptr<World> g_world;
World& TheWorld()
{
    if (!g_world) g_world = std::make_unique<World>();
    return *g_world;
}

/// Measures MEASURED_FRAMES frames with `perFrame` run before each (scrolling, ...), as manual time of the
/// main thread's CPU, and reports percentiles, wall time and draw calls as counters.
void MeasureFrames(benchmark::State& state, World& world, const std::function<void(int)>& perFrame)
{
    for (int i = 0; i < WARM_FRAMES; ++i) {
        if (perFrame) perFrame(-1);
        world.Frame();
    }
    std::vector<double> cpu, wall;
    std::vector<double> calls;
    cpu.reserve(MEASURED_FRAMES);
    int frame = 0;
    for (auto _ : state) {
        if (perFrame) perFrame(frame);
        world.recorder().ResetStats();
        const auto started = std::chrono::steady_clock::now();
        const double seconds = world.Frame();
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        cpu.push_back(seconds);
        calls.push_back(world.recorder().stats().drawCalls + world.recorder().stats().fills);
        state.SetIterationTime(seconds);
        ++frame;
    }
    state.counters["cpu_p50_us"] = Percentile(cpu, 0.50) * 1e6;
    state.counters["cpu_p99_us"] = Percentile(cpu, 0.99) * 1e6;
    state.counters["cpu_max_us"] = Percentile(cpu, 1.0) * 1e6;
    state.counters["wall_p99_us"] = Percentile(wall, 0.99) * 1e6;
    state.counters["wall_max_us"] = Percentile(wall, 1.0) * 1e6;
    state.counters["draw_calls_p50"] = Percentile(calls, 0.50);
    state.counters["draw_calls_max"] = Percentile(calls, 1.0);
}

/// Reports a screen's first opening in this run (a repetition that opens it again reports the first: the
/// cold figure is the one a player meets).
void ReportOpening(benchmark::State& state, const std::string& screen, const Opening& opening)
{
    static std::map<std::string, Opening> first;
    const Opening& o = first.emplace(screen, opening).first->second;
    state.counters["open_frames"] = o.frames;
    state.counters["open_cpu_ms"] = o.cpuSeconds * 1e3;
    state.counters["open_longest_frame_ms"] = o.longestCpuSeconds * 1e3;
    state.counters["open_longest_wall_ms"] = o.longestWallSeconds * 1e3;
}

bool Registered(benchmark::State& state, const char* scene)
{
    if (engine::SceneManager::IsSceneRegistered(scene)) return true;
    state.SkipWithError((std::string(scene) + " is not registered in this build: skipped").c_str());
    return false;
}

/// The showroom alone (closing whatever is stacked over it); its opening is the game's start-up.
game::ShowroomController* ShowroomOnly(World& world)
{
    if (World::Main<game::ShowroomController>() && Manager::stackCount() == 1) return World::Main<game::ShowroomController>();
    Manager::Load(game::ShowroomController::SHOWROOM_SCENE_NAME);
    world.OpenUntil([] { return World::Main<game::ShowroomController>() && Manager::stackCount() == 1; });
    return World::Main<game::ShowroomController>();
}

void BM_Showroom_10DollsAndEffect(benchmark::State& state)
{
    World& world = TheWorld();
    game::ShowroomController* showroom = ShowroomOnly(world);
    if (!showroom) {
        state.SkipWithError("the showroom did not open");
        return;
    }
    MeasureFrames(state, world, {});
    ReportOpening(state, "Showroom", world.showroomOpening());
    state.counters["dolls_on_stage"] = static_cast<double>(showroom->showroomCharacters.size());
}
BENCHMARK(BM_Showroom_10DollsAndEffect)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(MEASURED_FRAMES);

void BM_Settings_OverShowroom(benchmark::State& state)
{
    if (!Registered(state, game::ShowroomController::SETTING_SCENE_NAME)) return;
    World& world = TheWorld();
    game::ShowroomController* showroom = ShowroomOnly(world);
    if (!showroom) {
        state.SkipWithError("the showroom did not open");
        return;
    }
    showroom->OnSettingBtn();
    const Opening o = world.OpenUntil([] {
        auto* top = Manager::TopController();
        return top && top->SceneName() == game::ShowroomController::SETTING_SCENE_NAME;
    });
    if (!o.done) {
        state.SkipWithError("the settings dialog did not open");
        return;
    }
    MeasureFrames(state, world, {});
    ReportOpening(state, "Setting", o);
    Manager::Close();
    world.OpenUntil([] { return Manager::stackCount() == 1; });
}
BENCHMARK(BM_Settings_OverShowroom)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(MEASURED_FRAMES);

#ifdef POPPET_BENCH_HAS_DRESSROOM
/// The category with the most items: the longest list to scroll.
CosmeticCategories FullestCategory()
{
    CosmeticCategories best = game::Const::AvailableCategoriesInGame.front();
    size_t most = 0;
    for (CosmeticCategories c : game::Const::AvailableCategoriesInGame) {
        const size_t n = game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(c).size();
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

/// The dress room open on the first saved doll (loaded from the showroom when it is not open).
game::DressRoomController* DressRoom(World& world, Opening* opening)
{
    if (auto* room = World::Main<game::DressRoomController>()) {
        while (Manager::stackCount() > 1) {
            Manager::Close();
            world.OpenUntil([] { return true; });
        }
        return room;
    }
    std::shared_ptr<game::CharacterData> doll;
    if (!game::User::data().characterSaves.empty()) doll = game::User::data().characterSaves.begin()->second;
    Manager::Load(game::DressRoomController::DRESSROOM_SCENE_NAME, doll);
    const Opening o = world.OpenUntil([] {
        auto* room = World::Main<game::DressRoomController>();
        return room && Manager::TopController() == room;
    });
    if (opening) *opening = o;
    return World::Main<game::DressRoomController>();
}

void BM_DressRoom_ScrollingFullestCategory(benchmark::State& state)
{
    if (!Registered(state, game::DressRoomController::DRESSROOM_SCENE_NAME)) return;
    World& world = TheWorld();
    Opening opening;
    game::DressRoomController* room = DressRoom(world, &opening);
    game::InventoryDisplayControl* panel = room ? room->inventoryControl.Get() : nullptr;
    if (!panel) {
        state.SkipWithError("the dress room did not open with its inventory");
        return;
    }
    const CosmeticCategories category = FullestCategory();
    room->OnInventoryTabChange(nullptr, category);
    panel->ScrollPageToEnd(true);
    // A steady scroll: a tenth of a screen a frame, down to the end and back up, as a dragging finger would.
    int direction = 1;
    MeasureFrames(state, world, [&](int frame) {
        if (frame < 0) return;
        if (frame % 60 == 59) direction = -direction;   // turn each second; a short category hits its ends first
        panel->ScrollPage(0.1f * static_cast<float>(direction));
    });
    ReportOpening(state, "DressRoom", opening);
    state.counters["category_items"] =
        static_cast<double>(game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category).size());
}
BENCHMARK(BM_DressRoom_ScrollingFullestCategory)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(MEASURED_FRAMES);

void BM_Shop_EveryCollection(benchmark::State& state)
{
    if (!Registered(state, "CollectionShop")) return;
    World& world = TheWorld();
    game::DressRoomController* room = DressRoom(world, nullptr);
    if (!room) {
        state.SkipWithError("the dress room did not open");
        return;
    }
    auto data = std::make_shared<game::CollectionShopSceneData>();
    data->itemIDToShow = -1;
    Manager::Add("CollectionShop", data);
    const Opening o = world.OpenUntil([] {
        auto* top = Manager::TopController();
        return top && top->SceneName() == "CollectionShop";
    });
    if (!o.done) {
        state.SkipWithError("the shop did not open");
        return;
    }
    MeasureFrames(state, world, {});
    ReportOpening(state, "CollectionShop", o);
    state.counters["collections"] = static_cast<double>(game::SQLDatabaseWrapper::GetAllCollectionsInShop().size());
    Manager::Close();
    world.OpenUntil([] { return Manager::stackCount() == 1; });
}
BENCHMARK(BM_Shop_EveryCollection)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(MEASURED_FRAMES);
#endif

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_world.reset();   // the game's run ends before static destruction
    return 0;
}
