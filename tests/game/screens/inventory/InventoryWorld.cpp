/*
 * Runs the whole app around one inventory panel, with a scripted ads double and analytics set to
 * answer without delay, so that tests can tap as a player does and check the outcome. The
 * constructor prepares preferences and catalogue, registers the scenes and waits until start-up
 * has settled; screens may be opened only after that. OpenHost loads the host screen with its
 * lists, the host passes them to the panel when it becomes active, and the panel's clicks gather
 * in the host's vectors. The Stored functions read the preference file from disk, apart from the
 * live state in memory, so a test can tell a grant from a saved grant.
 */
#include "InventoryWorld.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsLaunch.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/DataService.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/components/DebugManager.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/shop/ShopScenes.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>


namespace inventory_test {

namespace fs = std::filesystem;
using Kiln::View::Manager;

namespace {

constexpr const char* LOADING_SCENE = "InventoryTestLoading";

// The catalogue's working copy is taken from the package only when its version differs: put an edited copy
// there, marked current, and the game reads it.
void EditCatalogue(engine::App& app, const std::string& sql)
{
    const fs::path working = app.services().privateFolder() / "database.db";
    fs::create_directories(working.parent_path());
    // Overwrites any earlier working copy, so the SQL runs on the package's content and not on a
    // previous edit. The package's own file stays unchanged.
    fs::copy_file(InventoryContentDir() / "database.db", working, fs::copy_options::overwrite_existing);
    game::test::ExecSql(working, sql);
    // The catalogue's version key: the one the package's own copy would be stored under.
    app.prefs().SetString("GameDatabaseVersion",
                          game::DataService::CatalogueVersion(app.services().version(),
                                                              engine::ReadFileToString(InventoryContentDir() / "database.db")));
}

// Called from the constructor's initialiser list, because the app is built from the result before
// the constructor body runs. Width and height do not pass through here; they go to the input
// driver.
engine::test::TestAppOptions AppOptions(const WorldOptions& o)
{
    engine::test::TestAppOptions options;
    options.contentDir = InventoryContentDir();
    options.developmentBuild = o.debugMode;
    return options;
}

// Needs no more than its scene name: the world only waits for the manager to report it as the
// loading controller.
class LoadingScreen final : public Kiln::View::Controller {
public:
    std::string SceneName() const override { return LOADING_SCENE; }
};

void RegisterTestScenes()
{
    engine::SceneManager::RegisterScene(LOADING_SCENE, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(LOADING_SCENE);
        root->AddComponent<LoadingScreen>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 98;
        engine::GameObject* dim = engine::GameObject::Create("Dim", canvas);
        dim->AddComponent<engine::RectTransform>()->Stretch();
        dim->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.4f};
    });
    engine::SceneManager::RegisterScene(InventoryHost::NAME, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(InventoryHost::NAME);
        auto* host = root->AddComponent<InventoryHost>();
        auto* camera = engine::GameObject::Create("HostCamera", root)->AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::FromHex(0xFBE3EE);   // the game's pale rose
        camera->isMainCamera = true;
        engine::GameObject* canvas = game::DialogLayout::Canvas(root);
        // A stand-in for the doll's stage above the panel.
        game::DialogLayout::Block(canvas, "Stage", engine::Color::FromHex(0xF7D3E2), {0.0f, 300.0f}, {420.0f, 420.0f});
        // OnActive and OpenHost both reach the panel through this reference; without it the first
        // returns early and the second throws.
        host->panel = game::InventoryTemplates::BuildPanel(canvas);
    });
}

} // namespace

fs::path InventoryContentDir() { return engine::test::DefaultContentDir(); }

HostArgs DressRoomLists()
{
    HostArgs args;
    args.tabs.assign(game::Const::CategoryTabsInGame.begin(), game::Const::CategoryTabsInGame.end());
    args.categories.assign(game::Const::AvailableCategoriesInGame.begin(), game::Const::AvailableCategoriesInGame.end());
    return args;
}

