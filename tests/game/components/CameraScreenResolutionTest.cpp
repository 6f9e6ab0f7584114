// Camera fitting: the camera's size, position and visible edges on every supported screen shape and every
// setting, with the backdrop that follows it; refits on view changes only; a view with no area; the shake.
#include "CameraScreenResolutionStage.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace camera_fitting_test;
using engine::test::TestApp;
using game::CameraScreenResolution;

namespace {

// An absolute tolerance for figures that come out of divisions or are written here as rounded
// decimals, such as 0.6461538. Values that must come back unchanged are compared with the tighter
// EXPECT_FLOAT_EQ.
constexpr float EPS = 1e-4f;

// What the camera does on one shape with one pair of switches, worked out by hand with the reference
// 9:16 at size 6.4 (half-width 3.6) and a camera authored at size 6.4:
//   size      the camera's half-height after the fit
//   yShift    how far the camera moves along y per unit of adaptPosition (width fit)
//   xShift    how far it moves along x per unit of adaptPosition (position fit)
//   halfWidth the visible half-width after the fit
struct Expected {
    float size;
    float yShift;
    float xShift;
    float halfWidth;
};

// adaptPosition is not part of a row because the shifts are given per unit of it. Four shapes with
// four switch pairs make 16 rows, and the test runs each with -1, 0 and 1, which gives 48 cases.
struct Row {
    Shape shape;
    bool maintainWidth;
    bool onlyScaleThinnerScreen;
    Expected expected;
};

// clang-format off
const Row ROWS[] = {
    // 9:16 is the reference: nothing moves whatever the switches.
    {PHONE_9_16,   true,  false, {6.4f, 0.0f,  0.0f,       3.6f}},
    {PHONE_9_16,   true,  true,  {6.4f, 0.0f,  0.0f,       3.6f}},
    {PHONE_9_16,   false, false, {6.4f, 0.0f,  0.0f,       3.6f}},
    {PHONE_9_16,   false, true,  {6.4f, 0.0f,  0.0f,       3.6f}},
    // 9:19.5: 3.6 / (9 / 19.5) = 7.8; the top edge stays put when the camera moves down by 1.4.
    {PHONE_9_19_5, true,  false, {7.8f, -1.4f, 0.0f,       3.6f}},
    {PHONE_9_19_5, true,  true,  {7.8f, -1.4f, 0.0f,       3.6f}},
    {PHONE_9_19_5, false, false, {6.4f, 0.0f,  0.6461538f, 2.9538462f}},   // 3.6 - 6.4 x 9/19.5
    {PHONE_9_19_5, false, true,  {6.4f, 0.0f,  0.6461538f, 2.9538462f}},
    // 9:21, the tallest view: 3.6 / (9 / 21) = 8.4.
    {PHONE_9_21,   true,  false, {8.4f, -2.0f, 0.0f,       3.6f}},
    {PHONE_9_21,   true,  true,  {8.4f, -2.0f, 0.0f,       3.6f}},
    {PHONE_9_21,   false, false, {6.4f, 0.0f,  0.8571429f, 2.7428571f}},   // 3.6 - 6.4 x 9/21
    {PHONE_9_21,   false, true,  {6.4f, 0.0f,  0.8571429f, 2.7428571f}},
    // 3:4, the widest view: 3.6 / 0.75 = 4.8, or the reference size when only thinner screens scale.
    {TABLET_3_4,   true,  false, {4.8f, 1.6f,  0.0f,       3.6f}},
    {TABLET_3_4,   true,  true,  {6.4f, 0.0f,  0.0f,       4.8f}},
    {TABLET_3_4,   false, false, {6.4f, 0.0f,  -1.2f,      4.8f}},          // 3.6 - 6.4 x 0.75
    {TABLET_3_4,   false, true,  {6.4f, 0.0f,  -1.2f,      4.8f}},
};
// clang-format on

std::string Describe(const Row& r, int adapt)
{
    // Labels a failure with its case, for example "9:21 maintainWidth adapt 1", since all cases
    // share the same assertions.
    return std::string(r.shape.name) + (r.maintainWidth ? " maintainWidth" : " by position") +
           (r.onlyScaleThinnerScreen ? " onlyScaleThinnerScreen" : "") + " adapt " + std::to_string(adapt);
}

} // namespace

