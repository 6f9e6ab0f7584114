/*
 * Checks how anchors, pivot, position and size turn into a rectangle, first against one parent and
 * then through a chain of parents. The expected numbers are worked out by hand from a 400 x 300
 * parent. CornersInParent brings a child's rect into the parent's space, where the tests compare
 * its edges. The rects are read straight after the fields are set, without running a frame.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The parent used by the table: 400 x 300 canvas units, pivot in the middle, so its own rect runs from
// (-200, -150) to (200, 150).
constexpr Vec2 PARENT_SIZE{400.0f, 300.0f};

struct Corners {
    float xMin, yMin, xMax, yMax;   // in the parent's own space
};

// Two opposite corners are enough because the tests here do not rotate anything. Taking the
// smaller and larger value of each axis keeps min and max in order even if a scale were negative.
Corners CornersInParent(const RectTransform& rt)
{
    const Rect r = rt.rect();
    const Affine2D m = rt.LocalToParent();
    const Vec2 a = m.Apply({r.x, r.y});
    const Vec2 b = m.Apply({r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

TEST(RectTransform, RectsFollowTheParentAsComputedByHand)
{
    test::TestApp t;
    struct Case {
        const char* why;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float scale;
        Corners expected;
    };
    // The size is the parent's size times the anchor span, plus sizeDelta. The pivot sits at the
    // same fraction between the anchors, moved by anchoredPosition. For the full width bar: width
    // 400 - 20 = 380, height 0 + 80, pivot at (0, 150 - 10), so x runs from -190 to 190 and y from
    // 60 to 140. With scale 2, the half width of 50 becomes 100 around x 20: -80 to 120.
    const Case cases[] = {
        {"fixed size in the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {-50, -25, 50, 25}},
        {"fixed size hung from the top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, 1, {-190, 80, -90, 130}},
        {"stretched over the whole parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, {-200, -150, 200, 150}},
        {"stretched with the corners 10,20 in and 30,40 in", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, 1,
         {-190, -130, 170, 110}},
        {"full width bar 80 high, 10 below the top, 10 in at the sides", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 80}, 1,
         {-190, 60, 190, 140}},
        {"bottom-right corner, pivot on its own corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, 1, {145, -145, 195, -95}},
        {"middle half of the width, 40 high", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40}, 1,
         {-100, -20, 100, 20}},
        {"pivot off-centre moves the rect, not the anchor point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, 1,
         {0, 0, 100, 50}},
        {"local scale 2 grows it about its pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {100, 50}, 2,
         {-80, -50, 120, 50}},
    };
    GameObject* parent = GameObject::Create("Parent");
    auto* prt = parent->AddComponent<RectTransform>();
    prt->sizeDelta = PARENT_SIZE;
    GameObject* child = GameObject::Create("Child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    // One child serves all cases, so every field and the scale are written each time. Leaving one
    // out would carry over the value of the case before.
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        child->transform().SetLocalScale({c.scale, c.scale, 1});
        const Corners got = CornersInParent(*rt);
        EXPECT_NEAR(got.xMin, c.expected.xMin, 1e-3f) << c.why;
        EXPECT_NEAR(got.yMin, c.expected.yMin, 1e-3f) << c.why;
        EXPECT_NEAR(got.xMax, c.expected.xMax, 1e-3f) << c.why;
        EXPECT_NEAR(got.yMax, c.expected.yMax, 1e-3f) << c.why;
    }
}

TEST(RectTransform, OffsetsMoveOneCornerAndKeepTheOther)
{
    test::TestApp t;
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<RectTransform>()->sizeDelta = PARENT_SIZE;
    auto* rt = GameObject::Create("Child", parent)->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // An off-centre pivot makes sizeDelta and anchoredPosition unequal partners: offsets (10, 20)
    // and (-30, -40) mean a sizeDelta of (-40, -60) and an anchoredPosition of (0, -25). Quarters
    // are exact in floating point, so the offsets can be compared with EXPECT_EQ.
    rt->pivot = {0.25f, 0.75f};
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    const Corners before = CornersInParent(*rt);
    EXPECT_NEAR(before.xMin, -190, 1e-3f);
    EXPECT_NEAR(before.yMax, 110, 1e-3f);

    // Moving one corner changes the size, so the position has to change with it or the other
    // corner would drift. Here anchoredPosition becomes (-7.5, -30).
    rt->SetOffsetMin({0, 0});   // the lower-left corner goes back to its anchor; the upper-right stays
    const Corners after = CornersInParent(*rt);
    EXPECT_NEAR(after.xMin, -200, 1e-3f);
    EXPECT_NEAR(after.yMin, -150, 1e-3f);
    EXPECT_NEAR(after.xMax, before.xMax, 1e-3f);
    EXPECT_NEAR(after.yMax, before.yMax, 1e-3f);

    // The anchors still span the parent's 400, so a width of 50 takes a sizeDelta.x of -350.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(rt->rect().width, 50, 1e-3f);
}

TEST(RectTransform, GrandchildrenComposeThroughTheChain)
{
    test::TestApp t;
    GameObject* root = GameObject::Create("Root");
    auto* rootRt = root->AddComponent<RectTransform>();
    rootRt->sizeDelta = PARENT_SIZE;
    GameObject* panel = GameObject::Create("Panel", root);
    auto* panelRt = panel->AddComponent<RectTransform>();
    panelRt->Stretch(50);   // 300 x 200, centred
    GameObject* button = GameObject::Create("Button", panel);
    auto* buttonRt = button->AddComponent<RectTransform>();
    buttonRt->Place({1, 1}, {-10, -10}, {60, 40});
    // anchoredPosition places the pivot. With the pivot in the upper-right corner, it is that
    // corner which lies 10 in from the panel's, not the button's centre.
    buttonRt->pivot = {1, 1};

    EXPECT_EQ(panelRt->size(), (Vec2{300, 200}));
    // The button's upper-right corner is 10 in from the panel's, which is 50 in from the root's: root
    // space (200 - 60, 150 - 60) = (140, 90). Outside any canvas, canvas units are screen points.
    const Rect screen = buttonRt->ComputeScreenRect();
    EXPECT_NEAR(screen.xMax(), 140, 1e-3f);
    EXPECT_NEAR(screen.yMax(), 90, 1e-3f);
    EXPECT_NEAR(screen.width, 60, 1e-3f);
    // The button covers x 80 to 140 and y 50 to 90 on the screen. The first point is its centre,
    // the second is 10 left of its edge.
    EXPECT_TRUE(buttonRt->ContainsScreenPoint({110, 70}));
    EXPECT_FALSE(buttonRt->ContainsScreenPoint({70, 70}));

    // A collapsed element (scale 0) contains nothing and does not blow up on inversion.
    button->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(buttonRt->ContainsScreenPoint({110, 70}));
}

} // namespace
} // namespace engine
