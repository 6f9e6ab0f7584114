#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "game/screenflow/Controller.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace Kiln::View {

class TabBar;
class TabSubController;

/// The controller of a screen made of pages the player swipes between (TabSubController), with a tab bar
/// (TabBar) that shows the current page. The swiping and snapping are the paging scroller's
/// (HorizontalScrollSnap, or any object that answers the message "GoToScreen"); it reports the end of each
/// page change to OnSelectionChangeEndEvent (wired at creation when the scroller is a HorizontalScrollSnap).
///
/// The back key goes to the current page, which closes the screen only if it says so. SceneName() is empty:
/// a concrete tab screen names its scene.
class TabController : public Controller {
public:
    /// Index of the page shown first (authored).
    int m_StartingScreen = 0;
    /// The paging scroller (authored).
    engine::ObjRef<engine::GameObject> m_HorizontalScrollSnap;
    /// The tab bar (authored).
    engine::ObjRef<TabBar> m_TabBar;

    std::string SceneName() const override { return {}; }
    /// Forwards to the current page; the screen stays unless the page closes it.
    void OnKeyBack() override;
    /// Forwards to the current page.
    void OnShown() override;

    /// Sends "GoToScreen" with `index` to the scroller, then highlights that tab.
    void GoToScreen(int index);
    /// The scroller has finished a page change: the new page's OnShown, the old page's OnHidden, the tab bar.
    /// Nothing for the current index (or one out of range).
    virtual void OnSelectionChangeEndEvent(int index);
    /// Replaces the current page with the template "{folder}/{sceneName}" at the same place and layout; the
    /// new page gets OnActive(data) and fades in, then reports OnShown. Nothing (error line) when the
    /// template is missing or carries no TabSubController.
    void Load(std::string_view sceneName, const ScreenArgument& data, std::string_view folder);

    /// The page at the current index; null when there is none.
    TabSubController* Current() const;
    void SetCurrent(TabSubController* page);
    int CurrentTabIndex() const { return m_CurrentTabIndex; }
    size_t PageCount() const { return m_SubControllers.size(); }
    TabSubController* Page(size_t i) const;

    /// Lower and upper anchors, pivot, anchored position and size of `from`, onto `to`.
    static void CopyRectLayout(const engine::RectTransform& from, engine::RectTransform& to);
    /// 1 when a comes after b among its siblings, -1 before, 0 at the same index.
    static int SortBySiblingIndex(const TabSubController& a, const TabSubController& b);

protected:
    /// Collects the pages of its scene in sibling order and gives each OnActive (no argument).
    void OnCreate() override;
    /// Highlights the starting tab.
    void OnStart() override;

    std::vector<engine::ObjRef<TabSubController>> m_SubControllers;
    int m_CurrentTabIndex = 0;

private:
    engine::Connection m_scrollerSubscription;
};

} // namespace Kiln::View
