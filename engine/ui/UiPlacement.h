#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Where an element goes in its parent's rectangle, as a scene builder writes it (see RectTransform for the
/// meaning of each field). Plain value.
struct UiPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;             ///< anchoredPosition
    Vec2 size{100.0f, 100.0f}; ///< sizeDelta

    /// Fixed size at one anchor point; the pivot defaults to that same point ("hang from the top-left").
    static UiPlacement At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }
    static UiPlacement At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) { return {anchor, anchor, pivot, position, size}; }
    /// Fixed size, centred on the parent's centre plus `position`.
    static UiPlacement Center(Vec2 size, Vec2 position = {}) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    /// Stretched over the parent, `inset` inside each edge (negative: overhanging).
    static UiPlacement Fill(float inset = 0.0f) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}}; }
    /// Stretched between two anchor corners with offsets of the lower-left and upper-right corners.
    static UiPlacement Stretch(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {})
    {
        UiPlacement p{anchorMin, anchorMax, {0.5f, 0.5f}, {}, {}};
        p.size = offsetMax - offsetMin;
        p.position = (offsetMin + offsetMax) * 0.5f;
        return p;
    }

    void ApplyTo(RectTransform& rt) const
    {
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
    }
};

} // namespace engine