TEST(CameraScreenResolution, FitsEveryShapeAndSettingWithTheBackdropFollowing)
{
    for (const Row& row : ROWS) {
        for (int adapt : {-1, 0, 1}) {
            // Each case gets its own app and stage, so no fit starts from the position or size
            // that an earlier case left behind.
            TestApp t;
            SetView(t, row.shape.width, row.shape.height);
            Stage stage(t, {row.maintainWidth, row.onlyScaleThinnerScreen, adapt});
            const std::string why = Describe(row, adapt);
            const Expected& e = row.expected;

            // The shift changes sign with adapt and vanishes at 0. On 9:21 with the width fit,
            // camY is 2 - 2 = 0 for adapt 1, 2 for adapt 0 and 4 for adapt -1.
            const float camX = CAMERA_POS.x + e.xShift * static_cast<float>(adapt);
            const float camY = CAMERA_POS.y + e.yShift * static_cast<float>(adapt);
            EXPECT_NEAR(stage.camera->orthographicSize, e.size, EPS) << why;
            const engine::Vec3 p = stage.camera->transform().position();
            EXPECT_NEAR(p.x, camX, EPS) << why;
            EXPECT_NEAR(p.y, camY, EPS) << why;
            EXPECT_FLOAT_EQ(p.z, CAMERA_POS.z) << why;

            // The rectangle's x and y are its left and bottom edges, so the right and top edges
            // are found by adding width and height.
            const engine::Rect visible = stage.camera->visibleWorldRect();
            EXPECT_NEAR(visible.x, camX - e.halfWidth, EPS) << why << " (left edge)";
            EXPECT_NEAR(visible.x + visible.width, camX + e.halfWidth, EPS) << why << " (right edge)";
            EXPECT_NEAR(visible.y, camY - e.size, EPS) << why << " (bottom edge)";
            EXPECT_NEAR(visible.y + visible.height, camY + e.size, EPS) << why << " (top edge)";

            // The anchored edge is where it is on the reference screen.
            if (row.maintainWidth && adapt == 1) {
                // On 9:21 the centre is at 0 and the half-height is 8.4, so the top is at 8.4, the
                // same as 2 + 6.4 on the reference screen.
                EXPECT_NEAR(visible.y + visible.height, CAMERA_POS.y + REFERENCE_SIZE, EPS) << why << " keeps the top";
            }
            if (row.maintainWidth && adapt == -1) {
                // On 9:21 the centre is at 4, so the bottom is 4 - 8.4 = -4.4, the same as 2 -
                // 6.4.
                EXPECT_NEAR(visible.y, CAMERA_POS.y - REFERENCE_SIZE, EPS) << why << " keeps the bottom";
            }
            if (!row.maintainWidth && adapt == 1) {
                // On 3:4 the centre is at 1 - 1.2 = -0.2 and the half-width is 4.8, so the right
                // edge is at 4.6, the same as 1 + 3.6.
                EXPECT_NEAR(visible.x + visible.width, CAMERA_POS.x + 3.6f, EPS) << why << " keeps the right edge";
            }
            if (!row.maintainWidth && adapt == -1) {
                // On 3:4 the centre is at 1 + 1.2 = 2.2, so the left edge is 2.2 - 4.8 = -2.6, the
                // same as 1 - 3.6.
                EXPECT_NEAR(visible.x, CAMERA_POS.x - 3.6f, EPS) << why << " keeps the left edge";
            }

            // The backdrop, drawn 12.8 units tall for the reference view, spans exactly what the camera shows
            // from top to bottom: it grew and moved with the camera, no more and no less.
            const float scale = stage.BackdropScale().y;
            const float backdropY = stage.BackdropPosition().y;
            // On 9:21 with the width fit the scale is 8.4 / 6.4 = 1.3125. A position fit leaves
            // the camera's size at 6.4, so there the scale stays 1.
            EXPECT_NEAR(scale, e.size / REFERENCE_SIZE, EPS) << why;
            EXPECT_FLOAT_EQ(stage.BackdropScale().x, scale) << why;
            EXPECT_NEAR(backdropY + REFERENCE_SIZE * scale, visible.y + visible.height, EPS) << why << " (backdrop top)";
            EXPECT_NEAR(backdropY - REFERENCE_SIZE * scale, visible.y, EPS) << why << " (backdrop bottom)";
            EXPECT_NEAR(stage.BackdropPosition().x, CAMERA_POS.x, EPS) << why << " (the backdrop moves along y only)";
        }
    }
}

