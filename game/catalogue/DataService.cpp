#include "game/catalogue/DataService.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

/// The first column of the first row of `sql`, as text; nullopt when the statement fails, with SQLite's
/// result code in `rc`. Logs nothing.
std::optional<std::string> QuietScalar(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::optional<std::string> out;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return out;
}

/// Locked by a connection that holds it for its run (another service of this game): in use, so readable
/// as far as a copy is concerned; it must not be replaced under that connection.
bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

bool IsReadableCatalogueFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    SQLiteConnection probe;
    if (!probe.Open(path, SQLITE_OPEN_READONLY, /*quiet=*/true)) return false;
    return DataService::IsReadableCatalogue(probe);
}

bool IsReadableCatalogueImage(const std::string& bytes)
{
    SQLiteConnection probe;
    if (!probe.OpenImage(bytes, /*readOnly=*/true, /*quiet=*/true)) return false;
    return DataService::IsReadableCatalogue(probe);
}

/// FNV-1a over the bytes: a change check, not a guard against anyone (the package is the game's own).
uint64_t Fnv1a64(std::string_view bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

/// The number of rows of `table`, 0 when it cannot be read.
long RowCount(SQLiteConnection& db, const char* table)
{
    int rc = SQLITE_OK;
    const std::optional<std::string> n = QuietScalar(db.handle(), fmt::format("SELECT count(*) FROM {0}", table).c_str(), rc);
    return n ? std::strtol(n->c_str(), nullptr, 10) : 0;
}

/// A rollback journal or write-ahead log left by a crash beside the old file would be applied by SQLite
/// to the new file and corrupt it: they belong to the file being replaced.
void RemoveStaleJournals(const std::string& path)
{
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

} // namespace

bool DataService::IsReadableCatalogue(SQLiteConnection& db)
{
    if (!db.IsOpen()) return false;
    int rc = SQLITE_OK;
    std::optional<std::string> check = QuietScalar(db.handle(), "PRAGMA quick_check", rc);
    if (!check) return IsBusy(rc);
    if (*check != "ok") return false;
    std::optional<std::string> tables = QuietScalar(
        db.handle(), "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                     "('CosmeticCategoryData','CosmeticItemData','CollectionData')", rc);
    if (!tables) return IsBusy(rc);
    return *tables == "3";
}

std::string DataService::CatalogueVersion(std::string_view appVersion, const std::optional<std::string>& packaged)
{
    if (!packaged) return std::string(appVersion);
    return fmt::format("{0}+{1:016x}", appVersion, Fnv1a64(*packaged));
}

std::string DataService::CheckPackagedCatalogue(const std::filesystem::path& packageFolder, std::string_view DatabaseName)
{
    const fs::path file = packageFolder / DatabaseName;
    const std::string fix = "reinstall the game; your dolls, pictures and settings are kept";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return fmt::format("the game's files are damaged: its catalogue {0} is missing; {1}", file.string(), fix);
    const std::optional<std::string> bytes = engine::ReadFileToString(file);
    SQLiteConnection probe;
    if (!bytes || !probe.OpenImage(*bytes, /*readOnly=*/true, /*quiet=*/true) || !IsReadableCatalogue(probe))
        return fmt::format("the game's files are damaged: its catalogue {0} cannot be read; {1}", file.string(), fix);
    // Tables without rows make a game with no items, no background and an invisible doll.
    if (RowCount(probe, "CosmeticCategoryData") == 0 || RowCount(probe, "CosmeticItemData") == 0)
        return fmt::format("the game's files are damaged: its catalogue {0} holds no items; {1}", file.string(), fix);
    return {};
}

DataService::DataService(std::string_view DatabaseName)
{
    engine::App& app = engine::App::Current();
    engine::PreferenceStore& prefs = app.prefs();
    // Read every start (the catalogue is tens of KiB): its hash is part of the version the copy is keyed on.
    const std::optional<std::string> bytes = app.resources().ReadBytes(DatabaseName);
    const std::string appVersion = CatalogueVersion(app.services().version(), bytes);

    const std::string stored = prefs.GetString(PREF_EXIST_DATABASE_VERSION_CODE, "");
    const bool same = stored == appVersion;
    engine::Log::Info("database:{0} app:{1} update:{2}", stored, appVersion, same ? "False" : "True");

    m_workingPath = fmt::format("{0}/{1}", app.services().privateFolder().string(), DatabaseName);

    std::error_code ec;
    bool copy = !same || !fs::exists(m_workingPath, ec);
    if (!copy && !IsReadableCatalogueFile(m_workingPath)) {
        engine::Log::Warning("The working copy {0} is not a readable catalogue; copying it again", m_workingPath);
        copy = true;
    }

    if (copy) {
        engine::Log::Info("Database not in Persistent path");
        if (!bytes || !IsReadableCatalogueImage(*bytes)) {
            if (!IsReadableCatalogueFile(m_workingPath)) {
                engine::Log::Error("The packaged {0} is missing or unreadable; the catalogue is empty this run",
                                   DatabaseName);
                OpenEmptyCatalogue();
                return;
            }
            engine::Log::Error("The packaged {0} is missing or unreadable; keeping the working copy of version "
                               "\"{1}\"",
                               DatabaseName, stored);
        } else {
            RemoveStaleJournals(m_workingPath);
            if (!engine::WriteFileAtomic(m_workingPath, *bytes)) {
                engine::Log::Error("Cannot write {0}; the catalogue is read from memory this run", m_workingPath);
                m_connection.OpenImage(*bytes, /*readOnly=*/false);
                m_source = Source::PackageInMemory;
                engine::Log::Info("Final PATH: {0}", m_connection.path());
                return;
            }
            prefs.SetString(PREF_EXIST_DATABASE_VERSION_CODE, appVersion);
            prefs.Save();
            engine::Log::Info("Database written");
        }
    }

    if (!m_connection.Open(m_workingPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        engine::Log::Error("The catalogue is empty this run");
        OpenEmptyCatalogue();
        return;
    }
    // The working copy is this game's alone: keeping SQLite's file lock for the run spares every query the
    // lock, unlock and change checks on the file (most of a lookup's cost), and keeps the page cache warm.
    m_connection.Execute("PRAGMA locking_mode=EXCLUSIVE");
    engine::Log::Info("Final PATH: {0}", m_workingPath);
}

DataService::~DataService() = default;

void DataService::OpenEmptyCatalogue()
{
    m_source = Source::Empty;
    m_connection.OpenMemory();
    m_connection.Execute(OrmTable<CosmeticCategoryData>::CreateTableSql());
    m_connection.Execute(OrmTable<CosmeticItemData>::CreateTableSql());
    m_connection.Execute(OrmTable<CollectionData>::CreateTableSql());
    engine::Log::Info("Final PATH: {0}", m_connection.path());
}

void DataService::CloseConnection()
{
    engine::Log::Info("Closing connection");
    m_connection.Close();
}

} // namespace game
