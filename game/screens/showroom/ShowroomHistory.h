#pragma once
#include "game/screens/showroom/ShowroomCharacter.h"

#include <cstddef>
#include <deque>
#include <memory>

namespace game {

struct CharacterData;
struct ShowroomCharacterData;

/// The showroom's undo and redo of what the player did to placed dolls within one visit: a move, scale or
/// turn (one step per written pose) and a removal. Steps name their placement record, which a removed doll
/// gets back when its removal is undone, so a pose step made before a removal still applies after the undo.
/// Holds at most LIMIT steps (the oldest go first); a new step clears what could be redone.
class ShowroomHistory {
public:
    static constexpr size_t LIMIT = 30;

    struct Step {
        enum class Kind { Pose, Removal } kind = Kind::Pose;
        std::shared_ptr<ShowroomCharacterData> placement;
        /// Pose steps: the pose before and after.
        ShowroomCharacter::Pose before;
        ShowroomCharacter::Pose after;
        /// Removal steps: the doll shown and where the placement stood in the list (back to front).
        std::shared_ptr<CharacterData> character;
        size_t index = 0;
    };

    void Push(Step step);
    /// The step to undo, moved to the redo list; false when there is none.
    bool TakeUndo(Step& step);
    /// The step to redo, moved back to the undo list; false when there is none.
    bool TakeRedo(Step& step);
    void Clear();
    size_t undoCount() const { return m_undo.size(); }
    size_t redoCount() const { return m_redo.size(); }

private:
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
};

} // namespace game
