/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel and direction keys,
 * and lets it glide or spring back afterwards. UpdateBounds measures both rectangles in the
 * viewport's space, and the offset and normalized position are worked out from those stored
 * bounds, so a measurement has to come before them. Input handlers place the content directly;
 * OnLateUpdate then applies spring, glide and clamping, tracks the drag speed and reports changes.
 * NextFrameDemand keeps frames coming until the motion has died out.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

/// How far over-pulled content moves for a pull of `over` units: less and less the further it goes.
float RubberDelta(float over, float viewSize)
{
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize without reaching it. A pull of 100 in a view of 100 gives (1
    // - 1/1.55) * 100, about 35.5; the sign follows the pull.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), which stays between 0 and 1 for positive x, so a long
    // frame does not make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has reached or passed the target from the side it started on. Landing
    // exactly there with zero speed prevents oscillation about the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}
} // namespace

RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    // The bounds of the last successful measurement stay in place here.
    if (!view || !c) return;
    // The content's own size comes from its fitter and layout group, which the canvas otherwise applies only
    // when it draws: apply them here (that element alone, not its cells' insides), so content built this
    // frame has its real size before the movement rules look at it. Once a frame is enough.
    const uint64_t frame = App::Current().time().frameCount();
    if (frame != m_contentLayoutFrame)
        if (const RectTransform* parent = c->parentRect()) {
            LayoutRebuilder::LayoutElement(*c, parent->rect(), false);
            // Stamped only after a layout was applied, so content that has no parent rectangle yet
            // is tried again on the next call in the same frame.
            m_contentLayoutFrame = frame;
        }
    m_viewBounds = view->rect();
    // The content's rectangle seen from the viewport, through the transforms between the two only: what lies
    // above the viewport (a panel popping in from scale 0) must not move the content.
    Affine2D toView;
    bool inside = false;
    for (const RectTransform* rt = c; rt; rt = rt->parentRect()) {
        if (rt == view) {
            inside = true;
            break;
        }
        toView = rt->LocalToParent() * toView;
    }
    // Content that does not hang below the viewport has no direct chain to it, so the map goes
    // through screen space instead.
    if (!inside) toView = view->ComputeLocalToScreen().Inverse() * c->ComputeLocalToScreen();
    Rect cb = ui::Bounds(toView, c->rect());
    // Content smaller than the view is treated as view-sized, resting on its pivot side.
    const Vec2 pivot = c->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        // Widening short content lets the offset rules treat it like content that just fits. In a
        // view from -200 to 200, content from 100 to 200 with pivot y 1 has an excess of 300 and
        // becomes -200 to 200, so it rests at the top with offset 0.
        const float excess = Size(m_viewBounds, axis) - Size(cb, axis);
        if (excess <= 0.0f) continue;
        const float p = axis == 0 ? pivot.x : pivot.y;
        if (axis == 0) {
            cb.x -= excess * p;
            cb.width = m_viewBounds.width;
        } else {
            cb.y -= excess * p;
            cb.height = m_viewBounds.height;
        }
    }
    m_contentBounds = cb;
}

Rect ScrollRect::ViewBounds() const { return m_viewBounds; }
Rect ScrollRect::ContentBounds() const { return m_contentBounds; }

