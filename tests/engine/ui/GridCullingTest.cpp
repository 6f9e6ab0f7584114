// A grid or a row inside a scroll view: the cells outside the mask are skipped before their own layout step, and
// laid out as soon as they scroll into view.
#include "UiTestScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Tells whether a cell was laid out by a mark inside it, which starts at an impossible position
// that only the cell's own row group replaces. The view is 400 points tall and the 40 cells in 4
// columns make 10 rows of 180, so at least 1800 points of content, most of it outside the mask.
TEST(GridCulling, CellsOutsideTheMaskAreNotLaidOutUntilTheyScrollIntoView)
{
    UiTestScene s;
    GameObject* view = UiTestScene::MakeImage(s.root, "View", {0, 300}, {540, 400})->gameObject();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {120, 180};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    // The content starts with no height of its own. The fitter takes it from the grid's rows, and
    // without that there would be nothing to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    scroll->viewport = view->GetComponent<RectTransform>();
    scroll->content = contentRect;
    // Each cell arranges its one child with a row group: arranged means laid out.
    std::vector<RectTransform*> marks;
    for (int i = 0; i < 40; ++i) {
        GameObject* cell = UiTestScene::MakeImage(content, "Cell" + std::to_string(i), {0, 0}, {120, 180})->gameObject();
        auto* row = cell->AddComponent<HorizontalLayoutGroup>();
        // The left padding gives the mark a definite place inside the cell, far from the -999 it
        // starts with.
        row->padding = {17, 0, 0, 0};
        marks.push_back(UiTestScene::MakeImage(cell, "Mark", {0, 0}, {20, 20})->GetComponent<RectTransform>());
        marks.back()->anchoredPosition = {-999, -999};
    }
    s.Frames(2);
    // The exact comparison is sound: -999 is stored exactly as a float and stays untouched until a
    // layout step writes the position.
    auto laidOut = [&](int i) { return marks[i]->anchoredPosition.x != -999.0f; };
    EXPECT_TRUE(laidOut(0));
    EXPECT_TRUE(laidOut(7)) << "the second row shows";
    EXPECT_FALSE(laidOut(39)) << "the last row is far below the mask";
    // Taken at the top of the list, as the measure for the same count at the bottom.
    const size_t visible = UiSystem::Current().elementsLaidOut();
    // 0 is the bottom end of a vertical scroll view, 1 the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    s.Frames(2);
    EXPECT_TRUE(laidOut(39)) << "laid out once in view";
    // The two ends need not show the same number of partly visible rows, hence the margin. Laying
    // out all 40 cells would go well past it.
    EXPECT_NEAR(static_cast<double>(UiSystem::Current().elementsLaidOut()), static_cast<double>(visible), 12.0)
        << "the cost follows the rows in view";
}

// The same check along the other axis, with the marks used in the same way. The view is 400 points
// wide and three cells of 120 take 360, so the fourth, Cell3, starts just inside the right edge
// and has to be laid out though it is cut off. Cell39 starts at least 39 * 120 = 4680 points in.
TEST(GridCulling, CellsOfARowOutsideTheMaskAreNotLaidOutUntilTheyScrollIntoView)
{
    UiTestScene s;
    const UiTestScene::Strip strip = UiTestScene::MakeHorizontalStrip(s.root, {70, 300}, {400, 200}, 8.0f);
    GameObject* content = strip.content;
    ScrollRect* scroll = strip.scroll;
    std::vector<RectTransform*> marks;
    for (int i = 0; i < 40; ++i) {
        GameObject* cell = UiTestScene::MakeImage(content, "Cell" + std::to_string(i), {0, 0}, {120, 180})->gameObject();
        cell->AddComponent<HorizontalLayoutGroup>()->padding = {17, 0, 0, 0};
        marks.push_back(UiTestScene::MakeImage(cell, "Mark", {0, 0}, {20, 20})->GetComponent<RectTransform>());
        marks.back()->anchoredPosition = {-999, -999};
    }
    s.Frames(2);
    auto laidOut = [&](int i) { return marks[i]->anchoredPosition.x != -999.0f; };
    EXPECT_TRUE(laidOut(0));
    EXPECT_TRUE(laidOut(3)) << "partly in view";
    EXPECT_FALSE(laidOut(39)) << "the last card is far to the right of the mask";
    // Horizontally 1 is the far right end, where the last card is.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    s.Frames(2);
    EXPECT_TRUE(laidOut(39)) << "laid out once in view";
}

} // namespace
} // namespace engine::test
