#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A scroll view: `content` (a child of `viewport`, usually with a layout group and a ContentSizeFitter)
/// moves inside the viewport when dragged or wheeled. Put a RectMask and a raycast-target image on the
/// viewport so it clips the content and catches drags between cells.
///
/// Movement: Unrestricted lets the content go anywhere; Elastic lets it be pulled past its ends with
/// growing resistance and springs back (elasticity = seconds of the spring); Clamped stops it at its ends.
/// After a drag the content keeps gliding (inertia), slowing by decelerationRate per second. Content smaller
/// than the viewport rests at its pivot side (a list anchored at the top stays at the top).
///
/// A CanvasGroup above it that is not interactable stops the player scrolling it (code still can).
///
/// Cost: the bounds are computed on request through the transforms (O(depth)) a few times a frame; the
/// frame step runs in OnLateUpdate on real time, so a paused game still scrolls.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjRef<RectTransform> content;
    /// Null: this object's own rectangle is the viewport.
    ObjRef<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes to bring over-pulled content back (Elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 60.0f;
    /// Raised with normalizedPosition whenever the content or the bounds moved.
    Signal<Vec2> onValueChanged;

    /// Canvas units per second the content glides at.
    Vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    /// 0..1 along each axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    /// The viewport and content rectangles in the viewport's own space (content at least as big as the
    /// viewport, as the movement rules see it).
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    /// The viewport's rectangle (this object's own when `viewport` is null).
    RectTransform* viewRect() const;
    /// Moves the content, along the axes this view scrolls, the least that brings `target` (an element of
    /// the content) wholly into view; one larger than the view shows its left / top end. Stops a glide.
    /// Positions as computed now, so it works in the frame the content moved.
    void ScrollIntoView(const RectTransform& target);

protected:
    void OnLateUpdate() override;
    /// The next frame while dragged, gliding or springing back; none at rest.
    FrameDemand NextFrameDemand() const override;
    void OnDisable() override;

private:
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalized(float value, int axis);

    Rect m_viewBounds;
    Rect m_contentBounds;
    Vec2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vec2 m_pointerStartLocal;
    Vec2 m_contentStartPosition;
    Vec2 m_prevPosition;
    Rect m_prevViewBounds;
    Rect m_prevContentBounds;
    bool m_hasPrev = false;
    uint64_t m_contentLayoutFrame = 0;
};

/// Lets the keyboard read a scroll view whose content is text rather than controls: Tab focuses the view
/// (the focus ring goes round it, and read aloud says the text inside), and the arrow keys move the content
/// a wheel notch along the view's axis. Put it on the ScrollRect's object.
class ScrollKeys final : public Selectable, public IMoveHandler {
public:
    void OnMove(MoveDirection direction) override;

protected:
    void OnCreate() override;
};

} // namespace engine
