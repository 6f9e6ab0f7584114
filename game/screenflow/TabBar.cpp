/*
 * Keeps the row of tab buttons and lays it out from the left edge whenever the current tab
 * changes; OnCreate must have filled the list before SetCurrentTab can place anything.
 */
#include "game/screenflow/TabBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/TabButton.h"

namespace Kiln::View {

void TabBar::OnCreate()
{
    m_RectTranform = GetComponent<engine::RectTransform>();
    m_Tabs.clear();
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        if (auto* button = child->GetComponent<TabButton>()) m_Tabs.emplace_back(button);
        else engine::Log::Warning("Tab bar {0}: child {1} has no TabButton", gameObject()->name(), child->name());
    }
}

TabButton* TabBar::Tab(size_t i) const
{
    return i < m_Tabs.size() ? m_Tabs[i].Get() : nullptr;
}

void TabBar::SetCurrentTab(int index)
{
    m_CurrentTabIndex = index;
    const engine::RectTransform* rect = m_RectTranform.Get();
    const float width = rect ? rect->size().x : 0.0f;
    // Four tabs in a bar 600 wide give a unit of 120, so 240 + 3 * 120 = 600; the + 1 also keeps
    // an empty bar from dividing by zero.
    const float unit = width / static_cast<float>(m_Tabs.size() + 1);
    float left = -width / 2.0f;
    for (size_t i = 0; i < m_Tabs.size(); ++i) {
        TabButton* tab = m_Tabs[i].Get();
        const bool current = static_cast<int>(i) == index;
        const float w = current ? 2.0f * unit : unit;
        if (tab) {
            tab->Resize(w, left);
            if (current) tab->SetActive();
            else tab->SetNormal();
        }
        // A button that is gone still uses up its width, so the others keep their places.
        left += w;
    }
}

} // namespace Kiln::View
