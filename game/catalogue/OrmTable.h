#pragma once
#include "engine/core/Log.h"
#include "game/catalogue/SQLiteConnection.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace game {

// A small object-relational mapping over SQLite, of the size the catalogue needs: one table per row class,
// named after the class; one column per field, named after the field; reads by equality or comparison on
// one column; insert; update by primary key. Each row class describes itself with a TableMapping
// specialisation (CatalogueTables.h). Compared values always travel as bound parameters; the only text
// spliced into a statement is the mapping's own table and column names.
//
// Reading: SELECT * and a match of the result's column names to the fields, so a column the class lacks
// is ignored and a field without a column keeps its default. Every read returns fresh row objects.

/// Column types as the catalogue stores them: 32-bit integers and booleans as "integer" (0 or 1), floats
/// as "float", strings as "varchar".
enum class ColumnType { Integer, Float, Varchar };

/// A field of Row, as a member pointer of one of the four field types.
template <class Row>
using FieldPointer = std::variant<int32_t Row::*, float Row::*, bool Row::*, std::string Row::*>;

template <class Row>
struct ColumnMapping {
    std::string_view name;
    FieldPointer<Row> field;

    constexpr ColumnType Type() const
    {
        switch (field.index()) {
        case 0: case 2: return ColumnType::Integer;
        case 1: return ColumnType::Float;
        default: return ColumnType::Varchar;
        }
    }
};

/// Specialise per row class:
///   static constexpr std::string_view name;                        // the table
///   static constexpr std::array<ColumnMapping<Row>, N> columns;     // in the table's column order
///   static constexpr int primaryKey;                               // index into columns, -1 for none
///   static constexpr bool autoIncrement;                           // the primary key is assigned on insert
template <class Row> struct TableMapping;

/// Comparison of a column with a bound value.
enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

/// A value compared with a column.
using ColumnValue = std::variant<int64_t, double, std::string>;

template <class Row>
class OrmTable {
public:
    using Mapping = TableMapping<Row>;

    /// All rows, in table order.
    static std::vector<Row> All(SQLiteConnection& db)
    {
        return Query(db, "SELECT * FROM " + Quoted(Mapping::name), nullptr, -1);
    }

    /// Rows whose `column` compares with `value`, in table order; at most `limit` of them (-1: all).
    static std::vector<Row> Where(SQLiteConnection& db, std::string_view column, Compare op, const ColumnValue& value,
                                  int limit = -1)
    {
        std::string sql = "SELECT * FROM " + Quoted(Mapping::name) + " WHERE " + Quoted(CheckedColumn(column)) +
                          Operator(op) + "?";
        return Query(db, std::move(sql), &value, limit);
    }

    /// The first row (in table order) whose `column` equals `value`; reads at most one row.
    static std::optional<Row> First(SQLiteConnection& db, std::string_view column, const ColumnValue& value)
    {
        std::vector<Row> rows = Where(db, column, Compare::Equal, value, 1);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }

    /// Inserts every column (but an auto-increment key, which the database assigns and which is then
    /// stored back into `row`). False and an error line on failure.
    static bool Insert(SQLiteConnection& db, Row& row)
    {
        std::string names;
        std::string marks;
        for (size_t i = 0; i < Mapping::columns.size(); ++i) {
            if (IsAssignedKey(i)) continue;
            if (!names.empty()) { names += ','; marks += ','; }
            names += Quoted(Mapping::columns[i].name);
            marks += '?';
        }
        SQLiteStatement st =
            db.Prepare("INSERT INTO " + Quoted(Mapping::name) + " (" + names + ") VALUES (" + marks + ")");
        if (!st) return false;
        int index = 1;
        for (size_t i = 0; i < Mapping::columns.size(); ++i) {
            if (IsAssignedKey(i)) continue;
            if (!BindField(st, index++, row, Mapping::columns[i].field)) return false;
        }
        if (st.Next() != SQLiteStatement::Step::Done) return false;
        if constexpr (Mapping::primaryKey >= 0 && Mapping::autoIncrement) {
            auto key = std::get<int32_t Row::*>(Mapping::columns[Mapping::primaryKey].field);
            row.*key = static_cast<int32_t>(db.LastInsertRowId());
        }
        return true;
    }

    /// Writes every column of `row` to the table's row with the same primary key. A key that matches no row
    /// changes nothing (false). A table without a primary key cannot be updated: an error line, false.
    static bool Update(SQLiteConnection& db, const Row& row)
    {
        if constexpr (Mapping::primaryKey < 0) {
            engine::Log::Error("Cannot update a {0} row: the table has no primary key", Mapping::name);
            return false;
        } else {
            std::string sets;
            for (size_t i = 0; i < Mapping::columns.size(); ++i) {
                if (static_cast<int>(i) == Mapping::primaryKey) continue;
                if (!sets.empty()) sets += ',';
                sets += Quoted(Mapping::columns[i].name) + "=?";
            }
            const auto& key = Mapping::columns[Mapping::primaryKey];
            SQLiteStatement st = db.Prepare("UPDATE " + Quoted(Mapping::name) + " SET " + sets + " WHERE " +
                                            Quoted(key.name) + "=?");
            if (!st) return false;
            int index = 1;
            for (size_t i = 0; i < Mapping::columns.size(); ++i) {
                if (static_cast<int>(i) == Mapping::primaryKey) continue;
                if (!BindField(st, index++, row, Mapping::columns[i].field)) return false;
            }
            if (!BindField(st, index, row, key.field)) return false;
            if (st.Next() != SQLiteStatement::Step::Done) return false;
            return db.Changes() > 0;
        }
    }

