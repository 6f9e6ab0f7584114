/*
 * Answers which selector holds this component and, when it is disabled while selected, deselects
 * through that selector so onDeselect and onSelectionChanged are raised as usual.
 */
#include "engine/gestures/FingerSelectable.h"

#include "engine/core/GameObject.h"
#include "engine/gestures/SelectByFinger.h"
#include "engine/render/Renderable.h"

#include <algorithm>
#include <climits>

namespace engine {

SelectByFinger* FingerSelectable::selector() const { return m_selected ? m_selector.Get() : nullptr; }

void FingerSelectable::OnDisable()
{
    if (!m_selected) return;
    if (SelectByFinger* s = m_selector.Get(); s && s->selected() == this) s->Deselect();
    m_selected = false;
}

} // namespace engine
