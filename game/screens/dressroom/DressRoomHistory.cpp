/*
 * Moves steps between two stacks, each with its next step at the back.
 */
#include "game/screens/dressroom/DressRoomHistory.h"

namespace game {

void DressRoomHistory::Push(Step step)
{
    // Checked before the clear, so an unchanged doll keeps its redo steps.
    if (step.before == step.after) return;
    m_redo.clear();
    m_undo.push_back(std::move(step));
    while (m_undo.size() > MAX_STEPS) m_undo.pop_front();
}

std::optional<DressRoomHistory::Step> DressRoomHistory::Undo()
{
    if (m_undo.empty()) return std::nullopt;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(step);
    return step;
}

std::optional<DressRoomHistory::Step> DressRoomHistory::Redo()
{
    if (m_redo.empty()) return std::nullopt;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    // No trim here: moving steps between the sides never raises their total above MAX_STEPS.
    m_undo.push_back(step);
    return step;
}

void DressRoomHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace game
