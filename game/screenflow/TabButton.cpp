/*
 * Gives a tab its own layout element and lets the bar set its width and place; Resize does nothing
 * once that element is gone.
 */
#include "game/screenflow/TabButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kiln::View {

void TabButton::OnCreate()
{
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<engine::RectTransform>();
    m_RectLayout = rect;
}

void TabButton::Resize(float width, float left)
{
    engine::RectTransform* rect = m_RectLayout.Get();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    // A left edge of -300 with a width of 240 gives x = -180.
    rect->anchoredPosition = {left + width / 2.0f, 0.0f};
}

} // namespace Kiln::View
