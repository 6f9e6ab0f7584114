/*
 * Builds the small application the ads tests run in and gives them the means to step it and read
 * back what happened. The constructor registers scenes and templates first, then puts in the
 * scripted SDK, analytics and the loading overlay as the options ask, and clears the log last so
 * that a test sees only its own entries. The waiting helpers run the application until a condition
 * holds or a limit is reached, while the plain readers look at the present state without stepping.
 * Taps on the sample screen are counted in a slot of the application, which the button, the back
 * key and the world all share.
 */
#include "AdsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsLaunch.h"
#include "game/analytics/FirebaseManager.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/dialogs/PopupController.h"
#include "sdk/analytics/AnalyticsSdk.h"

#include <gtest/gtest.h>

namespace ads_test {

namespace fs = std::filesystem;

namespace {

// Used in the constructor's initializer list, so these options are fixed before the application
// starts. An empty content directory stands for the default one.
engine::test::TestAppOptions AppOptions(const AdsWorldOptions& o)
{
    engine::test::TestAppOptions options;
    options.contentDir = o.contentDir.empty() ? AdsContentDir() : o.contentDir;
    options.networkReachable = o.networkReachable;
    return options;
}

// The loading overlay of the tests: a full-screen dim that takes every tap.
class TestLoadingScreen final : public Kiln::View::Controller {
public:
    std::string SceneName() const override { return TEST_LOADING_SCENE; }
};

// The sample screen: a main screen whose button covers the screen and counts the taps that reach it.
struct SampleTaps {
    // One number holds two counts: a tap adds 1 and a back key 1000. A value of 2003 means two
    // back keys and three taps, which holds as long as there are fewer than 1000 taps.
    int count = 0;
};

class SampleScreen final : public Kiln::View::Controller {
public:
    std::string SceneName() const override { return SAMPLE_SCREEN; }
    void OnKeyBack() override { engine::App::Current().Slot<SampleTaps>().count += 1000; }   // a back key reached it
};

// The order decides what lies on top: the overlay uses 98 and the sample screen 10, so the dim
// covers the button. The object is returned, not the canvas component, because callers hang their
// children on it.
engine::GameObject* FullScreenCanvas(engine::GameObject* root, int order)
{
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    return canvasObject;
}

void RegisterTestScenes()
{
    engine::SceneManager::RegisterScene(TEST_LOADING_SCENE, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(TEST_LOADING_SCENE);
        root->AddComponent<TestLoadingScreen>();
        engine::GameObject* dim = engine::GameObject::Create("Dim", FullScreenCanvas(root, 98));
        dim->AddComponent<engine::RectTransform>()->Stretch();
        dim->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.5f};
    });
    engine::SceneManager::RegisterScene(SAMPLE_SCREEN, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(SAMPLE_SCREEN);
        root->AddComponent<SampleScreen>();
        engine::GameObject* canvas = FullScreenCanvas(root, 10);
        engine::GameObject* background = engine::GameObject::Create("Background", canvas);
        background->AddComponent<engine::RectTransform>()->Stretch();
        background->AddComponent<engine::Image>()->color = engine::Color::FromHex(0xB8E0D2);
        engine::GameObject* button = engine::GameObject::Create("Button", canvas);
        button->AddComponent<engine::RectTransform>()->Stretch();
        button->AddComponent<engine::Image>()->color = engine::Color::FromHex(0xB8E0D2);
        // The handler captures nothing and looks up the current application at each tap, so it
        // holds no pointer to a world that may be gone.
        button->AddComponent<engine::Button>()->onClick.Subscribe([] { engine::App::Current().Slot<SampleTaps>().count++; }).Release();
    });
}

} // namespace

fs::path AdsContentDir() { return engine::test::DefaultContentDir(); }

