#pragma once
// A headless game with the real dialogs and the screenshot screen registered, over a plain main screen that
// draws one known colour, and helpers to open the screenshot screen, tap its buttons, wait for the job
// runner and read the dialog on top.
#include "support/InputDriver.h"
#include "support/PictureFile.h"
#include "support/TestApp.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/JobRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dialogs/RatePopupController.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game::test {

/// The main screen the screenshot screen is stacked on in these tests: a camera clearing to HOST_COLOR.
class ShareTestHost final : public Kiln::View::Controller {
public:
    static constexpr const char* NAME = "ShareTestHost";
    bool shown = false;
    int refocused = 0;
    std::string SceneName() const override { return NAME; }
    void OnShown() override { shown = true; }
    void OnReFocus() override { ++refocused; }
    void OnKeyBack() override {}
};

inline constexpr engine::Color HOST_COLOR = engine::Color::FromHex(0x3366CC);

inline void RegisterShareTestHost()
{
    engine::SceneManager::RegisterScene(ShareTestHost::NAME, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(ShareTestHost::NAME);
        root->AddComponent<ShareTestHost>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera", root);
        cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->isMainCamera = true;
        camera->backgroundColor = HOST_COLOR;
        engine::GameObject::Create("Canvas", root)->AddComponent<engine::Canvas>();
    });
}

/// A picture whose every pixel differs from its neighbours, so a flipped or shifted copy cannot pass.
inline engine::PicturePtr PatternPicture(int width, int height, uint8_t salt = 0)
{
    auto picture = std::make_shared<engine::Picture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->Set(x, y, {static_cast<uint8_t>(x * 7 + salt), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) * 3)});
    return picture;
}

using engine::test::DecodePicture;

inline bool SamePixels(const engine::Picture& a, const engine::Picture& b)
{
    return a.width() == b.width() && a.height() == b.height() && std::memcmp(a.data(), b.data(), a.byteSize()) == 0;
}

class ShareScreenFixture : public ::testing::Test {
protected:
    /// A small view: the software renderer's cost grows with the pixels, and these tests read no picture
    /// of the screen.
    static constexpr int VIEW_WIDTH = 144;
    static constexpr int VIEW_HEIGHT = 256;

    ShareScreenFixture() : input(t, VIEW_WIDTH, VIEW_HEIGHT)
    {
        RegisterDialogScenes();
        RegisterShareScenes();
        RegisterShareTestHost();
    }

    void SetUp() override
    {
        Kiln::View::Manager::Load(ShareTestHost::NAME);
        ASSERT_TRUE(t.RunUntil([] { return Host() && Host()->shown && !Kiln::View::Manager::IsActiveShield(); }))
            << "the host screen never showed";
    }

    static ShareTestHost* Host() { return dynamic_cast<ShareTestHost*>(Kiln::View::Manager::MainController()); }
    static Kiln::View::Controller* Top() { return Kiln::View::Manager::TopController(); }
    static ShareScreenshotController* Screen() { return dynamic_cast<ShareScreenshotController*>(Top()); }
    /// The message dialog on top, or null.
    static PopupController* TopPopup() { return dynamic_cast<PopupController*>(Top()); }
    static std::string TopPopupText()
    {
        PopupController* popup = TopPopup();
        return popup && popup->m_PopupData ? popup->m_PopupData->text : std::string("<no popup>");
    }

    /// Stacks the screenshot screen with `data` and runs until it has been shown (a stacked screen's shield
    /// comes down when its show transition ends, right after OnShown). `reviewed` keeps the rating away.
    ShareScreenshotController* Open(Kiln::View::ScreenArgument data, bool reviewed = true)
    {
        if (reviewed) t->prefs().SetInt(ShareScreenshotController::PREF_HAS_REVIEWED, 1);
        Kiln::View::Manager::Add(ShareScreenshotController::SHARESCREENSHOT_SCENE_NAME, std::move(data));
        ShareScreenshotController* screen = nullptr;
        t.RunUntil([&] {
            screen = Screen();
            return screen && Kiln::View::Manager::PendingRecordCount() == 0 && !Kiln::View::Manager::IsActiveShield();
        });
        return screen;
    }
    /// Runs frames until the dialog on top is a message dialog that has finished showing (or none comes).
    bool WaitForPopup(int maxFrames = 120)
    {
        return t.RunUntil([] { return TopPopup() && !Kiln::View::Manager::IsActiveShield(); }, maxFrames);
    }
    /// Answers the dialog on top with OK and runs until it is gone.
    void DismissPopup()
    {
        PopupController* popup = TopPopup();
        ASSERT_NE(popup, nullptr);
        popup->OnOkButton();
        ASSERT_TRUE(t.RunUntil([&] { return TopPopup() != popup && !Kiln::View::Manager::IsActiveShield(); }));
    }
    /// Lets the job runner finish what it has and runs frames until `done` holds.
    bool WaitJobs(const std::function<bool()>& done, int maxFrames = 60)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            t->jobs().WaitIdle();
            t.Frame();
        }
        return done();
    }
    /// Taps a UI element at its centre, as the player would.
    void Tap(engine::Component* element)
    {
        ASSERT_NE(element, nullptr);
        auto* rect = element->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        input.TapScreen(rect->frameScreenRect().center());
    }

    engine::test::TestApp t;
    engine::test::InputDriver input;
};

} // namespace game::test
