/*
 * Lays children out in a single row or column and reports the room that line needs. Each child's
 * sizes are gathered per axis, then summed along the line or reduced to the largest across it. The
 * layout pass pins the children to a corner first, then sets the horizontal axis and after it the
 * vertical one, deriving the same totals again to share out the space. Nothing is cached between
 * calls, so changed children or settings count at the next query.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

namespace {
// Axis 0 is horizontal and 1 is vertical throughout; GetLayoutSizes casts the enum to the same
// numbers.
RectTransform::Axis AxisOf(int axis) { return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical; }
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                       int axis) const
{
    ChildSizes s{};
    if (controls(axis)) {
        const LayoutSizes l = LayoutUtility::GetSizes(child, AxisOf(axis));
        s = {l.min, l.preferred, l.flexible};
    } else {
        // Not controlled: the child's own size (anchors are pinned to a corner by SetLayout, so sizeDelta is
        // its size; before that, its rect is).
        const bool pinned = axis == 0 ? child.anchorMin.x == child.anchorMax.x : child.anchorMin.y == child.anchorMax.y;
        const float own = pinned ? Along(child.sizeDelta, axis) : Along(child.size(), axis);
        s = {own, own, 0.0f};
    }
    // Force-expand only raises the share: a child with flexible 3 keeps 3, one with 0 gets 1.
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Children of 50, 80 and 70 with spacing 10 and padding 20 prefer 240 along the line, but 80 +
// padding across it. A preferred size below the minimum counts as the minimum, so the preferred
// total never falls under the minimum total.
LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(const std::vector<RectTransform*>& children, int axis) const
{
    const bool along = (axis == 1) == m_vertical;
    float totalMin = padding.along(axis), totalPref = padding.along(axis), totalFlex = 0.0f;
    float maxMin = 0.0f, maxPref = 0.0f, maxFlex = 0.0f;
    for (const RectTransform* c : children) {
        const ChildSizes s = GetChildSizes(*c, axis);
        if (along) {
            totalMin += s.min;
            totalPref += std::max(s.min, s.preferred);
            totalFlex += s.flexible;
        } else {
            maxMin = std::max(maxMin, s.min);
            maxPref = std::max(maxPref, std::max(s.min, s.preferred));
            maxFlex = std::max(maxFlex, s.flexible);
        }
    }
    if (!along) return {padding.along(axis) + maxMin, padding.along(axis) + maxPref, maxFlex};
    // The subtraction is unsigned, so an empty list must not reach it.
    if (children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        totalMin += gaps;
        totalPref += gaps;
    }
    return {totalMin, totalPref, totalFlex};
}

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(RectTransform::Axis axis) const
{
    return Totals(LayoutChildren(), static_cast<int>(axis));
}

void HorizontalOrVerticalLayoutGroup::SetAxis(const std::vector<RectTransform*>& children, int axis,
                                              const Rect& rect) const
{
    const float size = axis == 0 ? rect.width : rect.height;
    const bool along = (axis == 1) == m_vertical;
    const Vec2 align = AnchorFractions(childAlignment);
    const float alignment = axis == 0 ? align.x : align.y;

    if (!along) {
        const float inner = size - padding.along(axis);
        for (RectTransform* c : children) {
            const ChildSizes s = GetChildSizes(*c, axis);
            // With 100 available, a child of minimum 20 and preferred 60 gets 60, or 100 when
            // flexible; with 10 available it still gets 20 and sticks out. The inner max calls
            // keep the upper bound from dropping below the lower one, which std::clamp requires.
            const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(s.min, inner) : std::max(s.min, s.preferred));
            const float start = GetStartOffset(axis, required, rect);
            if (controls(axis)) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                const float own = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
                // The child keeps its size and moves within its slot: 60 in a slot of 100,
                // centred, shifts by 20.
                SetChildAlongAxis(*c, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    const LayoutSizes totals = Totals(children, axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.0f;
    const float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        // With no flexible child the surplus stays empty and the whole line is aligned in it.
        // Otherwise it is divided by weight: 90 left over for flexible 1 and 2 adds 30 and 60.
        if (totals.flexible <= 0.0f) pos = GetStartOffset(axis, totals.preferred - padding.along(axis), rect);
        else flexMultiplier = surplus / totals.flexible;
    }
    float minToPref = 0.0f;
    // Position between all minimums and all preferred sizes: totals of 100 and 200 in a size of
    // 150 give 0.5. Below the minimum it stays 0 and the line overflows. When the totals are equal
    // the division is skipped, and 0 already yields the right sizes.
    if (totals.min != totals.preferred) minToPref = math::Clamp01((size - totals.min) / (totals.preferred - totals.min));

    for (RectTransform* c : children) {
        const ChildSizes s = GetChildSizes(*c, axis);
        const float childSize = math::Lerp(s.min, std::max(s.min, s.preferred), minToPref) + s.flexible * flexMultiplier;
        if (controls(axis)) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const Rect& rect)
{
    const auto children = LayoutChildren();
    // Pinning comes before both axes because the uncontrolled branches of SetAxis read sizeDelta
    // as the child's size, which holds only while its anchors coincide.
    for (RectTransform* c : children) PinToUpperLeft(*c, rect);
    SetAxis(children, 0, rect);
    // Vertical goes last: a child's height may depend on the width just set, as with wrapped text.
    SetAxis(children, 1, rect);
}

} // namespace engine
