/*
 * Checks a typed catalogue against the rules of the game and reports each breach with the line it
 * came from. Validate runs four passes over the same read-only catalogue: categories, collections,
 * items, then unused art. The passes cross-check one another, and a fault that one pass reports is
 * mostly skipped quietly by the others. CheckPictures and CheckWardrobe are separate entry points
 * that Validate does not call. The parsing and name checks at the end are shared by the passes,
 * and the name checks guard paths built from catalogue text.
 */
#include "tools/lib/CatalogueValidator.h"

#include "tools/lib/CategoryTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

namespace tools {

namespace {

std::string ItemLabel(const ItemRow& item)
{
    return fmt::format("item {} '{}'", item.id, item.filename);
}

// Gives the name with the number when the game knows the category, and the bare number otherwise,
// so it can be used in messages about unknown ids.
std::string CategoryLabel(int32_t id)
{
    if (const CategoryTables::Category* c = CategoryTables::Find(id))
        return fmt::format("{} ({})", c->name, id);
    return std::to_string(id);
}

std::string CollectionLabel(const CollectionRow& c)
{
    return fmt::format("collection {} '{}'", c.id, c.display_name);
}

// There is no upper bound. Ids below the first shop id that are neither the free nor the reward
// collection are rejected by CheckCollections.
bool IsShopCollection(int32_t id)
{
    return id >= CategoryTables::FIRST_SHOP_COLLECTION_ID;
}

void CheckCategories(const CatalogueSource& cat, Diagnostics& d)
{
    // The maps point into the catalogue's own vector, which stays unchanged during the check.
    std::map<int32_t, const CategoryRow*> byId;
    std::map<std::string, const CategoryRow*> byPath;
    for (const CategoryRow& row : cat.categories) {
        const CategoryTables::Category* known = CategoryTables::Find(row.id);
        // Id 0 is refused even if the game's table has an entry for it.
        if (!known || row.id == 0)
            d.Error(cat.categoriesFile, row.line,
                    fmt::format("category {} '{}' is not a category of the game", row.id, row.path));
        // emplace keeps the entry already there, so a third row with the same id is also reported
        // against the first one's line.
        if (const auto [it, fresh] = byId.emplace(row.id, &row); !fresh)
            d.Error(cat.categoriesFile, row.line,
                    fmt::format("category {} is listed twice (first on line {})", row.id, it->second->line));
        // One chain, so a path gets at most one message, and just paths that pass the first two
        // tests are remembered for the collision test.
        if (!CatalogueValidator::IsSafeResourcePath(row.path)) {
            d.Error(cat.categoriesFile, row.line,
                    fmt::format("category {} path '{}' is not a safe resource path (letters, digits, '_', '-', "
                                "'.' and '/' between names)",
                                row.id, row.path));
        } else if (row.path == "no_item") {
            d.Error(cat.categoriesFile, row.line,
                    fmt::format("category {} path 'no_item' would overwrite the picture CosmeticsRes/no_item",
                                row.id));
        } else if (const auto [it, fresh] = byPath.emplace(row.path, &row); !fresh) {
            d.Error(cat.categoriesFile, row.line,
                    fmt::format("category {} uses path '{}' of category {} (line {}); atlases would collide",
                                row.id, row.path, it->second->id, it->second->line));
        }
    }

    // Begin and end come from separate calls, so the function must return the same container each
    // time. The set merges overlapping lists, and a category that is in several of them is
    // reported missing once.
    std::set<int32_t> required(CategoryTables::AvailableCategoriesInGame().begin(),
                               CategoryTables::AvailableCategoriesInGame().end());
    required.insert(CategoryTables::CategoryTabsInGame().begin(), CategoryTables::CategoryTabsInGame().end());
    required.insert(CategoryTables::BACKGROUND);
    required.insert(CategoryTables::EFFECT);
    for (int32_t id : required) {
        if (!byId.count(id))
            d.Error(cat.categoriesFile, 0, fmt::format("has no row for category {}, which the game needs",
                                                       CategoryLabel(id)));
    }
}

void CheckCollections(const CatalogueSource& cat, Diagnostics& d)
{
    std::map<int32_t, const CollectionRow*> byId;
    for (const CollectionRow& row : cat.collections) {
        if (const auto [it, fresh] = byId.emplace(row.id, &row); !fresh)
            d.Error(cat.collectionsFile, row.line,
                    fmt::format("collection {} is listed twice (first on line {})", row.id, it->second->line));
        if (row.id != CategoryTables::FREE_COLLECTION_ID && row.id != CategoryTables::REWARD_COLLECTION_ID &&
            !IsShopCollection(row.id))
            d.Error(cat.collectionsFile, row.line,
                    fmt::format("{} is neither free (0), reward (2) nor a shop collection (3 and up); its items "
                                "could never be unlocked",
                                CollectionLabel(row)));
        if (row.reward_ad_require < 0)
            d.Error(cat.collectionsFile, row.line,
                    fmt::format("{} needs {} ads; the count cannot be negative", CollectionLabel(row),
                                row.reward_ad_require));

        // The remaining checks concern the item list and the ad count of shop collections, so
        // other rows leave here.
        if (!IsShopCollection(row.id)) {
            if (!row.included_items.empty())
                d.Warning(cat.collectionsFile, row.line,
                          fmt::format("{} lists items '{}'; the free and reward rows hold no list (items belong to "
                                      "them through their collection_id)",
                                      CollectionLabel(row), row.included_items));
            continue;
        }

        int bad = 0;
        const std::optional<std::vector<int32_t>> ids = CatalogueValidator::ParseIncludedItems(row.included_items, &bad);
        // With an unreadable list there are no ids to check, so the size and ad-count warnings are
        // skipped for this row as well.
        if (!ids) {
            d.Error(cat.collectionsFile, row.line,
                    fmt::format("{} included_items \"{}\": piece {} is not an item id (write ids separated by "
                                "single commas, e.g. 140,141,142)",
                                CollectionLabel(row), row.included_items, bad));
            continue;
        }
        std::set<int32_t> seen;
        for (int32_t id : *ids) {
            // A repeated id is warned about and then skipped, so its other faults are not reported
            // twice and it counts once towards the size: "140,140,141" holds two items.
            if (!seen.insert(id).second) {
                d.Warning(cat.collectionsFile, row.line,
                          fmt::format("{} lists item {} more than once", CollectionLabel(row), id));
                continue;
            }
            // One half of a two-way rule: a listed item must name this collection. CheckItems
            // tests the other half, that an item naming a shop collection is in its list.
            const ItemRow* item = cat.FindItem(id);
            if (!item)
                d.Error(cat.collectionsFile, row.line,
                        fmt::format("{} lists item {}, which items.csv does not have", CollectionLabel(row), id));
            else if (item->collection_id != row.id)
                d.Error(cat.collectionsFile, row.line,
                        fmt::format("{} lists {}, which belongs to collection {} (items.csv line {})",
                                    CollectionLabel(row), ItemLabel(*item), item->collection_id, item->line));
        }
        // Both ends are allowed, so 6 and 10 pass. Ids that match no item are counted too. This
        // and the ad count are warnings, so they do not make Validate fail.
        if (seen.size() < 6 || seen.size() > 10)
            d.Warning(cat.collectionsFile, row.line,
                      fmt::format("{} holds {} items; shop collections are meant to hold 6 to 10",
                                  CollectionLabel(row), seen.size()));
        if (row.reward_ad_require < 2 || row.reward_ad_require > 5)
            d.Warning(cat.collectionsFile, row.line,
                      fmt::format("{} needs {} ads; shop collections are meant to need 2 to 5",
                                  CollectionLabel(row), row.reward_ad_require));
    }
    for (int32_t id : {CategoryTables::FREE_COLLECTION_ID, CategoryTables::REWARD_COLLECTION_ID})
        if (!byId.count(id))
            d.Error(cat.collectionsFile, 0,
                    fmt::format("has no row for collection {} ({}), which the game needs", id,
                                id == CategoryTables::FREE_COLLECTION_ID ? "free" : "reward"));
}

// Goes through the rows one by one first, then looks up the particular items the game expects
// under fixed ids. An empty artFolder turns the art check off and leaves the rest in place.
void CheckItems(const CatalogueSource& cat, const std::filesystem::path& artFolder, Diagnostics& d)
{
    std::map<int32_t, const ItemRow*> byId;
    // Keyed by category and filename together, so the same filename may appear in two categories.
    std::map<std::pair<int32_t, std::string>, const ItemRow*> byName;

    for (const ItemRow& item : cat.items) {
        const std::string& file = cat.itemsFile;
        const std::string label = ItemLabel(item);

        if (item.id < 1)
            d.Error(file, item.line, fmt::format("{} has an id below 1; ids 0 and less mean 'nothing' in saves", label));
        if (const auto [it, fresh] = byId.emplace(item.id, &item); !fresh)
            d.Error(file, item.line, fmt::format("{} reuses the id of item '{}' (line {})", label,
                                                 it->second->filename, it->second->line));

        // Kept for the art check below, which must not build a path from a bad name.
        const bool nameSafe = CatalogueValidator::IsSafeFileName(item.filename);
        if (item.filename.empty())
            d.Error(file, item.line, fmt::format("item {} has no filename", item.id));
        else if (!nameSafe)
            d.Error(file, item.line,
                    fmt::format("{} filename is not a safe file name (letters, digits, '_', '-', '.'; not "
                                "starting with '.')",
                                label));
        else if (const auto [it, fresh] = byName.emplace(std::make_pair(item.category_id, item.filename), &item);
                 !fresh)
            d.Error(file, item.line,
                    fmt::format("{} has the filename of item {} (line {}) in the same category; both would "
                                "share one sprite",
                                label, it->second->id, it->second->line));

        if (item.filename == CategoryTables::TEST_DOLL_BODY && item.id != CategoryTables::TEST_DOLL_BODY_ID)
            d.Error(file, item.line,
                    fmt::format("{}: the filename 'testbody' belongs to item {} alone (the game finds the test "
                                "body by that name)",
                                label, CategoryTables::TEST_DOLL_BODY_ID));

        // May be null from here on; the art check tests it again before using its path.
        const CategoryRow* category = cat.FindCategory(item.category_id);
        if (!category)
            d.Error(file, item.line,
                    fmt::format("{} is in category {}, which categories.csv does not have", label,
                                CategoryLabel(item.category_id)));

        const CollectionRow* collection = cat.FindCollection(item.collection_id);
        if (!collection)
            d.Error(file, item.line,
                    fmt::format("{} is in collection {}, which collections.csv does not have", label,
                                item.collection_id));
        else if (IsShopCollection(collection->id)) {
            // An unreadable list gives nullopt and is passed over, since CheckCollections has
            // already reported it; otherwise each item of that collection would repeat the
            // complaint.
            const auto ids = CatalogueValidator::ParseIncludedItems(collection->included_items);
            if (ids && std::find(ids->begin(), ids->end(), item.id) == ids->end())
                d.Error(file, item.line,
                        fmt::format("{} is in collection {} but that collection's included_items (collections.csv "
                                    "line {}) does not list it",
                                    label, collection->id, collection->line));
        }

        if (item.order_in_layer < 0 || item.order_in_layer > CategoryTables::MAX_ORDER_IN_LAYER)
            d.Error(file, item.line,
                    fmt::format("{} order_in_layer {} is outside 0..{} (one doll layer)", label,
                                item.order_in_layer, CategoryTables::MAX_ORDER_IN_LAYER));

        const double colours[] = {item.color_hue, item.color_sat, item.color_val};
        const char* colourNames[] = {"color_hue", "color_sat", "color_val"};
        // Both 0 and 255 are allowed. Each component is tested separately, so one item can get
        // three messages.
        for (int i = 0; i < 3; ++i)
            if (colours[i] < 0 || colours[i] > 255)
                d.Error(file, item.line,
                        fmt::format("{} {} {} is outside 0..255", label, colourNames[i], colours[i]));

        const bool empty = CategoryTables::IsEmptySlot(item.filename);
        // The path is built from catalogue text, so both parts must have passed their checks
        // first; a part such as ".." would point outside the art folder. Empty-slot items need no
        // picture.
        if (!artFolder.empty() && category && nameSafe && !empty &&
            CatalogueValidator::IsSafeResourcePath(category->path)) {
            const std::filesystem::path art = CatalogueValidator::ArtPath(artFolder, *category, item);
            std::error_code ec;
            // The overload with an error code does not throw, so a file that cannot be examined is
            // reported as missing.
            if (!std::filesystem::is_regular_file(art, ec))
                d.Error(file, item.line, fmt::format("{} has no art: {} is missing", label, art.string()));
        }
    }

    // The rows the game looks up by id.
    auto requireItem = [&](int32_t id, int32_t category, const char* role) -> const ItemRow* {
        // Returns null when the item is absent. An item in the wrong category is reported but
        // still returned, so the caller can go on to check its name.
        const ItemRow* item = cat.FindItem(id);
        if (!item) {
            d.Error(cat.itemsFile, 0, fmt::format("has no item {} ({}) in {}", id, role, CategoryLabel(category)));
            return nullptr;
        }
        if (item->category_id != category)
            d.Error(cat.itemsFile, item->line,
                    fmt::format("{} is {} and must be in {}, not in {}", ItemLabel(*item), role,
                                CategoryLabel(category), CategoryLabel(item->category_id)));
        return item;
    };

    if (const ItemRow* body = requireItem(CategoryTables::DEFAULT_DOLL_BODY_ID, CategoryTables::SKIN, "the default body"))
        if (body->filename != CategoryTables::DEFAULT_DOLL_BODY)
            d.Error(cat.itemsFile, body->line,
                    fmt::format("{} is the default body and must be named '{}'", ItemLabel(*body),
                                CategoryTables::DEFAULT_DOLL_BODY));
    // The loop goes on after a missing item, so one run reports all the empty slots that lack
    // theirs.
    for (const CategoryTables::EmptySlotItem& e : CategoryTables::RequiredEmptySlotItems()) {
        const ItemRow* item = requireItem(e.itemId, e.category, "the empty-slot item");
        if (!item)
            continue;
        if (!CategoryTables::IsEmptySlot(item->filename))
            d.Error(cat.itemsFile, item->line,
                    fmt::format("{} is the empty-slot item of {} and its filename must begin with '0'",
                                ItemLabel(*item), CategoryLabel(e.category)));
        // Just a warning: the item still works, but it is locked like the rest of its collection.
        if (item->collection_id != CategoryTables::FREE_COLLECTION_ID)
            d.Warning(cat.itemsFile, item->line,
                      fmt::format("{} is an empty-slot item in collection {}; players could not take the slot "
                                  "off before unlocking it",
                                  ItemLabel(*item), item->collection_id));
    }
    if (const ItemRow* test = requireItem(CategoryTables::TEST_DOLL_BODY_ID, CategoryTables::SKIN, "the test body"))
        if (test->filename != CategoryTables::TEST_DOLL_BODY)
            d.Error(cat.itemsFile, test->line,
                    fmt::format("{} is the test body and must be named '{}'", ItemLabel(*test),
                                CategoryTables::TEST_DOLL_BODY));
    // The result is not needed, as the lambda does the reporting; no particular filename is
    // required of this item.
    requireItem(CategoryTables::DEFAULT_BACKGROUND_ID, CategoryTables::BACKGROUND, "the default background");
}

// SVGs that no item uses are not an error (art in progress), but they are worth a line.
void CheckUnusedArt(const CatalogueSource& cat, const std::filesystem::path& artFolder, Diagnostics& d)
{
    std::error_code ec;
    if (artFolder.empty() || !std::filesystem::is_directory(artFolder, ec))
        return;
    // Both sides are normalized before comparing, so spellings such as "art/./a.svg" and
    // "art/a.svg" match. This works on the text alone and does not resolve symbolic links.
    std::set<std::filesystem::path> used;
    for (const ItemRow& item : cat.items)
        if (const CategoryRow* category = cat.FindCategory(item.category_id))
            used.insert(CatalogueValidator::ArtPath(artFolder, *category, item).lexically_normal());
    std::vector<std::filesystem::path> unused;
    // Stepping with increment(ec) avoids the exception that ++ could throw. An error ends the
    // walk, and what was found up to then is still reported.
    for (auto it = std::filesystem::recursive_directory_iterator(artFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The extension test is case-sensitive, so a file ending in ".SVG" is not listed.
        if (it->is_regular_file() && it->path().extension() == ".svg" && !used.count(it->path().lexically_normal()))
            unused.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the warnings in the same order from run to
    // run.
    std::sort(unused.begin(), unused.end());
    for (const auto& p : unused)
        d.Warning(p.string(), 0, "no item in items.csv uses this art");
}

} // namespace

bool CatalogueValidator::Validate(const CatalogueSource& catalogue, const std::filesystem::path& artFolder,
                                  Diagnostics& diagnostics)
{
    // Each pass runs whatever the earlier ones found, so a single run shows all problems. The
    // result depends on newly added errors, not on warnings or on errors the caller had collected
    // before.
    const int errorsBefore = diagnostics.ErrorCount();
    CheckCategories(catalogue, diagnostics);
    CheckCollections(catalogue, diagnostics);
    CheckItems(catalogue, artFolder, diagnostics);
    CheckUnusedArt(catalogue, artFolder, diagnostics);
    return diagnostics.ErrorCount() == errorsBefore;
}

// Looks for the pictures around the items: tab icons, collection pictures and the empty-slot
// picture. A missing one gives a warning, so this does not add errors.
void CatalogueValidator::CheckPictures(const CatalogueSource& catalogue, const std::filesystem::path& sourceDir,
                                       Diagnostics& diagnostics)
{
    std::error_code ec;
    for (const CategoryRow& c : catalogue.categories) {
        // An unsafe path must not be turned into a file name here; CheckCategories is the one that
        // reports it.
        if (!IsSafeResourcePath(c.path))
            continue;
        const std::filesystem::path icon = sourceDir / "art" / "icons" / (c.path + ".svg");
        if (!std::filesystem::is_regular_file(icon, ec))
            diagnostics.Warning(catalogue.categoriesFile, c.line,
                                fmt::format("category {} '{}' has no tab icon ({} is missing)", c.id, c.path,
                                            icon.string()));
    }
    for (const CollectionRow& c : catalogue.collections) {
        if (!IsShopCollection(c.id))
            continue;
        // Collection 3, for example, is expected at art/collections/set_3.svg.
        const std::filesystem::path picture = sourceDir / "art" / "collections" / fmt::format("set_{}.svg", c.id);
        if (!std::filesystem::is_regular_file(picture, ec))
            diagnostics.Warning(catalogue.collectionsFile, c.line,
                                fmt::format("{} has no picture ({} is missing)", CollectionLabel(c), picture.string()));
    }
    const std::filesystem::path noItem = sourceDir / "ui" / "no_item.svg";
    if (!std::filesystem::is_regular_file(noItem, ec))
        diagnostics.Warning(noItem.string(), 0, "is missing; the inventory shows it for empty-slot items");
}

// Splits at commas and accepts digits alone, without spaces or signs. One bad piece rejects the
// whole list, and badPiece receives its position counted from 1; on success badPiece is not
// touched. Empty text is one empty piece, so it fails with piece 1. In "140,,142" the second
// search starts on the second comma, the piece is empty, and the result is piece 2.
std::optional<std::vector<int32_t>> CatalogueValidator::ParseIncludedItems(std::string_view text, int* badPiece)
{
    std::vector<int32_t> ids;
    int piece = 0;
    size_t start = 0;
    while (true) {
        ++piece;
        const size_t comma = text.find(',', start);
        const std::string_view s = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        // from_chars by itself would accept a leading minus and stop quietly at the first other
        // character, so the digits are checked separately.
        const bool digitsOnly =
            !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Wider than the result, so 3000000000 parses and is then refused by the range test.
        // Numbers too long even for 64 bits are caught through ec.
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (!digitsOnly || ec != std::errc() || end != s.data() + s.size() ||
            value > std::numeric_limits<int32_t>::max()) {
            if (badPiece)
                *badPiece = piece;
            return std::nullopt;
        }
        ids.push_back(static_cast<int32_t>(value));
        if (comma == std::string_view::npos)
            break;
        // After a trailing comma start equals the text's length, which substr allows; the piece is
        // then empty and the list is refused.
        start = comma + 1;
    }
    return ids;
}

// The limit of 128 counts bytes. Refusing a leading dot rules out "." and ".." as well as hidden
// files.
bool CatalogueValidator::IsSafeFileName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name[0] == '.')
        return false;
    // Plain ASCII ranges are used instead of isalnum, whose answer depends on the locale and which
    // is undefined for negative char values. Bytes of non-ASCII letters are therefore refused, as
    // are slashes and spaces.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// Each name between slashes must pass IsSafeFileName. Since an empty name fails, a leading,
// trailing or doubled slash is refused too: "a//b" fails at its second segment, while "a/b"
// passes. The length limit applies to each segment, not to the whole path.
bool CatalogueValidator::IsSafeResourcePath(std::string_view path)
{
    if (path.empty())
        return false;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!IsSafeFileName(segment))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

std::filesystem::path CatalogueValidator::ArtPath(const std::filesystem::path& artFolder, const CategoryRow& category,
                                                  const ItemRow& item)
{
    // The suffix is added to the string, so a filename with a dot keeps it: "hat.v2" gives
    // "hat.v2.svg". Nothing is checked here, and an absolute category path would replace artFolder
    // altogether, so test both names before opening the result.
    return artFolder / category.path / (item.filename + ".svg");
}

// Applies configurable rules to a catalogue: a longest display name and a least number of items
// per category. Its result is seen just through the diagnostics.
void CatalogueValidator::CheckWardrobe(const CatalogueSource& cat, const WardrobeRules& rules, Diagnostics& d)
{
    std::map<int32_t, int> counts;
    for (const ItemRow& item : cat.items) {
        // Empty slots and the test body are left out of the count, as they are not things to wear.
        // The name length below is still checked for them.
        if (!CategoryTables::IsEmptySlot(item.filename) && item.id != CategoryTables::TEST_DOLL_BODY_ID)
            ++counts[item.category_id];
        const size_t length = DisplayLength(item.display_name);
        // A limit of zero or less turns this check off; the test comes first, so a negative limit
        // is not converted to a huge unsigned number.
        if (rules.maxDisplayNameLength > 0 && length > static_cast<size_t>(rules.maxDisplayNameLength))
            d.Error(cat.itemsFile, item.line,
                    fmt::format("{} display name '{}' has {} characters; more than {} do not show whole in an "
                                "inventory cell",
                                ItemLabel(item), item.display_name, length, rules.maxDisplayNameLength));
    }
    // counts[category] creates a zero for a category without items, so a minimum of 1 is reported
    // as "has 0 items" instead of being missed.
    for (const auto& [category, minimum] : rules.minimumItems)
        if (counts[category] < minimum)
            d.Error(cat.itemsFile, 0,
                    fmt::format("has {} items in {}; the wardrobe needs at least {}", counts[category],
                                CategoryLabel(category), minimum));
}

// Counts code points: "é" stored as the bytes C3 A9 counts once, because A9 masked with C0 gives
// 80 and is skipped. A letter followed by a separate combining accent counts as two.
size_t CatalogueValidator::DisplayLength(std::string_view utf8)
{
    // Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace tools
