#pragma once
// A headless game for the inventory and the collection shop: the build's real catalogue, thumbnails, UI art,
// fonts and settings records, the ads SDK's scriptable double behind the real ads manager,
// the analytics service ready, a loading overlay, the dialogs, the shop's scenes, and a sample host screen
// that carries an inventory panel as the dress room and the showroom do.
#include "engine/core/App.h"
#include "engine/core/ObjRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/screenflow/Manager.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/screenflow/Controller.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "sdk/testing/ScriptedMobileAds.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace inventory_test {

using game::CosmeticCategories;
using C = game::CosmeticCategories;
using RewardAnswer = sdk::ads::ScriptedMobileAds::RewardAnswer;

/// The package folder: the build's content folder.
std::filesystem::path InventoryContentDir();

/// What the sample host screen sets its panel up with.
struct HostArgs {
    std::vector<CosmeticCategories> tabs;
    std::vector<CosmeticCategories> categories;
    /// Canvas units of the panel's height.
    float panelHeight = 560.0f;
};
HostArgs DressRoomLists();
HostArgs ShowroomLists();

/// The sample host: a main screen with a pastel backdrop and an inventory panel, recording what the panel
/// reports.
class InventoryHost final : public Kiln::View::Controller {
public:
    static constexpr const char* NAME = "InventoryTestHost";
    engine::ObjRef<game::InventoryDisplayControl> panel;
    std::vector<std::pair<engine::Object*, game::CosmeticItemData>> itemClicks;
    std::vector<CosmeticCategories> tabClicks;
    int reFocusCount = 0;

    std::string SceneName() const override { return NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnReFocus() override { ++reFocusCount; }
    void OnKeyBack() override {}
};

struct WorldOptions {
    /// The window in pixels: a small 9:16 one keeps the software renderer quick; screenshots ask for more.
    int width = 270;
    int height = 480;
    /// A development build with the debug mode on.
    bool debugMode = false;
    /// SQL run on this run's working copy of the catalogue before its first query.
    std::string catalogueSql;
    /// The text of a preference file to start from (a later run of the same installation reads back what an
    /// earlier one stored); empty: a first start.
    std::string prefsFile;
};

class InventoryWorld {
public:
    explicit InventoryWorld(WorldOptions options = {});
    ~InventoryWorld();

    engine::test::TestApp t;
    engine::test::InputDriver input;
    std::shared_ptr<sdk::ads::ScriptedMobileAds> ads;

    engine::App& app() { return t.app(); }
    engine::CaptureLogSink& log() { return t.log(); }

    /// Loads the host as the main screen with these lists and runs until it is shown.
    game::InventoryDisplayControl& OpenHost(HostArgs args);
    InventoryHost* Host() const;
    /// Runs until the top screen is `name` with no shield up; that screen's controller of type T.
    template <class T = Kiln::View::Controller> T* WaitForTop(const std::string& name, int maxFrames = 240)
    {
        T* found = nullptr;
        t.RunUntil([&] {
            Kiln::View::Controller* top = Kiln::View::Manager::TopController();
            found = dynamic_cast<T*>(top);
            return found && top->SceneName() == name && !Kiln::View::Manager::IsActiveShield();
        }, maxFrames);
        SettleUnloads();
        return found;
    }
    /// A closed screen's scene (and its backdrop) goes a few frames after the stack let it go: runs until
    /// only the stack's scenes are loaded.
    void SettleUnloads(int maxFrames = 30);
    /// Runs until the stack holds `depth` screens and no shield or overlay is up.
    bool WaitForDepth(int depth, int maxFrames = 240);
    /// The name of the top screen ("" when none).
    static std::string TopName();

    /// Taps the centre of a UI element as last drawn (runs 2 frames).
    void Tap(engine::Component* element);
    /// Stacks a screen and waits until it is the shown top screen.
    template <class T = Kiln::View::Controller> T* Open(const std::string& name, Kiln::View::ScreenArgument data = {})
    {
        Kiln::View::Manager::Add(name, std::move(data));
        return WaitForTop<T>(name);
    }
    /// Runs frames until the scripted ad has been answered and the loading overlay is down.
    void WaitForAdAnswer(int maxFrames = 300);

    /// The analytics events sent so far, by name, and with their one parameter's value.
    std::vector<std::string> EventNames() const;
    std::vector<std::pair<std::string, std::string>> Events() const;
    void ClearEvents();

    /// The save document as stored on disk now (the preference file read back), null when there is none.
    std::optional<nlohmann::json> StoredDocument() const;
    bool StoredOwns(int itemId) const;
    int StoredCount(int collectionId) const;
    /// The private folder of this run.
    std::filesystem::path PrivateFolder() const;
    /// The preference file on disk now, as text.
    std::string PrefsFileText() const;
    /// The record in memory and the document on disk say the same.
    bool DiskMatchesMemory() const;

private:
    size_t m_eventBase = 0;
};

/// The panel's cell of an item, wherever it is (null when none).
game::InventoryItem* Cell(const game::InventoryDisplayControl& panel, int itemId);
/// A catalogue row that the content must have.
game::CosmeticItemData Item(int id);

} // namespace inventory_test

namespace inventory_test {
/// Brings a cell into view: selects its page (as a tap on its tab would) and scrolls its row to the top of
/// the page, then runs a frame so taps find it where the player sees it.
void ShowCell(InventoryWorld& world, game::InventoryDisplayControl& panel, game::InventoryItem& cell);
/// Selects the page of a category as a tap on its tab does (runs 2 frames).
void ShowTab(InventoryWorld& world, game::InventoryDisplayControl& panel, CosmeticCategories category);
} // namespace inventory_test