// Returns the correction that closes a gap between the content's edge and the view's edge once the
// content has moved by delta; zero means no gap. Delta counts from the position at which the
// bounds were last measured.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        // Negative when the content's left edge would lie inside the view. With the view at 0 to
        // 100 and content at 0 to 300, a delta of 20 gives -20, which brings the edge back.
        const float minOffset = m_viewBounds.x - (m_contentBounds.x + delta.x);
        const float maxOffset = m_viewBounds.xMax() - (m_contentBounds.xMax() + delta.x);
        // The tolerance turns rounding noise into an exact zero, which the comparisons with Vec2{}
        // in OnLateUpdate and NextFrameDemand rely on.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = m_viewBounds.y - (m_contentBounds.y + delta.y);
        const float maxOffset = m_viewBounds.yMax() - (m_contentBounds.yMax() + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::ScrollIntoView(const RectTransform& target)
{
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!view || !c || !target.gameObject()->IsChildOf(c->gameObject())) return;
    // Both in the viewport's own space: content hangs in it, so the shift is in the content's units.
    const Rect box = ui::Bounds(view->ComputeLocalToScreen().Inverse() * target.ComputeLocalToScreen(), target.rect());
    const Rect v = view->rect();
    // Moves as little as needed to show the target: in a view from 0 to 100, a box from 130 to 150
    // shifts by -50. A target larger than the view shows its left or top end, where reading
    // starts.
    Vec2 shift;
    if (box.width > v.width || box.x < v.x) shift.x = v.x - box.x;
    else if (box.xMax() > v.xMax()) shift.x = v.xMax() - box.xMax();
    // y is up: the top end is yMax.
    if (box.height > v.height || box.yMax() > v.yMax()) shift.y = v.yMax() - box.yMax();
    else if (box.y < v.y) shift.y = v.y - box.y;
    StopMovement();
    SetContentAnchoredPosition(c->anchoredPosition + shift);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position)
{
    RectTransform* c = content.Get();
    if (!c) return;
    // An axis the player may not scroll keeps its value, so callers can pass a full position
    // without checking the flags.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    // The stored bounds must follow the move, since offsets and the normalized position are read
    // from them later in the frame.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    if (data.button != 1) return;
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (data.button != 1 || !content.Get() || !CanvasGroup::AllowsInteraction(gameObject())) return;
    RectTransform* view = viewRect();
    UpdateBounds();
    // When the pointer cannot be mapped, m_dragging stays false and OnDrag ignores the moves that
    // follow.
    if (!view->ScreenToLocal(data.position, m_pointerStartLocal)) return;
    m_contentStartPosition = content->anchoredPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!m_dragging || data.button != 1 || !content.Get()) return;
    Vec2 local;
    if (!viewRect()->ScreenToLocal(data.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag instead of adding up steps, so pulling back retraces the
    // same path and the rubber resistance does not accumulate.
    Vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    // Puts the content exactly at its end first; the elastic case then gives back a damped part of
    // the pull. Pulled 100 past the left end of a view 100 wide, offset.x is -100 and the content
    // ends about 35.5 past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    if (data.button != 1) return;
    // The velocity is kept, so OnLateUpdate can carry on with a glide.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    if (!content.Get() || !CanvasGroup::AllowsInteraction(gameObject())) return;
    UpdateBounds();
    m_velocity = {};   // the wheel takes over from a glide
    Vec2 delta = data.scrollDelta;
    delta.y = -delta.y;   // the wheel away from the player shows what is above
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may pass its end here; OnLateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
    // Softens the spring in the next OnLateUpdate, which clears the flag again.
    m_scrolling = true;
}

void ScrollRect::OnDisable()
{
    // Clears the drag and the speed so that neither resumes when the component is enabled again;
    // OnDrag then waits for a new OnBeginDrag.
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

void ScrollRect::OnLateUpdate()
{
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = App::Current().time().unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    // A zero time step would divide by zero in the drag speed below.
    if (dt > 0.0f) {
        if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
            Vec2 position = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                // Each axis chooses for itself: one can spring back from past its end while the
                // other still glides.
                if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float speed = At(m_velocity, axis);
                    const float smooth = m_scrolling ? elasticity * 3.0f : elasticity;
                    At(position, axis) = SmoothDamp(At(c->anchoredPosition, axis), At(c->anchoredPosition, axis) + At(offset, axis), speed, smooth, dt);
                    // Cutting off slow motion brings the speed to exact zero, so NextFrameDemand
                    // can stop asking for frames.
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    At(m_velocity, axis) = speed;
                } else if (inertia) {
                    float& v = At(m_velocity, axis);
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // a rate of 0.1, a speed of 1000 falls to 100 after one second, however many
                    // frames that took.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    At(position, axis) += v * dt;
                } else {
                    At(m_velocity, axis) = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Gliding into an end stops the glide there (a clamped end is a wall, not a spring).
                const Vec2 clamp = CalculateOffset(position - c->anchoredPosition);
                position += clamp;
                if (clamp.x != 0.0f) m_velocity.x = 0.0f;
                if (clamp.y != 0.0f) m_velocity.y = 0.0f;
            }
            SetContentAnchoredPosition(position);
        }
        if (m_dragging && inertia) {
            // Uses the position saved by the previous update, so it must run before m_prevPosition
            // is overwritten below.
            const Vec2 fresh = (c->anchoredPosition - m_prevPosition) / dt;
            // Blends over several frames so one jerky move does not set the release speed: a frame
            // of 0.02 s takes 20% of the fresh value, and one of 0.1 s or longer takes all of it.
            m_velocity = Vec2::Lerp(m_velocity, fresh, std::min(1.0f, dt * 10.0f));
        }
    }
    // The first pass records a baseline without raising the signal. State is saved before the
    // raise, so a listener that moves the content causes a difference the next update can see.
    if (!m_hasPrev || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds || c->anchoredPosition != m_prevPosition) {
        const bool first = !m_hasPrev;
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_prevPosition = c->anchoredPosition;
        m_hasPrev = true;
        if (!first) onValueChanged.Raise(normalizedPosition());
    }
    m_scrolling = false;
}

