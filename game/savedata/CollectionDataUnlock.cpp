// The two collection operations that read and write the player's save data. CollectionData is a catalogue
// row (game/catalogue); these live with the save data they touch.
#include "game/catalogue/CollectionData.h"
#include "game/savedata/User.h"

namespace game {

bool CollectionData::IsUnlocked() const { return User::GetCollectionUnlockCount(id) >= reward_ad_require; }

void CollectionData::Unlock() const
{
    for (int32_t itemId : GetIncludedItemsID()) User::GiveItem(itemId);
}

} // namespace game
