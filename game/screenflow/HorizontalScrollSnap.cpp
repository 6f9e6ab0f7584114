/*
 * Lays pages out in a row and moves their parent horizontally, so page i shows when the content's
 * x is -i * width. A drag moves the content directly; its release, like a message, goes through
 * GoToScreen, which sets the endpoints that the inherited tween feeds back through ApplyProgress.
 * m_current changes as soon as a snap starts, so it names the target while the content is still
 * travelling.
 */
#include "game/screenflow/HorizontalScrollSnap.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Kiln::View {

std::vector<engine::RectTransform*> HorizontalScrollSnap::Pages() const
{
    std::vector<engine::RectTransform*> pages;
    engine::RectTransform* content = m_Content.Get();
    if (!content) return pages;
    engine::GameObject* parent = content->gameObject();
    for (size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i);
        // Skipped children take no index, so page numbers count only the active pages. An object
        // awaiting destruction drops out at once, before it has left the hierarchy.
        if (!child->activeSelf() || child->IsDestroyRequested()) continue;
        if (auto* rect = child->GetComponent<engine::RectTransform>()) pages.push_back(rect);
    }
    return pages;
}

int HorizontalScrollSnap::PageCount() const
{
    return static_cast<int>(Pages().size());
}

float HorizontalScrollSnap::PageWidth() const
{
    const auto* viewport = GetComponent<engine::RectTransform>();
    return viewport ? viewport->size().x : 0.0f;
}

float HorizontalScrollSnap::CanvasScale() const
{
    const auto* viewport = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = viewport ? viewport->canvas() : nullptr;
    const float f = canvas ? canvas->scaleFactor() : 1.0f;
    // Drag distances are divided by this value, so a zero or negative scale falls back to 1.
    return f > 0.0f ? f : 1.0f;
}

float HorizontalScrollSnap::ContentX() const
{
    const engine::RectTransform* content = m_Content.Get();
    return content ? content->anchoredPosition.x : 0.0f;
}

void HorizontalScrollSnap::SetContentX(float x)
{
    if (engine::RectTransform* content = m_Content.Get()) content->anchoredPosition.x = x;
}

void HorizontalScrollSnap::Layout()
{
    engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    const auto pages = Pages();
    const float width = PageWidth();
    // The content hangs from the viewport's left edge, as wide as all pages; the pages stand in a row on it.
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 0.5f};
    content->sizeDelta = {width * static_cast<float>(pages.size()), 0.0f};
    content->anchoredPosition.y = 0.0f;
    for (size_t i = 0; i < pages.size(); ++i) {
        engine::RectTransform* page = pages[i];
        page->anchorMin = {0.0f, 0.0f};
        page->anchorMax = {0.0f, 1.0f};
        page->pivot = {0.0f, 0.5f};
        page->sizeDelta = {width, 0.0f};
        page->anchoredPosition = {width * static_cast<float>(i), 0.0f};
    }
    m_laidOutWidth = width;
    m_laidOutCount = static_cast<int>(pages.size());
    // The inner max keeps the range valid with no pages, giving index 0. If the last of three
    // pages disappears while current, index 2 becomes 1.
    m_current = std::clamp(m_current, 0, std::max(0, m_laidOutCount - 1));
}

void HorizontalScrollSnap::OnStart()
{
    m_current = m_StartingScreen;
    Layout();
    // Must follow Layout, which clamps an authored start page that is out of range.
    SetContentX(-PageWidth() * static_cast<float>(m_current));
}

void HorizontalScrollSnap::OnLateUpdate()
{
    // A layout during a drag or snap would pull the content from under the finger or the tween;
    // the check simply succeeds on a later frame.
    if (m_dragging || IsPlaying()) return;
    if (PageWidth() == m_laidOutWidth && PageCount() == m_laidOutCount) return;
    Layout();
    SetContentX(-PageWidth() * static_cast<float>(m_current));
}

void HorizontalScrollSnap::GoToScreen(int index)
{
    const int count = PageCount();
    if (count == 0) return;
    m_current = std::clamp(index, 0, count - 1);
    m_from = ContentX();
    m_to = -PageWidth() * static_cast<float>(m_current);
    m_AnimationDuration = m_TransitionDuration;
    // Listeners run before the tween starts, with the target page and both endpoints already set.
    onSelectionChangeStart.Raise(this, m_current);
    Play();
}

bool HorizontalScrollSnap::ReceiveMessage(std::string_view message, int value)
{
    if (message != GO_TO_SCREEN_MESSAGE) return false;
    GoToScreen(value);
    return true;
}

void HorizontalScrollSnap::OnBeginDrag(engine::PointerEventData& /*data*/)
{
    Stop(false);   // a finger on a moving page stops it where it is
    m_dragging = true;
    m_dragStartX = ContentX();
}

void HorizontalScrollSnap::OnDrag(engine::PointerEventData& data)
{
    if (!m_dragging) return;
    const float travelled = (data.position.x - data.pressPosition.x) / CanvasScale();
    // With three pages of width 400 the content may move between -800 and 0, so a drag can't go
    // past either end.
    const float leftmost = -PageWidth() * static_cast<float>(std::max(0, PageCount() - 1));
    SetContentX(std::clamp(m_dragStartX + travelled, leftmost, 0.0f));
}

void HorizontalScrollSnap::OnEndDrag(engine::PointerEventData& data)
{
    if (!m_dragging) return;
    m_dragging = false;
    const float width = PageWidth();
    const float travelled = (data.position.x - data.pressPosition.x) / CanvasScale();
    int target = m_current;
    // At width 400 and threshold 0.15 a swipe must exceed 60 units: -80 moves on one page, while
    // 50 keeps the current one. GoToScreen clamps a step beyond the first or last page.
    if (width > 0.0f && std::fabs(travelled) > m_SwipeThreshold * width) target += travelled < 0.0f ? 1 : -1;
    GoToScreen(target);
}

void HorizontalScrollSnap::ApplyProgress(float progress)
{
    const EasingFunction curve = GetEasingFunction(m_EaseType);
    // Landing uses m_to itself, so rounding in the easing curve can't leave the page slightly off.
    SetContentX(progress >= 1.0f ? m_to : curve(m_from, m_to, progress));
}

void HorizontalScrollSnap::OnEndAnimation()
{
    onSelectionChangeEnd.Raise(this, m_current);
}

} // namespace Kiln::View
