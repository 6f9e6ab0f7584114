#pragma once
#include "engine/core/Math.h"

namespace engine {

class LayoutGroup;
class RectTransform;

/// The layout step of one element, as the canvas's layout pass runs it top-down once a frame:
///   1. a ContentSizeFitter on the element resizes it (horizontal, then vertical);
///   2. its rectangle follows from the parent's;
///   3. a layout group on the element arranges its children.
/// ForceRebuild runs the same over a subtree right away, for code that must read laid-out rectangles in
/// the frame it built them (a scroll view jumping to a newly added cell).
class LayoutRebuilder {
public:
    /// Steps 1-3 for one element whose parent rectangle (in the parent's space) is `parentRect`; returns
    /// the element's rectangle. `isRoot`: the element takes no size from a parent (a root canvas or a
    /// detached element), its rect is rect().
    static Rect LayoutElement(RectTransform& rect, const Rect& parentRect, bool isRoot);
    /// The same, also telling which enabled layout group (if any) arranged the element's children.
    static Rect LayoutElement(RectTransform& rect, const Rect& parentRect, bool isRoot, LayoutGroup*& group);
    /// Lays out `rect` and every active element below it now. O(elements).
    static void ForceRebuild(RectTransform* rect);
};

} // namespace engine
