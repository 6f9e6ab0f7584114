// Costs of the inventory panel and the collection shop, over the starter content (its real catalogue,
// thumbnail atlases, UI art and fonts) with catalogue rows added for the larger cases. One App frame goes
// through the recording back end, so the figures are CPU per frame (input, updates, layout, culling,
// batching, vertex generation) on any machine, without the rasteriser's cost.
//
//   inventory_scroll/N   a page of N cells scrolled without pause: wheel steps, then a drag fling, each way
//                        (targets: 2 ms a frame at 300, 3 ms at 1,000; draw calls the same at 100 and 1,000,
//                        since they follow the visible cells; no label rasterised again; no allocation per
//                        frame beyond what an idle frame of the engine makes)
//   inventory_idle/N     the same page standing still: the engine's own per-frame allocations
//   inventory_open_first a tab tap to the end of the first frame drawing its page, its labels rasterised
//                        then (target 4 ms); inventory_open_again the same page again (target 1 ms)
//   thumbnail_atlas_first_load   the first thumbnail of a category: its atlas read and decoded
//   inventory_setup_dressroom    the dress room's whole panel (17 tabs, the starter catalogue), atlases
//                        loaded (target 30 ms); inventory_setup_extra/N the same with N more items
//   shop_open_10         the shop's scene built and set up with 10 collections, and its first frame (10 ms)
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-rel poppet_content bench_game_inventory
//   build-rel/bench/bench_game_inventory --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/DataService.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/shop/CollectionShopController.h"
#include "game/screens/shop/ShopScenes.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

// ---- a counting allocator: every operator new of the process ----
namespace {
std::atomic<uint64_t> g_allocations{0};
}
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace game;
namespace fs = std::filesystem;
using C = CosmeticCategories;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

void ExecSql(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        fprintf(stderr, "SQL failed: %s\n", message ? message : "");
        std::abort();
    }
    sqlite3_close(db);
}

/// `count` more hats, named and pictured like the catalogue's own (their thumbnails exist), appended.
std::string ExtraHats(int count)
{
    return "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(count) +
           "), hats AS (SELECT filename, row_number() OVER (ORDER BY id) - 1 AS i FROM CosmeticItemData "
           "WHERE category_id = 7 AND filename NOT LIKE '0%') "
           "INSERT INTO CosmeticItemData (filename, category_id, display_name, collection_id, show_priority, "
           "position_x, position_y, angle, order_in_layer, is_colorable, color_hue, color_sat, color_val) "
           "SELECT (SELECT filename FROM hats WHERE i = k % (SELECT count(*) FROM hats)), 7, 'Extra Hat Number ' || k, "
           "CASE WHEN k % 5 = 0 THEN 2 ELSE 0 END, 100 + k, 0, 0, 0, 0, 0, 0, 0, 0 FROM n;";
}

/// A headless App on the manual clock over the build's content, drawing through the recording back end, with
/// the catalogue's working copy edited by `sql` (may be empty).
struct Game {
    fs::path data;
    std::unique_ptr<engine::App> app;
    engine::RecordingRenderer* backend = nullptr;