FrameDemand ScrollRect::NextFrameDemand() const
{
    // Before the first OnLateUpdate there is no baseline, so a frame is requested even with
    // nothing moving.
    const bool moving = m_dragging || m_scrolling || m_velocity != Vec2{} || !m_hasPrev ||
                        (content.Get() && CalculateOffset({}) != Vec2{});
    return moving ? FrameDemand::Next() : FrameDemand::None();
}

Vec2 ScrollRect::normalizedPosition() const
{
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. With 300 of content in a view of 100, hidden
        // is 200, and a content edge 50 left of the view's gives 0.25. When nothing is hidden the
        // answer is just 0 or 1.
        const float hidden = Size(m_contentBounds, axis) - Size(m_viewBounds, axis);
        const float v = hidden > 0.0f ? (Min(m_viewBounds, axis) - Min(m_contentBounds, axis)) / hidden
                                      : (Min(m_viewBounds, axis) > Min(m_contentBounds, axis) ? 1.0f : 0.0f);
        At(out, axis) = v;
    }
    return out;
}

void ScrollRect::SetNormalized(float value, int axis)
{
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = Size(m_contentBounds, axis) - Size(m_viewBounds, axis);
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50
    // before the view's. The value is not clamped here, so one outside 0..1 places the content
    // past its end.
    const float wantedMin = Min(m_viewBounds, axis) - value * hidden;
    Vec2 position = c->anchoredPosition;
    At(position, axis) += wantedMin - Min(m_contentBounds, axis);
    // Direct placement works on both axes, whatever horizontal / vertical allow for the player.
    if (std::fabs(At(c->anchoredPosition, axis) - At(position, axis)) > 0.01f) {
        // Written directly because SetContentAnchoredPosition would restore an axis the player may
        // not scroll.
        c->anchoredPosition = position;
        UpdateBounds();
        m_velocity = {};
    }
}

void ScrollRect::SetNormalizedPosition(Vec2 position)
{
    // Each call measures again, so the second axis starts from the position the first one left.
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }

void ScrollKeys::OnCreate()
{
    Selectable::OnCreate();
    transition = Transition::None;   // the focus ring shows the focus; a tinted text box would only look greyed
}

void ScrollKeys::OnMove(MoveDirection direction)
{
    ScrollRect* scroll = GetComponent<ScrollRect>();
    if (!scroll || !IsInteractable()) return;
    PointerEventData notch;
    // As the wheel: away from the player (up, left) shows what comes before.
    notch.scrollDelta = {direction == MoveDirection::Left    ? 1.0f
                         : direction == MoveDirection::Right ? -1.0f
                                                             : 0.0f,
                         direction == MoveDirection::Up ? 1.0f : direction == MoveDirection::Down ? -1.0f : 0.0f};
    // Going through OnScroll gives keys the wheel's sensitivity, clamping and CanvasGroup check.
    scroll->OnScroll(notch);
}

} // namespace engine
