#include "game/screens/shop/CollectionUnlocks.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

bool Owns(int32_t itemId) { return User::data().itemsOwned.count(DecimalKey(itemId)) != 0; }

/// Writes the save data; a failure keeps everything in memory, and the next write (any save, or the clean
/// quit that writes the preference file) carries it to the disk.
bool SaveGrant(const char* what, int32_t id)
{
    if (User::Save()) return true;
    engine::Log::Error("The {0} {1} is owned in memory but not yet stored; it is written again at the next save "
                       "and when the game quits",
                       what, id);
    return false;
}

} // namespace

int32_t CollectionUnlocks::WatchedCount(int32_t collectionId)
{
    const auto& counts = User::data().collectionUnlockCount;
    auto it = counts.find(DecimalKey(collectionId));
    return it == counts.end() ? 0 : it->second;
}

int32_t CollectionUnlocks::AdsLeft(const CollectionData& collection)
{
    const int64_t left = static_cast<int64_t>(collection.reward_ad_require) - WatchedCount(collection.id);
    return static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
}

bool CollectionUnlocks::IsUnlocked(const CollectionData& collection) { return AdsLeft(collection) <= 0; }

int CollectionUnlocks::GiveMissingItems(const CollectionData& collection)
{
    if (!IsUnlocked(collection)) return 0;
    int given = 0;
    for (int32_t itemId : collection.GetIncludedItemsID()) {
        if (Owns(itemId)) continue;
        User::GiveItem(itemId);
        ++given;
    }
    return given;
}

int CollectionUnlocks::RepairUnlocked(const std::vector<CollectionData>& collections)
{
    int given = 0;
    for (const CollectionData& collection : collections) {
        const int n = GiveMissingItems(collection);
        if (n > 0)
            engine::Log::Info("Collection {0} is unlocked but {1} of its items were missing; they are given now",
                              collection.id, n);
        given += n;
    }
    if (given > 0 && !User::Save())
        engine::Log::Error("The repaired collection items are owned in memory but not yet stored; they are written "
                           "again at the next save and when the game quits");
    return given;
}

int CollectionUnlocks::RepairAllUnlocked() { return RepairUnlocked(SQLDatabaseWrapper::GetAllCollectionsInShop()); }

CollectionUnlocks::AdOutcome CollectionUnlocks::CountCompletedAd(const CollectionData& collection)
{
    AdOutcome outcome;
    if (IsUnlocked(collection)) {
        // A late or repeated answer: the count never passes the requirement, but the promise still holds.
        outcome.watched = WatchedCount(collection.id);
        if (GiveMissingItems(collection) > 0) outcome.saved = SaveGrant("collection", collection.id);
        return outcome;
    }
    outcome.counted = true;
    outcome.unlockedNow = AdsLeft(collection) <= 1;
    // Items first: AddCollectionUnlockCount writes the save data, and that one write must hold both the
    // complete count and the items, or a stop in between would leave an unlocked collection without them.
    if (outcome.unlockedNow) collection.Unlock();
    outcome.watched = User::AddCollectionUnlockCount(collection.id);
    // AddCollectionUnlockCount reports the count only; a write that failed leaves the store dirty.
    outcome.saved = !engine::App::Current().prefs().dirty();
    if (!outcome.saved)
        engine::Log::Error("The count of collection {0} is kept in memory but not yet stored; it is written again at "
                           "the next save and when the game quits",
                           collection.id);
    return outcome;
}

} // namespace game
