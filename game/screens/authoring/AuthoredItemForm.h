#pragma once
#include "game/catalogue/CosmeticItemData.h"

#include <optional>
#include <string>

namespace game {

/// The fields of the add-item dialog as typed, and their check. Kept apart from the screen so the rules can
/// be tested without a scene.
struct AuthoredItemForm {
    std::string category;       ///< a catalogue category: its id ("7"), path ("hat") or member name ("hair_1")
    std::string filename;       ///< letters, digits, '_' and '-' only: it names a picture in the art folders
    std::string displayName;    ///< any text; may be empty
    std::string collection;     ///< "0" (free), "2" (reward) or the id of an existing collection
    std::string showPriority;   ///< a number; empty reads as 0
    bool colourable = false;

    static constexpr std::size_t FILENAME_LIMIT = 64;

    /// The new catalogue row, with `id`, or nullopt and `error` saying which field is wrong. Reads the
    /// catalogue for the categories, collections and filenames already taken.
    std::optional<CosmeticItemData> Validate(int32_t id, std::string& error) const;

    /// True for a non-empty filename of letters, digits, '_' and '-' up to FILENAME_LIMIT characters.
    static bool IsValidFilename(std::string_view filename);
    /// The next free item id: one past the highest id of the catalogue and of the rows already authored in
    /// the source folder (which the working copy does not have yet).
    static int32_t NextItemId();
};

} // namespace game
