// Scenes: loads that complete on a later frame, single and additive modes, root order, objects kept
// across loads, asynchronous unloads and refused requests.
#include "engine/core/SceneManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "Spy.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Drives the scene manager through whole frames and checks when loads and unloads take effect.
// Scenes are registered as builder functions under a name; a request returns an operation object,
// a later frame's load phase runs the builder, and the fixture's handler records each loaded scene
// with its mode and frame. Spies placed in some scenes write their lifecycle callbacks to a shared
// journal, which shows whether and when old objects go.
std::vector<std::string> RootNames(const Scene* scene)
{
    std::vector<std::string> out;
    for (auto* o : scene->GetRootGameObjects()) out.push_back(o->name());
    return out;
}

std::vector<std::string> LoadedNames(SceneManager& scenes)
{
    std::vector<std::string> out;
    for (auto* s : scenes.GetLoadedScenes()) out.push_back(s->name());
    return out;
}

// Three roots in a fixed order, the middle one with a child.
void BuildThreeRoots(Scene&)
{
    GameObject::Create("first");
    // The inner Create runs first, as an argument, and its object becomes the parent. The child is
    // therefore not a root, and RootNames gives three names, not four.
    GameObject::Create("child", GameObject::Create("second"));
    GameObject::Create("third");
}

struct LoadRecord {
    std::string name;
    LoadSceneMode mode;
    uint64_t frame;
    bool operator==(const LoadRecord&) const = default;
};

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::RegisterScene("Scenes.A", BuildThreeRoots);
        SceneManager::RegisterScene("Scenes.B", [](Scene&) { GameObject::Create("b"); });
        scenes().onSceneLoaded.Subscribe([this](Scene* s, LoadSceneMode mode) {
            loads.push_back({s->name(), mode, t->time().frameCount()});
        }).Release();
    }
    SceneManager& scenes() { return t->scenes(); }

    Journal j;   // before the app: spies write to it until the app's teardown
    TestApp t;
    std::vector<LoadRecord> loads;
};

TEST_F(SceneLoading, ALoadCompletesOnTheNextFrameNeverTheSameOne)
{
    // The request only queues the load: until a frame runs, the operation is not done and the name
    // finds no scene.
    auto op = scenes().LoadScene("Scenes.A", LoadSceneMode::Single);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scenes().GetSceneByName("Scenes.A"), nullptr);
    t.Frame();   // frame 1
    ASSERT_TRUE(op->isDone);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_FALSE(op->failed);
    EXPECT_THAT(loads, ElementsAre(LoadRecord{"Scenes.A", LoadSceneMode::Single, 1}));
    EXPECT_THAT(RootNames(op->scene), ElementsAre("first", "second", "third")) << "roots in creation order";
    EXPECT_EQ(scenes().GetActiveScene(), op->scene);

    // Requested from inside frame 2 (an update) and from inside the load phase (a loaded handler):
    // built in frames 3 and 4.
    Spy* requester = MakeSpy(j, "requester");
    requester->onUpdate = [&](Spy& self) {
        if (t->time().frameCount() == 2) scenes().LoadScene("Scenes.B", LoadSceneMode::Additive);
        (void)self;
    };
    bool chained = false;
    // Called for Scenes.B inside frame 3's load phase. A load requested there waits for frame 4
    // instead of joining the phase under way, so a handler that loads again cannot hold up the
    // current frame.
    scenes().onSceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) {
        if (s->name() == "Scenes.B" && !chained) {
            chained = true;
            scenes().LoadScene("Scenes.A", LoadSceneMode::Additive);
        }
    }).Release();
    // Frames 2 to 5: the request, the build of B, the build of A, and one more to show that
    // nothing else is loaded.
    t.Frames(4);
    EXPECT_THAT(loads, ElementsAre(LoadRecord{"Scenes.A", LoadSceneMode::Single, 1},
                                   LoadRecord{"Scenes.B", LoadSceneMode::Additive, 3},
                                   LoadRecord{"Scenes.A", LoadSceneMode::Additive, 4}));
}

