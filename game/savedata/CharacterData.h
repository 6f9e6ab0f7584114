#pragma once
#include "game/catalogue/CosmeticCategories.h"
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// A saved doll. Held by User::data().characterSaves through a shared pointer, so a screen that keeps a
/// doll keeps a valid record even after the map changes (or the doll is deleted).
struct CharacterData {
    /// The doll's id, equal to its key in characterSaves.
    int32_t id = 0;
    /// The name the player gave; null or empty: unnamed (GetDisplayName then says "Doll #<id>").
    std::optional<std::string> displayName;
    /// One slot per category touched so far, keyed by the category value in decimal ("1" skin, "20" tshirt).
    DecimalKeyMap<EquipSlotSaveData> equipSlots;

    /// Id 0 (used when reading the document). Wears the default body: slot "1" with item 1.
    CharacterData();
    /// A new doll with that id, wearing the default body.
    explicit CharacterData(int32_t id);

    /// The slot of a category, created (item -1) and added when missing. The reference stays valid while
    /// this record lives (map nodes never move).
    EquipSlotSaveData& GetEquipSlot(CosmeticCategories category);
    /// displayName when set and not empty, else "Doll #<id>".
    std::string GetDisplayName() const;

    bool operator==(const CharacterData&) const = default;
};

} // namespace game
