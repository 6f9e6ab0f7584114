#pragma once
#include "game/savedata/UserData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

struct CosmeticItemData;

/// The static owner of the player's save record. The record is read once, on the first use of User in a
/// run, from the preference "USER_DATA" (one JSON document, SaveDocument), and written back whole by Save.
/// Screens read and change data() in memory and call Save when a change must last. The state lives in the
/// running App, so a new App starts from the preference file again. Main thread.
///
/// Records handed out (dolls, placements, slots) stay valid while they exist: dolls and placements are
/// shared, slots live in their record's map whose nodes never move.
///
/// A stored document that cannot be read is not thrown away: its text is kept under the preference
/// "USER_DATA_BROKEN" and in "<private folder>/user_data.broken-<n>.json", an error line says where, and
/// the game starts from a new record, so the player's dolls can still be recovered by hand. A document that
/// reads but has members that do not fit their fields (a list where the dolls' map belongs, a text where an
/// item id belongs) is kept the same way before anything saves over it, and the game goes on with what fit.
class User {
public:
    static constexpr std::string_view PREF_USER_DATA = "USER_DATA";
    /// Keeps the text of the last stored document that could not be read.
    static constexpr std::string_view PREF_USER_DATA_BROKEN = "USER_DATA_BROKEN";

    /// The loaded record (loads it on first use).
    static UserData& data();

    /// Reads the record if this run has not yet (every other call does it first, so callers need not).
    /// No stored document: a new record, saved at once.
    static void Load();
    /// Sets version "2", writes the document under "USER_DATA" and flushes the preference store to disk.
    /// Returns whether the file on disk now holds it (false also logs an error). Cost: one serialisation
    /// of the record plus the preference file's atomic write and fsync.
    static bool Save();
    /// The JSON document of data().
    static std::string DataToString();

    /// A new doll wearing the default body, stored at once (saves). Its id is the allocation counter
    /// totalCharactersCreated, first moved past every id a saved doll has and every id a showroom placement
    /// still names, so a new doll never takes the place of a deleted one whose placements are still on the
    /// stage. Never null.
    static std::shared_ptr<CharacterData> CreateCharacter();
    /// Removes the doll and saves; its showroom placements stay (the showroom removes them at its next
    /// start). Unknown id: the error line "Character id {0} not found. Delete failed." and no change.
    /// Returns whether a doll was removed.
    static bool DeleteCharacter(int32_t id);
    /// The doll with that id; unknown id: the error line "Character {0} does not exist" and null.
    static std::shared_ptr<CharacterData> GetCharacter(int32_t id);

    /// Appends a placement of the doll (stacking order = the number of placements before it). Does not save.
    static std::shared_ptr<ShowroomCharacterData> AddShowroomCharacter(int32_t charID);
    /// Removes every placement of the doll (scanning from the last). Does not save.
    static void DeleteShowroomCharacter(int32_t charID);
    /// Removes all placements. Does not save.
    static void ResetShowroomData();

    /// True for a free item; otherwise whether itemsOwned has its id.
    static bool HasItem(const CosmeticItemData& itemData);
    /// Adds the id to itemsOwned (value 1) unless it is there. Does not save.
    static void GiveItem(int32_t id);
    /// Rewarded ads watched for a collection; a collection without an entry gets one with 0 (not saved).
    static int32_t GetCollectionUnlockCount(int32_t collectionID);
    /// Adds 1 to the collection's count, saves, and returns the new count.
    static int32_t AddCollectionUnlockCount(int32_t collectionID);
};

} // namespace game