AdsWorld::AdsWorld(AdsWorldOptions options) : t(AppOptions(options))
{
    RegisterTestScenes();
    game::RegisterDialogScenes();
    Quorvane::AdsMediation::RegisterAdsTemplates();
    if (options.scriptedAds) {
        ads = ScriptedMobileAds::Install(app());
        // Turns a wrong call to the SDK into a failure of the running test at the moment it
        // happens, even if the test never asks for the list of misuses.
        ads->onMisuse = [](const std::string& text) { ADD_FAILURE() << text; };
    }
    if (options.analyticsReady) {
        // The latency is set before the manager is created, so its start already runs without
        // delay. The wait below keeps that start out of the frames a test counts.
        sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
        game::FirebaseManager::CreateInstance();
        EXPECT_TRUE(t.RunUntil([] { return game::FirebaseManager::IsOutcomeKnown(); }, 2000)) << "analytics never ready";
    }
    if (options.loadingOverlay) {
        Kiln::View::Manager::SetLoadingSceneName(TEST_LOADING_SCENE);
        // The overlay's scene has to be loaded before the first request, or a test could find no
        // overlay merely because it was not there yet.
        EXPECT_TRUE(t.RunUntil([] { return Kiln::View::Manager::LoadingController() != nullptr; }, 30));
    }
    t.log().Clear();
}

AdsWorld::~AdsWorld() = default;

AdsManager& AdsWorld::Manager()
{
    AdsManager* manager = AdsManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
}

AdMobManager& AdsWorld::AdMob()
{
    AdMobManager* helper = AdMobManager::instance();
    EXPECT_NE(helper, nullptr);
    return *helper;
}

// Looks for the popup component on root objects only and passes over a popup that has no data yet,
// so a dialog counts once its text can be read.
std::vector<std::string> AdsWorld::PopupTexts()
{
    std::vector<std::string> out;
    for (engine::Scene* scene : app().scenes().GetLoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (auto* popup = root->GetComponent<game::PopupController>(); popup && popup->m_PopupData)
                out.push_back(popup->m_PopupData->text);
    return out;
}

// Does not fail by itself when the limit is reached: it returns what is open, which may be fewer
// or more than asked, and the caller's comparison decides.
std::vector<std::string> AdsWorld::WaitForPopups(size_t count)
{
    t.RunUntil([&] { return PopupTexts().size() >= count; }, 120);
    return PopupTexts();
}

bool AdsWorld::LoadingShown() const { return Kiln::View::Manager::IsLoadingActive(); }

std::vector<std::string> AdsWorld::EventNames() const
{
    std::vector<std::string> out;
    if (sdk::AnalyticsSdk* analytics = sdk::AnalyticsSdk::Find())
        for (const auto& record : analytics->recent())
            if (record.value("type", "") == "event") out.push_back(record.value("name", ""));
    return out;
}

// With several events of the same name the last one wins. An empty result can mean no such event,
// no parameters or no message, so it does not tell these apart.
std::string AdsWorld::EventMessage(const std::string& name) const
{
    std::string message;
    if (sdk::AnalyticsSdk* analytics = sdk::AnalyticsSdk::Find())
        for (const auto& record : analytics->recent())
            if (record.value("type", "") == "event" && record.value("name", "") == name && record.contains("params"))
                message = record["params"].value("message", "");
    return message;
}

// Needs a world with the scripted SDK. It is satisfied by a load that is already recorded, so
// after an earlier load of the same format it returns at once with that one's id. If none comes,
// it reports a failure and returns 0.
int AdsWorld::WaitForLoad(Format format)
{
    t.RunUntil([&] { return ads->LastLoad(format).has_value(); }, 60);
    auto load = ads->LastLoad(format);
    EXPECT_TRUE(load.has_value()) << "no load was requested";
    return load ? load->id : 0;
}

int AdsWorld::sampleTaps() const { return const_cast<AdsWorld*>(this)->app().Slot<SampleTaps>().count; }

void AdsWorld::ShowSampleScreen()
{
    Kiln::View::Manager::Load(SAMPLE_SCREEN);
    // Waits for the screen to be the main one and for the shield to be down, so that a tap sent
    // next can reach the button. There may be no main controller during the change, hence the null
    // check.
    t.RunUntil([] {
        auto* main = Kiln::View::Manager::MainController();
        return main && main->SceneName() == SAMPLE_SCREEN && !Kiln::View::Manager::IsActiveShield();
    }, 120);
}

} // namespace ads_test
