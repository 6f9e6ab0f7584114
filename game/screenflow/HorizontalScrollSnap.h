#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "game/screenflow/EaseType.h"
#include "game/screenflow/IMessageReceiver.h"
#include "game/screenflow/Tweener.h"

#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace Kiln::View {

/// The paging scroller of a tab screen: pages side by side, one viewport wide, that the player swipes
/// between; a release snaps to a page. This object's RectTransform is the viewport; m_Content holds the
/// pages (its active children, in child order), which the scroller lays out itself: page i at x = i * width.
///
/// A swipe that travels more than m_SwipeThreshold of a page turns to the next page in its direction (one
/// page per swipe), a shorter one snaps back to the nearest page. The message "GoToScreen" (or GoToScreen)
/// snaps to a page. Each snap eases over m_TransitionDuration on real time and raises onSelectionChangeEnd
/// with the page index when it lands (also when it lands on the page it started from). Put an image that
/// takes taps on the viewport or the pages, so a drag on their empty parts reaches the scroller.
class HorizontalScrollSnap : public Tweener,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler,
                             public IMessageReceiver {
public:
    static constexpr const char* GO_TO_SCREEN_MESSAGE = "GoToScreen";

    /// The parent of the pages (authored).
    engine::ObjRef<engine::RectTransform> m_Content;
    /// The page shown first (authored).
    int m_StartingScreen = 0;
    /// Seconds of a snap.
    float m_TransitionDuration = 0.25f;
    EaseType m_EaseType = EaseType::easeOutCubic;
    /// Fraction of a page width a swipe must travel to turn the page.
    float m_SwipeThreshold = 0.15f;

    /// A snap begins (sender, target page).
    engine::Event<int> onSelectionChangeStart;
    /// A snap has landed (sender, page).
    engine::Event<int> onSelectionChangeEnd;

    /// Snaps to `index`, clamped to the pages there are.
    void GoToScreen(int index);
    /// The page the scroller rests on, or is snapping to.
    int CurrentPage() const { return m_current; }
    int PageCount() const;
    /// The viewport's width in canvas units.
    float PageWidth() const;

    bool ReceiveMessage(std::string_view message, int value) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnStart() override;
    /// Lays the pages out again when the viewport's width or the pages change (and nothing moves).
    void OnLateUpdate() override;
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

private:
    std::vector<engine::RectTransform*> Pages() const;
    void Layout();
    float ContentX() const;
    void SetContentX(float x);
    /// Screen points to canvas units.
    float CanvasScale() const;

    int m_current = 0;
    float m_from = 0.0f;
    float m_to = 0.0f;
    bool m_dragging = false;
    float m_dragStartX = 0.0f;
    float m_laidOutWidth = -1.0f;
    int m_laidOutCount = -1;
};

} // namespace Kiln::View
