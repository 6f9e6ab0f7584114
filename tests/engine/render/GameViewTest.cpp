// The portrait view inside any window shape, and the three coordinate systems it joins.
#include "engine/render/GameView.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GameView, KeepsThePortraitRangeWithBarsOutsideIt)
{
    struct Case { const char* why; int w, h; RectInt view; };
    const Case cases[] = {
        {"9:16 fills the drawable", 540, 960, {0, 0, 540, 960}},
        {"3:4, the widest allowed, fills it", 600, 800, {0, 0, 600, 800}},
        {"9:21, the tallest allowed, fills it", 900, 2100, {0, 0, 900, 2100}},
        {"square: pillarboxed to 3:4", 800, 800, {100, 0, 600, 800}},
        {"landscape: pillarboxed", 1920, 1080, {555, 0, 810, 1080}},
        {"taller than 9:21: letterboxed", 900, 2500, {0, 200, 900, 2100}},
    };
    for (const Case& c : cases) {
        GameView v;
        v.Update(c.w, c.h, c.w, c.h);
        EXPECT_EQ(v.viewRect(), c.view) << c.why;
        EXPECT_EQ(v.letterboxed(), !(c.view == RectInt{0, 0, c.w, c.h})) << c.why;
    }
}

TEST(GameView, MapsWindowPointsIntoTheViewAndIgnoresTheBars)
{
    GameView v;
    // A high-density window: 400x400 points, 800x800 pixels, so the view is 600x800 pixels from x = 100.
    v.Update(400, 400, 800, 800);
    ASSERT_EQ(v.width(), 600);
    struct Case { const char* why; Vec2 window; std::optional<Vec2> screen; };
    const Case cases[] = {
        {"left bar", {20, 200}, std::nullopt},
        {"right bar", {360, 200}, std::nullopt},
        {"first pixel of the view", {50, 0}, Vec2{0, 800}},
        {"centre", {200, 200}, Vec2{300, 400}},
        {"bottom-left corner area", {50, 399}, Vec2{0, 2}},
        {"last column before the right bar", {349.5f, 100}, Vec2{599, 600}},
    };
    for (const Case& c : cases) {
        const auto got = v.WindowToScreen(c.window);
        ASSERT_EQ(got.has_value(), c.screen.has_value()) << c.why;
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.screen->x) << c.why;
            EXPECT_FLOAT_EQ(got->y, c.screen->y) << c.why;
            const Vec2 back = v.ScreenToWindow(*got);
            EXPECT_FLOAT_EQ(back.x, c.window.x) << c.why << " (round trip)";
            EXPECT_FLOAT_EQ(back.y, c.window.y) << c.why << " (round trip)";
        }
    }
    // A drag that leaves the view keeps counting, outside 0..size.
    EXPECT_LT(v.WindowToScreenUnchecked({20, 200}).x, 0.0f);
}

TEST(GameView, RaisesSizeChangedOnlyWhenTheViewChanges)
{
    GameView v;
    std::vector<std::pair<int, int>> seen;
    v.onViewSizeChanged.Subscribe([&](int w, int h) { seen.push_back({w, h}); }).Release();
    v.Update(540, 960, 540, 960);     // same as the default
    v.Update(540, 960, 1080, 1920);   // moved to a high-density screen
    v.Update(1200, 960, 1200, 960);   // widened: the view stays 720x960
    v.Update(1300, 960, 1300, 960);   // wider still: bars grow, view unchanged
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1080, 1920}, {720, 960}}));
}

} // namespace
} // namespace engine