TEST(CameraScreenResolution, ReportsTheWidthFitFiguresOfItsInterface)
{
    struct Case { Shape shape; int adapt; float scaleRatio; float adaptDelta; float orthographicSize; };
    // The scale ratio is the reference aspect 0.5625 divided by the view's aspect, and the size is
    // 6.4 times that ratio: on 3:4, 0.5625 / 0.75 = 0.75 and 6.4 x 0.75 = 4.8. The delta already
    // includes the sign of adapt, so 9:21 gives 2.0 for -1 where it would give -2.0 for 1.
    const Case cases[] = {
        {PHONE_9_16, 1, 1.0f, 0.0f, 6.4f},
        {PHONE_9_19_5, 1, 0.5625f / (9.0f / 19.5f), -1.4f, 7.8f},
        {PHONE_9_21, -1, 0.5625f / (9.0f / 21.0f), 2.0f, 8.4f},
        {TABLET_3_4, 1, 0.75f, 1.6f, 4.8f},
    };
    for (const Case& c : cases) {
        TestApp t;
        SetView(t, c.shape.width, c.shape.height);
        Stage stage(t, {true, false, c.adapt});
        EXPECT_NEAR(stage.fit->GetScaleRatio(), c.scaleRatio, EPS) << c.shape.name;
        EXPECT_NEAR(stage.fit->GetAdaptDelta(), c.adaptDelta, EPS) << c.shape.name;
        EXPECT_NEAR(stage.fit->GetOrthographicSize(), c.orthographicSize, EPS) << c.shape.name;
        // Both defaults are half extents of the reference view: 6.4 x 0.5625 = 3.6.
        EXPECT_NEAR(stage.fit->defaultWidth, 3.6f, EPS);
        EXPECT_FLOAT_EQ(stage.fit->defaultHeight, 6.4f);
        EXPECT_FLOAT_EQ(stage.fit->CameraPos.y, CAMERA_POS.y) << "the authored position, not the fitted one";
    }
}

TEST(CameraScreenResolution, RaisesItsSizeAfterEveryFit)
{
    TestApp t;
    Stage stage(t, {});
    std::vector<float> sizes;
    // Subscribed after the stage is built, so the fit made during the build is not in the list.
    stage.fit->onChangeOrthographicSize.Subscribe([&](engine::Object* sender, float size) {
        EXPECT_EQ(sender, stage.fit);
        sizes.push_back(size);
    }).Release();
    // No frame runs between these calls or before the sizes are read, so the event has to fire
    // inside the view change itself.
    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);   // same size: no signal, no fit
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[0], 8.4f, EPS);
    EXPECT_NEAR(sizes[1], 4.8f, EPS);
}

