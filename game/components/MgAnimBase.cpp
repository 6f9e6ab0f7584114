/*
 * Finds the RectTransform on first need and keeps it for later calls. With hideOnAwake set,
 * creation calls the subclass's own Hide through virtual dispatch.
 */
#include "game/components/MgAnimBase.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MgAnimBase::OnCreate()
{
    RectLayout();
    if (hideOnAwake) {
        engine::Log::Warning("Deprecated, please use MgObject's hideOnAwake instead");
        Hide(true);
    }
}

engine::RectTransform* MgAnimBase::RectLayout()
{
    if (!m_RectLayout) m_RectLayout = GetComponent<engine::RectTransform>();
    return m_RectLayout.Get();
}

} // namespace game
