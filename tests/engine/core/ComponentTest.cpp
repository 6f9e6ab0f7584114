// The lifecycle of components: the order of one object's life, the order of one frame, and the rules
// for inactive objects, disabled components, builders and faulty hooks.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ObjRef.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "Spy.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Journal lines since the last call, then cleared: what one step of a test caused.
std::vector<std::string> Take(Journal& j)
{
    // The copy has to be made before the clear. Because lines are removed once read, two Take
    // calls in a row give the second an empty list unless something ran between them.
    auto out = j.lines;
    j.Clear();
    return out;
}

TEST(ComponentLifecycle, OneObjectsLifeInOrder)
{
    // The journal is declared before the app so that it is destroyed after it: the spies hold on
    // to it, and it must outlive whatever still runs while the app is torn down.
    Journal j;
    TestApp t;
    Spy* s = MakeSpy(j, "s");
    GameObject* go = s->gameObject();
    EXPECT_THAT(Take(j), ElementsAre("s.OnCreate", "s.OnEnable")) << "created and enabled inside AddComponent";

    t.Frame();
    EXPECT_THAT(Take(j), ElementsAre("s.OnStart", "s.OnUpdate", "s.OnLateUpdate")) << "first frame";
    t.Frame();
    EXPECT_THAT(Take(j), ElementsAre("s.OnUpdate", "s.OnLateUpdate")) << "OnStart only once";

    go->SetActive(false);
    EXPECT_THAT(Take(j), ElementsAre("s.OnDisable"));
    t.Frame();
    EXPECT_THAT(Take(j), IsEmpty()) << "an inactive object gets no update";
    go->SetActive(true);
    EXPECT_THAT(Take(j), ElementsAre("s.OnEnable"));

    s->SetEnabled(false);
    EXPECT_THAT(Take(j), ElementsAre("s.OnDisable"));
    t.Frame();
    EXPECT_THAT(Take(j), IsEmpty()) << "a disabled component gets no update";
    s->SetEnabled(true);
    EXPECT_THAT(Take(j), ElementsAre("s.OnEnable"));

    // The weak handle is what the test may still ask after the object is gone. The raw pointers s
    // and go must not be followed once the frame below has ended.
    ObjRef<Spy> ref(s);
    GameObject::Destroy(go);
    EXPECT_THAT(Take(j), IsEmpty()) << "destruction is deferred";
    EXPECT_TRUE(go->IsDestroyRequested());
    EXPECT_EQ(ref.Get(), s) << "still readable until the end of the frame";
    t.Frame();
    EXPECT_THAT(Take(j), ElementsAre("s.OnDisable", "s.OnDestroy")) << "no update once destruction is requested";
    EXPECT_EQ(ref.Get(), nullptr);
}

