#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class ILayoutElement;
class LayoutElement;

/// The layout rectangle of a UI element, placed relative to its parent's rectangle.
///
/// Units are canvas units (the reference resolution's pixels once a CanvasScaler applies), y up. The
/// element's own space has its pivot at the origin, so rect() runs from -pivot*size to (1-pivot)*size.
///
///   size              = parentSize * (anchorMax - anchorMin) + sizeDelta
///   anchor reference  = parent's rect min + parentSize * lerp(anchorMin, anchorMax, pivot)
///   pivot position    = anchor reference + anchoredPosition          (in the parent's own space)
///
/// With both anchors at one point the element has a fixed size (sizeDelta) and anchoredPosition is the
/// pivot's distance from that point; with anchors apart it stretches, and offsetMin / offsetMax are the
/// distances of its lower-left and upper-right corners from the anchor corners.
///
/// The object's Transform supplies the element's local scale (x, y) and rotation (degrees about the screen
/// axis, counter-clockwise). Its local *position* is not used by the UI: move UI elements through
/// anchoredPosition. Sibling order is the GameObject's child order; later siblings draw on top.
///
/// rect() is computed on request from the parent chain (O(depth)), so it is current right after any
/// change, even before the frame's layout pass. Layout groups and content size fitters write their results
/// into these same fields during the layout pass (or LayoutRebuilder::ForceRebuild). Main thread only.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vec2 anchorMin{0.5f, 0.5f};     ///< normalised, in the parent's rect; (0,0) = lower-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};         ///< normalised, in this rect
    Vec2 anchoredPosition;          ///< canvas units, pivot relative to the anchor reference point
    Vec2 sizeDelta{100.0f, 100.0f}; ///< canvas units, size beyond the anchors' span

    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const
    {
        return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x), anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
    }
    /// Moves the lower-left corner, the upper-right one stays.
    void SetOffsetMin(Vec2 value);
    /// Moves the upper-right corner, the lower-left one stays.
    void SetOffsetMax(Vec2 value);
    /// Gives the element this size along an axis, whatever its anchors (the pivot stays put).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Fixed-size placement: both anchors at `anchor`, the pivot at `anchoredPos` from it, `size` big.
    void Place(Vec2 anchor, Vec2 anchoredPos, Vec2 size);
    /// Stretches over the parent (anchors 0..1) with the corners `inset` inside each edge (negative: outside).
    void Stretch(float inset = 0.0f);

    /// This element's rectangle in its own space (pivot at the origin). O(depth).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// The parent object's RectTransform; null for the root of a UI tree.
    RectTransform* parentRect() const;
    /// The object's RectTransform, or null. UI objects get it first, so that one is looked at before any
    /// cast (the walks ask it of every child every frame).
    static RectTransform* Of(const GameObject* object);

    /// The pure layout rule, for a parent rectangle given in the parent's own space.
    static Rect ComputeRect(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);
    /// Where this element's pivot sits in the parent's own space, for a given parent rect.
    static Vec2 ComputePivotPosition(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                     Vec2 anchoredPosition);

    /// Local space to the parent's local space (translation to the pivot, then rotation, then scale).
    Affine2D LocalToParent() const;
    /// The same, for a parent rectangle given in the parent's own space (one already at hand).
    Affine2D LocalToParent(const Rect& parentRect) const;
    /// Local space to screen points (view pixels, bottom-left origin, y up: the painter's screen space),
    /// computed now through the parent chain and the canvas's mode. An element outside any canvas treats
    /// canvas units as screen points. O(depth).
    Affine2D ComputeLocalToScreen() const;
    /// The canvas this element belongs to (nearest Canvas on this object or an ancestor), or null.
    Canvas* canvas() const;

    /// Screen point -> this element's local space through ComputeLocalToScreen. False when the map is
    /// degenerate (scale 0).
    bool ScreenToLocal(Vec2 screenPoint, Vec2& localPoint) const;
    /// True when the screen point lies inside rect() (computed now).
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// Axis-aligned screen bounds of rect(), computed now.
    Rect ComputeScreenRect() const;

    // ---- frame cache, written by the canvas's layout pass; read by raycasts (what the player saw) ----
    /// Local to screen as drawn in the last frame.
    const Affine2D& frameToScreen() const { return _toScreen; }
    /// rect() as of the last frame's layout pass.
    const Rect& frameRect() const { return _rect; }
    /// Screen bounds as drawn in the last frame.
    const Rect& frameScreenRect() const { return _screenRect; }
    /// The frame number of the last layout pass that reached this element (0: never; culled elements keep
    /// an older number). An element is hit-testable only when this is the latest pass of its canvas.
    uint64_t frameStamp() const { return _frameStamp; }

private:
    friend class UiSystem;
    friend class LayoutUtility;
    // The object's components that take part in layout, looked up again only when the tree changed (a
    // strip of a thousand cards asked every component of every card a dozen casts a frame).
    struct LayoutParts {
        uint64_t treeVersion = 0;   // GameObject::TreeVersion they were looked up at (0: never)
        std::vector<std::pair<const Component*, const ILayoutElement*>> elements;
        std::vector<const LayoutElement*> layoutElements;
    };
    mutable LayoutParts _layoutParts;
    // The object's components the canvas walk looks at (graphics, masks, groups, canvases), in order, with
    // what each is; found again only when the tree changed (four casts per component per element a frame
    // were most of a showroom frame).
    struct WalkParts {
        enum class Kind : uint8_t { Graphic, Mask, Group, Canvas, Cache };
        uint64_t treeVersion = 0;
        std::vector<std::pair<Component*, Kind>> parts;
    };
    mutable WalkParts _walkParts;
    Affine2D _toScreen;
    Rect _rect;
    Rect _screenRect;
    uint64_t _frameStamp = 0;
};

} // namespace engine
