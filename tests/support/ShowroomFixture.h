#pragma once
// A headless game with the real showroom, dialogs and screenshot screen, over the build's content, and a
// stand-in "DressRoom" that records the doll it was opened with. Helpers tap cards, dolls and buttons the
// way a player does and read what the save document on disk holds.
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/SaveDocument.h"
#include "game/savedata/User.h"
#include "game/screens/dressroom/DressRoomDoll.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"
#include "game/screens/showroom/CharacterSaveDisplay.h"
#include "game/screens/showroom/ShowroomController.h"
#include "game/screens/showroom/ShowroomScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::test {

/// The dress room's stand-in: remembers the doll record it was opened with (through the dress room's own
/// argument, a handle to the doll in the save record; a new doll is a null record).
class FakeDressRoom final : public Kiln::View::Controller {
public:
    static constexpr const char* NAME = "DressRoom";
    static inline std::shared_ptr<CharacterData> lastDoll;
    static inline std::vector<int32_t> lastTryOns;
    static inline int opened = 0;
    std::string SceneName() const override { return NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override
    {
        lastDoll.reset();
        lastTryOns.clear();
        if (const auto* handle = data.Get<DressRoomDoll>()) lastTryOns = handle->tryOnItems;
        if (const auto* handle = data.Get<DressRoomDoll>())
            if (auto it = User::data().characterSaves.find(std::to_string(handle->characterID));
                it != User::data().characterSaves.end())
                lastDoll = it->second;
        ++opened;
    }
};

class ShowroomFixture : public ::testing::Test {
protected:
    static constexpr int INPUT_WIDTH = 540;
    ShowroomFixture() : input(t)
    {
        RegisterDialogScenes();
        RegisterShareScenes();
        RegisterShowroomScenes();
        FakeDressRoom::lastDoll.reset();
        FakeDressRoom::lastTryOns.clear();
        FakeDressRoom::opened = 0;
        engine::SceneManager::RegisterScene(FakeDressRoom::NAME, [](engine::Scene&) {
            engine::GameObject::Create(FakeDressRoom::NAME)->AddComponent<FakeDressRoom>();
        });
    }

    /// Opens the showroom with the policy accepted (unless told otherwise) and runs until it is shown.
    ShowroomController* Open(bool policyAccepted = true)
    {
        if (policyAccepted) t->prefs().SetInt(ShowroomController::PREF_HAS_ACCEPTED_POLICY, 1);
        Kiln::View::Manager::Load(ShowroomController::SHOWROOM_SCENE_NAME);
        return WaitForShowroom();
    }
    ShowroomController* WaitForShowroom()
    {
        ShowroomController* screen = nullptr;
        t.RunUntil([&] {
            screen = dynamic_cast<ShowroomController*>(Kiln::View::Manager::MainController());
            return screen && !Kiln::View::Manager::IsActiveShield() && !Kiln::View::Manager::PendingRecordCount();
        });
        t.Frames(2);
        return dynamic_cast<ShowroomController*>(Kiln::View::Manager::MainController());
    }
    /// Loads the showroom again (its build reads the save record in memory).
    ShowroomController* Rebuild()
    {
        Kiln::View::Manager::Load(ShowroomController::SHOWROOM_SCENE_NAME);
        t.Frames(3);
        return WaitForShowroom();
    }

    /// Saved dolls made without the dress room.
    static std::shared_ptr<CharacterData> NewDoll(const char* name = nullptr)
    {
        auto doll = User::CreateCharacter();
        if (name) doll->displayName = name;
        User::Save();
        return doll;
    }

    /// Taps a UI element at its centre.
    void Tap(engine::Component* element)
    {
        ASSERT_NE(element, nullptr);
        auto* rect = element->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        input.TapScreen(rect->frameScreenRect().center());
    }
    static engine::Button* ButtonNamed(engine::GameObject* under, const char* name)
    {
        engine::GameObject* found = nullptr;
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
            if (found) return;
            if (o->name() == name) {
                found = o;
                return;
            }
            for (size_t i = 0; i < o->childCount(); ++i) walk(o->GetChild(i));
        };
        walk(under);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    }
    /// Taps the card's place button and lets the doll start.
    ShowroomCharacter* Place(ShowroomController* screen, CharacterSaveDisplay* card)
    {
        // Cards beyond the strip's visible part are placed through their button's handler.
        engine::Button* button = ButtonNamed(card->gameObject(), "PlaceButton");
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->frameScreenRect();
        // (A card wholly outside the strip's mask is never laid out: its rectangle is empty.)
        if (r.width > 0.0f && r.xMax() < static_cast<float>(INPUT_WIDTH)) Tap(button);
        else card->AddCharacterToDisplay();
        t.Frames(2);
        return screen->showroomCharacters.empty() ? nullptr : screen->showroomCharacters.back().Get();
    }
    /// A world point on a doll's body (its chest).
    static engine::Vec2 Body(const ShowroomCharacter* doll) { return doll->WorldCentre(); }

    static PopupController* TopPopup() { return dynamic_cast<PopupController*>(Kiln::View::Manager::TopController()); }
    bool WaitForPopup()
    {
        return t.RunUntil([] { return TopPopup() && !Kiln::View::Manager::IsActiveShield(); });
    }
    void AnswerPopup(bool yes)
    {
        PopupController* popup = TopPopup();
        ASSERT_NE(popup, nullptr);
        if (yes) popup->OnOkButton();
        else popup->OnCancelButton();
        ASSERT_TRUE(t.RunUntil([&] { return TopPopup() != popup && !Kiln::View::Manager::IsActiveShield(); }));
    }

    /// The save document stored in the preference file's memory copy, read back.
    UserData Stored()
    {
        auto read = SaveDocument::Read(t->prefs().GetString(User::PREF_USER_DATA));
        EXPECT_TRUE(read.data.has_value()) << read.error;
        return read.data.value_or(UserData{});
    }

    engine::test::TestApp t;
    engine::test::InputDriver input;
};

} // namespace game::test
