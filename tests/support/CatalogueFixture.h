#pragma once
// A small catalogue built by the tests themselves into a temporary content folder (database.db with the
// catalogue's exact tables, and tiny atlases), and a headless App over it whose private folder and version
// the test chooses, so a test can start the game twice over the same folder. Free of GoogleTest so that the
// benchmarks can use it too.
#include "engine/core/App.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace game::test {

namespace fs = std::filesystem;

/// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "poppet-catalogue-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("TempDir: cannot create a temporary folder");
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

/// Runs SQL on a database file, throwing with SQLite's message on failure (test set-up only).
inline void ExecSql(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed: " + error + " in " + sql);
}

/// The catalogue's three tables, as the content pipeline writes them.
inline constexpr const char* CATALOGUE_SCHEMA = R"sql(
CREATE TABLE "CosmeticCategoryData" ("id" integer primary key not null, "display_name" varchar, "path" varchar,
  "show_priority" integer);
CREATE TABLE "CosmeticItemData" ("id" integer primary key autoincrement not null, "filename" varchar,
  "category_id" integer, "display_name" varchar, "collection_id" integer, "show_priority" float,
  "position_x" float, "position_y" float, "angle" float, "order_in_layer" integer, "is_colorable" integer,
  "color_hue" float, "color_sat" float, "color_val" float);
CREATE TABLE "CollectionData" ("id" integer, "display_name" varchar, "included_items" varchar,
  "reward_ad_require" integer);
)sql";

/// The test catalogue's rows. `marker` names this build of the file, so a test can tell which copy it
/// reads (category 7's display_name).
inline std::string CatalogueRows(std::string_view marker)
{
    std::string sql = R"sql(
INSERT INTO CosmeticCategoryData VALUES (1,'Body','skin',0), (7,'MARKER','hat',6), (20,'Tops','top',7),
  (50,'Background','background',23), (65,'Nose','nose',21);
INSERT INTO CosmeticItemData VALUES
  (1,'doll',1,'Doll',0,0,0,0,0,0,0,0,0,0),
  (7,'0_hat',7,'',0,-1,0,5.5,0,0,0,0,0,0),
  (100,'hat_red',7,'Red Hat',0,2,0.25,6.5,0,88,1,0,0,0),
  (101,'hat_gold',7,'',2,1,0,6.5,0,0,0,40,200,255),
  (102,'hat_crown',7,'Crown',3,3,0,6.75,12.5,0,0,0,0,1),
  (140,'top_royal',20,'Royal Top',3,1,0,3,0,0,1,0,0,0),
  (141,'top_cape',20,NULL,3,2,0,3,0,0,0,0,0,0),
  (150,'nose_dot',65,'Dot',4,1,0,5.5,0,0,0,0,0,0),
  (207,'testbody',1,'Test Body',0,9,0,0,0,0,0,0,0,0),
  (217,'bg_garden',50,'Garden',0,0,0,0,0,0,0,0,0,0);
INSERT INTO CollectionData VALUES (0,'Free','',0), (1,'Legacy','',0), (2,'Reward','',1),
  (3,'Royal','102,140,141',2), (4,'Seaside','150',0), (12,'Broken','140,,x,141',3);
)sql";
    const std::string key = "MARKER";
    sql.replace(sql.find(key), key.size(), marker);
    return sql;
}

/// Writes a catalogue database file (replacing any file there).
inline void WriteCatalogueDatabase(const fs::path& file, std::string_view marker = "Hats")
{
    std::error_code ec;
    fs::remove(file, ec);
    fs::create_directories(file.parent_path(), ec);
    ExecSql(file, std::string(CATALOGUE_SCHEMA) + CatalogueRows(marker));
}

/// Writes a PNG of w x h opaque pixels of one colour.
inline void WritePng(const fs::path& file, int w, int h, uint32_t rgba = 0xFF8040FF)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error("cannot create a surface");
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + file.string());
}

/// Writes the atlas "resourcePath" (.png + .atlas.json) with one `cell` x `cell` sprite per name, in a row.
inline void WriteAtlas(const fs::path& contentDir, const std::string& resourcePath, const std::vector<std::string>& names,
                       int cell = 4)
{
    const fs::path base = contentDir / resourcePath;
    const int width = cell * static_cast<int>(names.size());
    const std::string image = base.filename().string() + ".png";
    WritePng(base.parent_path() / image, width, cell);
    std::string index = "{\"image\":\"" + image + "\",\"width\":" + std::to_string(width) +
                        ",\"height\":" + std::to_string(cell) + ",\"pixelsPerUnit\":100,\"sprites\":[";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) index += ',';
        index += "{\"name\":\"" + names[i] + "\",\"x\":" + std::to_string(static_cast<int>(i) * cell) +
                 ",\"y\":0,\"w\":" + std::to_string(cell) + ",\"h\":" + std::to_string(cell) +
                 ",\"pivotX\":0.5,\"pivotY\":0.5}";
    }
    index += "]}";
    std::ofstream(base.string() + ".atlas.json", std::ios::binary) << index;
}

/// The test catalogue's pictures. Deliberately missing: the thumbnail atlas of skin.
inline void WriteCataloguePictures(const fs::path& contentDir)
{
    WriteAtlas(contentDir, "CosmeticsRes/hat", {"hat_red", "hat_gold"});
    WriteAtlas(contentDir, "CollectionCosmeticsRes/hat", {"hat_crown"});
    WriteAtlas(contentDir, "CosmeticsThumbnailRes/hat", {"hat_red", "hat_gold", "hat_crown"});
    WriteAtlas(contentDir, "CosmeticsRes/skin", {"doll", "testbody"});
    WriteAtlas(contentDir, "CollectionCosmeticsRes/top", {"top_royal", "top_cape"});
    WritePng(contentDir / "CollectionThumbnailRes/set_12.png", 6, 6);
    WritePng(contentDir / "CosmeticsRes/no_item.png", 4, 4);
}

/// A content folder holding the whole test catalogue.
inline void WriteTestContent(const fs::path& contentDir, std::string_view marker = "Hats")
{
    WriteCatalogueDatabase(contentDir / "database.db", marker);
    WriteCataloguePictures(contentDir);
}

/// A headless App (manual clock, 1/60 s frames) over a chosen content folder, data folder and application
/// version, with a capture sink for its log lines. Two of them in turn over one data folder are two starts of
/// the game on one device.
class CatalogueApp {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    CatalogueApp(const fs::path& contentDir, const fs::path& dataDir, std::string version = "1.0.0")
        : m_log(std::make_shared<engine::CaptureLogSink>())
    {
        engine::Log::SetStderrEnabled(std::getenv("POPPET_TEST_VERBOSE") != nullptr);
        engine::Log::AddSink(m_log);
        engine::AppConfig config;
        config.contentDir = contentDir;
        config.dataDir = dataDir;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = FRAME;
        config.logToFile = false;
        config.version = std::move(version);
        m_app = std::make_unique<engine::App>(std::move(config));
    }
    ~CatalogueApp()
    {
        m_app.reset();
        engine::Log::RemoveSink(m_log);
    }
    CatalogueApp(const CatalogueApp&) = delete;
    CatalogueApp& operator=(const CatalogueApp&) = delete;

    engine::App& app() { return *m_app; }
    engine::CaptureLogSink& log() { return *m_log; }
    void Frame()
    {
        m_app->Advance(FRAME);
        m_app->Tick();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Frame();
    }

private:
    std::shared_ptr<engine::CaptureLogSink> m_log;
    std::unique_ptr<engine::App> m_app;
};

} // namespace game::test