HostArgs ShowroomLists()
{
    HostArgs args;
    args.tabs = {C::background, C::effect};
    // Each tab here is its own category, so one list serves as both.
    args.categories = args.tabs;
    return args;
}

// Does nothing when the panel is missing or the screen was opened with data other than HostArgs;
// the panel then stays without tabs from here.
void InventoryHost::OnActive(const Kiln::View::ScreenArgument& data)
{
    game::InventoryDisplayControl* p = panel.Get();
    const HostArgs* args = data.Get<HostArgs>();
    if (!p || !args) return;
    p->GetComponent<engine::RectTransform>()->sizeDelta.y = args->panelHeight;
    p->Setup(args->tabs, args->categories);
    p->onItemClick.Subscribe([this](engine::Object* sender, const game::CosmeticItemData& item) { itemClicks.emplace_back(sender, item); }).Release();
    p->onTabClick.Subscribe([this](engine::Object*, CosmeticCategories c) { tabClicks.push_back(c); }).Release();
}

// The order of the steps matters. The preference file is loaded before the catalogue is edited,
// because the edit stores its version key in the same preferences and a later load could replace
// it. The catalogue is opened near the end, when the edited copy is already in place.
InventoryWorld::InventoryWorld(WorldOptions options) : t(AppOptions(options)), input(t, options.width, options.height)
{
    // The settings screen's audio manager must keep off the machine's sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options.prefsFile.empty()) {
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow. A failed step therefore marks the test as failed and the set-up goes on.
        EXPECT_TRUE(app().prefs().Deserialize(options.prefsFile)) << "a bad preference file";
    }
    if (!options.catalogueSql.empty()) EditCatalogue(app(), options.catalogueSql);
    if (options.debugMode) Thimble::DebugManager::SetForceDebugMode(true);
    RegisterTestScenes();
    game::RegisterDialogScenes();
    game::RegisterShopScenes();
    Quorvane::AdsMediation::RegisterAdsTemplates();
    ads = sdk::ads::ScriptedMobileAds::Install(app());
    // Misuse reported by the double fails the running test, even if its own checks pass.
    ads->onMisuse = [](const std::string& text) { ADD_FAILURE() << text; };
    // Set before the manager is created, so that its start-up already runs without the delay.
    sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
    game::FirebaseManager::CreateInstance();
    EXPECT_TRUE(t.RunUntil([] { return game::FirebaseManager::IsOutcomeKnown(); }, 2000)) << "analytics never ready";
    Manager::SetLoadingSceneName(LOADING_SCENE);
    EXPECT_TRUE(t.RunUntil([] { return Manager::LoadingController() != nullptr; }, 30));
    game::SQLDatabaseWrapper::GetCosmeticCategories();   // opens the catalogue before the tests read the log
    log().Clear();
    ClearEvents();
}

InventoryWorld::~InventoryWorld()
{
    // The forced mode is static state that would outlast this world and reach the next test.
    if (Thimble::DebugManager::forceDebugMode()) Thimble::DebugManager::SetForceDebugMode(false);
}

game::InventoryDisplayControl& InventoryWorld::OpenHost(HostArgs args)
{
    Manager::Load(InventoryHost::NAME, std::move(args));
    const bool shown = t.RunUntil([] {
        auto* main = Manager::MainController();
        return main && main->SceneName() == InventoryHost::NAME && !Manager::IsActiveShield();
    }, 240);
    EXPECT_TRUE(shown) << "the host screen did not open";
    InventoryHost* host = Host();
    // Throws because the function must return a reference, and ASSERT works only in functions
    // returning void.
    if (!host || !host->panel) throw std::runtime_error("no host panel");
    input.Frame();   // one drawn frame, so taps find what the player sees
    return *host->panel;
}

// Gives null when there is no main screen or it is of another type; OpenHost checks for this.
InventoryHost* InventoryWorld::Host() const { return dynamic_cast<InventoryHost*>(Manager::MainController()); }

