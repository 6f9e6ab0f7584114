/*
 * Turns the CSV files of one folder into typed rows, and offers lookups by id over the result.
 * Load checks each table's header against the fixed column lists, then a FieldReader converts each
 * record, and a row is kept only if all its fields parsed. Items come first, authored items are
 * appended to them, and position overrides are applied last so that they can reach both. Errors
 * gather in the shared Diagnostics, and loading goes on after one so that a single run reports as
 * much as possible.
 */
#include "tools/lib/CatalogueSource.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace tools {

namespace {

// Reads the typed fields of one record and reports the first field that does not parse. Numbers are plain
// decimal ("12", "-3", "0.25"); an empty field reads as 0 unless the column says otherwise.
class FieldReader {
public:
    // Keeps references only, so the table, record and diagnostics must outlive the reader; Load
    // makes a new one for each record.
    FieldReader(const CsvTable& table, const CsvTable::Record& record, Diagnostics& diagnostics)
        : m_table(table), m_record(record), m_diagnostics(diagnostics)
    {
    }

    // Check this after the last field is read: the readers return 0, false or nothing on bad
    // input, and only this flag tells that apart from a real value.
    bool ok() const { return m_ok; }

    std::string Text(int column) const { return m_record.fields[column]; }

    // Numbers may be padded with spaces for alignment; the padding is not part of the value.
    static std::string_view Trimmed(const std::string& s)
    {
        // The view points into the record's own string, so nothing is copied and it lasts only as
        // long as the record.
        std::string_view v = s;
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        return v;
    }

    // With `emptyIsZero` false an empty field is an error, which suits ids, where a silent 0 would
    // be taken for a real reference.
    int32_t Int(int column, bool emptyIsZero = true)
    {
        const std::string_view s = Trimmed(m_record.fields[column]);
        if (s.empty() && emptyIsZero)
            return 0;
        // Parsed as 64 bits so that "3000000000" is read whole and then refused by the range test
        // instead of being cut to 32 bits. The `end` test refuses trailing text such as "12a" or
        // "3.0".
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() ||
            value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            Fail(column, "a whole number");
            return 0;
        }
        return static_cast<int32_t>(value);
    }

    double Float(int column)
    {
        const std::optional<double> v = OptionalFloat(column);
        return v ? *v : 0.0;
    }

    // Returns nothing for an empty field and for a bad one alike; only the bad one clears ok(), so
    // the caller can keep a row whose position is simply not given.
    std::optional<double> OptionalFloat(int column)
    {
        const std::string_view s = Trimmed(m_record.fields[column]);
        if (s.empty())
            return std::nullopt;
        double value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // from_chars also accepts "inf" and "nan", so the isfinite test is what keeps them out of
        // the catalogue.
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
            Fail(column, "a number");
            return std::nullopt;
        }
        return value;
    }

    // Compares text, not numbers: " 1 " is true after trimming, while "01" and "true" are errors.
    bool Bool(int column)
    {
        const std::string_view s = Trimmed(m_record.fields[column]);
        if (s.empty() || s == "0")
            return false;
        if (s == "1")
            return true;
        Fail(column, "0 or 1");
        return false;
    }

private:
    void Fail(int column, const char* expected)
    {
        if (!m_ok)
            return;  // one message per row is enough to find it
        m_ok = false;
        // Quotes the field as written, padding included, so it can be found by searching the file.
        m_diagnostics.Error(m_table.FileName(), m_record.line,
                            fmt::format("{} is '{}', expected {}", m_table.Header()[column],
                                        m_record.fields[column], expected));
    }

    const CsvTable& m_table;
    const CsvTable::Record& m_record;
    Diagnostics& m_diagnostics;
    bool m_ok = true;
};

bool CheckHeader(const CsvTable& table, const std::vector<std::string>& expected, Diagnostics& diagnostics)
{
    // Names and order must both match exactly, because Load reads fields by fixed index; a swapped
    // pair of columns would otherwise load without complaint.
    if (table.Header() == expected)
        return true;
    diagnostics.Error(table.FileName(), table.HeaderLine(),
                      fmt::format("the header is '{}', expected '{}'", fmt::join(table.Header(), ","),
                                  fmt::join(expected, ",")));
    return false;
}

} // namespace

const std::vector<std::string>& CatalogueSource::CategoryColumns()
{
    // The position of a name in these lists is the index Load passes to FieldReader, so a new or
    // moved column means changing the reads there too.
    static const std::vector<std::string> columns = {"id", "display_name", "path", "show_priority"};
    return columns;
}

const std::vector<std::string>& CatalogueSource::ItemColumns()
{
    static const std::vector<std::string> columns = {
        "id",         "filename",   "category_id", "display_name",   "collection_id", "show_priority", "position_x",
        "position_y", "angle",      "order_in_layer", "is_colorable", "color_hue",    "color_sat",     "color_val"};
    return columns;
}

const std::vector<std::string>& CatalogueSource::PositionOverrideColumns()
{
    static const std::vector<std::string> columns = {"id", "position_x", "position_y"};
    return columns;
}

const std::vector<std::string>& CatalogueSource::CollectionColumns()
{
    static const std::vector<std::string> columns = {"id", "display_name", "included_items", "reward_ad_require"};
    return columns;
}