TEST(CameraScreenResolution, RefitsOnViewChangesNotEveryFrame)
{
    TestApp t;
    Stage stage(t, {});
    // 3.0 is a size that no fit in this test produces, so it survives just as long as nothing
    // refits.
    stage.camera->orthographicSize = 3.0f;   // someone else's change, between two view changes
    t.Frames(3);
    EXPECT_FLOAT_EQ(stage.camera->orthographicSize, 3.0f) << "no per-frame refit by default";

    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    EXPECT_NEAR(stage.camera->orthographicSize, 8.4f, EPS) << "the view change refits at once";

    // The view is still 9:21, so the size can return to 8.4 without a new view change.
    stage.fit->updatePerFrame = true;
    stage.camera->orthographicSize = 3.0f;
    t.Frame();
    EXPECT_NEAR(stage.camera->orthographicSize, 8.4f, EPS) << "updatePerFrame refits every frame";
}

TEST(CameraScreenResolution, ResizingThereAndBackRestoresEveryScaleAndPosition)
{
    TestApp t;
    Stage stage(t, {true, false, 1}, {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.25f, 0.8f, 5.0f}});
    // Collects seven values for the camera and the backdrop and three for each marker, in a fixed
    // order, so the two snapshots can be compared index by index. With three markers that makes 16
    // values.
    auto snapshot = [&] {
        std::vector<float> v = {stage.camera->orthographicSize, stage.camera->transform().position().x,
                                stage.camera->transform().position().y, stage.BackdropScale().x, stage.BackdropScale().y,
                                stage.BackdropPosition().x, stage.BackdropPosition().y};
        for (auto* m : stage.markers) {
            const engine::Vec3 p = m->transform().position();
            v.insert(v.end(), {p.x, p.y, p.z});
        }
        return v;
    };
    const std::vector<float> atStart = snapshot();
    // The route goes through taller and wider views, including one that is wider than high, where
    // the size falls to 3.6 / (1200 / 700) = 2.1. It ends on 9:16, which must give the same
    // figures as the view the app started with. A fit that built on the previous result instead of
    // the authored values would drift along the way.
    for (const Shape& s : {PHONE_9_21, TABLET_3_4, Shape{"wide window", 1200, 700}, PHONE_9_19_5, PHONE_9_16}) {
        SetView(t, s.width, s.height);
        t.Frame();
    }
    const std::vector<float> atEnd = snapshot();
    // Stops the test on a length mismatch, since the loop below indexes both lists by the length
    // of the first.
    ASSERT_EQ(atStart.size(), atEnd.size());
    for (size_t i = 0; i < atStart.size(); ++i) EXPECT_FLOAT_EQ(atEnd[i], atStart[i]) << "value " << i;
}

TEST(CameraScreenResolution, AViewWithNoAreaKeepsTheLastFit)
{
    TestApp t;
    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    Stage stage(t, {true, false, 1}, {{1.0f, 1.0f, 0.0f}});
    // The last good fit, made on 9:21 with the top anchored: size 8.4 and the camera at y = 0.
    // Everything recorded here must survive the views without area.
    const float size = stage.camera->orthographicSize;
    const engine::Vec3 cam = stage.camera->transform().position();
    const engine::Vec3 scale = stage.BackdropScale();
    const engine::Vec3 backdrop = stage.BackdropPosition();
    const engine::Vec3 marker = stage.markers[0]->transform().position();
    t.log().Clear();

    SetView(t, 0, 0);   // a minimised window: the view clamps it to one pixel
    // Another attempt on top of the one the view change may trigger, so that the count of one
    // below shows that repeats stay quiet.
    stage.fit->UpdatePosAndSize();
    t.Frame();
    // One clamped pixel each way has an aspect of 1 and would fit to the finite size 3.6, so the
    // finite check alone would not notice a fit that should have been skipped.
    EXPECT_FLOAT_EQ(stage.camera->orthographicSize, size);
    EXPECT_TRUE(std::isfinite(stage.camera->orthographicSize));
    EXPECT_FLOAT_EQ(stage.camera->transform().position().y, cam.y);
    EXPECT_FLOAT_EQ(stage.BackdropScale().y, scale.y);
    EXPECT_FLOAT_EQ(stage.BackdropPosition().y, backdrop.y);
    EXPECT_FLOAT_EQ(stage.markers[0]->transform().position().x, marker.x);
    EXPECT_FLOAT_EQ(stage.markers[0]->transform().position().y, marker.y);
    EXPECT_EQ(t.log().CountContaining("The view has no area"), 1u) << "one warning, not one per attempt";

    // A zero-size camera rectangle counts the same.
    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    // The window has its area back at this point, which ends the first spell. The camera's own
    // rectangle, with width 0, now starts the second.
    stage.camera->viewport = {0.0f, 0.0f, 0.0f, 1.0f};
    stage.fit->UpdatePosAndSize();
    EXPECT_FLOAT_EQ(stage.camera->orthographicSize, size);
    EXPECT_EQ(t.log().CountContaining("The view has no area"), 2u) << "a new spell warns again";

    // The rectangle is restored before the view changes, so the fit made by that change already
    // sees a full area.
    stage.camera->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);
    EXPECT_NEAR(stage.camera->orthographicSize, 4.8f, EPS) << "a view with area fits again";
}

