#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in a grid of equal cells (cellSize each, spacing apart), filled from startCorner along
/// startAxis. The block of used cells is placed by childAlignment. The children always get the cell size.
///
/// With constraint Flexible the number of columns is what fits the group's width (at least 1); with
/// FixedColumnCount / FixedRowCount it is given. The preferred height is that of the rows the children
/// need at the current width, so a ContentSizeFitter on the grid's object makes a scroll view's content
/// exactly as tall as its cells. Cost per layout: O(children), no query of the children's own sizes.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows for the fixed constraints (at least 1).
    int constraintCount = 2;

    LayoutSizes GetLayoutSizes(RectTransform::Axis axis) const override;
    void SetLayout(const Rect& rect) override;

    /// Columns used for `childCount` children in a rectangle `width` wide.
    int ColumnsFor(int childCount, float width) const;
    /// Rows used for `childCount` children in a rectangle `width` wide.
    int RowsFor(int childCount, float width) const;

private:
    float OwnWidth() const;
};

} // namespace engine
