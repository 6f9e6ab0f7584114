#pragma once
#include "game/savedata/CharacterData.h"
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/ShowroomState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

/// Everything the player owns and has made: the root of the save document (User::data()).
///
/// Dolls are held through shared pointers so records handed out stay valid while anyone holds them; a
/// copy of a UserData therefore shares its dolls and placements (take SaveDocument::Write for a snapshot).
struct UserData {
    /// Format version: null in a new record; every save writes "2".
    std::optional<std::string> version;
    /// The saved dolls by id in decimal, iterated in id order. Entries are never null.
    DecimalKeyMap<std::shared_ptr<CharacterData>> characterSaves;
    /// The doll-id allocation counter (User::CreateCharacter); starts at 0.
    int32_t totalCharactersCreated = 0;
    ShowroomState showroomState;
    /// Items unlocked singly or through collections, by id in decimal; the value is always 1.
    DecimalKeyMap<int32_t> itemsOwned;
    /// Rewarded ads watched per collection id in decimal.
    DecimalKeyMap<int32_t> collectionUnlockCount;

    /// Compares contents (the dolls' records, not their pointers).
    bool operator==(const UserData& other) const;
};

} // namespace game
