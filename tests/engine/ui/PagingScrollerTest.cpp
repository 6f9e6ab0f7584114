/*
 * Drives a three-page horizontal scroller by injected drags and direct calls, then checks where
 * the content rests and which page numbers are reported. Pages lie 500 units apart, so page n
 * rests with the content at -500 * n. Drags and gradual moves need frames to settle before their
 * result is read.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PagingScroller.h"
#include "engine/ui/UiFactory.h"
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::UiTestScene;

struct Pages : UiTestScene {
    UiScrollView view;
    PagingScroller* pager = nullptr;
    std::vector<int> ends;
    Pages()
    {
        // Three pages of 500 x 300 in a 500-wide view at x 20..520.
        view = UiFactory::CreateScrollView(root, "Pages", UiPlacement::At({0, 0}, {20, 300}, {500, 300}, {0, 0}),
                                           {.vertical = false, .horizontal = true});
        view.content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        view.content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
        for (int i = 0; i < 3; ++i) UiFactory::CreateImage(view.content->gameObject(), "Page", UiPlacement::Center({500, 300}));
        pager = view.scroll->gameObject()->AddComponent<PagingScroller>();
        // The handler captures this fixture, so a Pages must stay where it was built.
        pager->onSelectionChangeEnd.Subscribe([this](int page) { ends.push_back(page); }).Release();
        // Page ends reported while the layout settles are dropped, so a test sees only those its
        // own moves cause.
        Frames(3);
        ends.clear();
    }
    float ContentX() const { return view.content->anchoredPosition.x; }
};

TEST(PagingScroller, SwipesSnapToTheNextPageOrBack)
{
    Pages s;
    EXPECT_EQ(s.pager->pageCount(), 3);
    // 40% of a page is under half, so rounding to the nearest page would stay on 0; the swipe must
    // still advance.
    s.Drag({400, 450}, {200, 450}, 10);   // 200 points of a 500-point page, slowly
    s.Frames(40);
    EXPECT_EQ(s.pager->currentPage(), 1);
    EXPECT_NEAR(s.ContentX(), -500.0f, 0.5f);
    ASSERT_FALSE(s.ends.empty());
    EXPECT_EQ(s.ends.back(), 1);

    s.ends.clear();
    s.Drag({300, 450}, {250, 450}, 10);   // a short, slow nudge springs back
    s.Frames(40);
    EXPECT_EQ(s.pager->currentPage(), 1);
    EXPECT_NEAR(s.ContentX(), -500.0f, 0.5f);
    // Springing back to the same page also reports an end, exactly once.
    EXPECT_EQ(s.ends, std::vector<int>{1});
}

TEST(PagingScroller, GoToScreenMovesThereAndReportsTheEnd)
{
    Pages s;
    s.pager->GoToScreen(2);
    EXPECT_TRUE(s.ends.empty()) << "reported when it has arrived";
    s.Frames(40);
    EXPECT_EQ(s.ends, std::vector<int>{2});
    EXPECT_NEAR(s.ContentX(), -1000.0f, 0.5f);
    s.pager->GoToScreen(7, true);   // clamped, and at once
    EXPECT_EQ(s.pager->currentPage(), 2);
    s.pager->GoToScreen(0, true);
    EXPECT_NEAR(s.ContentX(), 0.0f, 0.5f);
}

} // namespace
} // namespace engine
