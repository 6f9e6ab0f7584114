// PositionRelativeToScreen: a fraction of the game view, bars excluded, through the fitted main camera.
#include "CameraScreenResolutionStage.h"

#include <gtest/gtest.h>

using namespace camera_fitting_test;
using engine::test::TestApp;

namespace {
// Expected positions are in world units. With a size of 6.4 on a view 960 pixels high, one pixel
// is 12.8 / 960 = 0.0133 units, so this tolerance is less than a tenth of a pixel.
constexpr float EPS = 1e-3f;
}

// Each marker is checked twice: its world position against the camera's extents, then the window
// pixel it lands on. The second check is what shows that bars were left out.
TEST(PositionRelativeToScreen, PlacesCornersAndCentreOnEveryShapeAlsoWithBars)
{
    struct Case {
        Shape window;
        // Half the visible height. Times the view's width over its height it gives the half-width:
        // 6.4 * 540 / 960 = 3.6, and 8.4 * 540 / 1260 = 3.6.
        float cameraSize;          // the width-fitted camera: half-width 3.6 everywhere
        engine::Vec2 viewOrigin;   // where the view starts in the window (the bar's size)
        engine::Vec2 viewSize;
    };
    // The last two windows lie outside the range from 9:21 to 3:4, so the view is cut to the
    // nearest limit and centred: 960 * 3 / 4 = 720 wide, which leaves (1000 - 720) / 2 = 140 on
    // each side.
    const Case cases[] = {
        {PHONE_9_16, 6.4f, {0, 0}, {540, 960}},
        {PHONE_9_19_5, 7.8f, {0, 0}, {540, 1170}},
        {PHONE_9_21, 8.4f, {0, 0}, {540, 1260}},
        {TABLET_3_4, 4.8f, {0, 0}, {720, 960}},
        {{"wider than 3:4, bars left and right", 1000, 960}, 4.8f, {140, 0}, {720, 960}},
        {{"taller than 9:21, bars above and below", 540, 1400}, 8.4f, {0, 70}, {540, 1260}},
    };
    for (const Case& c : cases) {
        TestApp t;
        SetView(t, c.window.width, c.window.height);
        Stage stage(t, {}, {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}});
        // The expected corners are worked out from this size, so a wrong camera ends the test here
        // instead of showing up as misplaced markers.
        ASSERT_NEAR(stage.camera->orthographicSize, c.cameraSize, 1e-4f) << c.window.name;
        const engine::Vec2 expected[] = {{CAMERA_POS.x - 3.6f, CAMERA_POS.y - c.cameraSize},
                                         {CAMERA_POS.x, CAMERA_POS.y},
                                         {CAMERA_POS.x + 3.6f, CAMERA_POS.y + c.cameraSize}};
        // Window points (top-left origin) of the same three places: the view's corners and centre.
        const engine::Vec2 window[] = {{c.viewOrigin.x, c.viewOrigin.y + c.viewSize.y},
                                       {c.viewOrigin.x + c.viewSize.x / 2, c.viewOrigin.y + c.viewSize.y / 2},
                                       {c.viewOrigin.x + c.viewSize.x, c.viewOrigin.y}};
        // This turns points of the view into points of the whole window. For the 1000 wide window
        // the left marker must come out at x = 140, not at 0.
        const engine::GameView& view = t->Slot<engine::GameView>();
        for (int i = 0; i < 3; ++i) {
            const engine::Vec3 p = stage.markers[i]->transform().position();
            EXPECT_NEAR(p.x, expected[i].x, EPS) << c.window.name << " marker " << i;
            EXPECT_NEAR(p.y, expected[i].y, EPS) << c.window.name << " marker " << i;
            EXPECT_FLOAT_EQ(p.z, 3.0f) << "its own z is kept";
            const engine::Vec3 screen = stage.camera->WorldToScreenPoint(p);
            const engine::Vec2 w = view.ScreenToWindow(screen.xy());
            EXPECT_NEAR(w.x, window[i].x, 0.01f) << c.window.name << " marker " << i;
            EXPECT_NEAR(w.y, window[i].y, 0.01f) << c.window.name << " marker " << i;
        }
    }
}

// The camera's size stays at 5 here, so the half-width follows the view's shape: 5 * 540 / 960 =
// 2.8125 at first, then 5 * 3 / 4 = 3.75 on the tablet.
TEST(PositionRelativeToScreen, FollowsTheViewWithoutAFitting)
{
    TestApp t;
    engine::Camera* camera = nullptr;
    game::PositionRelativeToScreen* marker = nullptr;
    {
        engine::GameObject::BuildScope scope;
        engine::GameObject* cam = engine::GameObject::Create("Plain Camera");
        cam->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
        // The marker is given no camera, so this flag is what lets it find one.
        camera->isMainCamera = true;
        camera->orthographicSize = 5.0f;
        marker = engine::GameObject::Create("Marker")->AddComponent<game::PositionRelativeToScreen>();
        marker->relativePosRatio = {1.0f, 1.0f, 0.0f};
    }
    t.Frame();
    EXPECT_NEAR(marker->transform().position().x, 5.0f * 540.0f / 960.0f, EPS);
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);
    EXPECT_NEAR(marker->transform().position().x, 5.0f * 0.75f, EPS) << "placed again when the view changed";
    EXPECT_NEAR(marker->transform().position().y, 5.0f, EPS);
}