// Prepares one event for each phase under test, clears the journal, then runs a single frame, so
// the order of the lines is the order of the phases.
TEST(ComponentLifecycle, OneFrameInPhaseOrder)
{
    Journal j;
    TestApp t;
    SceneManager& scenes = t->scenes();
    SceneManager::RegisterScene("FrameOrder.Loaded", [&](Scene&) { MakeSpy(j, "s"); });
    SceneManager::RegisterScene("FrameOrder.Unloaded", [&](Scene&) { MakeSpy(j, "u"); });

    Spy* a = MakeSpy(j, "a");   // both in the implicit first scene
    Spy* d = MakeSpy(j, "d");
    // Loaded ahead of the measured frame, so that u is an ordinary running component there and its
    // scene can be unloaded at the end of it.
    Scene* unloaded = t.LoadSceneAndWait("FrameOrder.Unloaded", LoadSceneMode::Additive);
    ASSERT_NE(unloaded, nullptr);
    // Without this frame the OnStart lines of a, d and u would turn up in the measured one.
    t.Frame();   // everyone has started

    // The hook on a stays installed for the second frame, where d no longer exists and another n
    // would spoil the count. The flag turns it off.
    bool recording = true;
    a->onUpdate = [&](Spy& self) {
        if (!recording) return;
        // d comes after a in the walk, so the request arrives before its turn: d gets no OnUpdate,
        // but its OnDisable and OnDestroy wait for phase 12.
        GameObject::Destroy(d->gameObject());
        MakeSpy(j, "n", self.gameObject());
    };
    // Subscribe returns a handle that is a temporary here. After Release the subscription no
    // longer depends on it, and the hook still fires in the frame below.
    t->onBeginFrame.Subscribe(FrameStage::Game, [&] { j.Add("BeginFrame"); }).Release();
    t->onRender.Subscribe([&] { j.Add("Render"); }).Release();
    t->onPresent.Subscribe([&] { j.Add("Present"); }).Release();
    scenes.onSceneLoaded.Subscribe([&](Scene* s, LoadSceneMode mode) {
        j.Add("SceneLoaded(" + s->name() + (mode == LoadSceneMode::Additive ? ", additive)" : ", single)"));
    }).Release();
    scenes.onSceneUnloaded.Subscribe([&](const std::string& name) { j.Add("SceneUnloaded(" + name + ")"); }).Release();
    // Both calls are requests. They are made before the journal is cleared, yet their lines appear
    // in the measured frame: the load after the late updates, the unload at its very end.
    scenes.LoadScene("FrameOrder.Loaded", LoadSceneMode::Additive);
    scenes.UnloadSceneAsync(unloaded);
    t->dispatcher().Post([&] { j.Add("Dispatched"); });
    // The journal is passed as a parameter, not captured: captures live in the lambda object, a
    // temporary that is gone by the time the coroutine resumes, while parameters are kept in the
    // coroutine's own frame.
    a->StartRoutine([](Journal& journal) -> Routine {
        co_await NextFrame();
        journal.Add("Routine(NextFrame)");
        co_await EndOfFrame();
        journal.Add("Routine(EndOfFrame)");
    }(j));
    // Drops whatever the setup wrote, so the list below holds just the one frame.
    j.Clear();

    t.Frame();
    EXPECT_THAT(Take(j), ElementsAre(
        "Dispatched",                                    // 2. dispatcher
        "BeginFrame",                                    // 3. begin-frame hooks (this one at 3.7)
        "a.OnUpdate", "n.OnCreate", "n.OnEnable",        // 5. updates (a creates n; d is going: skipped)
        "u.OnUpdate",
        "Routine(NextFrame)",                            // 6. routines
        "a.OnLateUpdate", "u.OnLateUpdate",              // 7. late updates (n has not started)
        "s.OnCreate", "s.OnEnable",                      // 8. scene loads
        "SceneLoaded(FrameOrder.Loaded, additive)",
        "Render",                                        // 9. render
        "Routine(EndOfFrame)",                           // 10. end-of-frame routines
        "Present",                                       // 11. present
        "d.OnDisable", "d.OnDestroy",                    // 12. deferred destroys, then unloads
        "u.OnDisable", "u.OnDestroy", "SceneUnloaded(FrameOrder.Unloaded)"));

    recording = false;
    t.Frame();
    // n and s came into being in the last frame after its start phase, one in an update and one in
    // a scene load, so both get their OnStart here, ahead of their first update.
    EXPECT_THAT(j.With("n."), ElementsAre("n.OnStart", "n.OnUpdate", "n.OnLateUpdate"))
        << "an object created during a frame starts on the next one";
    EXPECT_THAT(j.With("s."), ElementsAre("s.OnStart", "s.OnUpdate", "s.OnLateUpdate"));
}

