#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace Kiln::View {

class TabButton;

/// A row of tabs, one TabButton per direct child (every child is expected to carry one). The current tab
/// is twice as wide as the others and together they fill the bar exactly from its left edge: with n tabs
/// in a bar W wide, a unit is W / (n + 1), the current tab takes two.
class TabBar : public engine::Component {
public:
    /// Lays the tabs out with `index` current: widths, positions, then SetActive / SetNormal.
    void SetCurrentTab(int index);
    int CurrentTabIndex() const { return m_CurrentTabIndex; }
    size_t TabCount() const { return m_Tabs.size(); }
    /// The button of tab `i`; null when out of range or gone.
    TabButton* Tab(size_t i) const;

protected:
    /// Remembers its own UI element and collects the children's buttons, in child order.
    void OnCreate() override;

private:
    std::vector<engine::ObjRef<TabButton>> m_Tabs;
    engine::ObjRef<engine::RectTransform> m_RectTranform;
    int m_CurrentTabIndex = 0;
};

} // namespace Kiln::View