// The depth counts the host too: closing a popup that lies over the shop leaves 2, closing the
// shop then leaves 1. The result is taken before the unloads settle, so a slow unload does not
// turn a reached depth into a failure.
bool InventoryWorld::WaitForDepth(int depth, int maxFrames)
{
    const bool reached = t.RunUntil([depth] { return Manager::stackCount() == depth && !Manager::IsActiveShield(); }, maxFrames);
    SettleUnloads();
    return reached;
}

void InventoryWorld::SettleUnloads(int maxFrames)
{
    // Every loaded scene with a screen controller is on the stack, except the loading overlay and a closed
    // screen still on its way out.
    t.RunUntil([this] {
        int screens = 0;
        for (engine::Scene* scene : app().scenes().GetLoadedScenes())
            if (scene->name() != LOADING_SCENE && Manager::GetController(scene)) ++screens;
        // While a closed popup is still unloading, two screens stand against a stack of one, and
        // the wait goes on until its scene is gone. Running out of frames is not reported.
        return screens <= Manager::stackCount();
    }, maxFrames);
}

std::string InventoryWorld::TopName()
{
    Kiln::View::Controller* top = Manager::TopController();
    return top ? top->SceneName() : "";
}

// The tap goes to a point on the screen, not to the element, so whatever lies on top there
// receives it. Scroll the element into view first, as ShowCell does for cells.
void InventoryWorld::Tap(engine::Component* element)
{
    ASSERT_NE(element, nullptr);
    auto* rect = element->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    input.TapScreen(rect->frameScreenRect().center());
}

void InventoryWorld::WaitForAdAnswer(int maxFrames)
{
    // Loading is also inactive before the request goes out, so that test alone could end the wait
    // too early; a recorded load shows that the request was made.
    t.RunUntil([this] { return !Manager::IsLoadingActive() && !ads->Loads().empty(); }, maxFrames);
    t.Frames(2);
}

std::vector<std::pair<std::string, std::string>> InventoryWorld::Events() const
{
    std::vector<std::pair<std::string, std::string>> out;
    sdk::AnalyticsSdk* analytics = sdk::AnalyticsSdk::Find();
    if (!analytics) return out;
    const auto& recent = analytics->recent();
    // With a base of 5 and 7 records, indexes 5 and 6 are read; a base past the end reads none.
    for (size_t i = std::min(m_eventBase, recent.size()); i < recent.size(); ++i) {
        const auto& record = recent[i];
        if (record.value("type", "") != "event") continue;
        std::string value;
        if (record.contains("params") && !record["params"].empty()) {
            const auto& first = record["params"].begin().value();
            // Strings are taken bare, since dump would put quotes round them; a number such as 42
            // becomes the text 42. Only the first parameter is kept.
            value = first.is_string() ? first.get<std::string>() : first.dump();
        }
        out.emplace_back(record.value("name", ""), value);
    }
    return out;
}

std::vector<std::string> InventoryWorld::EventNames() const
{
    std::vector<std::string> names;
    for (auto& [name, value] : Events()) names.push_back(name);
    return names;
}

// Deletes nothing: the base moves to the current end of the SDK's record, and Events reads from
// there on.
void InventoryWorld::ClearEvents()
{
    sdk::AnalyticsSdk* analytics = sdk::AnalyticsSdk::Find();
    m_eventBase = analytics ? analytics->recent().size() : 0;
}

fs::path InventoryWorld::PrivateFolder() const { return const_cast<InventoryWorld*>(this)->app().services().privateFolder(); }

