/*
 * Checks where canvases land on the screen, which taps reach them and when their labels are
 * rasterised. The first two tests tap fixed screen points and count clicks, so one number covers
 * both the placement and the routing of the pointer. After a camera, canvas or transform changes,
 * a Frame runs before the next tap relies on it. The last test compares raster counts per label
 * across frames instead.
 */
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::UiTestScene;

// The camera sits at z -10, back from the z = 0 plane where the world canvas is placed. With x and
// y at 0, world (0, 0) falls in the middle of its viewport, which is screen (270, 480) on the full
// view.
Camera* MakeCamera(Rect viewport)
{
    GameObject* go = GameObject::Create("UICamera");
    go->transform().SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 4.8f;   // 100 screen points per world unit on the full view
    cam->viewport = viewport;
    return cam;
}

TEST(Canvas, ACameraCanvasCoversItsCameraAndGoesWithIt)
{
    UiTestScene s;
    Camera* cam = MakeCamera({0, 0.5f, 1, 0.5f});   // the top half of the view
    auto* canvas = s.root->GetComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    int clicks = 0;
    Button* b = UiTestScene::MakeButton(s.root, "Full", {0, 0}, {1, 1}, &clicks);
    b->GetComponent<RectTransform>()->Stretch();
    s.Frame();
    // The root size is the viewport's share of the 540 x 960 view: 540 by 0.5 * 960 = 480, lying
    // at screen y 480..960. Hence y 700 hits the stretched button and y 200 misses it.
    EXPECT_EQ(canvas->RootSize(), (Vec2{540, 480}));
    s.Tap({270, 700});
    EXPECT_EQ(clicks, 1);
    s.Tap({270, 200});
    EXPECT_EQ(clicks, 1) << "below the camera's rectangle";

    cam->gameObject()->SetActive(false);   // a camera canvas whose camera is off is not drawn
    s.Frame();
    s.Tap({270, 700});
    EXPECT_EQ(clicks, 1);

    canvas->worldCamera = nullptr;   // without a camera it works as an overlay of the whole view
    s.Frame();
    s.Tap({270, 200});
    EXPECT_EQ(clicks, 2);
}

TEST(Canvas, AWorldCanvasIsPlacedByItsTransformAndSeenThroughTheCamera)
{
    UiTestScene s;
    Camera* cam = MakeCamera({0, 0, 1, 1});
    cam->isMainCamera = true;
    GameObject* sign = GameObject::Create("Sign");
    sign->transform().SetLocalPosition({0, 2, 0});
    sign->transform().SetLocalScale({0.01f, 0.01f, 1});   // a canvas unit is a hundredth of a world unit
    auto* canvas = sign->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->rectTransform().sizeDelta = {200, 100};   // 2 x 1 world units: screen x 170..370, y 630..730
    int clicks = 0;
    Button* b = UiTestScene::MakeButton(sign, "Button", {0, 0}, {1, 1}, &clicks);
    b->GetComponent<RectTransform>()->Stretch();
    s.root->SetActive(false);
    s.Frame();
    const Rect screen = b->GetComponent<RectTransform>()->frameScreenRect();
    EXPECT_NEAR(screen.x, 170, 1e-2f);
    EXPECT_NEAR(screen.yMax(), 730, 1e-2f);
    s.Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    s.Tap({380, 640});
    EXPECT_EQ(clicks, 1);
    // One world unit is 100 points, so the sign now spans x 270..470 and the point at 380 that
    // missed before is inside.
    sign->transform().SetLocalPosition({1, 2, 0});   // it moves with its object
    s.Frame();
    s.Tap({380, 640});
    EXPECT_EQ(clicks, 2);
}

TEST(Canvas, LabelsAreRasterisedWhenFirstSeenAndOnlyWhenTheyChange)
{
    UiTestScene s;
    auto recorder = std::make_unique<RecordingRenderer>(540, 960);
    RenderSystem::Install(s.app.app(), std::move(recorder));
    UiScrollView view = UiFactory::CreateScrollView(s.root, "List", UiPlacement::At({0, 0}, {0, 0}, {540, 300}, {0, 0}));
    auto* column = view.content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    // The fitter makes the content as tall as its rows, 30 * 50 + 29 * 10 = 1790 points, which
    // leaves 1490 to scroll in a view of 300.
    view.content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    std::vector<Text*> labels;
    for (int i = 0; i < 30; ++i)
        labels.push_back(UiFactory::CreateText(view.content->gameObject(), "Row", UiPlacement::Center({500, 50}), "Row " + std::to_string(i)));
    s.Frames(3);

    auto rastered = [&] {
        std::vector<size_t> out;
        for (Text* t : labels) out.push_back(t->rasterCount());
        return out;
    };
    // A snapshot to compare later counts with. Rows start 60 points apart, so row 4 spans 240..290
    // and row 10 starts at 600, well below the view.
    const std::vector<size_t> first = rastered();
    EXPECT_EQ(first[0], 1u);
    EXPECT_EQ(first[4], 1u) << "rows 0..4 lie in the first 300 points";
    EXPECT_EQ(first[10], 0u) << "a row outside the mask was never rasterised";
    EXPECT_EQ(first[29], 0u);
    EXPECT_LT(UiSystem::Current().elementsLaidOut(), 20u) << "nor laid out";

    s.Frames(10);
    EXPECT_EQ(rastered(), first) << "nothing changed: nothing rasterised again";

    labels[1]->text = "Row one";
    s.Frame();
    EXPECT_EQ(labels[1]->rasterCount(), 2u);
    EXPECT_EQ(labels[0]->rasterCount(), 1u);

    view.scroll->SetVerticalNormalizedPosition(0.0f);   // the bottom of the list
    s.Frame();
    // Row 0 has scrolled out by now, and leaving the view must not add to its count.
    EXPECT_EQ(labels[29]->rasterCount(), 1u);
    EXPECT_EQ(labels[0]->rasterCount(), 1u);
}

} // namespace
} // namespace engine
