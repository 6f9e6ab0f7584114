// KeepScale: follows the camera as fitted, from its authored scale and position, never compounding.
#include "CameraScreenResolutionStage.h"

#include <gtest/gtest.h>

using namespace camera_fitting_test;
using engine::test::TestApp;

namespace {
constexpr float EPS = 1e-4f;
}

TEST(KeepScale, ChangesNothingOnTheReferenceScreen)
{
    TestApp t;
    Stage stage(t, {true, false, 1});
    EXPECT_FLOAT_EQ(stage.BackdropScale().x, 1.0f);
    EXPECT_FLOAT_EQ(stage.BackdropScale().y, 1.0f);
    EXPECT_FLOAT_EQ(stage.BackdropPosition().y, CAMERA_POS.y);
}

TEST(KeepScale, FollowsTheCameraWhereItKeepsItsSize)
{
    // A 3:4 screen with onlyScaleThinnerScreen keeps the camera at the reference size: the width-fit ratio
    // (0.75) and shift (1.6) would shrink the backdrop and move it while the camera did not change.
    TestApp t;
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);
    Stage stage(t, {true, true, 1});
    EXPECT_NEAR(stage.fit->GetScaleRatio(), 0.75f, EPS) << "the width-fit figure of the interface";
    EXPECT_NEAR(stage.fit->GetAdaptDelta(), 1.6f, EPS);
    EXPECT_FLOAT_EQ(stage.camera->orthographicSize, 6.4f);
    EXPECT_FLOAT_EQ(stage.BackdropScale().y, 1.0f);
    EXPECT_FLOAT_EQ(stage.BackdropPosition().y, CAMERA_POS.y);
}

TEST(KeepScale, ReappliesFromItsAuthoredValuesAfterEveryRefit)
{
    TestApp t;
    Stage stage(t, {true, false, -1});
    engine::Transform& tr = stage.backdrop->transform();
    // Authored values other than 1 and the camera's height, set before the first frame of a second object.
    engine::GameObject* go = engine::GameObject::Create("Sticker");
    go->transform().SetLocalPosition({0.5f, 4.0f, 1.0f});
    go->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto* keep = go->AddComponent<game::KeepScale>();
    keep->cameraScreenResolution = stage.fit;
    t.Frame();

    for (int round = 0; round < 3; ++round) {
        SetView(t, PHONE_9_21.width, PHONE_9_21.height);   // size 8.4, camera 2 units up (bottom anchored)
        EXPECT_NEAR(go->transform().localScale().x, 2.0f * 8.4f / 6.4f, EPS) << "round " << round;
        EXPECT_NEAR(go->transform().localScale().y, 3.0f * 8.4f / 6.4f, EPS) << "round " << round;
        EXPECT_NEAR(go->transform().position().y, 4.0f + 2.0f, EPS) << "round " << round;
        EXPECT_FLOAT_EQ(go->transform().position().x, 0.5f);
        EXPECT_FLOAT_EQ(go->transform().position().z, 1.0f);
        SetView(t, PHONE_9_16.width, PHONE_9_16.height);
        EXPECT_FLOAT_EQ(go->transform().localScale().y, 3.0f) << "round " << round;
        EXPECT_FLOAT_EQ(go->transform().position().y, 4.0f) << "round " << round;
    }
    EXPECT_FLOAT_EQ(tr.localScale().y, 1.0f);
}

TEST(KeepScale, StaysAsLastFittedWhenTheFittingIsGone)
{
    TestApp t;
    SetView(t, PHONE_9_21.width, PHONE_9_21.height);
    Stage stage(t, {});
    const float scale = stage.BackdropScale().y;
    engine::GameObject::Destroy(stage.fit->gameObject());
    t.Frame();
    SetView(t, TABLET_3_4.width, TABLET_3_4.height);
    t.Frame();
    EXPECT_FLOAT_EQ(stage.BackdropScale().y, scale);
}
