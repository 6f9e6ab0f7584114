// Orthographic cameras: screen <-> world conversions and the main camera.
#include "RenderTestScene.h"

#include "engine/render/GameView.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(Camera, ConvertsBetweenScreenAndWorldPoints)
{
    TestApp t;   // 540x960 view
    Camera* cam = MakeCamera("Camera", Color::Black(), 0.0f, {2.0f, -1.0f});
    cam->orthographicSize = 6.4f;
    // The orthographic size is half the visible height, so 960 pixels cover 12.8 units, or 75
    // pixels a unit. Half the width is then 270 / 75 = 3.6 units, which puts the bottom-left
    // corner at (-1.6, -7.4) and the top-right at (5.6, 5.4).
    const float k = 960.0f / 12.8f;   // pixels per unit
    struct Case { const char* why; Vec3 screen; Vec3 world; };
    const Case cases[] = {
        {"view centre is the camera position", {270, 480, 10}, {2.0f, -1.0f, 0.0f}},
        {"bottom-left corner", {0, 0, 10}, {2.0f - 270 / k, -1.0f - 6.4f, 0.0f}},
        {"top-right corner", {540, 960, 10}, {2.0f + 270 / k, -1.0f + 6.4f, 0.0f}},
        {"z is a distance from the camera", {270, 480, 4}, {2.0f, -1.0f, -6.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.why;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.why;
        EXPECT_NEAR(w.z, c.world.z, 1e-4f) << c.why;
        const Vec3 s = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.why << " (round trip)";
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.why << " (round trip)";
    }
    EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
    const Rect visible = cam->visibleWorldRect();
    EXPECT_NEAR(visible.height, 12.8f, 1e-5f);
    EXPECT_NEAR(visible.width, 12.8f * 540.0f / 960.0f, 1e-5f);
}

TEST(Camera, FollowsTheViewWhenTheWindowChangesShape)
{
    TestApp t;
    Camera* cam = MakeCamera("Camera", Color::Black());
    GameView& view = t->Slot<GameView>();
    // The camera is not told about the resize; its conversions must pick up the new view size by
    // themselves. The expected 4.8 is the half height, giving a right edge at 4.8 * 0.5625 = 2.7.
    view.Update(1080, 1920, 1080, 1920);
    EXPECT_NEAR(cam->ScreenToWorldPoint({1080, 1920, 0}).x, 4.8f * 1080.0f / 1920.0f, 1e-4f);
    // Letterboxed: screen points stay inside the view, so the world mapping is the view's, not the window's.
    view.Update(1600, 900, 1600, 900);
    // The window is wider than the 3:4 limit, so the view keeps the full height of 900 and gets
    // 900 * 3 / 4 = 675 pixels of width.
    EXPECT_EQ(view.width(), 675);
    EXPECT_NEAR(cam->ScreenToWorldPoint({675, 900, 0}).x, 4.8f * 0.75f, 1e-4f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).y, -4.8f, 1e-4f);
}

TEST(Camera, MainIsTheOldestActiveMarkedCamera)
{
    TestApp t;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First", Color::Black());
    Camera* second = MakeCamera("Second", Color::Black());
    Camera* unmarked = MakeCamera("Unmarked", Color::Black());
    unmarked->isMainCamera = false;
    EXPECT_EQ(Camera::Main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    // The unmarked camera is still active and enabled, yet it is not used as a fallback.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, ViewportPointsSpanTheCameraRectangle)
{
    TestApp t;
    Camera* cam = MakeCamera("Camera", Color::Black());
    cam->viewport = {0.5f, 0.0f, 0.5f, 0.5f};   // the bottom-right quarter
    // Viewport coordinates run from 0 to 1 across the camera's own rectangle, so its middle is the
    // camera position, here the origin.
    const Vec3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 0.0f});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    const Vec3 screen = cam->WorldToScreenPoint(centre);
    // Screen points count from the corner of the whole view: the rectangle starts at x = 270 and
    // is 270 wide, so its middle is at 405. Vertically it covers 0 to 480, with its middle at 240.
    EXPECT_NEAR(screen.x, 270.0f + 135.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 240.0f, 1e-3f);
}

} // namespace
} // namespace engine::test
