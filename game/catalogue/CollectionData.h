#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Catalogue row of a collection (table CollectionData, which has no primary key: rows can be read, never
/// updated). Ids 0 and 2 are the free and reward pseudo-collections; ids of 3 and more are sold in the shop.
/// A fresh copy owned by whoever asked for it.
struct CollectionData {
    int32_t id = 0;
    std::string display_name;
    /// Ids of the granted items in decimal, separated by single commas ("140,141,142"); empty for none.
    std::string included_items;
    /// Rewarded ads to watch before the collection unlocks.
    int32_t reward_ad_require = 0;

    /// The ids of included_items in order, duplicates kept. Parsed on the first call and cached in this
    /// object (later edits of included_items are not seen). An empty included_items gives an empty list. A
    /// piece that is not a signed 32-bit decimal integer (empty, from a doubled or trailing comma, or text)
    /// is skipped with an error line naming the collection and the piece, so the rest of the list still
    /// counts.
    const std::vector<int32_t>& GetIncludedItemsID() const;

    /// True for the ids offered in the collection shop (more than 2).
    static bool IsCollectionInShop(int32_t collectionID) { return collectionID > 2; }

    /// Whether the player has watched enough rewarded ads: User::GetCollectionUnlockCount(id) >=
    /// reward_ad_require (adds a 0 count entry for the collection when it has none; does not save).
    bool IsUnlocked() const;
    /// Gives every included item to the player (User::GiveItem, in list order). Does not save: the caller does.
    void Unlock() const;

    /// Compares the columns only, not the parse cache.
    bool operator==(const CollectionData& other) const
    {
        return id == other.id && display_name == other.display_name && included_items == other.included_items &&
               reward_ad_require == other.reward_ad_require;
    }

private:
    mutable std::optional<std::vector<int32_t>> _includedItems;
};

} // namespace game
