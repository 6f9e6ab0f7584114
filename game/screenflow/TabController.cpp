/*
 * Runs a screen made of tab pages and keeps three things on one index: the page list, the
 * scroller's selection and the tab bar. OnCreate gathers and orders the pages and subscribes to
 * the scroller; OnStart then lays out the bar. A tab change asked for through GoToScreen moves the
 * scroller and the bar, but the current page changes only when the scroller reports the end of its
 * selection change. Load swaps the current page for a new one in the same slot.
 */
#include "game/screenflow/TabController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/HorizontalScrollSnap.h"
#include "game/screenflow/IMessageReceiver.h"
#include "game/screenflow/TabBar.h"
#include "game/screenflow/TabSubController.h"

#include <algorithm>

namespace Kiln::View {

void TabController::OnCreate()
{
    // The pages of this screen's own scene: another tab screen stacked beneath keeps its own.
    std::vector<TabSubController*> pages;
    if (engine::Scene* scene = gameObject()->scene())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (TabSubController* page : root->GetComponentsInChildren<TabSubController>()) pages.push_back(page);
    m_CurrentTabIndex = m_StartingScreen;
    // Page order becomes tab order, so sibling order in the scene decides which index a page
    // answers to. The sort is stable: pages with equal sibling indices, possible under different
    // parents, stay in the order they were collected.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TabSubController* a, const TabSubController* b) { return SortBySiblingIndex(*a, *b) < 0; });
    // The list is filled before any page is activated, so a page that asks for Current() or Page()
    // in OnActive already finds all of them.
    m_SubControllers.assign(pages.begin(), pages.end());
    for (TabSubController* page : pages) {
        page->SetTab(this);
        page->OnActive({});
    }

    if (engine::GameObject* scroller = m_HorizontalScrollSnap.Get())
        if (auto* snap = scroller->GetComponent<HorizontalScrollSnap>())
            m_scrollerSubscription = snap->onSelectionChangeEnd.Subscribe(
                this, [this](engine::Object*, int index) { OnSelectionChangeEndEvent(index); });
}

void TabController::OnStart()
{
    if (TabBar* bar = m_TabBar.Get()) bar->SetCurrentTab(m_StartingScreen);
}

TabSubController* TabController::Page(size_t i) const
{
    return i < m_SubControllers.size() ? m_SubControllers[i].Get() : nullptr;
}

TabSubController* TabController::Current() const
{
    if (m_CurrentTabIndex < 0) return nullptr;
    return Page(static_cast<size_t>(m_CurrentTabIndex));
}

// Replaces the page in the current slot without moving the index. The old page is neither notified
// nor destroyed here; Load does both first.
void TabController::SetCurrent(TabSubController* page)
{
    if (m_CurrentTabIndex < 0 || static_cast<size_t>(m_CurrentTabIndex) >= m_SubControllers.size()) {
        engine::Log::Error("Tab screen {0}: no page at index {1}", gameObject()->name(), m_CurrentTabIndex);
        return;
    }
    m_SubControllers[static_cast<size_t>(m_CurrentTabIndex)] = page;
}

void TabController::OnKeyBack()
{
    if (TabSubController* page = Current()) page->OnKeyBack();
}

void TabController::OnShown()
{
    if (TabSubController* page = Current()) page->OnShown();
}

void TabController::GoToScreen(int index)
{
    // m_CurrentTabIndex stays as it is, so until the scroller reports back, Current() and the back
    // key still refer to the old page.
    IMessageReceiver::Send(m_HorizontalScrollSnap.Get(), HorizontalScrollSnap::GO_TO_SCREEN_MESSAGE, index);
    if (TabBar* bar = m_TabBar.Get()) bar->SetCurrentTab(index);
}

void TabController::OnSelectionChangeEndEvent(int index)
{
    // A scroll that settles on the page it started from ends here, with no OnShown or OnHidden.
    if (index == m_CurrentTabIndex) return;
    TabSubController* next = index >= 0 ? Page(static_cast<size_t>(index)) : nullptr;
    if (!next) {
        engine::Log::Warning("Tab screen {0}: no page at index {1}", gameObject()->name(), index);
        return;
    }
    // The index moves only after both calls. Going from tab 0 to tab 2, page 2 gets OnShown, then
    // page 0 gets OnHidden, and Current() returns page 0 during both.
    next->OnShown();
    if (TabSubController* old = Current()) old->OnHidden();
    m_CurrentTabIndex = index;
    if (TabBar* bar = m_TabBar.Get()) bar->SetCurrentTab(index);
}

// Everything that can fail comes first: a missing template or one without a TabSubController
// returns while the old page is still in place and untouched.
void TabController::Load(std::string_view sceneName, const ScreenArgument& data, std::string_view folder)
{
    TabSubController* old = Current();
    if (!old) {
        engine::Log::Error("Tab screen {0}: no current page to replace", gameObject()->name());
        return;
    }
    const std::string path = std::string(folder) + "/" + std::string(sceneName);
    engine::GameObject* made = engine::App::Current().resources().Instantiate(path, old->gameObject()->parent());
    if (!made) return;   // the store has logged the missing template
    auto* page = made->GetComponent<TabSubController>();
    if (!page) {
        engine::Log::Error("Template {0} has no TabSubController", path);
        engine::GameObject::Destroy(made);
        return;
    }
    // Takes over the old page's position among its siblings, since page order follows the sibling
    // index.
    made->SetSiblingIndex(old->gameObject()->GetSiblingIndex());
    auto* from = old->GetComponent<engine::RectTransform>();
    auto* to = made->GetComponent<engine::RectTransform>();
    if (!to) to = made->AddComponent<engine::RectTransform>();
    if (from) CopyRectLayout(*from, *to);

    old->OnHidden();
    engine::GameObject::Destroy(old->gameObject());

    // The slot is filled before OnActive, so the new page is already Current() when it receives
    // its data.
    SetCurrent(page);
    page->SetTab(this);
    page->OnActive(data);
    page->Hide();
    page->Play();
}

void TabController::CopyRectLayout(const engine::RectTransform& from, engine::RectTransform& to)
{
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
}

int TabController::SortBySiblingIndex(const TabSubController& a, const TabSubController& b)
{
    const int ia = a.gameObject()->GetSiblingIndex();
    const int ib = b.gameObject()->GetSiblingIndex();
    if (ia > ib) return 1;
    if (ia < ib) return -1;
    return 0;
}

} // namespace Kiln::View
