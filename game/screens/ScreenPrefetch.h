#pragma once
#include "engine/core/App.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/CosmeticCategories.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

struct CosmeticItemData;

/// Starts decoding, on the resource store's workers, the pictures a screen is about to need, so its first
/// opening finds them decoded (see ResourceStore::Prefetch). Each call only queues work: nothing here reads
/// a picture on the calling thread, and something cached or in flight already is left alone. The paths are
/// those PictureLoader reads (see its class comment). Main thread, inside a running App.
class ScreenPrefetch {
public:
    /// The item's picture atlas ("CosmeticsRes/<path>" or "CollectionCosmeticsRes/<path>"), with the page that
    /// holds the item's picture when the atlas is paged; nothing for an empty-slot item or a category without a
    /// row. Returns the atlas path ("" when none).
    static std::string ItemAtlas(const CosmeticItemData& item);
    /// The atlas of item `itemId` of `category`, looked up without a line when the catalogue lacks it (the
    /// screen that shows it reports that). Returns the atlas path ("" when none).
    static std::string ItemAtlas(CosmeticCategories category, int32_t itemId);
    /// The category's thumbnail atlas ("CosmeticsThumbnailRes/<path>"): its index only, since a thumbnail
    /// sheet is read when first drawn.
    static void ThumbnailAtlas(CosmeticCategories category);
    /// The category's thumbnail atlas with its sheet decoded, for a tab shown as soon as its screen opens.
    static void ThumbnailSheet(CosmeticCategories category);
    /// The tab icons ("CategoriesIcons/<path>") of the categories.
    static void TabIcons(std::span<const CosmeticCategories> categories);
    /// True while the atlas at `path` is still decoding, so that a load of it now would wait: work that must
    /// not stall a frame polls this across frames before it loads. Always false under a manual clock (tests,
    /// headless runs): its frames take no real time, so waiting over frames would only run the game's clock
    /// ahead of the decode; the load then takes the decode at once, as a load without a prefetch would.
    static bool StillDecoding(const std::string& atlasPath);
    /// The same for any resource the store decodes (T as ResourceStore::IsDecoding).
    template <class T> static bool StillDecoding(std::string_view path);
};

template <class T> bool ScreenPrefetch::StillDecoding(std::string_view path)
{
    engine::App& app = engine::App::Current();
    return !app.config().manualClock && app.resources().IsDecoding<T>(path);
}

} // namespace game
