#pragma once
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// Reads the combined layout sizes of an element (see ILayoutElement for how answers combine). Values come
/// back resolved: 0 where nobody has an opinion, and preferred never below min. Cost: one pass over the
/// element's components that take part in layout (found once per change of the tree), plus whatever a group
/// or label needs (a group asks its children).
class LayoutUtility {
public:
    static LayoutSizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis)
    {
        return GetSizes(rect, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis)
    {
        return GetSizes(rect, axis).flexible;
    }
    /// True when a LayoutElement on the object asks its parent's group to skip it.
    static bool IgnoresLayout(const RectTransform& rect);

private:
    static const RectTransform::LayoutParts& Parts(const RectTransform& rect);
};

} // namespace engine
