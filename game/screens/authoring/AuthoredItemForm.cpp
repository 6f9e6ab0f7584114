/*
 * Checks the typed fields against the loaded catalogue and builds the item row from them.
 * Validate() takes the fields one after another and stops at the first that fails, so error
 * describes a single problem. The helpers at the top parse numbers and find the category;
 * NextItemId() supplies the id that the caller passes in.
 */
#include "game/screens/authoring/AuthoredItemForm.h"

#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/screens/authoring/CatalogueSourceFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

// Strips spaces only, not tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The whole text must be one number: " 12 " gives 12, while "12a", "1.5", an empty text or a value
// too large for 32 bits gives nullopt.
std::optional<int32_t> ParseInt(std::string_view s)
{
    s = Trimmed(s);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view s)
{
    s = Trimmed(s);
    if (s.empty()) return 0.0f;
    float v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan", hence the finite test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<CosmeticCategoryData> FindCategory(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    // Text that parses as a number is compared with ids only; any other text must equal a path or
    // member name exactly, including case.
    const std::optional<int32_t> number = ParseInt(text);
    for (const CosmeticCategoryData& c : SQLDatabaseWrapper::GetCosmeticCategories()) {
        if (number && c.id == *number) return c;
        if (!number && (c.path == text || ToString(static_cast<CosmeticCategories>(c.id)) == text)) return c;
    }
    return std::nullopt;
}

} // namespace

bool AuthoredItemForm::IsValidFilename(std::string_view filename)
{
    if (filename.empty() || filename.size() > FILENAME_LIMIT) return false;
    // Explicit ASCII ranges keep the answer independent of the locale and refuse spaces, dots and
    // path separators.
    return std::all_of(filename.begin(), filename.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

int32_t AuthoredItemForm::NextItemId()
{
    // Starting from 0 makes the first id 1 when there are no items. With 120 as the highest in the
    // catalogue and 123 in the source folder, the result is 124.
    int32_t highest = 0;
    for (const CosmeticCategoryData& c : SQLDatabaseWrapper::GetCosmeticCategories())
        for (const CosmeticItemData& item : SQLDatabaseWrapper::GetCosmeticItemsByCategory(static_cast<CosmeticCategories>(c.id)))
            highest = std::max(highest, item.id);
    for (int32_t id : CatalogueSourceFiles::AuthoredItemIds(CatalogueSourceFiles::Folder())) highest = std::max(highest, id);
    return highest + 1;
}

std::optional<CosmeticItemData> AuthoredItemForm::Validate(int32_t id, std::string& error) const
{
    const std::optional<CosmeticCategoryData> cat = FindCategory(category);
    if (!cat) {
        error = engine::Log::Format(engine::Tr("Unknown category '{0}'"), category);
        return std::nullopt;
    }
    // The filename is not trimmed, so a trailing space is refused here rather than dropped.
    if (!IsValidFilename(filename)) {
        error = engine::Tr("The filename may hold only letters, digits, '_' and '-'");
        return std::nullopt;
    }
    if (SQLDatabaseWrapper::GetCosmeticItemData(filename)) {
        error = engine::Log::Format(engine::Tr("An item named '{0}' is in the catalogue already"), filename);
        return std::nullopt;
    }
    // An empty field counts as 0, the free collection.
    const std::optional<int32_t> collectionId = ParseInt(collection.empty() ? std::string_view("0") : collection);
    if (!collectionId) {
        error = engine::Tr("The collection must be a whole number");
        return std::nullopt;
    }
    // 0 and 2 are accepted without a lookup; any other number, negative ones included, needs a
    // collection row.
    if (*collectionId != 0 && *collectionId != 2 && !SQLDatabaseWrapper::GetCollectionData(*collectionId)) {
        error = engine::Log::Format(engine::Tr("Collection {0} does not exist (0: free, 2: reward)"), *collectionId);
        return std::nullopt;
    }
    const std::optional<float> priority = ParseFloat(showPriority);
    if (!priority) {
        error = engine::Tr("The show priority must be a number");
        return std::nullopt;
    }
    CosmeticItemData item;
    item.id = id;
    item.filename = filename;
    item.category_id = cat->id;
    item.display_name = displayName;
    item.collection_id = *collectionId;
    item.show_priority = *priority;
    item.is_colorable = colourable;
    // Removes a message left by an earlier failed check, so success comes with an empty error.
    error.clear();
    return item;
}

} // namespace game