// Phase 3 runs its hooks stage by stage (3.1 Script ... 3.7 Game), whichever subscribed first.
TEST(ComponentLifecycle, BeginFrameHooksRunStageByStage)
{
    Journal j;
    TestApp t;
    struct Hook { FrameStage stage; const char* name; };
    // Subscribed from the last stage to the first, so a plain subscription order would fail. Ui
    // and Game appear twice to show that hooks of one stage keep the order in which they
    // subscribed.
    const Hook subscribedInThisOrder[] = {
        {FrameStage::Game, "Game"},         {FrameStage::Sdk, "Sdk"},     {FrameStage::Tweens, "Tweens"},
        {FrameStage::Gestures, "Gestures"}, {FrameStage::Ui, "Ui"},       {FrameStage::Input, "Input"},
        {FrameStage::Script, "Script"},     {FrameStage::Ui, "Ui again"}, {FrameStage::Game, "Game again"},
    };
    for (const Hook& h : subscribedInThisOrder)
        t->onBeginFrame.Subscribe(h.stage, [&j, name = std::string(h.name)] { j.Add(name); }).Release();

    // A hook added while the stages run, even at a stage still to come, first runs on the next frame.
    bool added = false;
    t->onBeginFrame.Subscribe(FrameStage::Input, [&] {
        // std::exchange returns the old value: false on the first frame, which goes on to
        // subscribe, and true later, which returns. Without it two more hooks would be added on
        // each frame.
        if (std::exchange(added, true)) return;
        // Game is still to come when this Input hook runs, so a list read live would call it in
        // the same frame. The Script stage has already passed by then.
        t->onBeginFrame.Subscribe(FrameStage::Game, [&] { j.Add("added"); }).Release();
        t->onBeginFrame.Subscribe(FrameStage::Script, [&] { j.Add("added early"); }).Release();
    }).Release();

    t.Frame();
    // The Input hook that adds the others writes no line of its own, hence nine names for ten
    // hooks.
    EXPECT_THAT(Take(j), ElementsAre("Script", "Input", "Ui", "Ui again", "Gestures", "Tweens", "Sdk", "Game",
                                     "Game again"));
    // The new hooks now run, each behind the earlier ones of its stage: "added early" after
    // "Script", "added" after "Game again".
    t.Frame();
    EXPECT_THAT(Take(j), ElementsAre("Script", "added early", "Input", "Ui", "Ui again", "Gestures", "Tweens",
                                     "Sdk", "Game", "Game again", "added"));
}

// The frame keeps its walk of components between frames while nothing changes: every change that adds
// to it or reorders it between two steady frames must still show in the next frame.
TEST(ComponentLifecycle, ASteadyFrameStillSeesEveryChangeOfTheTree)
{
    Journal j;
    TestApp t;
    Spy* a = MakeSpy(j, "a");
    Spy* b = MakeSpy(j, "b");
    Spy* c = MakeSpy(j, "c", b->gameObject());
    // z hangs on an inactive root from the start, so it is missing from the expected lists until
    // the step that activates its branch.
    GameObject* asleep = GameObject::Create("asleep");
    asleep->SetActive(false);
    MakeSpy(j, "z", asleep);
    // The steps build on one another: each list holds for the tree left by the steps before it, so
    // moving, adding or removing one means working out the later lists again.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> updates;   // the OnUpdate lines of the next frame
    };
    // The walk goes root by root, an object's own components first and then its children. With a
    // moved last the roots are b, asleep, a; moving c from b to a therefore turns "b, c, a" into
    // "b, a, c". The persistent scene is walked before the others, which puts z first in the last
    // step.
    const std::vector<Step> steps{
        {"nothing", [] {}, {"a.OnUpdate", "b.OnUpdate", "c.OnUpdate"}},
        {"roots reordered", [&] { a->gameObject()->SetAsLastSibling(); }, {"b.OnUpdate", "c.OnUpdate", "a.OnUpdate"}},
        {"a child moved to another parent", [&] { c->gameObject()->SetParent(a->gameObject()); }, {"b.OnUpdate", "a.OnUpdate", "c.OnUpdate"}},
        {"a branch activated", [&] { asleep->SetActive(true); }, {"b.OnUpdate", "z.OnUpdate", "a.OnUpdate", "c.OnUpdate"}},
        {"a branch deactivated", [&] { a->gameObject()->SetActive(false); }, {"b.OnUpdate", "z.OnUpdate"}},
        {"a new object under one that had run", [&] { MakeSpy(j, "y", b->gameObject()); }, {"b.OnUpdate", "y.OnUpdate", "z.OnUpdate"}},
        {"a component added to an object that had run", [&] { b->gameObject()->AddComponent<Spy>(j, "x"); },
         {"b.OnUpdate", "x.OnUpdate", "y.OnUpdate", "z.OnUpdate"}},
        {"a disabled component enabled again", [&] { b->SetEnabled(false); t.Frame(); b->SetEnabled(true); },
         {"b.OnUpdate", "x.OnUpdate", "y.OnUpdate", "z.OnUpdate"}},
        {"moved into the persistent scene", [&] { GameObject::DontDestroyOnLoad(asleep); },
         {"z.OnUpdate", "b.OnUpdate", "x.OnUpdate", "y.OnUpdate"}},
    };
    // Lets the components start and the walk settle, so that the first change meets a steady
    // frame.
    t.Frame();
    t.Frame();
    for (const Step& step : steps) {
        step.change();
        // Cleared after the change, because a change may write lines itself: adding a spy runs
        // OnCreate, and the step that disables b runs a whole frame of its own.
        j.Clear();
        t.Frame();
        std::vector<std::string> updates;
        // The dot matters: "a.OnLateUpdate" does not contain ".OnUpdate", so late updates are left
        // out.
        for (const std::string& line : j.lines)
            if (line.find(".OnUpdate") != std::string::npos) updates.push_back(line);
        EXPECT_THAT(updates, ::testing::ElementsAreArray(step.updates)) << step.what;
    }
    // The journal still holds the frame after the last step. Moving z to another scene neither
    // starts it a second time nor makes it update twice.
    EXPECT_THAT(j.With("z."), ElementsAre("z.OnUpdate", "z.OnLateUpdate"));
}