TEST_F(SceneLoading, SingleReplacesEverySceneAdditiveKeepsThem)
{
    SceneManager::RegisterScene("Scenes.Spied", [&](Scene&) { MakeSpy(j, "spied"); });
    ASSERT_NE(t.LoadSceneAndWait("Scenes.A"), nullptr);
    ASSERT_NE(t.LoadSceneAndWait("Scenes.Spied", LoadSceneMode::Additive), nullptr);
    Scene* b = t.LoadSceneAndWait("Scenes.B", LoadSceneMode::Additive);
    ASSERT_NE(b, nullptr);
    EXPECT_THAT(LoadedNames(scenes()), ElementsAre("Scenes.A", "Scenes.Spied", "Scenes.B"));
    // By now the spy has started, because the frame that loaded Scenes.B also gave it its first
    // update. The lines expected below therefore hold no OnStart.
    j.Clear();

    std::vector<std::string> unloaded;
    scenes().onSceneUnloaded.Subscribe([&](const std::string& name) { unloaded.push_back(name); }).Release();
    // A scene of this name is already loaded. It is still built anew, and the old one is the first
    // to be unloaded.
    Scene* again = t.LoadSceneAndWait("Scenes.A", LoadSceneMode::Single);
    ASSERT_NE(again, nullptr);
    EXPECT_THAT(LoadedNames(scenes()), ElementsAre("Scenes.A"));
    EXPECT_THAT(unloaded, ElementsAre("Scenes.A", "Scenes.Spied", "Scenes.B"));
    EXPECT_THAT(j.lines, ElementsAre("spied.OnUpdate", "spied.OnLateUpdate", "spied.OnDisable", "spied.OnDestroy"))
        << "the old scenes run the frame's updates, then go in its load phase";
    EXPECT_FALSE(b->isLoaded()) << "a stale scene pointer reads as unloaded";
    EXPECT_EQ(scenes().GetSceneByHandle(b->handle()), nullptr);
    EXPECT_EQ(loads.back().mode, LoadSceneMode::Single);
}

TEST_F(SceneLoading, RequestsOfOneFrameAreBuiltInOrder)
{
    scenes().LoadScene("Scenes.A", LoadSceneMode::Additive);
    scenes().LoadScene("Scenes.B", LoadSceneMode::Single);   // replaces the A built just before it
    scenes().LoadScene("Scenes.A", LoadSceneMode::Additive);
    t.Frame();
    // All three loads are reported although only two scenes remain: a Single load does not cancel
    // the Additive one queued before it. An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].name, "Scenes.A");
    EXPECT_EQ(loads[1].name, "Scenes.B");
    EXPECT_EQ(loads[2].name, "Scenes.A");
    EXPECT_THAT(LoadedNames(scenes()), ElementsAre("Scenes.B", "Scenes.A"));
}

TEST_F(SceneLoading, ObjectsKeptAcrossLoadsSurviveSingleLoads)
{
    SceneManager::RegisterScene("Scenes.WithHost", [&](Scene&) {
        Spy* host = MakeSpy(j, "host");
        // Set after MakeSpy returns and still called, so in a builder OnCreate comes later than
        // the creation of the object.
        host->onCreate = [](Spy& self) { GameObject::DontDestroyOnLoad(self.gameObject()); };
        MakeSpy(j, "local");
    });
    ASSERT_NE(t.LoadSceneAndWait("Scenes.WithHost"), nullptr);
    GameObject* host = GameObject::Find("host");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->scene(), &scenes().PersistentScene());
    j.Clear();

    ASSERT_NE(t.LoadSceneAndWait("Scenes.B"), nullptr);
    EXPECT_EQ(GameObject::Find("host"), host);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    // The filter leaves out the start and update lines that the local spy writes in the same frame
    // before it goes.
    EXPECT_THAT(j.With("local.OnD"), ElementsAre("local.OnDisable", "local.OnDestroy"));
    EXPECT_TRUE(j.With("host.OnDestroy").empty());
    EXPECT_THAT(LoadedNames(scenes()), ElementsAre("Scenes.B")) << "the persistent scene is not listed";
}

