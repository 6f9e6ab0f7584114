#pragma once
#include "game/catalogue/CatalogueTables.h"
#include "game/catalogue/SQLiteConnection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Copies the packaged catalogue to the private folder when needed and holds the one open connection.
///
/// Opening (constructor; needs the running App; main thread; blocks while copying, at most once per
/// application version):
///   - the working copy "<private folder>/<DatabaseName>" is (re)written from the packaged file when the
///     catalogue version (CatalogueVersion: the application version and a hash of the packaged file)
///     differs from the one stored under "GameDatabaseVersion", when the file is
///     missing, or when it is not a readable SQLite database holding the three catalogue tables;
///   - the copy is atomic (temporary file, fsync, rename), so an interrupted copy never leaves a half file
///     that a later start would take for a good one; stale rollback journals of the old file are removed
///     first so SQLite never applies them to the new one; the version is stored only after the copy;
///   - the working copy is then opened read-write.
/// When the packaged file is missing or is not a readable catalogue, a readable working copy of an
/// earlier version is kept; without one the catalogue is empty for this run (three empty tables in
/// memory): every query answers null or nothing, and the game runs on. When the working copy cannot be
/// written, the packaged catalogue is read from an in-memory copy for this run. Each case logs an error,
/// and the stored version is left alone so that the next start tries the copy again.
class DataService {
public:
    /// Where this run's catalogue comes from.
    enum class Source {
        WorkingCopy,      ///< the file in the private folder (the normal case)
        PackageInMemory,  ///< the working copy could not be written: an in-memory copy of the package
        Empty,            ///< no readable catalogue anywhere: three empty tables in memory
    };

    explicit DataService(std::string_view DatabaseName);
    ~DataService();
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    /// The open connection (closed after CloseConnection).
    SQLiteConnection& Connection() { return m_connection; }

    /// Writes every column of `obj` to the row of its table with the same primary key. False when no row
    /// has that key (nothing changes) and for CollectionData, whose table has no key (an error line).
    template <class Row>
    bool UpdateData(const Row& obj)
    {
        return OrmTable<Row>::Update(m_connection, obj);
    }

    /// Logs "Closing connection" and closes the connection, finalising its statements.
    void CloseConnection();

    /// "<private folder>/<DatabaseName>".
    const std::string& workingPath() const { return m_workingPath; }
    Source source() const { return m_source; }

    /// "<appVersion>+<16 hex digits of a hash of the packaged bytes>", the version the working copy is
    /// keyed on, so that a build with a changed catalogue refreshes it under an unchanged version number;
    /// `appVersion` alone when there are no packaged bytes.
    static std::string CatalogueVersion(std::string_view appVersion, const std::optional<std::string>& packaged);
    /// Whether `<packageFolder>/<DatabaseName>` is a catalogue the game can run on: a readable SQLite
    /// database with the three tables and at least one category and one item. Empty when it is; else one
    /// line for the player saying the game's files are damaged and to reinstall. Needs no App; logs nothing.
    static std::string CheckPackagedCatalogue(const std::filesystem::path& packageFolder, std::string_view DatabaseName);

    /// True when the connection reads as an SQLite database (quick integrity check) that holds the tables
    /// CosmeticCategoryData, CosmeticItemData and CollectionData. Logs nothing.
    static bool IsReadableCatalogue(SQLiteConnection& db);

private:
    static constexpr std::string_view PREF_EXIST_DATABASE_VERSION_CODE = "GameDatabaseVersion";

    void OpenEmptyCatalogue();

    SQLiteConnection m_connection;
    std::string m_workingPath;
    Source m_source = Source::WorkingCopy;
};

} // namespace game
