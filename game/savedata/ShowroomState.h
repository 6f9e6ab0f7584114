#pragma once
#include "game/catalogue/CosmeticCategories.h"
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/EquipSlotSaveData.h"
#include "game/savedata/ShowroomCharacterData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

/// The showroom: the placed dolls and the showroom's own slots (background "50", effect "52").
struct ShowroomState {
    /// Item id of the default background, worn by a new showroom.
    static constexpr int32_t DEFAULT_BACKGROUND_ID = 217;

    /// The placed dolls, first = lowest in the stack. Shared so that stage dolls keep their records when
    /// the list is reordered; entries are never null.
    std::vector<std::shared_ptr<ShowroomCharacterData>> charactersInScene;
    /// Keyed like a doll's slots.
    DecimalKeyMap<EquipSlotSaveData> equipSlots;

    /// No placements; the background slot wears the default background.
    ShowroomState();

    /// The slot of a category, created (item -1) and added when missing. Never null; the reference stays
    /// valid while this record lives.
    EquipSlotSaveData& GetEquipSlot(CosmeticCategories category);

    /// Compares the placements' contents, not their pointers.
    bool operator==(const ShowroomState& other) const;
};

} // namespace game