bool CatalogueSource::Load(const std::filesystem::path& folder, CatalogueSource& out, Diagnostics& diagnostics)
{
    out = CatalogueSource{};
    // The caller may pass diagnostics that already hold errors, so success is judged by the
    // difference, not by the total.
    const int errorsBefore = diagnostics.ErrorCount();

    CsvTable categories, items, collections;
    CsvTable::Load(folder / "categories.csv", categories, diagnostics);
    CsvTable::Load(folder / "items.csv", items, diagnostics);
    CsvTable::Load(folder / "collections.csv", collections, diagnostics);
    out.categoriesFile = categories.FileName();
    out.itemsFile = items.FileName();
    out.collectionsFile = collections.FileName();

    // A table with no header gives no rows and no header message here.
    if (!categories.Header().empty() && CheckHeader(categories, CategoryColumns(), diagnostics)) {
        for (const CsvTable::Record& r : categories.Records()) {
            FieldReader f(categories, r, diagnostics);
            CategoryRow row;
            row.line = r.line;
            row.id = f.Int(0, false);
            row.display_name = f.Text(1);
            row.path = f.Text(2);
            row.show_priority = f.Int(3);
            if (f.ok())
                out.categories.push_back(std::move(row));
        }
    }

    // Shared by items.csv and the authored file, so both obey the same header and field rules and
    // append to the same list.
    auto readItems = [&out, &diagnostics](const CsvTable& table) {
        if (table.Header().empty() || !CheckHeader(table, ItemColumns(), diagnostics))
            return;
        for (const CsvTable::Record& r : table.Records()) {
            FieldReader f(table, r, diagnostics);
            ItemRow row;
            row.line = r.line;
            row.id = f.Int(0, false);
            row.filename = f.Text(1);
            row.category_id = f.Int(2, false);
            row.display_name = f.Text(3);
            // Must be written out even for 0, since 0 is the id of the free collection and an
            // empty field would silently make the item free.
            row.collection_id = f.Int(4, false);
            row.show_priority = f.Float(5);
            // Stays empty when the source gives no position, which is different from a written 0.
            row.position_x = f.OptionalFloat(6);
            row.position_y = f.OptionalFloat(7);
            row.angle = f.Float(8);
            row.order_in_layer = f.Int(9);
            row.is_colorable = f.Bool(10);
            row.color_hue = f.Float(11);
            row.color_sat = f.Float(12);
            row.color_val = f.Float(13);
            if (f.ok())
                out.items.push_back(std::move(row));
        }
    };
    readItems(items);

    // Rows added by the game's add-item dialog, in the same columns, after the generated ones.
    std::error_code ec;
    // The error_code form does not throw; a failed test counts as the file being absent.
    if (std::filesystem::exists(folder / AUTHORED_ITEMS_FILE, ec)) {
        CsvTable authored;
        CsvTable::Load(folder / AUTHORED_ITEMS_FILE, authored, diagnostics);
        out.authoredItemsFile = authored.FileName();
        readItems(authored);
    }

    // Places saved in the game's item maker replace the ones computed from the art.
    if (std::filesystem::exists(folder / POSITION_OVERRIDES_FILE, ec)) {
        CsvTable overrides;
        CsvTable::Load(folder / POSITION_OVERRIDES_FILE, overrides, diagnostics);
        out.positionOverridesFile = overrides.FileName();
        if (!overrides.Header().empty() && CheckHeader(overrides, PositionOverrideColumns(), diagnostics)) {
            for (const CsvTable::Record& r : overrides.Records()) {
                FieldReader f(overrides, r, diagnostics);
                const int32_t id = f.Int(0, false);
                // An empty coordinate reads as 0 here, so an override sets both positions: "12,,5"
                // puts item 12 at (0, 5).
                const double x = f.Float(1);
                const double y = f.Float(2);
                if (!f.ok())
                    continue;
                // The pointer into `items` stays valid because nothing is added to the list during
                // this loop.
                ItemRow* item = nullptr;
                for (ItemRow& candidate : out.items)
                    if (candidate.id == id)
                        item = &candidate;
                if (!item) {
                    diagnostics.Error(overrides.FileName(), r.line,
                                      fmt::format("a position for item {}, which is not in the catalogue", id));
                    continue;
                }
                item->position_x = x;
                item->position_y = y;
            }
        }
    }

    if (!collections.Header().empty() && CheckHeader(collections, CollectionColumns(), diagnostics)) {
        for (const CsvTable::Record& r : collections.Records()) {
            FieldReader f(collections, r, diagnostics);
            CollectionRow row;
            row.line = r.line;
            row.id = f.Int(0, false);
            row.display_name = f.Text(1);
            // Kept as text; CatalogueValidator::ParseIncludedItems splits it when the ids are
            // needed.
            row.included_items = f.Text(2);
            row.reward_ad_require = f.Int(3);
            if (f.ok())
                out.collections.push_back(std::move(row));
        }
    }

    // Only errors count; the rows that did parse stay in `out` even when this is false.
    return diagnostics.ErrorCount() == errorsBefore;
}

// A linear scan, as are the two lookups below. The pointer refers into the vector, so adding or
// removing rows can invalidate it.
const CategoryRow* CatalogueSource::FindCategory(int32_t id) const
{
    for (const CategoryRow& r : categories)
        if (r.id == id)
            return &r;
    return nullptr;
}

const ItemRow* CatalogueSource::FindItem(int32_t id) const
{
    for (const ItemRow& r : items)
        if (r.id == id)
            return &r;
    return nullptr;
}

const CollectionRow* CatalogueSource::FindCollection(int32_t id) const
{
    for (const CollectionRow& r : collections)
        if (r.id == id)
            return &r;
    return nullptr;
}

} // namespace tools
