#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// The game's fixed catalogue vocabulary as the content pipeline needs it: every cosmetic category with its
/// stored value and member name, the lists of doll slots and tabs, the empty-slot items the game relies on,
/// and the default sorting order of each doll slot. The values are stored in database.db and in players'
/// saves, so they are never renumbered.
class CategoryTables final {
public:
    static constexpr int32_t SKIN = 1;
    static constexpr int32_t FACE_DECO = 5;
    static constexpr int32_t TSHIRT = 20;
    static constexpr int32_t PANTS = 21;
    static constexpr int32_t DRESS = 23;
    static constexpr int32_t BACKGROUND = 50;
    static constexpr int32_t EFFECT = 52;

    static constexpr int32_t DEFAULT_DOLL_BODY_ID = 1;
    static constexpr const char* DEFAULT_DOLL_BODY = "doll";
    static constexpr int32_t TEST_DOLL_BODY_ID = 207;
    static constexpr const char* TEST_DOLL_BODY = "testbody";
    static constexpr int32_t DEFAULT_BACKGROUND_ID = 217;

    static constexpr int32_t FREE_COLLECTION_ID = 0;
    static constexpr int32_t REWARD_COLLECTION_ID = 2;
    static constexpr int32_t FIRST_SHOP_COLLECTION_ID = 3;

    /// Highest sorting order an item may ask for inside its doll layer (a layer spans 100 orders).
    static constexpr int32_t MAX_ORDER_IN_LAYER = 99;

    struct Category {
        int32_t id;
        const char* name;          ///< the member name, as logs and pipeline.json spell it
        int32_t sortingOrder;      ///< default order of the doll slot; -1 for categories that are no doll slot
    };

    /// Every category of the game, in value order.
    static const std::vector<Category>& All();
    /// The category with value `id`, or null.
    static const Category* Find(int32_t id);
    /// The category whose member name is `name` (exact), or null.
    static const Category* FindByName(std::string_view name);
    /// "hat" for 7, "category 99" for values without a member.
    static std::string NameOf(int32_t id);

    /// The 23 doll slots, in the order a doll is set up.
    static const std::vector<int32_t>& AvailableCategoriesInGame();
    /// The 17 dress-room tabs, in display order.
    static const std::vector<int32_t>& CategoryTabsInGame();
    /// face_deco and its six sub-categories.
    static const std::vector<int32_t>& FaceDecoSubcategories();

    struct EmptySlotItem {
        int32_t itemId;
        int32_t category;
    };
    /// Items 2..17: the empty-slot item of each category that has one of its own.
    static const std::vector<EmptySlotItem>& RequiredEmptySlotItems();

    /// Default sorting order of the doll slot of `category`; -1 when the category is no doll slot.
    static int32_t DefaultSortingOrder(int32_t category);

    static bool IsDollSlot(int32_t category) { return DefaultSortingOrder(category) >= 0; }

    /// An item whose filename begins with the digit '0' stands for an empty slot and has no art.
    static bool IsEmptySlot(std::string_view filename) { return !filename.empty() && filename[0] == '0'; }
};

} // namespace tools
