#pragma once
#include "game/catalogue/SQLiteStatement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace game {

/// One SQLite connection with a cache of prepared statements kept for the connection's life (rows are
/// never cached, only compiled statements). Not copyable or movable: lent statements point back at it.
/// Closing finalises every statement. Main thread.
///
/// Errors are logged with SQLite's message and answered with false or an invalid statement.
class SQLiteConnection {
public:
    SQLiteConnection() = default;
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;

    /// Opens a database file with SQLite's open flags (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, ...).
    /// `quiet` leaves failures unlogged (probing whether a file is a database at all).
    bool Open(const std::filesystem::path& file, int flags, bool quiet = false);
    /// A new, empty database in memory.
    bool OpenMemory();
    /// A private in-memory copy of a database image (the bytes of a database file). Writable unless
    /// `readOnly`; changes never reach any file.
    bool OpenImage(std::string_view bytes, bool readOnly, bool quiet = false);
    /// Finalises every cached statement and closes. Safe to call when not open.
    void Close();

    bool IsOpen() const { return m_db != nullptr; }
    /// The file opened, or ":memory:" for an in-memory database; empty when not open.
    const std::string& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    /// Runs SQL without parameters (schema, pragmas). False and an error line on failure.
    bool Execute(std::string_view sql);
    /// A statement for `sql`, compiled on first use and kept. Outside input goes in through the statement's
    /// Bind calls, never into `sql`. Invalid (and logged) when the text does not compile.
    SQLiteStatement Prepare(std::string_view sql);
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    int64_t LastInsertRowId() const;
    std::string LastErrorMessage() const;
    size_t cachedStatementCount() const { return m_statements.size(); }

private:
    friend class SQLiteStatement;
    using CachedStatement = SQLiteStatement::CacheEntry;
    sqlite3* m_db = nullptr;
    std::string m_path;
    std::unordered_map<std::string, CachedStatement> m_statements;
};

} // namespace game
