/*
 * Keeps two stacks with the newest step at the back, and a step changes stacks as it is handed
 * out.
 */
#include "game/screens/showroom/ShowroomHistory.h"

#include <utility>

namespace game {

void ShowroomHistory::Push(Step step)
{
    m_redo.clear();
    m_undo.push_back(std::move(step));
    while (m_undo.size() > LIMIT) m_undo.pop_front();
}

bool ShowroomHistory::TakeUndo(Step& step)
{
    if (m_undo.empty()) return false;
    step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(step);
    return true;
}

bool ShowroomHistory::TakeRedo(Step& step)
{
    if (m_redo.empty()) return false;
    step = std::move(m_redo.back());
    m_redo.pop_back();
    // No trimming here: Push leaves at most LIMIT steps in both lists together, and taking one
    // only moves it across.
    m_undo.push_back(step);
    return true;
}

void ShowroomHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace game