TEST(CameraScreenResolution, AShakeEndsExactlyOnTheFittedPosition)
{
    // The two cases move the camera along different axes: the first fits to (1, 0), the second to
    // (-0.2, 2). A shake that ended on the authored (1, 2) would fail in both.
    struct Case { const char* why; Shape shape; FitSettings settings; };
    const Case cases[] = {
        {"width fit, top anchored", PHONE_9_21, {true, false, 1}},
        // By position the fit moves the camera along x: the shake must oscillate about that x, not CameraPos.x.
        {"position fit, right anchored", TABLET_3_4, {false, false, 1}},
    };
    for (const Case& c : cases) {
        TestApp t;
        SetView(t, c.shape.width, c.shape.height);
        Stage stage(t, c.settings);
        const engine::Vec3 fitted = stage.fit->FittedPosition();
        EXPECT_FLOAT_EQ(stage.camera->transform().position().x, fitted.x) << c.why;

        stage.fit->shakeTime = 0.5f;
        stage.fit->ShakeCam({0.0f, 1.0f, 0.0f});
        float maxOffset = 0.0f;
        int frames = 0;
        // The limit of 200 turns a shake that does not end into a failed frame count instead of a
        // test that hangs.
        while (stage.fit->camState == CameraScreenResolution::CamState::shaking && frames < 200) {
            t.Frame();
            ++frames;
            const engine::Vec3 p = stage.camera->transform().position();
            EXPECT_FLOAT_EQ(p.x, fitted.x) << c.why << ": a vertical shake keeps the fitted x";
            maxOffset = std::max(maxOffset, std::fabs(p.y - fitted.y));
        }
        EXPECT_GE(frames, 30) << c.why << ": 0.5 s at 60 frames a second";
        // One extra frame is allowed because 30 added steps of 1/60 s can fall just short of 0.5
        // in floating point.
        EXPECT_LE(frames, 31) << c.why;
        // Without this lower bound, a camera that stood still would pass the position checks.
        EXPECT_GT(maxOffset, 0.3f) << c.why << ": it did shake";
        EXPECT_LE(maxOffset, 0.5f + EPS) << c.why << ": never beyond the amplitude";
        const engine::Vec3 end = stage.camera->transform().position();
        EXPECT_FLOAT_EQ(end.x, fitted.x) << c.why;
        EXPECT_FLOAT_EQ(end.y, fitted.y) << c.why << ": no leftover offset";
        EXPECT_FLOAT_EQ(stage.fit->timerShake, 0.0f);
        // Further frames after the end show that nothing moves the camera away again.
        t.Frames(3);
        EXPECT_FLOAT_EQ(stage.camera->transform().position().y, fitted.y) << c.why;
    }
}

