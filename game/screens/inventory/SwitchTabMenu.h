#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "game/screens/inventory/SwitchTabButton.h"

#include <vector>

namespace game {

/// A generic tab switcher: button k selects page k. The two lists have the same length; the owner fills
/// them (the inventory panel appends one button and one page per tab) and then calls Setup, which numbers
/// the buttons, listens to them and selects the first page. With setupOnAwake the menu calls Setup by itself
/// before its first frame.
class SwitchTabMenu final : public engine::Component {
public:
    /// The menu sets itself up before its first frame.
    bool setupOnAwake = false;
    /// Raised with the index of the page each ActivateTab shows (after the looks are applied).
    engine::Signal<int> onTabActivated;

    /// The buttons, in tab order. Weak.
    std::vector<engine::ObjRef<SwitchTabButton>>& TabButtons() { return m_TabButtons; }
    /// The pages, in tab order. Weak.
    std::vector<engine::ObjRef<engine::GameObject>>& TabObjects() { return tabObjects; }

    /// Numbers the buttons from 0, listens to their onClick (once each, however often Setup runs), and
    /// selects the first tab.
    void Setup();
    /// Shows page `id` and hides the others; button k takes the selected look exactly when k == id. An id
    /// outside the list hides every page.
    void ActivateTab(int id);
    /// A button's tap: ActivateTab(its Id).
    void OnTabButtonClick(engine::Object* sender);
    /// The index of the page last activated (-1 before the first).
    int activeTab() const { return m_Active; }
    /// Drops both lists (the objects themselves are the owner's).
    void Clear();

protected:
    void OnStart() override;

private:
    std::vector<engine::ObjRef<SwitchTabButton>> m_TabButtons;
    std::vector<engine::ObjRef<engine::GameObject>> tabObjects;
    /// The buttons listened to, so that a second Setup does not listen twice.
    std::vector<std::pair<engine::ObjRef<SwitchTabButton>, engine::Connection>> _subscriptions;
    int m_Active = -1;
};

} // namespace game
