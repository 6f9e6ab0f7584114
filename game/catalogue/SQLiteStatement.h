#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace game {

class SQLiteConnection;

/// One prepared statement, lent by SQLiteConnection::Prepare. Values are bound by position (1-based, as
/// SQLite counts), never spliced into the text. When the lease ends the statement is reset and its
/// bindings cleared, so the connection can lend it again; an uncached one is finalised. Move-only; must
/// not outlive its connection. Main thread.
class SQLiteStatement {
public:
    enum class Step { Row, Done, Error };

    SQLiteStatement() = default;
    SQLiteStatement(SQLiteStatement&& other) noexcept;
    SQLiteStatement& operator=(SQLiteStatement&& other) noexcept;
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;
    ~SQLiteStatement();

    /// False when preparing failed (the connection logged why); every other call then does nothing.
    bool IsValid() const { return m_stmt != nullptr; }
    explicit operator bool() const { return IsValid(); }

    bool BindInt(int index, int64_t value);
    bool BindDouble(int index, double value);
    /// The text is copied by SQLite; `value` need not outlive the call.
    bool BindText(int index, std::string_view value);
    bool BindNull(int index);

    /// Advances to the next row. An error is logged with the statement's text and answered Error.
    Step Next();

    int ColumnCount() const;
    /// Column name as the result names it (for SELECT *, the table's column name).
    std::string_view ColumnName(int column) const;
    bool ColumnIsNull(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    /// A NULL column reads as the empty string.
    std::string ColumnText(int column) const;

private:
    friend class SQLiteConnection;
    /// A compiled statement kept by the connection, and whether it is lent out right now.
    struct CacheEntry {
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
    };
    /// `entry` null: a one-off statement, finalised when the lease ends.
    SQLiteStatement(sqlite3_stmt* stmt, CacheEntry* entry);
    void Release();

    sqlite3_stmt* m_stmt = nullptr;
    CacheEntry* m_entry = nullptr;   ///< node of the connection's cache (stable address), or null
};

} // namespace game
