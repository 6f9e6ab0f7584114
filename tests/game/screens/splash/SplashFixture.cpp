/*
 * Builds a headless start-up run and records it frame by frame for the tests to inspect.
 * Constructing a SplashRun installs the scripted ads layer, registers the scenes, sets how the
 * analytics check answers and subscribes a sampler to the end of each presented frame. A saved
 * game has to be seeded before the main scene is loaded, since the start-up reads it from the
 * preferences. From then on the frames drive everything: the ads script answers loads at the start
 * of a frame, the sample showroom measures what its build had to load, and the sampler appends one
 * record at the end.
 */
#include "SplashFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdMobConst.h"
#include "game/ads/AdsLaunch.h"
#include "game/ads/AdsManager.h"
#include "game/ads/HandleAdsManagerMessage.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace splash_test {

using game::CosmeticCategories;

namespace {

/// What the real showroom shows on its first build, loaded the same way.
struct ShowroomLoads {
    // Both fields are growth in cache counts, so zero means that everything was already loaded.
    int atlases = 0;
    int resources = 0;
};

size_t AtlasCount()
{
    game::PictureLoader* loader = game::PictureLoader::Instance();
    return loader->itemAtlasesStringKey.size() + loader->thumbnailAtlases.size() + loader->itemAtlases.size();
}

// Measures by difference: it counts the caches, requests what the showroom displays, and counts
// again. A request served from a cache leaves the counts alone, so only a real load shows up in
// the result.
ShowroomLoads LoadWhatTheShowroomShows()
{
    engine::ResourceStore& store = engine::App::Current().resources();
    // The real screen releases unused resources first: what the warm-up loaded must survive it.
    store.UnloadUnused();
    // The counts are taken after the release of unused resources. Taken before it, releasing 4 and
    // loading 4 would give 0 and hide the loads.
    const size_t atlasesBefore = AtlasCount();
    const size_t resourcesBefore = store.cachedCount();

    for (CosmeticCategories category : {CosmeticCategories::background, CosmeticCategories::effect}) {
        if (auto row = game::SQLDatabaseWrapper::GetCosmeticCategoryData(category))
            store.LoadSprite(fmt::format("CategoriesIcons/{0}", row->path));
        for (const auto& item : game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
            if (!game::CosmeticItemData::IsEmptySlot(item.filename)) game::PictureLoader::GetItemThumbnail(item.filename, category);
    }
    const game::UserData& data = game::User::data();
    // A slot with an id of zero or less wears nothing, and an id the catalogue doesn't know is
    // skipped, so neither adds to the counts.
    auto wear = [](const game::EquipSlotSaveData& slot) {
        if (slot.item_id <= 0) return;
        if (auto item = game::SQLDatabaseWrapper::GetCosmeticItemData(slot.item_id)) game::PictureLoader::GetItemSprite(*item);
    };
    for (const auto& [key, doll] : data.characterSaves)
        for (const auto& [k, slot] : doll->equipSlots) wear(slot);
    if (auto bg = data.showroomState.equipSlots.find("50"); bg != data.showroomState.equipSlots.end()) wear(bg->second);

    return {static_cast<int>(AtlasCount() - atlasesBefore), static_cast<int>(store.cachedCount() - resourcesBefore)};
}

} // namespace

// The scripted SDK goes in first, then the game's ads templates, then the reduced manager template
// under the same path, so that the reduced one is the one in force. The script lives in the app's
// slot, and callers get only a reference to it.
AdsScript& AdsScript::Install(engine::App& app)
{
    AdsScript& script = app.Slot<AdsScript>();
    script.sdk = Scripted::Install(app);
    Quorvane::AdsMediation::RegisterAdsTemplates();
    // The game's template without its remote-configuration helper: that helper's start routine awaits a
    // wait condition that captures a task, which g++ 12 destroys twice (a use after free under the address
    // sanitizer; reported to the ads layer). The splash does not depend on remote configuration.
    engine::ResourceStore::RegisterTemplate(Quorvane::AdsMediation::AdsManager::TEMPLATE_PATH, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(Quorvane::AdsMediation::AdsManager::TEMPLATE_PATH, parent);
        root->AddComponent<Quorvane::AdsMediation::AdsManager>();
        root->AddComponent<Quorvane::AdsMediation::HandleAdsManagerMessage>();
        return root;
    });
    // Step gets the app's real-time clock, the one its delays are measured on against each call's
    // realTime.
    app.onBeginFrame.Subscribe(engine::FrameStage::Game, [&script, &app] { script.Step(app.time().realtimeSinceStartup()); }).Release();
    return script;
}

