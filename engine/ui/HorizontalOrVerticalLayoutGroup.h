#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in one row (horizontal) or one column (vertical), `spacing` apart.
///
/// Along the row: with childControl set, each child gets a size between its minimum and preferred size
/// (all minimums when space is short, all preferred sizes when there is enough) plus its share of any
/// remaining space by its flexible size; childForceExpand makes every child at least 1 flexible. Without
/// childControl a child keeps its size and is placed inside its slot by childAlignment. Across the row a
/// controlled child fills the available height when it is flexible (or force-expanded), otherwise takes
/// its preferred height; an uncontrolled child keeps its size; both are aligned by childAlignment.
///
/// Defaults keep children at their own sizes (nothing controlled or expanded), the usual wish for lists of
/// fixed-size cells.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override;
    void SetLayout(const Rect& rect) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    void SetAxis(const std::vector<RectTransform*>& children, int axis, const Rect& rect) const;
    LayoutSizes Totals(const std::vector<RectTransform*>& children, int axis) const;

    bool m_vertical;
};

} // namespace engine
