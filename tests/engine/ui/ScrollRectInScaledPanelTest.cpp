// A scroll view inside a panel that pops in from scale 0 (the dialogs' show transition) keeps its content
// where it was put: the movement rules look only at the viewport and the content.
#include "UiTestScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Builds a horizontal scroll view inside a panel at scale zero, fills it with a row of images,
// then grows the panel to full size frame by frame. The layout group and the size fitter give the
// content its width while the panel is still scaling, so layout and scrolling run together on each
// frame. The content must stay at x = 0 throughout, for both movement types.
TEST(ScrollRectInScaledPanel, APanelGrowingFromScaleZeroDoesNotMoveTheContent)
{
    for (ScrollRect::MovementType movement : {ScrollRect::MovementType::Elastic, ScrollRect::MovementType::Clamped}) {
        UiTestScene s;
        GameObject* panel = UiTestScene::MakeImage(s.root, "Panel", {20, 300}, {500, 300})->gameObject();
        panel->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        GameObject* view = UiTestScene::MakeImage(panel, "View", {10, 10}, {480, 200})->gameObject();
        view->AddComponent<RectMask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->movementType = movement;
        GameObject* content = GameObject::Create("Content", view);
        auto* contentRect = content->AddComponent<RectTransform>();
        contentRect->anchorMin = {0, 0};
        contentRect->anchorMax = {0, 1};
        contentRect->pivot = {0, 0.5f};
        // The width starts at zero and is left to the fitter; the vertical anchors from 0 to 1
        // stretch the height with the view.
        contentRect->sizeDelta = {0, 0};
        content->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
        // Eight entries of 140 with seven gaps of 10 make 1190, well past the 480 wide view, so
        // there is room to scroll.
        for (int i = 0; i < 8; ++i) UiTestScene::MakeImage(content, "Entry", {0, 0}, {140, 180});
        scroll->viewport = view->GetComponent<RectTransform>();
        scroll->content = contentRect;

        for (int frame = 0; frame <= 20; ++frame) {
            const float scale = frame / 20.0f;
            panel->transform().SetLocalScale({scale, scale, 1.0f});
            s.Frame();
            EXPECT_NEAR(contentRect->anchoredPosition.x, 0.0f, 0.01f) << "frame " << frame;
        }
    }
}

} // namespace
} // namespace engine::test
