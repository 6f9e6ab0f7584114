// The host object: its start-up over the first frames, the shield's state rules and its cameras.
#include "ScreenFlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/screenflow/DontChangeCanvasCamera.h"
#include "game/screenflow/SortingLayers.h"

#include <gtest/gtest.h>

using namespace screenflow_test;
using Kiln::View::Manager;
using Mode = engine::Canvas::RenderMode;

TEST(ManagerObjectStartUp, RaisesTheDragThresholdForDenseScreens)
{
    struct Case { float dpi; int threshold; };
    // The threshold grows with density relative to 160 dpi: 480 dpi gives 10 * 480 / 160 = 30. At
    // 120 dpi the same sum would give 7.5, but the threshold is only raised, so it stays at 10.
    const Case cases[] = {{480.0f, 30}, {160.0f, 10}, {120.0f, 10}};
    for (const Case& c : cases) {
        engine::test::TestApp t;
        t->Slot<engine::GameView>().SetDpi(c.dpi);
        engine::EventSystem::Current().pixelDragThreshold = 10;
        // Called for its effect and not for its result: using Manager brings the host up, and the
        // host's start-up in the next frames adjusts the threshold.
        Manager::stackCount();
        t.Frames(3);
        EXPECT_EQ(engine::EventSystem::Current().pixelDragThreshold, c.threshold) << c.dpi << " dpi";
    }
}

TEST(ManagerObjectStartUp, PutsLoadedCanvasesUnderTheUiCameraExceptWorldAndMarkedOnes)
{
    // One canvas for each rule: a plain one that is to be taken over, one in world space, and one
    // carrying the marker component.
    engine::SceneManager::RegisterScene("FlowCanvases", [](engine::Scene&) {
        engine::GameObject::Create("Overlay")->AddComponent<engine::Canvas>();
        auto* world = engine::GameObject::Create("World")->AddComponent<engine::Canvas>();
        world->renderMode = Mode::WorldSpace;
        engine::GameObject* marked = engine::GameObject::Create("Marked");
        marked->AddComponent<engine::Canvas>();
        marked->AddComponent<Kiln::View::DontChangeCanvasCamera>();
    });
    ScreenFlow f;
    ASSERT_NE(f.t.LoadSceneAndWait("FlowCanvases", engine::LoadSceneMode::Additive), nullptr);
    f.t.Frames(3);
    engine::Camera* ui = f.Host().UICamera();
    ASSERT_NE(ui, nullptr);
    auto canvasOf = [](const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Canvas>(); };
    EXPECT_EQ(canvasOf("Overlay")->renderMode, Mode::ScreenSpaceCamera);
    EXPECT_EQ(canvasOf("Overlay")->worldCamera.Get(), ui);
    EXPECT_EQ(canvasOf("World")->renderMode, Mode::WorldSpace);
    EXPECT_EQ(canvasOf("World")->worldCamera.Get(), nullptr);
    EXPECT_EQ(canvasOf("Marked")->renderMode, Mode::ScreenSpaceOverlay);
    EXPECT_EQ(canvasOf("Marked")->worldCamera.Get(), nullptr);
    // The host's own canvas goes under the same camera, with a sorting order reserved for the
    // shield.
    EXPECT_EQ(f.Host().m_Canvas->worldCamera.Get(), ui);
    EXPECT_EQ(f.Host().m_Canvas->sortingOrder, Kiln::View::SortingLayers::HOST_SHIELD);
}

TEST(ManagerObjectStartUp, LowersAPlainShieldButLeavesAFadeAlone)
{
    {
        ScreenFlow f;
        // Raised before the start-up has run, which then lowers it within three frames.
        f.Host().ShieldOn();
        f.t.Frames(3);
        EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
        EXPECT_FALSE(f.Host().Active());
    }
    {
        ScreenFlow f;
        // A one-second fade is still running after three frames, so the start-up would be caught
        // cutting it short.
        Manager::SetSceneFadeDuration(1.0f);
        Manager::Load("FlowHome");
        f.t.Frames(3);
        EXPECT_EQ(f.HostState(), State::SHIELD_FADE_OUT);
    }
}

TEST(ManagerObjectShield, ChangesStateOnlyFromTheStatesItNames)
{
    ScreenFlow f;
    f.t.Frames(3);
    Kiln::View::ManagerObject& host = f.Host();
    // Unlike the clear colour of ShieldOn, this one is visible, so the ShieldOn call below could
    // not change the colour unnoticed.
    host.m_ShieldColor = {0.2f, 0.4f, 0.6f, 1.0f};
    host.ShieldOnColor();
    EXPECT_EQ(f.HostState(), State::SHIELD_ON);
    EXPECT_EQ(host.ShieldColorNow(), host.m_ShieldColor);
    host.ShieldOn();   // already on: no change of colour
    EXPECT_EQ(host.ShieldColorNow(), host.m_ShieldColor);
    host.ShieldOff();
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);
    host.ShieldOff();
    EXPECT_EQ(f.HostState(), State::SHIELD_OFF);

    Manager::Load("FlowHome");
    f.t.Frames(2);
    // Taken in the middle of the fade. No frame runs before the comparison below, so a difference
    // could only come from the three calls.
    const engine::Color during = host.ShieldColorNow();
    host.ShieldOn();
    host.ShieldOnColor();
    host.ShieldOff();
    EXPECT_EQ(f.HostState(), State::SHIELD_FADE_OUT) << "a fade is not disturbed";
    EXPECT_EQ(host.ShieldColorNow(), during);
    EXPECT_TRUE(host.Active());
}

TEST(ManagerObjectShield, WorksWithoutABackgroundCameraAndASecondHostDestroysItself)
{
    ScreenFlow f;
    f.Host().m_BgCamera = nullptr;
    f.Host().ActivateBackgroundCamera(false);   // nothing to switch: no crash, no change
    // FlowRoom brings its own camera, which normally switches the background camera, so the whole
    // flow runs here without one.
    f.StartOn("FlowRoom");
    EXPECT_EQ(Manager::MainController(), Screen("FlowRoom"));

    engine::GameObject* second = f.t->resources().Instantiate(Kiln::View::ManagerObject::TEMPLATE_PATH);
    ASSERT_NE(second, nullptr);
    // Destruction is only requested at this point. The object still exists until the frame below
    // has run, so the pointer may still be read.
    EXPECT_TRUE(second->IsDestroyRequested());
    EXPECT_TRUE(f.t.log().Has(engine::LogLevel::Warning, "A second ManagerObject destroys itself"));
    f.t.Frame();
    // The first host stays registered after the second has gone.
    EXPECT_EQ(Manager::Object(), &f.Host());
}
