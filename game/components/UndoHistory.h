#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace game {

/// Undo and redo of a screen's steps within one visit. Every history keeps these rules:
/// - Push records a step and clears what could be redone;
/// - at most LIMIT steps are kept to undo (the oldest goes first);
/// - Undo hands back the latest step and keeps it to redo; Redo hands back the step last undone and keeps it
///   to undo again; each gives nothing when there is nothing to give.
/// What a step holds, and what undoing or redoing it does, is the screen's. Main thread.
template <class S, size_t Limit>
class UndoHistory {
public:
    using Step = S;
    static constexpr size_t LIMIT = Limit;

    void Push(Step step)
    {
        m_redo.clear();
        m_undo.push_back(std::move(step));
        while (m_undo.size() > LIMIT) m_undo.pop_front();
    }
    std::optional<Step> Undo() { return Move(m_undo, m_redo); }
    std::optional<Step> Redo() { return Move(m_redo, m_undo); }
    void Clear()
    {
        m_undo.clear();
        m_redo.clear();
    }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    size_t undoCount() const { return m_undo.size(); }
    size_t redoCount() const { return m_redo.size(); }

private:
    static std::optional<Step> Move(std::deque<Step>& from, std::deque<Step>& to)
    {
        if (from.empty()) return std::nullopt;
        Step step = std::move(from.back());
        from.pop_back();
        to.push_back(step);
        return step;
    }

    std::deque<Step> m_undo;   // oldest first
    std::deque<Step> m_redo;   // the next redo last
};

} // namespace game