// Reads the disk afresh at each call. The save is JSON within JSON: the USER_DATA entry is a
// string that has to be parsed a second time. A missing file, a missing entry or malformed text at
// either level gives nullopt.
std::optional<nlohmann::json> InventoryWorld::StoredDocument() const
{
    const std::optional<std::string> text = engine::ReadFileToString(PrivateFolder() / "prefs.json");
    if (!text) return std::nullopt;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json prefs = nlohmann::json::parse(*text, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains("strings") || !prefs["strings"].contains("USER_DATA")) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(prefs["strings"]["USER_DATA"].get<std::string>(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

std::string InventoryWorld::PrefsFileText() const
{
    return engine::ReadFileToString(PrivateFolder() / "prefs.json").value_or("");
}

// Compares parsed documents, so spacing in the text does not count. With nothing stored the answer
// is false.
bool InventoryWorld::DiskMatchesMemory() const
{
    const auto stored = StoredDocument();
    return stored && *stored == nlohmann::json::parse(game::User::DataToString());
}

// Ids are stored as text keys, so item 42 is looked up as "42". Only the key's presence counts,
// not its value.
bool InventoryWorld::StoredOwns(int itemId) const
{
    const auto doc = StoredDocument();
    return doc && doc->contains("itemsOwned") && (*doc)["itemsOwned"].contains(std::to_string(itemId));
}

// Returns -1 when no count is stored, which keeps that case apart from a stored 0.
int InventoryWorld::StoredCount(int collectionId) const
{
    const auto doc = StoredDocument();
    if (!doc || !doc->contains("collectionUnlockCount")) return -1;
    const auto& counts = (*doc)["collectionUnlockCount"];
    const std::string key = std::to_string(collectionId);
    return counts.contains(key) ? counts[key].get<int>() : -1;
}

// Returns null when no page holds the item, so callers check the result before using it.
game::InventoryItem* Cell(const game::InventoryDisplayControl& panel, int itemId)
{
    for (auto& [category, page] : panel.inventoryTabs)
        if (page)
            if (game::InventoryItem* cell = page->FindItem(itemId)) return cell;
    return nullptr;
}

// Throws on an unknown id, so a test stops at the cause and does not go on with an empty item.
game::CosmeticItemData Item(int id)
{
    auto row = game::SQLDatabaseWrapper::GetCosmeticItemData(id);
    if (!row) throw std::runtime_error("the content lacks item " + std::to_string(id));
    return *row;
}

} // namespace inventory_test

namespace inventory_test {

void ShowTab(InventoryWorld& world, game::InventoryDisplayControl& panel, CosmeticCategories category)
{
    auto it = panel.inventoryTabButtons.find(category);
    ASSERT_TRUE(it != panel.inventoryTabButtons.end() && it->second) << "no tab for " << game::ToString(category);
    game::InventoryTabButton* button = it->second.Get();
    // The strip scrolls the selected tab into view; a tab far along may need bringing in first.
    panel.switchTabMenu->ActivateTab(button->switchTabButton->Id());
    // Lets the strip's new position take effect before Tap reads the button's rectangle.
    world.input.Frame();
    world.Tap(button);
    world.input.Frame();
}

void ShowCell(InventoryWorld& world, game::InventoryDisplayControl& panel, game::InventoryItem& cell)
{
    for (auto& [category, pageRef] : panel.inventoryTabs) {
        game::InventoryTab* page = pageRef.Get();
        if (!page) continue;
        const auto& cells = page->orderedItems();
        for (size_t i = 0; i < cells.size(); ++i) {
            // Compared by address, so it finds this very cell and not another one showing an equal
            // item.
            if (cells[i].Get() != &cell) continue;
            ShowTab(world, panel, category);
            const int row = static_cast<int>(i) / game::InventoryTemplates::COLUMNS;
            // Movement left from an earlier scroll would carry the page away from the position set
            // below.
            page->scrollRect->StopMovement();
            // The furthest the page can scroll: content 900 high in a view of 600 gives 300, and a
            // page shorter than its view gives 0. The row's offset is capped at this, so with a
            // row pitch of 110, row 2 scrolls to 220 but row 5 stops at 300 and not 550.
            const float hidden = std::max(0.0f, page->scrollRect->ContentBounds().height - page->scrollRect->ViewBounds().height);
            page->itemContainer->anchoredPosition.y =
                std::min(hidden, row * (game::InventoryTemplates::CELL_SIZE.y + game::InventoryTemplates::CELL_SPACING.y));
            world.input.Frames(2);
            return;
        }
    }
    FAIL() << "the cell is on no page";
}

} // namespace inventory_test
