/*
 * Checks where the row, column and grid groups put their children, using positions worked out by
 * hand. Each test builds a root of known size in a Fixture, adds a group and children, and calls
 * ForceRebuild, which applies the layout at once without running a frame. ExpectBox then compares
 * a child's box, measured from the parent's upper-left corner. After a property is changed,
 * ForceRebuild has to run again before the boxes are read.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Upper-left corner and size of a child in its parent's space, with the parent's upper-left at (0, 0) and
// y growing downwards (how one reads a list).
struct Box {
    float left, top, width, height;
};
// Rects have y growing upwards, so the upper-left corner is (x, yMax), and the distance from the
// top is the parent's yMax minus the corner's y. In a 200 x 500 parent with a centred pivot, a
// corner at (-90, 230) gives left -90 + 100 = 10 and top 250 - 230 = 20. Width and height come
// from the child's own rect, without its local scale. The child must have a parent RectTransform.
Box BoxInParent(const RectTransform& child)
{
    const RectTransform* parent = child.parentRect();
    const Rect pr = parent->rect();
    const Rect r = child.rect();
    const Affine2D m = child.LocalToParent();
    const Vec2 upperLeft = m.Apply({r.x, r.yMax()});
    return {upperLeft.x - pr.x, pr.yMax() - upperLeft.y, r.width, r.height};
}

// A failure is reported at a line in this helper, so the why text is what tells the calls apart.
void ExpectBox(const RectTransform& rt, Box want, const char* why)
{
    const Box got = BoxInParent(rt);
    EXPECT_NEAR(got.left, want.left, 1e-3f) << why;
    EXPECT_NEAR(got.top, want.top, 1e-3f) << why;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << why;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << why;
}

// The app is the first member, so it exists before the constructor creates any object and is
// destroyed after the other members. The root has no parent rect, so its sizeDelta is its size.
struct Fixture {
    test::TestApp t;
    GameObject* root = nullptr;
    RectTransform* rootRt = nullptr;
    Fixture(Vec2 size)
    {
        root = GameObject::Create("Root");
        rootRt = root->AddComponent<RectTransform>();
        rootRt->sizeDelta = size;
    }
    RectTransform* Child(Vec2 size, const char* name = "Child")
    {
        auto* rt = GameObject::Create(name, root)->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
};

TEST(LayoutGroup, VerticalListStacksFixedCellsWithPaddingAndSpacing)
{
    Fixture f({200, 500});
    auto* group = f.root->AddComponent<VerticalLayoutGroup>();
    // The padding order is left, right, top, bottom: the first cell lands at x 10, y 20.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    auto* a = f.Child({100, 40}, "A");
    auto* b = f.Child({150, 60}, "B");
    auto* hidden = f.Child({100, 1000}, "Hidden");
    hidden->gameObject()->SetActive(false);
    auto* c = f.Child({100, 30}, "C");
    LayoutRebuilder::ForceRebuild(f.rootRt);
    // B starts at 20 + 40 + 5 = 65 and C at 65 + 60 + 5 = 130. The hidden child adds neither its
    // 1000 nor a second gap.
    ExpectBox(*a, {10, 20, 100, 40}, "first cell under the top padding");
    ExpectBox(*b, {10, 65, 150, 60}, "spacing 5 after the first");
    ExpectBox(*c, {10, 130, 100, 30}, "an inactive child takes no room");

    group->childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuild(f.rootRt);
    // A's left edge is 10 + (180 - 100) / 2 = 50.
    ExpectBox(*a, {50, 20, 100, 40}, "centred in the 180 between the paddings");

    // Along the list the preferred size is the sum of paddings, cells and gaps, here 160. Across
    // it, the widest active child counts, plus both side paddings: 20 + 150 = 170.
    EXPECT_NEAR(group->GetLayoutSizes(RectTransform::Axis::Vertical).preferred, 20 + 40 + 5 + 60 + 5 + 30, 1e-3f);
    EXPECT_NEAR(group->GetLayoutSizes(RectTransform::Axis::Horizontal).preferred, 20 + 150, 1e-3f);
}

TEST(LayoutGroup, HorizontalRowSharesSpaceByMinimumPreferredAndFlexible)
{
    Fixture f({400, 100});
    auto* group = f.root->AddComponent<HorizontalLayoutGroup>();
    // The group sets the children's sizes itself, so their own sizeDelta of 0 does not matter and
    // the LayoutElement values decide.
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandHeight = true;
    auto* a = f.Child({0, 0}, "A");
    auto* ea = a->gameObject()->AddComponent<LayoutElement>();
    // A is the one child with a minimum and has no flexible width, so it takes no share of spare
    // room and shrinks less than the others.
    ea->minWidth = 50;
    ea->preferredWidth = 100;
    auto* b = f.Child({0, 0}, "B");
    auto* eb = b->gameObject()->AddComponent<LayoutElement>();
    eb->preferredWidth = 100;
    eb->flexibleWidth = 1;
    auto* c = f.Child({0, 0}, "C");
    auto* ec = c->gameObject()->AddComponent<LayoutElement>();
    ec->preferredWidth = 100;
    ec->flexibleWidth = 3;

    LayoutRebuilder::ForceRebuild(f.rootRt);
    // 100 spare after the preferred 300: B takes 1/4, C 3/4. Heights fill the row.
    ExpectBox(*a, {0, 0, 100, 100}, "A at its preferred width");
    ExpectBox(*b, {100, 0, 125, 100}, "B preferred + 25");
    ExpectBox(*c, {225, 0, 175, 100}, "C preferred + 75");

    f.rootRt->sizeDelta.x = 250;   // less than preferred (300), more than minimum (50)
    LayoutRebuilder::ForceRebuild(f.rootRt);
    // Sizes run from min to preferred by (250 - 50) / (300 - 50) = 0.8.
    ExpectBox(*a, {0, 0, 90, 100}, "A between min and preferred");
    ExpectBox(*b, {90, 0, 80, 100}, "B between 0 and preferred");
}

TEST(LayoutGroup, GridFillsRowsAndAFitterMakesTheContentAsTallAsItsRows)
{
    // The height of 10 is a throwaway value that the fitter has to replace. The width of 340 stays
    // and decides the number of columns.
    Fixture f({340, 10});
    auto* grid = f.root->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {20, 10};
    grid->padding = {10, 10, 5, 5};
    auto* fitter = f.root->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(f.Child({1, 1}));

    LayoutRebuilder::ForceRebuild(f.rootRt);
    // 320 between the paddings; three columns need 3 * 100 + 2 * 20 = 340, so two; 7 cells make 4 rows.
    EXPECT_EQ(grid->ColumnsFor(7, 340), 2);
    // ColumnsFor is given the full width and takes the paddings off itself. The step from cell to
    // cell is 120 across and 90 down, so the seventh cell, alone in row 3, starts at 5 + 3 * 90 =
    // 275.
    EXPECT_NEAR(f.rootRt->size().y, 5 + 4 * 80 + 3 * 10 + 5, 1e-3f);
    ExpectBox(*cells[0], {10, 5, 100, 80}, "first cell at the padding");
    ExpectBox(*cells[1], {130, 5, 100, 80}, "second cell one step right");
    ExpectBox(*cells[2], {10, 95, 100, 80}, "third cell starts the second row");
    ExpectBox(*cells[6], {10, 275, 100, 80}, "seventh cell alone in the fourth row");

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuild(f.rootRt);
    // 7 cells in 3 columns need 3 rows, so the fitter has to shrink the root from 360 to 270.
    EXPECT_NEAR(f.rootRt->size().y, 5 + 3 * 80 + 2 * 10 + 5, 1e-3f);
    // Three columns need 340 but only 320 lie between the paddings: the block starts at the left padding and
    // overhangs on the right; from the upper right, the first cell takes the third column.
    ExpectBox(*cells[0], {250, 5, 100, 80}, "from the upper right, the first cell is rightmost");
}

TEST(LayoutGroup, ChildrenWithIgnoreLayoutKeepTheirPlace)
{
    Fixture f({300, 300});
    f.root->AddComponent<VerticalLayoutGroup>();
    // The badge is added before the row on purpose: if it took a slot, the row would start at 20
    // and not at 0.
    auto* badge = f.Child({20, 20}, "Badge");
    badge->Place({1, 1}, {-5, -5}, {20, 20});
    badge->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* row = f.Child({300, 50}, "Row");
    LayoutRebuilder::ForceRebuild(f.rootRt);
    EXPECT_EQ(badge->anchorMin, (Vec2{1, 1}));
    EXPECT_EQ(badge->anchoredPosition, (Vec2{-5, -5}));
    ExpectBox(*row, {0, 0, 300, 50}, "the badge took no slot");
}

} // namespace
} // namespace engine
