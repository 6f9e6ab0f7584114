#pragma once
// A headless run with the dialog scenes and a plain home screen beneath them, and the steps the dialog tests
// share: open a dialog and wait until it is shown, tap a control, press a key, wait for a close.
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace dialogs_test {

/// The main screen the dialogs stack on: a pale backdrop, counting how often it is uncovered.
class DialogHome final : public Kiln::View::Controller {
public:
    static constexpr const char* NAME = "DialogTestHome";
    int reFocusCount = 0;
    std::string SceneName() const override { return NAME; }
    void OnReFocus() override { ++reFocusCount; }
    void OnKeyBack() override {}   // the home screen stays
};

inline void RegisterHome()
{
    engine::SceneManager::RegisterScene(DialogHome::NAME, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(DialogHome::NAME);
        root->AddComponent<DialogHome>();
        auto* camera = engine::GameObject::Create("HomeCamera", root)->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::FromHex(0xFBE3EE);   // the game's pale rose
        camera->isMainCamera = true;
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        // A few pastel blocks so the dimmed backdrop behind a dialog is visible in screenshots.
        const engine::Color colours[] = {engine::Color::FromHex(0xF7B8CF), engine::Color::FromHex(0xC9B8F0),
                                         engine::Color::FromHex(0xB3E6D1)};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* block = engine::GameObject::Create("Block", canvasObject);
            block->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {-160.0f + 160.0f * i, 380.0f},
                                                                {130.0f, 130.0f});
            block->AddComponent<engine::Image>()->color = colours[i];
        }
    });
}

class DialogFlow {
public:
    /// The phone-shaped window at half size: the same layout (the canvas scales), a quarter of the pixels to
    /// draw. Screenshots use the full 540 x 960.
    static constexpr int SMALL_WIDTH = 270;
    static constexpr int SMALL_HEIGHT = 480;

    explicit DialogFlow(int width = SMALL_WIDTH, int height = SMALL_HEIGHT) : input(t, width, height)
    {
        // The settings screen makes the audio manager: keep it off the machine's sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        game::RegisterDialogScenes();
        RegisterHome();
        Kiln::View::Manager::Load(DialogHome::NAME);
        EXPECT_TRUE(t.RunUntil([] { return Kiln::View::Manager::MainController() && !Kiln::View::Manager::IsActiveShield(); }));
    }

    engine::test::TestApp t;
    engine::test::InputDriver input;

    DialogHome* Home() { return dynamic_cast<DialogHome*>(Kiln::View::Manager::MainController()); }

    /// Stacks a dialog and runs until it is the top screen and its show transition has ended.
    template <class T = Kiln::View::Controller>
    T* Open(const std::string& name, Kiln::View::ScreenArgument data = {})
    {
        Kiln::View::Manager::Add(name, std::move(data));
        T* found = nullptr;
        const bool shown = t.RunUntil([&] {
            auto* top = Kiln::View::Manager::TopController();
            found = dynamic_cast<T*>(top);
            return found && top->SceneName() == name && !Kiln::View::Manager::IsActiveShield();
        });
        EXPECT_TRUE(shown) << name << " did not open";
        return found;
    }

    /// Runs until the screen stack is back to `depth` and the shield is down.
    bool WaitForDepth(int depth, int maxFrames = 120)
    {
        return t.RunUntil([depth] { return Kiln::View::Manager::stackCount() == depth && !Kiln::View::Manager::IsActiveShield(); },
                          maxFrames);
    }

    /// Taps the centre of a UI element as the player sees it (runs two frames).
    void Tap(engine::GameObject* element)
    {
        auto* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        input.TapScreen(rect->frameScreenRect().center());
    }
};

} // namespace dialogs_test
