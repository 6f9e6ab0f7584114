#pragma once
#include "game/catalogue/CosmeticCategories.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

/// A fixed map from category to a value, laid out as a constant array of (category, value) pairs in
/// declaration order. Reads like a std::map (find, count, contains, at, iteration over first/second), costs
/// a short linear scan, and is constant-initialised, so it is safe to read from any static initialiser.
template <class V, size_t N>
struct CategoryTable {
    using value_type = std::pair<CosmeticCategories, V>;
    std::array<value_type, N> entries;

    constexpr const value_type* begin() const { return entries.data(); }
    constexpr const value_type* end() const { return entries.data() + N; }
    constexpr size_t size() const { return N; }
    constexpr const value_type* find(CosmeticCategories category) const
    {
        return std::find_if(begin(), end(), [category](const value_type& e) { return e.first == category; });
    }
    constexpr bool contains(CosmeticCategories category) const { return find(category) != end(); }
    constexpr size_t count(CosmeticCategories category) const { return contains(category) ? 1 : 0; }
    /// The value for a category that has an entry; asserts otherwise (use find or TryGet for others).
    constexpr const V& at(CosmeticCategories category) const
    {
        const value_type* e = find(category);
        assert(e != end() && "CategoryTable::at: the category has no entry");
        return e->second;
    }
    constexpr std::optional<V> TryGet(CosmeticCategories category) const
    {
        const value_type* e = find(category);
        if (e == end()) return std::nullopt;
        return e->second;
    }
};

/// The game's constants and its four category tables. The tables are constant data, built at compile time,
/// never changed.
class Const {
public:
    /// The save data's format version; every save writes it as "2".
    static constexpr int32_t BUILD_VERSION_CODE = 2;
    /// Preference key counting application launches.
    static constexpr std::string_view PREF_OPEN_COUNT = "OPEN_COUNT";

    /// Resource folders (relative to the resource store).
    static constexpr std::string_view PATH_COSMETIC_FOLDER = "CosmeticsRes";                  ///< free + reward item atlases
    static constexpr std::string_view PATH_COLLECTION_COSMETIC_FOLDER = "CollectionCosmeticsRes"; ///< collection item atlases
    static constexpr std::string_view PATH_COSMETIC_THUMBNAIL_FOLDER = "CosmeticsThumbnailRes";  ///< thumbnail atlases
    static constexpr std::string_view PATH_COLLECTION_THUMBNAIL_FOLDER = "CollectionThumbnailRes"; ///< collection pictures
    static constexpr std::string_view PATH_COSMETIC_CATEGORY_ICON_FOLDER = "CategoriesIcons";  ///< tab icons
    static constexpr std::string_view PATH_BACKGROUND_EFFECTS = "BackgroundEffects";           ///< effect templates

    /// The showroom's music track.
    static constexpr std::string_view BGM_MAIN = "PIANO_THEME_1";
    static constexpr std::string_view DEFAULT_DOLL_BODY = "doll";
    /// Item id of the default body (category skin); every new doll wears it.
    static constexpr int32_t DEFAULT_DOLL_BODY_ID = 1;
    /// Item id of the test body that debug mode offers in the skin tab.
    static constexpr int32_t TEST_DOLL_BODY_ID = 207;
    /// Preference key counting completed doll saves.
    static constexpr std::string_view PREF_CHARACTER_SAVE_DONE_COUNT = "CHARACTER_SAVE_DONE_COUNT";
    /// Collection id of free items (always owned).
    static constexpr int32_t FREE_COLLECTION_ID = 0;
    /// Collection id of reward items (each unlocked by one rewarded ad).
    static constexpr int32_t REWARD_COLLECTION_ID = 2;
    /// Analytics parameter that carries an item id.
    static constexpr std::string_view firebaseParamItemID = "item_id";

    /// Plain conversions, no range check: any integer converts and back.
    static constexpr int32_t CategoryToInt(CosmeticCategories category) { return static_cast<int32_t>(category); }
    static constexpr CosmeticCategories IntToCategory(int32_t value) { return static_cast<CosmeticCategories>(value); }