    /// The CREATE TABLE statement of the mapping (types and keys as the catalogue stores them).
    static std::string CreateTableSql()
    {
        std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(Mapping::name) + " (";
        for (size_t i = 0; i < Mapping::columns.size(); ++i) {
            const auto& c = Mapping::columns[i];
            if (i) sql += ", ";
            sql += Quoted(c.name);
            switch (c.Type()) {
            case ColumnType::Integer: sql += " integer"; break;
            case ColumnType::Float: sql += " float"; break;
            case ColumnType::Varchar: sql += " varchar"; break;
            }
            if (static_cast<int>(i) == Mapping::primaryKey)
                sql += Mapping::autoIncrement ? " primary key autoincrement not null" : " primary key not null";
        }
        return sql + ")";
    }

private:
    static std::string Quoted(std::string_view identifier)
    {
        std::string out = "\"";
        out += identifier;
        out += '"';
        return out;
    }

    static std::string_view CheckedColumn(std::string_view column)
    {
        for (const auto& c : Mapping::columns)
            if (c.name == column) return c.name;
        // A programmer error: the queries name the mapping's columns, never outside text.
        assert(false && "OrmTable::Where: the column is not a column of the table");
        return Mapping::columns[0].name;
    }

    static const char* Operator(Compare op)
    {
        switch (op) {
        case Compare::Equal: return "=";
        case Compare::NotEqual: return "<>";
        case Compare::Less: return "<";
        case Compare::LessOrEqual: return "<=";
        case Compare::Greater: return ">";
        case Compare::GreaterOrEqual: return ">=";
        }
        return "=";
    }

    static constexpr bool IsAssignedKey(size_t i)
    {
        return Mapping::autoIncrement && static_cast<int>(i) == Mapping::primaryKey;
    }

    static bool BindValue(SQLiteStatement& st, int index, const ColumnValue& value)
    {
        if (auto* i = std::get_if<int64_t>(&value)) return st.BindInt(index, *i);
        if (auto* d = std::get_if<double>(&value)) return st.BindDouble(index, *d);
        return st.BindText(index, std::get<std::string>(value));
    }

    static bool BindField(SQLiteStatement& st, int index, const Row& row, const FieldPointer<Row>& field)
    {
        return std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<T, std::string>) return st.BindText(index, row.*member);
                else if constexpr (std::is_same_v<T, float>) return st.BindDouble(index, static_cast<double>(row.*member));
                else if constexpr (std::is_same_v<T, bool>) return st.BindInt(index, (row.*member) ? 1 : 0);
                else return st.BindInt(index, row.*member);
            },
            field);
    }

    static void ReadField(const SQLiteStatement& st, int column, Row& row, const FieldPointer<Row>& field)
    {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<T, std::string>) row.*member = st.ColumnText(column);
                else if constexpr (std::is_same_v<T, float>) row.*member = static_cast<float>(st.ColumnDouble(column));
                else if constexpr (std::is_same_v<T, bool>) row.*member = st.ColumnInt(column) != 0;
                else row.*member = static_cast<int32_t>(st.ColumnInt(column));
            },
            field);
    }

    static std::vector<Row> Query(SQLiteConnection& db, std::string sql, const ColumnValue* value, int limit)
    {
        if (limit >= 0) sql += " LIMIT " + std::to_string(limit);
        std::vector<Row> rows;
        SQLiteStatement st = db.Prepare(sql);
        if (!st) return rows;
        if (value && !BindValue(st, 1, *value)) return rows;

        // Result column -> field, matched by name once per query.
        std::array<int, 64> fieldOf{};
        const int columnCount = std::min<int>(st.ColumnCount(), static_cast<int>(fieldOf.size()));
        for (int c = 0; c < columnCount; ++c) {
            fieldOf[c] = -1;
            const std::string_view name = st.ColumnName(c);
            for (size_t f = 0; f < Mapping::columns.size(); ++f)
                if (Mapping::columns[f].name == name) { fieldOf[c] = static_cast<int>(f); break; }
        }
        while (st.Next() == SQLiteStatement::Step::Row) {
            Row& row = rows.emplace_back();
            for (int c = 0; c < columnCount; ++c)
                if (fieldOf[c] >= 0 && !st.ColumnIsNull(c)) ReadField(st, c, row, Mapping::columns[fieldOf[c]].field);
        }
        return rows;
    }
};

} // namespace game
