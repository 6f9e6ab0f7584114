/*
 * Compares two records by content, going through the dolls only when everything else and the doll
 * count match.
 */
#include "game/savedata/UserData.h"

namespace game {

bool UserData::operator==(const UserData& other) const
{
    if (version != other.version || totalCharactersCreated != other.totalCharactersCreated ||
        !(showroomState == other.showroomState) || itemsOwned != other.itemsOwned ||
        collectionUnlockCount != other.collectionUnlockCount || characterSaves.size() != other.characterSaves.size())
        return false;
    // Sizes are equal here and both maps use the same key order, so the iterators advance together
    // and one end check is enough.
    auto a = characterSaves.begin();
    auto b = other.characterSaves.begin();
    for (; a != characterSaves.end(); ++a, ++b) {
        if (a->first != b->first) return false;
        if (!a->second || !b->second) {
            if (a->second != b->second) return false;
        } else if (!(*a->second == *b->second)) {
            return false;
        }
    }
    return true;
}

} // namespace game
