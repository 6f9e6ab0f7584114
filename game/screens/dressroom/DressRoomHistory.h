#pragma once
#include "game/catalogue/CosmeticCategories.h"
#include "game/savedata/CharacterData.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace game {

/// The dress room's undo and redo: each step keeps the doll's record as it was before and after one change
/// (an item tap, a reset, a colour choice), and the category the change was about, so the screen can put the
/// picker back as a tap would. At most MAX_STEPS are kept (the oldest goes first); a new step clears what
/// could be redone. Lives as long as one visit of the screen. Cost: two copies of a doll record (23 small
/// slots) per step. Main thread.
class DressRoomHistory {
public:
    static constexpr size_t MAX_STEPS = 30;

    struct Step {
        CharacterData before;
        CharacterData after;
        /// The category the change was about (the tapped item's, skin for a reset).
        CosmeticCategories category = CosmeticCategories::skin;
    };

    /// Records a change. A step whose before and after are equal is dropped (nothing changed).
    void Push(Step step);
    /// The step to undo, moved to the redo side; nothing when there is none.
    std::optional<Step> Undo();
    /// The step to redo, moved back to the undo side; nothing when there is none.
    std::optional<Step> Redo();
    void Clear();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    size_t undoCount() const { return m_undo.size(); }
    size_t redoCount() const { return m_redo.size(); }

private:
    std::deque<Step> m_undo;   // oldest first
    std::deque<Step> m_redo;   // the next redo last
};

} // namespace game
