/*
 * Turns catalogue items and categories into resource paths and queues those with the resource
 * store before a screen needs them. The category's row supplies the last part of each path, so
 * without a row nothing is queued. The path ItemAtlas() returns is meant for StillDecoding(),
 * which a caller polls before loading.
 */
#include "game/screens/ScreenPrefetch.h"

#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"

#include <fmt/format.h>

namespace game {

std::string ScreenPrefetch::ItemAtlas(const CosmeticItemData& item)
{
    if (CosmeticItemData::IsEmptySlot(item.filename)) return {};
    const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(item.GetItemCategory());
    if (!row) return {};   // the loader reports the missing row when the picture is asked for
    // The folder depends on the item, not the category: free and reward items share one folder,
    // and the others use the collection folder, so one category can have an atlas in each.
    const bool withFreeItems = item.IsFreeItem() || item.IsRewardItem();
    std::string path = fmt::format("{0}/{1}", withFreeItems ? Const::PATH_COSMETIC_FOLDER : Const::PATH_COLLECTION_COSMETIC_FOLDER,
                                   row->path);
    engine::App::Current().resources().PrefetchAtlasSprite(path, item.filename);
    return path;
}

// Scans only the given category, so an id that belongs to another category gives an empty path, as
// does an id of 0 or less.
std::string ScreenPrefetch::ItemAtlas(CosmeticCategories category, int32_t itemId)
{
    if (itemId <= 0) return {};
    for (const CosmeticItemData& item : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
        if (item.id == itemId) return ItemAtlas(item);
    return {};
}

void ScreenPrefetch::ThumbnailAtlas(CosmeticCategories category)
{
    const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
    if (!row) return;
    engine::App::Current().resources().PrefetchAtlas(fmt::format("{0}/{1}", Const::PATH_COSMETIC_THUMBNAIL_FOLDER, row->path));
}

void ScreenPrefetch::ThumbnailSheet(CosmeticCategories category)
{
    const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
    if (!row) return;
    // Looks for the first item with a picture, queues that one and returns. If the first item is
    // an empty slot, the second is used; a category of empty slots queues nothing.
    for (const CosmeticItemData& item : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category)) {
        if (CosmeticItemData::IsEmptySlot(item.filename)) continue;
        // One thumbnail's sheet is every thumbnail's: the sheets are one page each.
        engine::App::Current().resources().PrefetchAtlasSprite(
            fmt::format("{0}/{1}", Const::PATH_COSMETIC_THUMBNAIL_FOLDER, row->path), item.filename);
        return;
    }
}

void ScreenPrefetch::TabIcons(std::span<const CosmeticCategories> categories)
{
    engine::ResourceStore& store = engine::App::Current().resources();
    for (CosmeticCategories category : categories) {
        const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
        // A category without a row or path is skipped and the rest still get their icons.
        if (row && !row->path.empty())
            store.PrefetchSprite(fmt::format("{0}/{1}", Const::PATH_COSMETIC_CATEGORY_ICON_FOLDER, row->path));
    }
}

bool ScreenPrefetch::StillDecoding(const std::string& atlasPath)
{
    // An empty path means nothing was queued, so there is nothing to wait for. The explicit
    // template argument selects the template overload; without it this function would call itself.
    return !atlasPath.empty() && StillDecoding<engine::SpriteAtlas>(atlasPath);
}

} // namespace game