const std::string& AdsScript::SplashUnit()
{
    return Quorvane::AdsMediation::AdMobConst::PlacementUnit(Quorvane::AdsMediation::AdPlacement::Inter_Splash);
}

const std::string& AdsScript::InterstitialUnit()
{
    return Quorvane::AdsMediation::AdMobConst::PlacementUnit(Quorvane::AdsMediation::AdPlacement::Interstitial);
}

std::vector<AdsScript::Scripted::Call> AdsScript::LoadsOf(const std::string& unit) const
{
    std::vector<Scripted::Call> out;
    for (const Scripted::Call& c : sdk->CallsOf(Scripted::Format::Interstitial, "Load"))
        if (c.adUnitId == unit) out.push_back(c);
    return out;
}

// Goes through the start-up loads and answers each one once, when it is at least one frame old and
// its planned delay has passed. Where both placements share one unit, every interstitial load is
// taken as a start-up load.
void AdsScript::Step(double now)
{
    // Leaves without recording any id, so CompleteAllOpen can still answer these loads later.
    if (splash.answer == Answer::Never) return;
    // On a later start the splash's request is the only interstitial load of the start-up.
    for (const Scripted::Call& c : UnitsTellPlacementsApart() ? LoadsOf(SplashUnit()) : InterstitialLoads()) {
        if (std::find(m_answered.begin(), m_answered.end(), c.id) != m_answered.end()) continue;
        // A load made on frame 12 is answered on frame 13 at the earliest, even with a delay of 0.
        if (c.frame >= engine::App::Current().time().frameCount()) continue;   // not on the frame of the load
        // The tiny allowance keeps rounding from costing a frame: with a delay of 0.5 and a load
        // at 2.0, a frame at 2.5 counts even if the difference comes out just under 0.5.
        if (now - c.realTime + 1e-9 < splash.afterSeconds) continue;
        // Recorded before the answer is given, so a callback that leads back into this script
        // can't answer the same load twice.
        m_answered.push_back(c.id);
        if (splash.success) sdk->Complete(c.id);
        else sdk->Fail(c.id, "No fill.");
    }
}

// Ignores unit, age and planned delay, but shares the list of answered ids with Step, so neither
// repeats an answer the other gave.
void AdsScript::CompleteAllOpen()
{
    for (const Scripted::Call& c : sdk->CallsOf(Scripted::Format::Interstitial, "Load")) {
        if (std::find(m_answered.begin(), m_answered.end(), c.id) != m_answered.end()) continue;
        m_answered.push_back(c.id);
        sdk->Complete(c.id);
    }
}

// The arrival frame and time are noted before the loads, so they mark the start of the build.
void SampleShowroom::OnActive(const Kiln::View::ScreenArgument&)
{
    engine::App& app = engine::App::Current();
    activeFrame = app.time().frameCount();
    activeTime = app.time().realtimeSinceStartup();
    const ShowroomLoads loads = LoadWhatTheShowroomShows();
    atlasesLoadedByBuild = loads.atlases;
    resourcesLoadedByBuild = loads.resources;
}

void SampleShowroom::OnShown()
{
    shown = true;
}

namespace {
/// A plain screen standing for the dress room: the splash tests only go there and back.
class SampleDressRoom final : public Kiln::View::Controller {
public:
    std::string SceneName() const override { return "DressRoom"; }
    void OnShown() override { shown = true; }
    bool shown = false;
};
} // namespace

// False while the scene is absent, while its root lacks the controller, and until OnShown has run.
bool DressRoomShown()
{
    engine::GameObject* go = engine::GameObject::Find("DressRoom");
    auto* room = go ? go->GetComponent<SampleDressRoom>() : nullptr;
    return room && room->shown;
}

