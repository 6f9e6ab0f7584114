#pragma once
#include "game/components/UndoHistory.h"
#include "game/screens/showroom/ShowroomCharacter.h"

#include <cstddef>
#include <memory>

namespace game {

struct CharacterData;
struct ShowroomCharacterData;

/// One step of the showroom's undo and redo of what the player did to placed dolls within one visit: a
/// move, scale or turn (one step per written pose) or a removal. Steps name their placement record, which a
/// removed doll gets back when its removal is undone, so a pose step made before a removal still applies
/// after the undo.
struct ShowroomStep {
    enum class Kind { Pose, Removal } kind = Kind::Pose;
    std::shared_ptr<ShowroomCharacterData> placement;
    /// Pose steps: the pose before and after.
    ShowroomCharacter::Pose before;
    ShowroomCharacter::Pose after;
    /// Removal steps: the doll shown and where the placement stood in the list (back to front).
    std::shared_ptr<CharacterData> character;
    size_t index = 0;
};

/// The showroom's history: the last 30 steps.
using ShowroomHistory = UndoHistory<ShowroomStep, 30>;

} // namespace game