TEST(ComponentLifecycle, InactiveObjectsWaitForTheirFirstActivation)
{
    Journal j;
    TestApp t;
    GameObject* parent = GameObject::Create("parent");
    // Deactivated before the spies are added: on an active object AddComponent would run OnCreate
    // and OnEnable at once.
    parent->SetActive(false);
    Spy* p = parent->AddComponent<Spy>(j, "p");
    Spy* c = MakeSpy(j, "c", parent);
    // c is now held back twice, by its inactive parent and by its own flag. Activating the parent
    // lifts the first, which is enough for OnCreate but not for OnEnable.
    c->SetEnabled(false);
    t.Frames(2);
    EXPECT_THAT(Take(j), IsEmpty()) << "no OnCreate, no start, no update while inactive";

    parent->SetActive(true);
    EXPECT_THAT(Take(j), ElementsAre("p.OnCreate", "p.OnEnable", "c.OnCreate"))
        << "OnCreate on first activation; a disabled component waits for SetEnabled(true) to be enabled";
    t.Frame();
    EXPECT_THAT(Take(j), ElementsAre("p.OnStart", "p.OnUpdate", "p.OnLateUpdate"));
    c->SetEnabled(true);
    EXPECT_THAT(Take(j), ElementsAre("c.OnEnable"));
    t.Frame();
    // OnStart belongs to a phase of its own before the updates, so c starts ahead of p's update
    // although p comes first in the tree. The late updates follow once both have updated.
    EXPECT_THAT(Take(j), ElementsAre("c.OnStart", "p.OnUpdate", "c.OnUpdate", "p.OnLateUpdate", "c.OnLateUpdate"));
    EXPECT_TRUE(p->isActiveAndEnabled());
}

TEST(ComponentLifecycle, DestroyingWhatNeverRanCallsNothing)
{
    Journal j;
    TestApp t;
    GameObject* go = GameObject::Create("asleep");
    // The object must be inactive before AddComponent, or x would get its OnCreate and then be
    // owed an OnDestroy.
    go->SetActive(false);
    go->AddComponent<Spy>(j, "x");
    GameObject::Destroy(go);
    t.Frame();
    EXPECT_THAT(j.lines, IsEmpty()) << "no OnDestroy for a component that never had OnCreate";
}

TEST(ComponentLifecycle, ABuilderSetsFieldsBeforeOnCreate)
{
    Journal j;
    TestApp t;
    {
        // While a scope is open, AddComponent attaches the component but holds back its hooks. The
        // braces around it matter, since the hooks run when outer is destroyed at the closing one.
        GameObject::BuildScope outer;
        Spy* a = MakeSpy(j, "a");
        // Set after MakeSpy has returned, which outside a scope would be too late for OnCreate.
        // recordValue puts the value into the line, giving "a.OnCreate(7)".
        a->recordValue = true;
        a->value = 7;
        {
            GameObject::BuildScope inner;   // e.g. a template instantiated inside a scene builder
            MakeSpy(j, "b", a->gameObject());
        }
        EXPECT_THAT(j.lines, IsEmpty()) << "nothing runs until the outermost scope closes";
        GameObject* sleeping = GameObject::Create("sleeping");
        // Added while the object is still active. What counts is its state when the outer scope
        // closes, so the SetActive(false) below is in time to keep z from being created.
        sleeping->AddComponent<Spy>(j, "z");
        sleeping->SetActive(false);
    }
    EXPECT_THAT(Take(j), ElementsAre("a.OnCreate(7)", "a.OnEnable", "b.OnCreate", "b.OnEnable"))
        << "creation order; the object left inactive by the builder waits for its activation";
    // Looked up by name because the pointer went out of scope with the builder; Find also returns
    // inactive objects.
    GameObject::Find("sleeping")->SetActive(true);
    EXPECT_THAT(Take(j), ElementsAre("z.OnCreate", "z.OnEnable"));
}

