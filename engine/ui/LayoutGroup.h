#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

/// Base of the layout groups: arranges the direct children of its object inside its own rectangle.
///
/// The canvas's layout pass calls SetLayout once a frame, after this element's own rectangle is known and
/// before its children are laid out (LayoutRebuilder::ForceRebuild does the same on request). The group
/// *drives* its children: it writes their anchors (both to the upper-left corner), anchoredPosition and,
/// when it controls their size, sizeDelta. Inactive children and children with a LayoutElement whose
/// ignoreLayout is set are left alone. As an ILayoutElement it reports the size its children need, which a
/// ContentSizeFitter on the same object turns into its size.
class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    /// Where the children sit when they need less room than the group has.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children for the group's rectangle `rect` (in its own space).
    virtual void SetLayout(const Rect& rect) = 0;
    /// The children this group arranges, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    /// Offset from the rect's left (axis 0) or top (axis 1) edge at which content of the given size starts,
    /// honouring the padding and childAlignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const;
    /// Moves both of a child's anchors to the group's upper-left corner, keeping the size it has inside
    /// `rect` (the group's rectangle). Every SetLayout starts with this for each child.
    static void PinToUpperLeft(RectTransform& child, const Rect& rect);
    /// Puts a child at `pos` from the group's left / top edge with `size` along the axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    /// The same, keeping the child's own size along the axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

} // namespace engine
