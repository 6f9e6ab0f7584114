#pragma once
#include "game/catalogue/CosmeticCategories.h"
#include "game/components/UndoHistory.h"
#include "game/savedata/CharacterData.h"

#include <cstddef>
#include <utility>

namespace game {

/// One step of the dress room's undo and redo: the doll's record as it was before and after one change (an
/// item tap, a reset, a colour choice), and the category the change was about, so the screen can put the
/// picker back as a tap would. Cost: two copies of a doll record (23 small slots) per step.
struct DressRoomStep {
    CharacterData before;
    CharacterData after;
    /// The category the change was about (the tapped item's, skin for a reset).
    CosmeticCategories category = CosmeticCategories::skin;
};

/// The dress room's history (UndoHistory's rules): the last 30 changes of one visit of the screen.
class DressRoomHistory : public UndoHistory<DressRoomStep, 30> {
public:
    static constexpr size_t MAX_STEPS = LIMIT;

    /// Records a change. A step whose before and after are equal is dropped (nothing changed).
    void Push(Step step)
    {
        if (step.before == step.after) return;
        UndoHistory::Push(std::move(step));
    }
};

} // namespace game
