/*
 * Lays children out in equal cells and reports the room such a grid needs. The size query turns
 * child count, constraint and width into columns and rows, then into lengths. The layout pass
 * counts cells along both axes from the given rectangle, trims them to the block the children
 * occupy, aligns that block and places each child by its index. The vertical size is computed from
 * the object's current width, so the width has to be settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// Division rounded up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero or
// less returns a unchanged instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
} // namespace

// With cells 100 wide, spacing 10 and no padding, a width of 320 gives floor(330.001 / 110) = 3
// columns. The width matters only to Flexible; the fixed constraints ignore it.
int GridLayoutGroup::ColumnsFor(int childCount, float width) const
{
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount: return fixed;
    case Constraint::FixedRowCount: return std::max(1, CeilDiv(childCount, fixed));
    case Constraint::Flexible: break;
    }
    const float step = cellSize.x + spacing.x;
    // Cells that do not advance would divide by zero or a negative step, so all children go in one
    // row.
    if (step <= 0.0f) return std::max(1, childCount);
    // + spacing: n cells need n steps minus one spacing; the small epsilon keeps an exact fit from
    // losing a column to rounding.
    return std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step)));
}

// A fixed row count is returned as it stands, even when there are too few children to fill the
// rows.
int GridLayoutGroup::RowsFor(int childCount, float width) const
{
    if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
    return CeilDiv(childCount, ColumnsFor(childCount, width));
}

float GridLayoutGroup::OwnWidth() const
{
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().width : 0.0f;
}

LayoutSizes GridLayoutGroup::GetLayoutSizes(RectTransform::Axis axis) const
{
    const int n = static_cast<int>(LayoutChildren().size());
    if (axis == RectTransform::Axis::Horizontal) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::Flexible) {
            // Flexible asks for a roughly square grid, 10 children preferring 4 columns, but can
            // shrink to a single one.
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        } else {
            minCols = prefCols = ColumnsFor(n, 0.0f);
        }
        auto width = [&](int cols) { return padding.horizontal() + cellSize.x * cols + spacing.x * (cols - 1); };
        return {width(minCols), width(prefCols), -1.0f};
    }
    // An empty grid asks only for its vertical padding; the max below keeps the gap term from
    // going negative at zero rows.
    const int rows = n == 0 ? 0 : RowsFor(n, OwnWidth());
    const float h = padding.vertical() + cellSize.y * rows + spacing.y * std::max(0, rows - 1);
    return {h, h, -1.0f};
}

void GridLayoutGroup::SetLayout(const Rect& rect)
{
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;

    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = ColumnsFor(n, rect.width);
        const float stepY = cellSize.y + spacing.y;
        cellsY = stepY <= 0.0f ? INT_MAX
                               : std::max(1, static_cast<int>(std::floor((rect.height - padding.vertical() + spacing.y + 0.001f) / stepY)));
    }

    // The corner's value encodes both sides: the remainder is 1 for right, the quotient 1 for
    // lower, so LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, usedX, usedY;
    if (startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Only occupied cells count for alignment: 3 children in a 5-column grid make a block 3
        // cells wide, and that block is centred or pushed right.
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    // Flexible grids whose height is too small for the rows still lay out every row (below the rect).
    if (startAxis == StartAxis::Horizontal) usedY = std::max(usedY, CeilDiv(n, perMainAxis));
    else usedX = std::max(usedX, CeilDiv(n, perMainAxis));

    const float requiredX = usedX * cellSize.x + (usedX - 1) * spacing.x;
    const float requiredY = usedY * cellSize.y + (usedY - 1) * spacing.y;
    const float startX = GetStartOffset(0, requiredX, rect);
    const float startY = GetStartOffset(1, requiredY, rect);

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == StartAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Indices are mirrored within the used block, so with usedX = 3 column 0 becomes 2. A
        // partly filled last line therefore starts at the chosen corner too.
        if (cornerX == 1) x = usedX - 1 - x;
        if (cornerY == 1) y = usedY - 1 - y;
        RectTransform& c = *children[static_cast<size_t>(i)];
        c.anchorMin = c.anchorMax = Vec2{0.0f, 1.0f};
        SetChildAlongAxis(c, 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(c, 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

} // namespace engine
