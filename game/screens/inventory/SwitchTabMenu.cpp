/*
 * Pairs buttons and pages purely by list position. Setup stamps that position on each button as
 * its Id, a tap comes back through OnTabButtonClick with the button as sender, and ActivateTab
 * compares the Id with both lists. The owner must therefore fill the lists before Setup runs.
 */
#include "game/screens/inventory/SwitchTabMenu.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

void SwitchTabMenu::OnStart()
{
    if (setupOnAwake) Setup();
}

void SwitchTabMenu::Setup()
{
    for (size_t k = 0; k < m_TabButtons.size(); ++k) {
        SwitchTabButton* button = m_TabButtons[k].Get();
        if (!button) continue;
        button->Setup();
        button->SetId(static_cast<int>(k));
        // Matched by button, not index, so running Setup after appending tabs subscribes just the
        // new ones.
        const bool listening = std::any_of(_subscriptions.begin(), _subscriptions.end(),
                                           [button](const auto& s) { return s.first.Get() == button; });
        if (listening) continue;
        _subscriptions.emplace_back(button, button->onClick.Subscribe(this, &SwitchTabMenu::OnTabButtonClick));
    }
    ActivateTab(0);
}

void SwitchTabMenu::ActivateTab(int id)
{
    for (size_t k = 0; k < tabObjects.size(); ++k)
        if (engine::GameObject* page = tabObjects[k].Get()) page->SetActive(static_cast<int>(k) == id);
    for (size_t k = 0; k < m_TabButtons.size(); ++k)
        if (SwitchTabButton* button = m_TabButtons[k].Get()) button->Toggle(static_cast<int>(k) == id);
    // Stored before the signal, so a listener reading activeTab() already gets the new index.
    m_Active = id;
    onTabActivated.Raise(id);
}

void SwitchTabMenu::OnTabButtonClick(engine::Object* sender)
{
    if (auto* button = dynamic_cast<SwitchTabButton*>(sender)) ActivateTab(button->Id());
}

void SwitchTabMenu::Clear()
{
    _subscriptions.clear();
    m_TabButtons.clear();
    tabObjects.clear();
    m_Active = -1;
}

} // namespace game
