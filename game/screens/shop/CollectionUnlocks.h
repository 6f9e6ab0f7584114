#pragma once
#include "game/catalogue/CollectionData.h"

#include <cstdint>
#include <vector>

namespace game {

/// The rules that turn watched rewarded ads into owned collection items, kept apart from the shop's screen
/// so that a grant never depends on a screen still being there (an ad's answer may arrive after the player
/// left the shop).
///
/// Two promises hold for every collection:
///   - an unlocked collection always gives its items: whenever a collection is found unlocked (the shop lists
///     or shows it, an inventory panel is set up), every included item the player lacks is given, and the
///     save data is written once, only when something was given. This repairs a collection asking no ads, a
///     count stored without its items (the game stopped between two writes, in older builds), and items a
///     catalogue update added to a collection the player had already unlocked;
///   - one completed ad counts once, and never past the requirement.
/// Counts are read without adding entries to the save data (User::GetCollectionUnlockCount adds one), so
/// looking at the shop on a first start leaves the stored document as it was. Main thread.
class CollectionUnlocks {
public:
    CollectionUnlocks() = delete;

    /// Rewarded ads watched for the collection; 0 when it has no entry (none is added).
    static int32_t WatchedCount(int32_t collectionId);
    /// Ads still to watch: reward_ad_require minus the watched count (0 or less once unlocked).
    static int32_t AdsLeft(const CollectionData& collection);
    /// Watched count >= reward_ad_require, read without adding an entry.
    static bool IsUnlocked(const CollectionData& collection);

    /// When the collection is unlocked, gives every included item the player does not own yet (in list
    /// order). Returns how many were given. Does not write the save data.
    static int GiveMissingItems(const CollectionData& collection);
    /// GiveMissingItems for each collection; writes the save data once when anything was given (a failed
    /// write is logged and the grant stays in memory for the next write). Returns how many items were given.
    static int RepairUnlocked(const std::vector<CollectionData>& collections);
    /// The same over every collection the shop sells (one catalogue query).
    static int RepairAllUnlocked();

    /// What one completed rewarded ad did.
    struct AdOutcome {
        /// The ad was counted (false: the collection was unlocked already; nothing changed).
        bool counted = false;
        /// This ad completed the count: the collection changed from locked to unlocked.
        bool unlockedNow = false;
        /// The watched count afterwards.
        int32_t watched = 0;
        /// The save data reached the disk.
        bool saved = false;
    };
    /// Counts one completed rewarded ad for the collection and writes the save data once. On the completing
    /// ad the items are given before the count is written, so both reach storage in the same write. For a
    /// collection that is unlocked already nothing is counted (its missing items are still given).
    static AdOutcome CountCompletedAd(const CollectionData& collection);
};

} // namespace game
