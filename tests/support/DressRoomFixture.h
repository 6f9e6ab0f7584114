#pragma once
// A headless game for the dress room: the build's real catalogue, atlases, UI art, fonts and settings
// records, the doll and inventory templates, the dialogs, the loading overlay, the screenshot screen, the
// real ads manager over the ads SDK's scriptable double, the gallery and share-sheet doubles, and the
// analytics service ready. Helpers open the dress room, tap what the player taps and read back the
// analytics reports.
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/JobRunner.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsLaunch.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/ColorPickerControl.h"
#include "game/doll/DollTemplates.h"
#include "game/doll/ICosmeticDisplay.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dressroom/DressRoomController.h"
#include "game/screens/dressroom/DressRoomDoll.h"
#include "game/screens/dressroom/DressRoomScene.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryItem.h"
#include "game/screens/inventory/InventoryTab.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"
#include "game/screens/splash/LoadingController.h"
#include "game/screens/splash/StartupScenes.h"
#include "sdk/testing/ScriptedMobileAds.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/testing/ScriptedGallery.h"
#include "sdk/testing/ScriptedShareSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::test {


using C = CosmeticCategories;
using Quorvane::AdsMediation::AdsManager;
using sdk::ads::ScriptedMobileAds;

class DressRoomFixture : public ::testing::Test {
protected:
    /// The view size of these tests: small, since the software renderer's cost grows with the pixels.
    static constexpr int VIEW_WIDTH = 180;
    static constexpr int VIEW_HEIGHT = 320;

    explicit DressRoomFixture(int width = VIEW_WIDTH, int height = VIEW_HEIGHT)
        : input(t, width, height)
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);   // the showroom plays music; no sound card is needed
        DollTemplates::Register();
        RegisterInventoryTemplates();
        RegisterDialogScenes();
        StartupScenes::RegisterStartupScenes();
        RegisterShareScenes();
        RegisterDressRoomScenes();
        Quorvane::AdsMediation::RegisterAdsTemplates();
        ads = ScriptedMobileAds::Install(t.app());
        ads->onMisuse = [](const std::string& text) { ADD_FAILURE() << text; };
        gallery = sdk::gallery::ScriptedGallery::Install(t.app());
        sheet = sdk::share::ScriptedShareSheet::Install(t.app());
        sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
        FirebaseManager::CreateInstance();
        t.RunUntil([] { return FirebaseManager::IsOutcomeKnown(); }, 2000);
        Kiln::View::Manager::SetLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
        t.RunUntil([] { return Kiln::View::Manager::LoadingController() != nullptr; }, 30);
    }

    void SetUp() override
    {
        ASSERT_TRUE(FirebaseManager::FirebaseReady());
        ASSERT_NE(Kiln::View::Manager::LoadingController(), nullptr);
    }

    static DressRoomController* Room() { return dynamic_cast<DressRoomController*>(Kiln::View::Manager::MainController()); }
    static Kiln::View::Controller* Top() { return Kiln::View::Manager::TopController(); }
    static bool Settled() { return Kiln::View::Manager::PendingRecordCount() == 0 && !Kiln::View::Manager::IsActiveShield(); }

    /// Loads the dress room with `data` and runs until it has been shown and nothing blocks input.
    DressRoomController* Open(Kiln::View::ScreenArgument data = {})
    {
        Kiln::View::Manager::Load(DressRoomController::DRESSROOM_SCENE_NAME, std::move(data));
        if (!t.RunUntil([] { return Room() && Top() == Room() && Settled(); })) return nullptr;
        t.Frame();
        return Room();
    }
    /// No interstitial is due for the next TIME_BETWEEN_ADS seconds (the first check of a run always is).
    void SpaceInterstitials()
    {
        AdsManager* manager = AdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->timeLastShowInterstitial = manager->time;
    }

    CharacterCosmeticControl& Doll() { return *Room()->characterCosmeticControl.Get(); }
    InventoryDisplayControl& Panel() { return *Room()->inventoryControl.Get(); }
    ColorPickerControl& Picker() { return *Room()->colorPickerControl.Get(); }
    engine::GameObject* DollObject() { return Doll().gameObject(); }
    float DollX() { return DollObject()->transform().position().x; }

    /// A catalogue row the content must have.
    static CosmeticItemData Item(int id)
    {
        auto row = SQLDatabaseWrapper::GetCosmeticItemData(id);
        if (!row) throw std::runtime_error("the content lacks item " + std::to_string(id));
        return *row;
    }
    /// The first item of `category` (by id) that is free, not an empty-slot item and colourable (or not).
    static CosmeticItemData FirstItem(C category, bool colourable)
    {
        for (const auto& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
            if (row.IsFreeItem() && !CosmeticItemData::IsEmptySlot(row.filename) && row.is_colorable == colourable) return row;
        throw std::runtime_error("the content has no such item in category " + std::to_string(Const::CategoryToInt(category)));
    }

    /// The id an open doll's record holds in a slot (-1 without the slot).
    int Worn(C category)
    {
        const auto& slots = Room()->characterData->equipSlots;
        auto it = slots.find(std::to_string(Const::CategoryToInt(category)));
        return it == slots.end() ? -1 : it->second.item_id;
    }
    /// The catalogue row a slot's display shows (null for none).
    const CosmeticItemData* Shown(C category)
    {
        ICosmeticDisplay* display = Doll().GetCosmeticDisplay(category);
        return display ? display->GetCosmeticItemData() : nullptr;
    }

    /// Taps an item as the panel reports a tap on an owned item's cell.
    void TapItem(const CosmeticItemData& item) { Room()->OnItemClick(nullptr, item); }
    /// Taps a tab as the panel reports it.
    void TapTab(C category) { Room()->OnInventoryTabChange(nullptr, category); }
    /// Taps a UI element at its centre, as the player would.
    void TapElement(engine::Component* element)
    {
        ASSERT_NE(element, nullptr);
        auto* rect = element->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        input.TapScreen(rect->frameScreenRect().center());
    }

    /// The analytics reports so far, as "event name [item_id=v]", "property name=value" and "screen name/class".
    static std::vector<std::string> Reports(const std::string& prefix = {})
    {
        std::vector<std::string> out;
        for (const auto& r : sdk::AnalyticsSdk::Get().recent()) {
            const std::string type = r.value("type", "");
            std::string line;
            if (type == "event") {
                line = "event " + r.value("name", "");
                if (r.contains("params") && r["params"].contains("item_id"))
                    line += " item_id=" + r["params"]["item_id"].get<std::string>();
            } else if (type == "user_property") {
                line = "property " + r.value("name", "") + "=" + r.value("value", "");
            } else if (type == "screen_view") {
                line = "screen " + r.value("screen_name", "") + "/" + r.value("screen_class", "");
            } else {
                continue;
            }
            if (line.find(prefix) != std::string::npos) out.push_back(line);
        }
        return out;
    }

    /// Lets the job runner finish and runs frames until `done` holds.
    bool WaitJobs(const std::function<bool()>& done, int maxFrames = 120)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            t->jobs().WaitIdle();
            t.Frame();
        }
        return done();
    }

    engine::test::TestApp t;
    engine::test::InputDriver input;
    std::shared_ptr<ScriptedMobileAds> ads;
    std::shared_ptr<sdk::gallery::ScriptedGallery> gallery;
    std::shared_ptr<sdk::share::ScriptedShareSheet> sheet;
};

} // namespace game::test
