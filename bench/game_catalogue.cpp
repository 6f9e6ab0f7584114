// Costs of the catalogue, the save data and the picture loader, over a synthetic catalogue of the shipped
// size built into a temporary folder (so the figures do not move with the art):
//   - a doll's 23 lookups by id (target: one lookup under 20 microseconds);
//   - one category's items;
//   - User::Save and User::Load with 10, 100 and 1,000 dolls (cost must grow linearly; target: saving
//     100 dolls under 5 ms plus the file sync), and the document alone (DataToString);
//   - the first load of a category's item atlas (a 1024 x 1024 picture of 48 sprites).
// Run: bench_game_catalogue --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "support/CatalogueFixture.h"

#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/pictures/PictureLoader.h"
#include "game/savedata/SaveDocument.h"
#include "game/savedata/User.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

namespace {

using namespace game;
namespace fs = std::filesystem;

/// Items per category of the synthetic catalogue (the shipped one has a few dozen per category).
constexpr int ITEMS_PER_CATEGORY = 24;
constexpr int ATLAS_SIDE = 1024;
constexpr int ATLAS_SPRITES = 48;

/// The item of category `c` number `k`: ids 1000 + 100 * index + k, so every doll slot has items.
int ItemId(size_t categoryIndex, int k) { return 1000 + static_cast<int>(categoryIndex) * 100 + k; }

/// A picture that compresses like drawn art rather than a flat fill: soft gradients with some noise.
void WriteArtLikePng(const fs::path& file, int side)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    uint32_t seed = 12345;
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint8_t noise = static_cast<uint8_t>(seed >> 28);
            row[x * 4 + 0] = static_cast<uint8_t>((x * 255) / side + noise);
            row[x * 4 + 1] = static_cast<uint8_t>((y * 255) / side);
            row[x * 4 + 2] = static_cast<uint8_t>(((x ^ y) & 0x3F) + 128);
            row[x * 4 + 3] = ((x / 64 + y / 64) % 3 == 0) ? 0 : 255;
        }
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

/// The catalogue and pictures, built once per process.
struct BenchContent {
    test::TempDir content;
    BenchContent()
    {
        const fs::path db = content.path() / "database.db";
        std::string sql = test::CATALOGUE_SCHEMA;
        sql += "BEGIN;";
        for (size_t c = 0; c < Const::AvailableCategoriesInGame.size(); ++c) {
            const int category = Const::CategoryToInt(Const::AvailableCategoriesInGame[c]);
            sql += "INSERT INTO CosmeticCategoryData VALUES (" + std::to_string(category) + ",'Category','cat" +
                   std::to_string(category) + "'," + std::to_string(c) + ");";
            for (int k = 0; k < ITEMS_PER_CATEGORY; ++k)
                sql += "INSERT INTO CosmeticItemData VALUES (" + std::to_string(ItemId(c, k)) + ",'item_" +
                       std::to_string(ItemId(c, k)) + "'," + std::to_string(category) + ",'Item'," +
                       std::to_string(k % 5 == 0 ? 3 : 0) + "," + std::to_string(k) + ",0.5,5.5,0,0,1,0,0,0);";
        }
        sql += "INSERT INTO CollectionData VALUES (3,'Set','1000,1005,1010',2);COMMIT;";
        test::ExecSql(db, sql);

        const fs::path atlas = content.path() / "CosmeticsRes";
        fs::create_directories(atlas);
        WriteArtLikePng(atlas / "cat7.png", ATLAS_SIDE);
        const int cell = ATLAS_SIDE / 8;
        std::string index = "{\"image\":\"cat7.png\",\"width\":1024,\"height\":1024,\"pixelsPerUnit\":100,\"sprites\":[";
        for (int i = 0; i < ATLAS_SPRITES; ++i) {
            if (i) index += ',';
            index += "{\"name\":\"item_" + std::to_string(ItemId(6, i % ITEMS_PER_CATEGORY)) + "_" + std::to_string(i) +
                     "\",\"x\":" + std::to_string((i % 8) * cell) + ",\"y\":" + std::to_string((i / 8) * cell) +
                     ",\"w\":" + std::to_string(cell) + ",\"h\":" + std::to_string(cell) + "}";
        }
        index += "]}";
        std::ofstream(atlas / "cat7.atlas.json") << index;
    }
};