TEST(ComponentLifecycle, AFaultyHookIsLoggedAndTheFrameGoesOn)
{
    Journal j;
    TestApp t;
    Spy* bad = MakeSpy(j, "bad");
    MakeSpy(j, "good");
    // The exception leaves OnUpdate in the middle of the walk. It must stop neither the components
    // after bad nor bad's own later hooks, so its OnLateUpdate is still expected in the same
    // frame.
    bad->onUpdate = [](Spy&) { throw std::runtime_error("boom"); };
    j.Clear();
    t.Frame();
    // The log line carries the component's full type name, the hook and the text of the exception,
    // so renaming Spy or its namespace changes this string.
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Exception in engine::test::Spy.OnUpdate: boom"));
    EXPECT_THAT(j.With("good."), ElementsAre("good.OnStart", "good.OnUpdate", "good.OnLateUpdate"));
    EXPECT_THAT(j.With("bad."), ElementsAre("bad.OnStart", "bad.OnUpdate", "bad.OnLateUpdate"));
}

TEST(ComponentLifecycle, EnabledMidFrameStartsOnTheNextFrame)
{
    Journal j;
    TestApp t;
    Spy* late = MakeSpy(j, "late");
    // Disabled before the first frame, so late has had OnCreate and OnEnable but still owes its
    // OnStart.
    late->SetEnabled(false);
    Spy* trigger = MakeSpy(j, "trigger");
    t.Frame();
    // Runs in the update phase, when the starts of this frame are over. OnEnable comes at once,
    // but OnStart waits, and without it there is no update or late update either.
    trigger->onUpdate = [&](Spy&) { late->SetEnabled(true); };
    j.Clear();
    t.Frame();
    EXPECT_THAT(j.With("late."), ElementsAre("late.OnEnable")) << "enabled after the start phase of this frame";
    j.Clear();
    trigger->onUpdate = nullptr;
    t.Frame();
    EXPECT_THAT(j.With("late."), ElementsAre("late.OnStart", "late.OnUpdate", "late.OnLateUpdate"));
}

TEST(ComponentLifecycle, ComponentLookupsOnTheObjectItsChildrenAndAncestors)
{
    Journal j;
    TestApp t;
    // An empty component type that lets the lookups tell mid from its neighbours: spies sit on
    // root and leaf, the marker in between.
    struct Marker : Component {};
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    Spy* rootSpy = root->AddComponent<Spy>(j, "r");
    Marker* midMarker = mid->AddComponent<Marker>();
    Spy* leafSpy = leaf->AddComponent<Spy>(j, "l");

    EXPECT_EQ(leafSpy->GetComponent<Spy>(), leafSpy);
    EXPECT_EQ(leafSpy->GetComponentInParent<Marker>(), midMarker);
    EXPECT_EQ(leafSpy->GetComponentInParent<Spy>(), leafSpy) << "the object itself first";
    EXPECT_EQ(rootSpy->GetComponentInChildren<Marker>(), midMarker);
    // Results come in tree order, the object itself before those below it.
    EXPECT_EQ(root->GetComponentsInChildren<Spy>(), (std::vector<Spy*>{rootSpy, leafSpy}));
    // Turning mid off makes leaf inactive too, as its descendant. The marker then goes unfound by
    // default, while the lookups that pass true still reach it and both spies.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr) << "inactive objects skipped by default";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), midMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Spy>(true).size(), 2u);
}

} // namespace
} // namespace engine::test
