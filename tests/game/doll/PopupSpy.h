#pragma once
// A stand-in for the message dialog "Popup" in the doll's tests: a stacked screen that keeps the PopupData
// it was opened with, so a test reads what the player would be asked and answers it.
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/PopupData.h"

#include <optional>
#include <string>

namespace game::test {

/// What the last "Popup" was opened with (a slot of the running App).
struct PopupRecord {
    std::optional<PopupData> last;
    int opened = 0;
};

inline PopupRecord& Popups() { return engine::App::Current().Slot<PopupRecord>(); }

class PopupSpyScreen final : public Kiln::View::Controller {
public:
    std::string SceneName() const override { return "Popup"; }
    void OnActive(const Kiln::View::ScreenArgument& data) override
    {
        ++Popups().opened;
        if (const auto* popup = data.Get<PopupData>()) Popups().last = *popup;
    }
};

/// Registers the stand-in as the scene "Popup" (replacing any other registration in this process).
inline void RegisterPopupSpy()
{
    engine::SceneManager::RegisterScene("Popup", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Popup");
        engine::GameObject::Create("Canvas", root)->AddComponent<engine::Canvas>();
        root->AddComponent<PopupSpyScreen>();
    });
}

} // namespace game::test
