/*
 * Helpers for arranging children: choosing which take part, finding where their content starts,
 * and writing their anchors, sizes and positions. Positions run right and down from the upper-left
 * corner, whereas anchoredPosition.y grows upwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> out;
    const GameObject* go = gameObject();
    out.reserve(go->childCount());
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        // An object waiting to be destroyed can still be in the child list and must not take up
        // space.
        if (!child->activeSelf() || child->IsDestroyRequested()) continue;
        auto* rt = RectTransform::Of(child);
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const
{
    const float required = requiredSpaceWithoutPadding + padding.along(axis);
    const float available = axis == 0 ? rect.width : rect.height;
    // Negative when the content is too big; centred content then spills equally past both padded
    // edges.
    const float surplus = available - required;
    const Vec2 align = AnchorFractions(childAlignment);
    const float fraction = axis == 0 ? align.x : align.y;
    return (axis == 0 ? padding.left : padding.top) + surplus * fraction;
}

void LayoutGroup::PinToUpperLeft(RectTransform& child, const Rect& rect)
{
    const Vec2 corner{0.0f, 1.0f};
    if (child.anchorMin == corner && child.anchorMax == corner) return;
    // Measured before the anchors move, because sizeDelta is relative to them: a child stretched
    // across 200 with sizeDelta.x -20 becomes 180 wide.
    const Rect r = RectTransform::ComputeRect(rect, child.anchorMin, child.anchorMax, child.pivot, child.sizeDelta);
    child.anchorMin = child.anchorMax = corner;
    child.sizeDelta = {r.width, r.height};
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    child.anchorMin = child.anchorMax = Vec2{0.0f, 1.0f};
    if (axis == 0) {
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.sizeDelta.y = size;
        // With pos 10, size 40 and pivot 0.5 this gives -30.
        child.anchoredPosition.y = -pos - size * (1.0f - child.pivot.y);
    }
}

// Takes sizeDelta as the real size, which holds only for coinciding anchors, so a stretched child
// needs PinToUpperLeft first.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos)
{
    child.anchorMin = child.anchorMax = Vec2{0.0f, 1.0f};
    if (axis == 0) child.anchoredPosition.x = pos + child.sizeDelta.x * child.pivot.x;
    else child.anchoredPosition.y = -pos - child.sizeDelta.y * (1.0f - child.pivot.y);
}

} // namespace engine
