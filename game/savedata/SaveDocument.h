#pragma once
#include "game/savedata/UserData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The save document: the JSON text of a UserData, as stored under "USER_DATA".
///
/// Writing gives one compact object with every record's fields in their declared order and maps in their
/// iteration order (JsonWriter gives the number and string texts). Reading matches every member to the
/// field of the same name (letter case counts): unknown members are skipped; a field without a member keeps
/// the value of a new record; a map or list member replaces the new record's map or list entirely (a
/// loaded doll has exactly the document's slots). Where the document is JSON but a member does not fit its
/// field (a text where a number belongs, a number out of the field's range, a map entry that is not an
/// object), that member or entry keeps the new record's value and a warning says which: one odd member
/// never costs the player the rest of the record. Only a text that is not a JSON object is unreadable.
/// Pure functions: no App, no log.
class SaveDocument {
public:
    struct ReadResult {
        /// The record; empty when the text is not a JSON object.
        std::optional<UserData> data;
        /// Why the text could not be read (parser message), when data is empty.
        std::string error;
        /// One line per member that kept its default because it did not fit, with its path.
        std::vector<std::string> warnings;
    };

    static std::string Write(const UserData& data);
    static ReadResult Read(std::string_view text);

    /// The fuzz target's check, shared with the corpus replay test: reading any bytes neither crashes nor
    /// hangs, and a document that reads writes back to a text that reads again to the same record and
    /// writes to the same text. Returns a description of the first broken promise, or nothing.
    static std::optional<std::string> CheckRoundTrip(const uint8_t* bytes, size_t size);
};

} // namespace game