TEST_F(SceneLoading, UnloadCompletesAtTheEndOfTheNextFrame)
{
    SceneManager::RegisterScene("Scenes.Popup", [&](Scene&) { MakeSpy(j, "popup"); });
    ASSERT_NE(t.LoadSceneAndWait("Scenes.A"), nullptr);
    Scene* popup = t.LoadSceneAndWait("Scenes.Popup", LoadSceneMode::Additive);
    ASSERT_NE(popup, nullptr);
    const int handle = popup->handle();
    j.Clear();

    auto op = scenes().UnloadSceneAsync(popup);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(popup->isLoaded());
    t.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FALSE(popup->isLoaded());
    EXPECT_EQ(scenes().GetSceneByHandle(handle), nullptr);
    // OnStart appears because the popup was built in the previous frame's load phase, after that
    // frame's updates; the first frame it is updated in is also its last.
    EXPECT_THAT(j.lines, ElementsAre("popup.OnStart", "popup.OnUpdate", "popup.OnLateUpdate", "popup.OnDisable",
                                     "popup.OnDestroy"))
        << "the scene runs its last frame, then goes at the end of it";
    EXPECT_THAT(LoadedNames(scenes()), ElementsAre("Scenes.A"));
}

TEST_F(SceneLoading, HandlesAreUniquePerLoad)
{
    // Seeded with the persistent scene's handle, so a load that reused it would fail the insert
    // too.
    std::set<int> handles{scenes().PersistentScene().handle()};
    for (int i = 0; i < 3; ++i) {
        // Additive keeps the earlier copies loaded, so three scenes share one name and the lookup
        // by name below has to choose among them.
        Scene* s = t.LoadSceneAndWait("Scenes.A", LoadSceneMode::Additive);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->handle(), 0);
        EXPECT_TRUE(handles.insert(s->handle()).second) << "load " << i << " reused handle " << s->handle();
    }
    EXPECT_EQ(scenes().GetSceneByName("Scenes.A"), scenes().GetLoadedScenes().front()) << "the first by that name";
}

TEST_F(SceneLoading, RefusedRequestsAreLoggedAndFailAtOnce)
{
    auto load = scenes().LoadScene("Scenes.NeverRegistered");
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_TRUE(t.log().Has(LogLevel::Error,
                            "Scene Scenes.NeverRegistered cannot be loaded: no builder is registered under that name"));

    auto persistent = scenes().UnloadSceneAsync(&scenes().PersistentScene());
    EXPECT_TRUE(persistent->isDone);
    EXPECT_TRUE(persistent->failed);
    // Even a null scene yields an operation object, so failed can be read without testing the
    // returned pointer.
    auto none = scenes().UnloadSceneAsync(nullptr);
    EXPECT_TRUE(none->failed);
    t.Frames(2);
    EXPECT_TRUE(loads.empty()) << "nothing raised";
}

TEST_F(SceneLoading, AFailingBuilderKeepsWhatItBuiltAndLogs)
{
    SceneManager::RegisterScene("Scenes.Broken", [](Scene&) {
        GameObject::Create("before");
        throw std::runtime_error("missing art");
    });
    // The wait still returns a scene: an exception ends the builder early but not the load, and
    // what was already created is not rolled back.
    Scene* s = t.LoadSceneAndWait("Scenes.Broken");
    ASSERT_NE(s, nullptr);
    EXPECT_THAT(RootNames(s), ElementsAre("before"));
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Scene Scenes.Broken failed to build: missing art"));
}

} // namespace
} // namespace engine::test
