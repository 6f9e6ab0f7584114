/*
 * Wraps SQLite's C interface in a connection that owns compiled statements and in short leases on
 * them. Prepare looks the SQL text up in the cache and lends the statement found, or compiles a
 * new one; the caller binds, steps with Next and reads columns, and the end of the lease makes the
 * statement ready for the next borrower. The lent flag in the cache entry is the state both
 * classes share. Leases have to end before Close, which finalises the cached statements and then
 * closes the database.
 */
#include "game/catalogue/SQLiteConnection.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>

namespace game {

SQLiteConnection::~SQLiteConnection() { Close(); }

bool SQLiteConnection::Open(const std::filesystem::path& file, int flags, bool quiet)
{
    // The previous database is closed before the new one is tried, so a failed Open leaves the
    // connection closed, not on the old file.
    Close();
    sqlite3* db = nullptr;
    const std::string name = file.string();
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it carries the message;
        // it is null only when it could not be allocated. The message must be read before the
        // handle is closed, and closing null does nothing.
        if (!quiet)
            engine::Log::Error("Cannot open database {0}: {1}", name, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    // From here on result codes carry the detail: a unique violation reports 2067 instead of the
    // plain constraint code 19.
    sqlite3_extended_result_codes(db, 1);
    m_db = db;
    m_path = name;
    return true;
}

bool SQLiteConnection::OpenMemory()
{
    return Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
}

bool SQLiteConnection::OpenImage(std::string_view bytes, bool readOnly, bool quiet)
{
    // Opens an empty memory database first, because deserializing replaces the content of an
    // existing connection. Each later failure therefore has to Close again.
    if (!Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, quiet)) return false;
    if (bytes.empty()) {
        if (!quiet) engine::Log::Error("Cannot open an empty database image");
        Close();
        return false;
    }
    // SQLite takes ownership of a buffer it allocated itself and frees it on close.
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!buffer) {
        if (!quiet) engine::Log::Error("Out of memory for a database image of {0} bytes", bytes.size());
        Close();
        return false;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE;
    // A writable image must be resizeable, or it could not grow beyond the buffer it came in; a
    // read-only one never grows.
    flags |= readOnly ? SQLITE_DESERIALIZE_READONLY : SQLITE_DESERIALIZE_RESIZEABLE;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // The size is passed twice, as database length and as buffer capacity, since there is no spare
    // room. With FREEONCLOSE SQLite frees the buffer even when this call fails, so the error path
    // must not free it.
    const int rc = sqlite3_deserialize(m_db, "main", buffer, size, size, flags);
    if (rc != SQLITE_OK) {
        if (!quiet) engine::Log::Error("Cannot read a database image: {0}", sqlite3_errmsg(m_db));
        Close();
        return false;
    }
    return true;
}

void SQLiteConnection::Close()
{
    if (!m_db) return;
    // Statements are finalised before the connection is closed, since close_v2 would otherwise put
    // off the real close until the last one is gone. A lease still held would be left pointing at
    // a finalised statement and an erased entry, hence the assert.
    for (auto& [sql, entry] : m_statements) {
        assert(!entry.lent && "SQLiteConnection::Close: a statement is still lent out");
        sqlite3_finalize(entry.stmt);
    }
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

bool SQLiteConnection::Execute(std::string_view sql)
{
    if (!m_db) {
        engine::Log::Error("SQLite: no open database for \"{0}\"", sql);
        return false;
    }
    char* message = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    const int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        engine::Log::Error("SQLite error {0} in \"{1}\": {2}", rc, sql, message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

SQLiteStatement SQLiteConnection::Prepare(std::string_view sql)
{
    if (!m_db) {
        engine::Log::Error("SQLite: no open database for \"{0}\"", sql);
        return {};
    }
    // The cache key is the exact text, so two queries that differ by one space are compiled and
    // kept separately.
    std::string key(sql);
    auto it = m_statements.find(key);
    if (it != m_statements.end() && !it->second.lent) {
        it->second.lent = true;
        return SQLiteStatement(it->second.stmt, &it->second);
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, key.c_str(), static_cast<int>(key.size()),
                                      it == m_statements.end() ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    // Empty or comment-only SQL compiles to a null statement with SQLITE_OK, so the pointer is
    // checked as well as the code.
    if (rc != SQLITE_OK || !stmt) {
        engine::Log::Error("SQLite error {0} preparing \"{1}\": {2}", rc, sql, sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return {};
    }
    if (it != m_statements.end()) {
        // The cached one is in use (a query run while iterating another of the same text): lend a
        // one-off statement that is finalised when its lease ends.
        return SQLiteStatement(stmt, nullptr);
    }
    // The entry starts out lent because it is handed over at once. Map nodes do not move on a
    // rehash, so the lease may keep the entry's address while other statements are added.
    auto [added, inserted] = m_statements.emplace(std::move(key), CachedStatement{stmt, true});
    return SQLiteStatement(stmt, &added->second);
}

int SQLiteConnection::Changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
int64_t SQLiteConnection::LastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
std::string SQLiteConnection::LastErrorMessage() const { return m_db ? sqlite3_errmsg(m_db) : "not open"; }

// ---- SQLiteStatement ----

SQLiteStatement::SQLiteStatement(sqlite3_stmt* stmt, CacheEntry* entry) : m_stmt(stmt), m_entry(entry) {}

SQLiteStatement::SQLiteStatement(SQLiteStatement&& other) noexcept : m_stmt(other.m_stmt), m_entry(other.m_entry)
{
    // Emptying the source keeps its destructor from ending the lease that has just moved here.
    other.m_stmt = nullptr;
    other.m_entry = nullptr;
}

SQLiteStatement& SQLiteStatement::operator=(SQLiteStatement&& other) noexcept
{
    if (this != &other) {
        // The lease held so far ends first; otherwise its entry would stay marked as lent, or a
        // one-off statement would leak.
        Release();
        m_stmt = other.m_stmt;
        m_entry = other.m_entry;
        other.m_stmt = nullptr;
        other.m_entry = nullptr;
    }
    return *this;
}

SQLiteStatement::~SQLiteStatement() { Release(); }

void SQLiteStatement::Release()
{
    if (!m_stmt) return;
    // Reset ends a query left halfway, as after a LIMIT-less read that stopped early, and makes
    // rebinding possible. It keeps the bound values, so they are cleared separately.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (m_entry) {
        m_entry->lent = false;
    } else {
        sqlite3_finalize(m_stmt);
    }
    m_stmt = nullptr;
    m_entry = nullptr;
}

namespace {
bool CheckBind(sqlite3_stmt* stmt, int rc, int index)
{
    if (rc == SQLITE_OK) return true;
    engine::Log::Error("SQLite error {0} binding parameter {1} of \"{2}\": {3}", rc, index, sqlite3_sql(stmt),
                       sqlite3_errstr(rc));
    return false;
}
} // namespace

bool SQLiteStatement::BindInt(int index, int64_t value)
{
    return m_stmt && CheckBind(m_stmt, sqlite3_bind_int64(m_stmt, index, value), index);
}

bool SQLiteStatement::BindDouble(int index, double value)
{
    return m_stmt && CheckBind(m_stmt, sqlite3_bind_double(m_stmt, index, value), index);
}

bool SQLiteStatement::BindText(int index, std::string_view value)
{
    // The length is passed explicitly, so the view needs no terminating zero. A view whose data()
    // is null binds SQL NULL, not an empty string.
    return m_stmt && CheckBind(m_stmt,
                               sqlite3_bind_text64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                                   SQLITE_UTF8),
                               index);
}

bool SQLiteStatement::BindNull(int index)
{
    return m_stmt && CheckBind(m_stmt, sqlite3_bind_null(m_stmt, index), index);
}

SQLiteStatement::Step SQLiteStatement::Next()
{
    // An invalid statement answers Error without a log line here.
    if (!m_stmt) return Step::Error;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    sqlite3* db = sqlite3_db_handle(m_stmt);
    engine::Log::Error("SQLite error {0} in \"{1}\": {2}", rc, sqlite3_sql(m_stmt), sqlite3_errmsg(db));
    return Step::Error;
}

int SQLiteStatement::ColumnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

// The view points into memory SQLite owns, so it must not be kept beyond the lease.
std::string_view SQLiteStatement::ColumnName(int column) const
{
    const char* name = m_stmt ? sqlite3_column_name(m_stmt, column) : nullptr;
    return name ? std::string_view(name) : std::string_view();
}

// Ask this before reading the value: a read that converts the column leaves its reported type
// undefined.
bool SQLiteStatement::ColumnIsNull(int column) const
{
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

int64_t SQLiteStatement::ColumnInt(int column) const { return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0; }

double SQLiteStatement::ColumnDouble(int column) const { return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0; }

std::string SQLiteStatement::ColumnText(int column) const
{
    if (!m_stmt) return {};
    // Text is fetched before the byte count, because fetching may convert the value and the count
    // must describe the converted form. Using the count also keeps embedded zeros.
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    if (!text) return {};
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

} // namespace game