    /// The 23 slots of a doll, in set-up order: a doll is set up, reset, layered and reported slot by slot in
    /// this order, and the dress room's inventory loads the items of exactly these categories.
    static constexpr std::array<CosmeticCategories, 23> AvailableCategoriesInGame = {
        CosmeticCategories::skin,       CosmeticCategories::hair_1,       CosmeticCategories::hair_2,
        CosmeticCategories::brows,      CosmeticCategories::eyes,         CosmeticCategories::lip,
        CosmeticCategories::hat,        CosmeticCategories::coat,         CosmeticCategories::tshirt,
        CosmeticCategories::pants,      CosmeticCategories::dress,        CosmeticCategories::sock,
        CosmeticCategories::shoe,       CosmeticCategories::scarf,        CosmeticCategories::face_deco,
        CosmeticCategories::purse,      CosmeticCategories::wing,         CosmeticCategories::foreheadDeco,
        CosmeticCategories::eyesDeco,   CosmeticCategories::cheeksDeco,   CosmeticCategories::lipDeco,
        CosmeticCategories::noseDeco,   CosmeticCategories::hairDeco,
    };

    /// The dress room's 17 inventory tabs in display order (coat comes after dress here, unlike above).
    static constexpr std::array<CosmeticCategories, 17> CategoryTabsInGame = {
        CosmeticCategories::skin,  CosmeticCategories::hair_1, CosmeticCategories::hair_2,
        CosmeticCategories::brows, CosmeticCategories::eyes,   CosmeticCategories::lip,
        CosmeticCategories::hat,   CosmeticCategories::tshirt, CosmeticCategories::pants,
        CosmeticCategories::dress, CosmeticCategories::coat,   CosmeticCategories::sock,
        CosmeticCategories::shoe,  CosmeticCategories::scarf,  CosmeticCategories::face_deco,
        CosmeticCategories::purse, CosmeticCategories::wing,
    };

    /// The categories shown under the face_deco tab (face_deco itself first); choosing the face-decoration
    /// empty item empties all seven slots.
    static constexpr std::array<CosmeticCategories, 7> faceDecoSubcategories = {
        CosmeticCategories::face_deco, CosmeticCategories::foreheadDeco, CosmeticCategories::eyesDeco,
        CosmeticCategories::cheeksDeco, CosmeticCategories::lipDeco,     CosmeticCategories::noseDeco,
        CosmeticCategories::hairDeco,
    };

    /// The item that stands for an empty slot, per category (22 entries). skin has none (a doll always wears
    /// a body), nor have background, pet and effect.
    static constexpr CategoryTable<int32_t, 22> emptySlotItemIDs = {{{
        {CosmeticCategories::brows, 2},        {CosmeticCategories::eyes, 3},
        {CosmeticCategories::lip, 4},          {CosmeticCategories::face_deco, 5},
        {CosmeticCategories::scarf, 6},        {CosmeticCategories::hat, 7},
        {CosmeticCategories::hair_1, 8},       {CosmeticCategories::hair_2, 9},
        {CosmeticCategories::tshirt, 10},      {CosmeticCategories::pants, 11},
        {CosmeticCategories::dress, 12},       {CosmeticCategories::coat, 13},
        {CosmeticCategories::sock, 14},        {CosmeticCategories::shoe, 15},
        {CosmeticCategories::wing, 16},        {CosmeticCategories::purse, 17},
        {CosmeticCategories::foreheadDeco, 5}, {CosmeticCategories::eyesDeco, 5},
        {CosmeticCategories::cheeksDeco, 5},   {CosmeticCategories::lipDeco, 5},
        {CosmeticCategories::noseDeco, 5},     {CosmeticCategories::hairDeco, 5},
    }}};

    /// True for the seven categories of faceDecoSubcategories.
    static constexpr bool IsFaceDecoSubcategory(CosmeticCategories category)
    {
        return std::find(faceDecoSubcategories.begin(), faceDecoSubcategories.end(), category) !=
               faceDecoSubcategories.end();
    }

    /// Whether a slot of category `slot` may show an item of category `item`: one of its own, or, among the
    /// seven face-decoration slots, any face decoration (they share the face_deco empty item). A save that
    /// names, say, the background in the skin slot is refused by this rule.
    static constexpr bool SlotTakes(CosmeticCategories slot, CosmeticCategories item)
    {
        return slot == item || (IsFaceDecoSubcategory(slot) && IsFaceDecoSubcategory(item));
    }
};

} // namespace game
