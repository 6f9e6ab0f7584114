#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ScrollRect;

/// Turns a horizontal ScrollRect on the same object into pages that snap: the pages are the active
/// children of its content, each as wide as the viewport (a HorizontalLayoutGroup with a ContentSizeFitter
/// on the content lays them out). A swipe of more than swipeFraction of a page, or a quick flick, goes to
/// the next or previous page; a shorter one springs back. GoToScreen moves there from code (the tab bar).
///
/// Each change raises onSelectionChangeStart when it begins and onSelectionChangeEnd when the content has
/// settled on the page (also for a swipe that springs back to the page it started from). Snapping runs on
/// real time in OnLateUpdate.
class PagingScroller final : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    /// The page shown first.
    int startingPage = 0;
    /// Part of a page a swipe must cover to change page.
    float swipeFraction = 0.2f;
    /// Canvas units per second above which a release counts as a flick.
    float flickSpeed = 600.0f;
    /// Seconds a snap takes (eased out: fast at first, settling gently).
    float snapDuration = 0.25f;

    Signal<int> onSelectionChangeStart;
    Signal<int> onSelectionChangeEnd;

    int pageCount() const;
    int currentPage() const { return m_page; }
    /// Moves to a page (clamped to the pages there are), animated; `instant` jumps.
    void GoToScreen(int page, bool instant = false);

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    ScrollRect* scroll() const;
    float PagePosition(int page) const;   ///< horizontal normalized position of a page

    int m_page = 0;
    int m_dragStartPage = 0;
    float m_dragStartPosition = 0.0f;
    bool m_dragging = false;
    bool m_snapping = false;
    float m_snapFrom = 0.0f;
    double m_snapStart = 0.0;
};

} // namespace engine
