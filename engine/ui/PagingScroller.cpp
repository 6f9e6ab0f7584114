/*
 * Drives a ScrollRect so that it comes to rest on whole pages. A drag records where it began, and
 * its release picks the same page or a neighbour. GoToScreen either jumps to the page or notes a
 * start position and time, from which OnLateUpdate eases the content until it arrives. m_snapping
 * marks an animation under way; a new drag clears it and takes over.
 */
#include "engine/ui/PagingScroller.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollRect* PagingScroller::scroll() const { return GetComponent<ScrollRect>(); }

int PagingScroller::pageCount() const
{
    const ScrollRect* s = scroll();
    const RectTransform* content = s ? s->content.Get() : nullptr;
    if (!content) return 0;
    int n = 0;
    const GameObject* go = content->gameObject();
    for (size_t i = 0; i < go->childCount(); ++i)
        if (go->GetChild(i)->activeSelf()) ++n;
    return n;
}

// Spreads the pages evenly over 0..1: with 5 pages, page 2 sits at 2 / 4 = 0.5. One page or none
// has nowhere to scroll and gives 0.
float PagingScroller::PagePosition(int page) const
{
    const int n = pageCount();
    return n > 1 ? static_cast<float>(page) / static_cast<float>(n - 1) : 0.0f;
}

void PagingScroller::OnStart() { GoToScreen(startingPage, true); }

void PagingScroller::GoToScreen(int page, bool instant)
{
    const int n = pageCount();
    page = n > 0 ? std::clamp(page, 0, n - 1) : 0;
    ScrollRect* s = scroll();
    // Raised before m_page changes, so a listener that calls currentPage() still gets the page
    // being left.
    onSelectionChangeStart.Raise(page);
    m_page = page;
    if (!s) {
        onSelectionChangeEnd.Raise(page);
        return;
    }
    s->StopMovement();
    if (instant) {
        s->SetHorizontalNormalizedPosition(PagePosition(page));
        m_snapping = false;
        onSelectionChangeEnd.Raise(page);
    } else {
        m_snapping = true;
        m_snapFrom = s->horizontalNormalizedPosition();
        m_snapStart = App::Current().time().realtimeSinceStartup();
    }
}

void PagingScroller::OnBeginDrag(PointerEventData&)
{
    const ScrollRect* s = scroll();
    m_dragging = true;
    m_snapping = false;
    m_dragStartPage = m_page;
    m_dragStartPosition = s ? s->horizontalNormalizedPosition() : 0.0f;
}

void PagingScroller::OnEndDrag(PointerEventData&)
{
    if (!m_dragging) return;
    m_dragging = false;
    ScrollRect* s = scroll();
    const int n = pageCount();
    if (!s || n == 0) return;
    // How far the drag went, in pages; a flick counts as a full swipe in its direction.
    const float moved = (s->horizontalNormalizedPosition() - m_dragStartPosition) * static_cast<float>(std::max(1, n - 1));
    const float velocity = s->velocity().x;   // content moving left (negative) shows the next page
    // Counted from the page at drag start, so one drag moves by one page at most. With 5 pages, a
    // shift from 0.25 to 0.32 is 0.07 * 4 = 0.28 pages, past the default 0.2, and goes forward.
    int target = m_dragStartPage;
    if (moved > swipeFraction || velocity < -flickSpeed) target = m_dragStartPage + 1;
    else if (moved < -swipeFraction || velocity > flickSpeed) target = m_dragStartPage - 1;
    GoToScreen(target);
}

void PagingScroller::OnLateUpdate()
{
    ScrollRect* s = scroll();
    if (!s || !m_snapping || m_dragging) return;
    s->StopMovement();
    const double elapsed = App::Current().time().realtimeSinceStartup() - m_snapStart;
    const float t = snapDuration > 0.0f ? std::clamp(static_cast<float>(elapsed / snapDuration), 0.0f, 1.0f) : 1.0f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);   // out-cubic
    // Looked up each frame, so the snap still ends on the page if the page count changes
    // meanwhile.
    const float target = PagePosition(m_page);
    s->SetHorizontalNormalizedPosition(m_snapFrom + (target - m_snapFrom) * eased);
    if (t >= 1.0f) {
        m_snapping = false;
        onSelectionChangeEnd.Raise(m_page);
    }
}

} // namespace engine