    explicit Game(const std::string& sql = {})
    {
        static int serial = 0;
        data = fs::temp_directory_path() / ("poppet-bench-inventory-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        engine::Log::SetStderrEnabled(false);
        engine::AppConfig config;
        config.contentDir = POPPET_CONTENT_DIR;
        config.dataDir = data;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        app = std::make_unique<engine::App>(config);
        if (!sql.empty()) {
            const fs::path working = app->services().privateFolder() / "database.db";
            fs::create_directories(working.parent_path());
            fs::copy_file(fs::path(POPPET_CONTENT_DIR) / "database.db", working, fs::copy_options::overwrite_existing);
            ExecSql(working, sql);
            app->prefs().SetString("GameDatabaseVersion",
                                   DataService::CatalogueVersion(app->services().version(),
                                                                 engine::ReadFileToString(fs::path(POPPET_CONTENT_DIR) / "database.db")));
        }
        auto recorder = std::make_unique<engine::RecordingRenderer>(WIDTH, HEIGHT);
        recorder->keepVertices = false;
        backend = recorder.get();
        engine::RenderSystem::Install(*app, std::move(recorder));
        RegisterShopScenes();
    }
    ~Game()
    {
        app.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    void Frame() { app->Tick(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Frame();
    }

    /// A screen canvas with an inventory panel, not yet set up.
    InventoryDisplayControl* NewPanel()
    {
        engine::GameObject* root = engine::GameObject::Create("Host");
        engine::GameObject* canvas = DialogLayout::Canvas(root);
        return InventoryTemplates::BuildPanel(canvas);
    }
};

/// The summed raster count of a page's labels.
size_t Rasters(const InventoryTab& page)
{
    size_t n = 0;
    for (auto& cell : page.orderedItems())
        if (cell && cell->textName) n += cell->textName->rasterCount();
    return n;
}

/// One frame of steady scrolling on a 240-frame cycle: wheel notches down, a fling up, notches up, a fling
/// down. `center` is the page's centre in window points.
void ScrollStep(engine::Input& input, int frame, engine::Vec2 center)
{
    const int t = frame % 240;
    if (t < 40) {
        if (t % 2 == 0) input.InjectWheel({0.0f, -1.0f});
    } else if (t == 60) {
        input.InjectMouseButton(center, true);
    } else if (t > 60 && t <= 68) {
        input.InjectMouseMove(center + engine::Vec2{0.0f, 30.0f * (t - 60)});
    } else if (t == 69) {
        input.InjectMouseButton(center + engine::Vec2{0.0f, 240.0f}, false);
    } else if (t >= 120 && t < 160) {
        if (t % 2 == 0) input.InjectWheel({0.0f, 1.0f});
    } else if (t == 180) {
        input.InjectMouseButton(center, true);
    } else if (t > 180 && t <= 188) {
        input.InjectMouseMove(center - engine::Vec2{0.0f, 30.0f * (t - 180)});
    } else if (t == 189) {
        input.InjectMouseButton(center - engine::Vec2{0.0f, 240.0f}, false);
    }
}

/// A panel whose only tab is the hat page holding `cells` cells (the starter hats plus extras), scrolled
/// through once so every label has been seen.
struct ScrollingPage {
    Game game;
    InventoryDisplayControl* panel = nullptr;
    InventoryTab* page = nullptr;
    engine::Vec2 center;

    explicit ScrollingPage(int cells) : game(ExtraHats(cells - StarterHats()))
    {
        panel = game.NewPanel();
        const C tabs[] = {C::hat};
        panel->Setup(tabs, tabs);
        page = panel->inventoryTabs.at(C::hat).Get();
        game.Frames(3);
        const engine::Rect area = page->GetComponent<engine::RectTransform>()->frameScreenRect();
        center = {area.center().x, static_cast<float>(HEIGHT) - area.center().y};
        engine::ScrollRect* scroll = page->scrollRect.Get();
        for (int i = 0; i <= 200; ++i) {
            scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i) / 200.0f);
            game.Frame();
        }
        scroll->SetVerticalNormalizedPosition(0.7f);
        game.Frames(240);   // one whole cycle of the input script, so every buffer has its size
    }
    /// The starter catalogue's hats (the extras fill up to the asked size).
    static int StarterHats()
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2((fs::path(POPPET_CONTENT_DIR) / "database.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM CosmeticItemData WHERE category_id = 7", -1, &statement, nullptr);
        const int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return n;
    }
};

void Scroll(benchmark::State& state, bool moving)
{
    ScrollingPage s(static_cast<int>(state.range(0)));
    engine::Input& input = engine::Input::Get();
    const size_t rastersBefore = Rasters(*s.page);
    s.game.backend->ResetStats();
    int frame = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (moving) ScrollStep(input, frame++, s.center);
        const uint64_t before = g_allocations.load(std::memory_order_relaxed);
        s.game.Frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(s.page->orderedItems().size());
    state.counters["drawcalls/frame"] = s.game.backend->stats().drawCalls / std::max(1.0, static_cast<double>(s.game.backend->stats().frames));
    state.counters["elements/frame"] = static_cast<double>(engine::UiSystem::Current().elementsLaidOut());
    state.counters["rasters"] = static_cast<double>(Rasters(*s.page) - rastersBefore);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}

void BM_inventory_scroll(benchmark::State& state) { Scroll(state, true); }
void BM_inventory_idle(benchmark::State& state) { Scroll(state, false); }

/// The dress room's panel over the starter catalogue, every page drawn once except the one to open.
void Open(benchmark::State& state, bool again)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        InventoryDisplayControl* panel = game->NewPanel();
        panel->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
        game->Frames(3);
        engine::Button* tops = panel->inventoryTabButtons.at(C::tshirt)->button.Get();
        engine::Button* skin = panel->inventoryTabButtons.at(C::skin)->button.Get();
        if (again) {
            tops->Press();
            game->Frames(2);
            skin->Press();
            game->Frames(2);
        }
        state.ResumeTiming();
        tops->Press();   // what a tap on the tab does
        game->Frame();   // the first frame that draws the page
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

void BM_inventory_open_first(benchmark::State& state) { Open(state, false); }
void BM_inventory_open_again(benchmark::State& state) { Open(state, true); }

void BM_thumbnail_atlas_first_load(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        SQLDatabaseWrapper::GetCosmeticCategoryData(C::tshirt);   // the catalogue open, as after start-up
        state.ResumeTiming();
        benchmark::DoNotOptimize(PictureLoader::GetItemThumbnail("top_star_tee", C::tshirt));
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

void Setup(benchmark::State& state, const std::string& sql)
{
    Game game(sql);
    // Load every atlas and warm the catalogue once: the figure is the panel's own work.
    game.NewPanel()->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
    game.Frames(2);
    size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        InventoryDisplayControl* panel = game.NewPanel();
        state.ResumeTiming();
        panel->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
        state.PauseTiming();
        cells = 0;
        for (auto& [c, page] : panel->inventoryTabs) cells += page->orderedItems().size();
        engine::GameObject::DestroyImmediate(panel->gameObject()->parent()->parent());
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
}

void BM_inventory_setup_dressroom(benchmark::State& state) { Setup(state, {}); }
void BM_inventory_setup_extra(benchmark::State& state) { Setup(state, ExtraHats(static_cast<int>(state.range(0)))); }

void BM_shop_open_10(benchmark::State& state)
{
    // Four more collections, each of ten starter items, beside the six on sale.
    std::string sql;
    for (int id = 9; id <= 12; ++id)
        sql += "INSERT INTO CollectionData VALUES (" + std::to_string(id) + ", 'Bench Set " + std::to_string(id) +
               "', '48,59,70,86,98,138,151,165,178,195', 3);";
    Game game(sql);
    size_t entries = 0;
    game.NewPanel();   // a host screen beneath, as the shop always has
    game.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_shared<CollectionShopSceneData>();
        state.ResumeTiming();
        {
            // The builder as a scene load runs it, here into the active scene.
            engine::GameObject::BuildScope build;
            BuildCollectionShopScene(*game.app->scenes().GetActiveScene());
        }
        engine::GameObject* root = engine::GameObject::Find(CollectionShopController::COLLECTION_SHOP_SCENE_NAME);
        auto* shop = root->GetComponent<CollectionShopController>();
        shop->OnActive(data);
        game.Frame();
        state.PauseTiming();
        entries = shop->createdShopItems.size();
        engine::GameObject::DestroyImmediate(root);
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["collections"] = static_cast<double>(entries);
}

} // namespace

BENCHMARK(BM_inventory_scroll)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_inventory_idle)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_inventory_open_first)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_inventory_open_again)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_thumbnail_atlas_first_load)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_inventory_setup_dressroom)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_inventory_setup_extra)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_shop_open_10)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