TEST(CameraScreenResolution, AResizeDuringAShakeEndsOnTheNewFit)
{
    TestApp t;
    Stage stage(t, {true, false, 1});
    // The shake runs along x while the new fit moves the camera along y, so the two errors can be
    // told apart: a leftover offset would show in x, and a return to the old fit would leave y at
    // 2 instead of 0.
    stage.fit->ShakeCam({1.0f, 0.0f, 0.0f});
    t.Frames(10);
    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    // Together with the 10 frames before the resize this makes 90, or 1.5 s at 60 frames a second.
    // The component's default shake time has to run out within that.
    t.Frames(80);
    EXPECT_EQ(stage.fit->camState, CameraScreenResolution::CamState::still);
    EXPECT_NEAR(stage.camera->transform().position().y, CAMERA_POS.y - 2.0f, EPS);
    EXPECT_FLOAT_EQ(stage.camera->transform().position().x, CAMERA_POS.x);
    EXPECT_NEAR(stage.camera->orthographicSize, 8.4f, EPS);
}

TEST(CameraScreenResolution, FitsTheMainCameraWhenNoneIsNamed)
{
    TestApp t;
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);
    engine::Camera* other = nullptr;
    engine::Camera* main = nullptr;
    CameraScreenResolution* fit = nullptr;
    {
        engine::GameObject::BuildScope scope;
        // The other camera is created first, so taking the first one found would fail here. Its
        // size of 5.0 differs from the fitted 4.8, so a wrong choice shows in both sizes.
        other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
        other->orthographicSize = 5.0f;
        engine::GameObject* go = engine::GameObject::Create("Main");
        main = go->AddComponent<engine::Camera>();
        main->isMainCamera = true;
        // The fitter sits on an object without a camera, so it has to look for the main one. The
        // checks run without a frame, so the fit must happen as the build scope closes.
        fit = engine::GameObject::Create("Fitter")->AddComponent<CameraScreenResolution>();
    }
    EXPECT_EQ(fit->m_Camera.Get(), main);
    EXPECT_NEAR(main->orthographicSize, 4.8f, EPS);
    EXPECT_FLOAT_EQ(other->orthographicSize, 5.0f);
}

TEST(CameraScreenResolution, WithoutAnyCameraItLogsAndChangesNothing)
{
    TestApp t;
    CameraScreenResolution* fit = nullptr;
    {
        engine::GameObject::BuildScope scope;
        fit = engine::GameObject::Create("Fitter")->AddComponent<CameraScreenResolution>();
    }
    EXPECT_EQ(t.log().CountContaining("has no camera to fit"), 1u);
    // Neither a view change nor a frame may fail without a camera. HasFit stays false and the
    // ratio stays at the neutral 1.
    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    t.Frame();
    EXPECT_FALSE(fit->HasFit());
    EXPECT_FLOAT_EQ(fit->GetFittedScaleRatio(), 1.0f);
}

TEST(CameraScreenResolution, AdaptPositionOutsideItsThreeValuesIsAProgrammerError)
{
    EXPECT_EQ(CameraScreenResolution::CheckedAdaptPosition(-1), -1);
    EXPECT_EQ(CameraScreenResolution::CheckedAdaptPosition(0), 0);
    EXPECT_EQ(CameraScreenResolution::CheckedAdaptPosition(1), 1);
    // In the threadsafe style the child process runs the test binary again instead of carrying on
    // from a plain fork, which matters when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Debug builds stop at the assertion; release builds clamp into -1..1.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(CameraScreenResolution::CheckedAdaptPosition(3), 1), "adaptPosition must be -1, 0 or 1");
    // In a release build EXPECT_DEBUG_DEATH simply runs its statement, so the inner EXPECT_EQ
    // checks the clamping: -2 becomes -1, as 3 became 1 above.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(CameraScreenResolution::CheckedAdaptPosition(-2), -1), "adaptPosition must be -1, 0 or 1");
}