void RegisterScenes()
{
    game::StartupScenes::RegisterStartupScenes();
    engine::SceneManager::RegisterScene("Showroom", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Showroom");
        auto* controller = root->AddComponent<SampleShowroom>();
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas", root);
        controller->SetCanvas(canvas);
        engine::Button* button =
            engine::UiFactory::CreateButton(canvas->gameObject(), "Beneath", engine::UiPlacement::Center({560.0f, 900.0f}));
        // The click handler holds an object reference and checks it on each click, so it doesn't
        // rely on a raw controller pointer still being valid.
        engine::ObjRef<SampleShowroom> self(controller);
        button->onClick.Subscribe([self] {
            if (SampleShowroom* s = self.Get()) ++s->clicks;
        }).Release();
    });
    engine::SceneManager::RegisterScene("DressRoom", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("DressRoom");
        auto* controller = root->AddComponent<SampleDressRoom>();
        controller->SetCanvas(engine::UiFactory::CreateCanvas("Canvas", root));
    });
}

// Builds the save in a temporary second app, carries it out as text, and stores it in the given
// app's preferences. Call it before the main scene is loaded.
void SeedLaterStart(engine::App& app, int dolls, int placed, int openCount)
{
    std::string document;
    {
        // A run of its own on a scratch folder picks real items from the catalogue, so this run's catalogue
        // and pictures stay untouched for the splash to open.
        const std::filesystem::path scratch = app.config().dataDir / "seed";
        engine::AppConfig config;
        config.contentDir = app.config().contentDir;
        config.dataDir = scratch;
        config.headless = true;
        config.manualClock = true;
        config.logToFile = false;
        engine::App seed(config);
        const CosmeticCategories worn[] = {CosmeticCategories::hair_1, CosmeticCategories::hair_2,
                                           CosmeticCategories::eyes,   CosmeticCategories::lip,
                                           CosmeticCategories::tshirt, CosmeticCategories::pants,
                                           CosmeticCategories::shoe,   CosmeticCategories::hat};
        for (int i = 0; i < dolls; ++i) {
            auto doll = game::User::CreateCharacter();
            for (CosmeticCategories category : worn) {
                std::vector<game::CosmeticItemData> items;
                for (auto& item : game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
                    if (!game::CosmeticItemData::IsEmptySlot(item.filename)) items.push_back(item);
                // A category without usable items leaves its slot as created, which also keeps the
                // modulo below from dividing by zero.
                if (items.empty()) continue;
                // Dolls take successive items and wrap round: with 3 items, dolls 0, 1 and 2 wear
                // items 0, 1 and 2, and doll 3 wears item 0 again.
                doll->GetEquipSlot(category).SetEquipItem(items[static_cast<size_t>(i) % items.size()]);
            }
        }
        int n = 0;
        for (const auto& [key, doll] : game::User::data().characterSaves) {
            // Asking for more placed dolls than exist simply places them all.
            if (n >= placed) break;
            auto p = game::User::AddShowroomCharacter(doll->id);
            // Spreads the dolls along one row: x is -2.0, -1.2, -0.4 and so on.
            p->SetPosition({-2.0f + static_cast<float>(n) * 0.8f, -1.0f});
            ++n;
        }
        // Copied out as text because the temporary app and its data end with this block.
        document = game::User::DataToString();
    }
    app.prefs().SetString(game::User::PREF_USER_DATA, document);
    app.prefs().SetInt("OPEN_COUNT", openCount);
    app.prefs().Save();
}

std::string FirstLaunchDocument()
{
    engine::test::TestApp fresh;
    game::User::Load();
    return fresh->prefs().GetString(game::User::PREF_USER_DATA);
}

// Reads the file itself, so changes not yet saved don't appear. A missing or malformed file gives
// a discarded JSON value instead of an exception.
nlohmann::json PrefsOnDisk(engine::App& app)
{
    std::ifstream in(app.prefs().file());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// ---------------------------------------------------------------------------------------------------------

SplashRun::SplashRun(Options options)
    : t(engine::test::TestAppOptions{.networkReachable = options.networkReachable}), ads(AdsScript::Install(t.app()))
{
    RegisterScenes();
    sdk::AnalyticsSdk& sdk = sdk::AnalyticsSdk::Get();
    // These settings have to be in place before the check starts, which can happen just below.
    sdk.settings.outcome = options.analyticsOutcome;
    sdk.settings.latencySeconds = 0.0;
    sdk.settings.neverAnswers = options.analytics == Options::Analytics::Never;
    sdk.settings.holdUntilReleased = options.analytics == Options::Analytics::Held;
    if (options.analytics == Options::Analytics::KnownBeforeSplash) {
        // The check starts and answers before "Main" is built: the splash's own facade component then
        // finds the instance made and removes its object, and the outcome is known from the first step.
        game::FirebaseManager::CreateInstance();
        t.RunUntil([] { return game::FirebaseManager::IsOutcomeKnown(); }, 600);
    }

    auto samples = m_samples;
    t->onPresent.Subscribe([samples, this] {
        // Sampling starts on the first presented frame that has the splash and goes on after it is
        // gone. Those later samples keep bar and target at 0 and an empty label.
        if (samples->empty() && !Splash()) return;   // from LoadMain on
        Sample s;
        s.frame = t->time().frameCount();
        s.time = t->time().realtimeSinceStartup();
        if (game::MainController* splash = Splash()) {
            if (engine::Slider* bar = splash->loadProgress.Get()) s.bar = bar->value();
            s.target = splash->loadingValue;
            if (engine::Text* label = splash->loadProgressLabel.Get()) s.label = label->text;
        }
        // The host state stays unset until the screen manager exists, which tells "not started"
        // from any real state.
        if (ManagerObject* host = Manager::Object()) {
            s.host = host->GetState();
            s.loading = Manager::IsLoadingActive();
        }
        if (engine::GameObject* pictures = engine::GameObject::Find("PictureLoader"))
            if (auto* loader = pictures->GetComponent<game::PictureLoader>())
                s.atlases = static_cast<int>(loader->itemAtlasesStringKey.size());
        samples->push_back(s);
    }).Release();
}

void SplashRun::LoadMain()
{
    t.LoadSceneAndWait(game::MainController::MAIN_SCENE_NAME);
}

// The showroom is looked up again on each frame, because it doesn't exist until its scene has been
// loaded.
bool SplashRun::RunToShowroom(int maxFrames)
{
    return t.RunUntil(
        [this] {
            SampleShowroom* s = Showroom();
            return s && s->shown;
        },
        maxFrames);
}

game::MainController* SplashRun::Splash() const
{
    engine::GameObject* go = engine::GameObject::Find(game::MainController::MAIN_SCENE_NAME);
    return go ? go->GetComponent<game::MainController>() : nullptr;
}

SampleShowroom* SplashRun::Showroom() const
{
    engine::GameObject* go = engine::GameObject::Find("Showroom");
    return go ? go->GetComponent<SampleShowroom>() : nullptr;
}

game::LoadingController* SplashRun::Overlay() const
{
    return dynamic_cast<game::LoadingController*>(Manager::LoadingController());
}

// The pointer leads into the growing sample vector: use it before running more frames, as an
// append may move the elements.
const Sample* SplashRun::FirstWith(HostState state) const
{
    for (const Sample& s : *m_samples)
        if (s.host == state) return &s;
    return nullptr;
}

// The order matters: the check is released, the worker's answer is awaited in wall time, and only
// then do frames run to bring the outcome to the game. Frames alone could run out before the
// worker had answered.
void SplashRun::ReleaseAnalytics()
{
    sdk::AnalyticsSdk::Get().ReleaseHeldCheck();
    EXPECT_TRUE(sdk::AnalyticsSdk::Get().WaitForAnswers(engine::test::TestApp::DEFAULT_WALL_WAIT))
        << "the analytics worker never answered";
    t.RunUntil([] { return game::FirebaseManager::IsOutcomeKnown(); }, 600);
}

} // namespace splash_test