BenchContent& Content()
{
    static BenchContent content;
    return content;
}

/// `count` dolls, each wearing an item in every one of its 23 slots, with a name and a colour, and placed in
/// the showroom. Built straight into the record (CreateCharacter would save after every doll).
void DressedDolls(int count)
{
    UserData& record = User::data();
    for (int i = 0; i < count; ++i) {
        auto doll = std::make_shared<CharacterData>(i);
        record.characterSaves[DecimalKey(i)] = doll;
        record.totalCharactersCreated = i;
        doll->displayName = "Doll \"number\" " + std::to_string(i);
        for (size_t c = 0; c < Const::AvailableCategoriesInGame.size(); ++c) {
            EquipSlotSaveData& slot = doll->GetEquipSlot(Const::AvailableCategoriesInGame[c]);
            slot.item_id = ItemId(c, i % ITEMS_PER_CATEGORY);
            slot.item_filename = "item_" + std::to_string(slot.item_id);
            slot.SetColor({0.8f, 0.3f, 0.5f, 1.0f});
        }
        User::AddShowroomCharacter(doll->id)->SetPosition({0.1f * i, -0.5f});
    }
}

void BM_DollLookupsById(benchmark::State& state)
{
    test::TempDir data;
    test::CatalogueApp game(Content().content.path(), data.path());
    SQLDatabaseWrapper::GetCosmeticCategories();   // opens the catalogue
    for (auto _ : state) {
        for (size_t c = 0; c < Const::AvailableCategoriesInGame.size(); ++c)
            benchmark::DoNotOptimize(SQLDatabaseWrapper::GetCosmeticItemData(ItemId(c, 3)));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Const::AvailableCategoriesInGame.size()));
}
BENCHMARK(BM_DollLookupsById)->Unit(benchmark::kMicrosecond);

void BM_OneCategorysItems(benchmark::State& state)
{
    test::TempDir data;
    test::CatalogueApp game(Content().content.path(), data.path());
    SQLDatabaseWrapper::GetCosmeticCategories();
    for (auto _ : state) benchmark::DoNotOptimize(SQLDatabaseWrapper::GetCosmeticItemsByCategory(CosmeticCategories::hat));
    state.SetItemsProcessed(state.iterations() * ITEMS_PER_CATEGORY);
}
BENCHMARK(BM_OneCategorysItems)->Unit(benchmark::kMicrosecond);

void BM_UserSave(benchmark::State& state)
{
    test::TempDir data;
    test::CatalogueApp game(Content().content.path(), data.path());
    DressedDolls(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        User::data().itemsOwned[std::to_string(state.iterations())] = 1;   // a change, so the file is rewritten
        benchmark::DoNotOptimize(User::Save());
        bytes = game.app().prefs().GetString(User::PREF_USER_DATA).size();
    }
    state.counters["document_bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UserSave)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_DataToString(benchmark::State& state)
{
    test::TempDir data;
    test::CatalogueApp game(Content().content.path(), data.path());
    DressedDolls(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(User::DataToString());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DataToString)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_UserLoad(benchmark::State& state)
{
    test::TempDir data;
    {
        test::CatalogueApp first(Content().content.path(), data.path());
        DressedDolls(static_cast<int>(state.range(0)));
        User::Save();
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Each start reads the record once: a new App over the same folder.
            test::CatalogueApp game(Content().content.path(), data.path());
            state.ResumeTiming();
            User::Load();
            benchmark::DoNotOptimize(User::data().characterSaves.size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UserLoad)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_FirstAtlasLoadOfACategory(benchmark::State& state)
{
    test::TempDir data;
    CosmeticItemData hat;
    hat.id = ItemId(6, 0);
    hat.filename = "item_" + std::to_string(hat.id) + "_0";
    hat.SetItemCategory(CosmeticCategories::hat);
    for (auto _ : state) {
        state.PauseTiming();
        {
            test::CatalogueApp game(Content().content.path(), data.path());
            SQLDatabaseWrapper::GetCosmeticCategories();
            PictureLoader::Instance();
            state.ResumeTiming();
            if (!PictureLoader::GetItemSprite(hat)) state.SkipWithError("the atlas did not load");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstAtlasLoadOfACategory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
