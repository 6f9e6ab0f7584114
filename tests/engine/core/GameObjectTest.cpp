// The scene tree: creation, hierarchy, activation, destruction and weak handles, and a tree changed by
// the components while the frame loop walks it.
#include "engine/core/GameObject.h"

#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ResourceStore.h"
#include "Spy.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Turns objects into names in the order given, so that a failed match prints readable names, not
// addresses.
std::vector<std::string> Names(const std::vector<GameObject*>& objects)
{
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

// Reads the children through the public index, so the result also checks that GetChild follows the
// sibling order.
std::vector<std::string> ChildNames(const GameObject* parent)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->name());
    return out;
}

TEST(GameObject, CreateLandsInTheBuildingSceneElseTheActiveSceneElseUntitled)
{
    TestApp t;
    SceneManager& scenes = t->scenes();
    GameObject* first = GameObject::Create("first");
    ASSERT_NE(first->scene(), nullptr);
    EXPECT_EQ(first->scene()->name(), "Untitled") << "no scene loaded: an implicit one";
    EXPECT_EQ(scenes.GetActiveScene(), first->scene());

    Scene* built = nullptr;
    // The builder keeps a reference to a local of this test, so it may run only while that local
    // lives. Create names no parent or scene here; it lands in the new scene because that one is
    // being built.
    SceneManager::RegisterScene("GameObject.Built", [&](Scene& s) {
        built = &s;
        GameObject::Create("inBuilder");
    });
    Scene* loaded = t.LoadSceneAndWait("GameObject.Built", LoadSceneMode::Additive);
    // Shows both that the builder has run by the time the wait returns and that it was handed the
    // very scene the load gives back.
    ASSERT_EQ(loaded, built);
    EXPECT_THAT(Names(loaded->GetRootGameObjects()), ElementsAre("inBuilder"));
    EXPECT_EQ(GameObject::Create("afterwards")->scene(), loaded) << "the last loaded scene is the active one";
    // The active scene is now the loaded one, so this child would land there if its parent's scene
    // did not take precedence.
    GameObject* child = GameObject::Create("child", first);
    EXPECT_EQ(child->scene(), first->scene()) << "a child lives in its parent's scene";
    EXPECT_EQ(child->parent(), first);
}

TEST(GameObject, HierarchyOrderPathsAndReparenting)
{
    TestApp t;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    // Builds b/inner/deep in one go: the inner call is an argument, so that object exists before
    // deep is created under it.
    GameObject* deep = GameObject::Create("deep", GameObject::Create("inner", b));

    EXPECT_THAT(ChildNames(root), ElementsAre("a", "b", "c"));
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(root), ElementsAre("c", "a", "b"));
    c->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(root), ElementsAre("a", "b", "c")) << "clamped to the last place";
    // The index is the place the object ends up at, counted without its old one: a leaves "a, b,
    // c", and place 1 among "b, c" gives "b, a, c".
    a->SetSiblingIndex(1);
    EXPECT_THAT(ChildNames(root), ElementsAre("b", "a", "c"));

    EXPECT_EQ(root->FindChild("b/inner/deep"), deep);
    EXPECT_EQ(root->FindChild("b"), b);
    EXPECT_EQ(root->FindChild("b/missing"), nullptr);
    EXPECT_EQ(root->FindChild("deep"), nullptr) << "a plain name only looks at direct children";
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_TRUE(deep->IsChildOf(deep));
    EXPECT_FALSE(root->IsChildOf(deep));

    // A null parent makes b a root of the scene it was in, behind the existing roots. Its own
    // children stay with it.
    b->SetParent(nullptr);
    EXPECT_THAT(ChildNames(root), ElementsAre("a", "c"));
    EXPECT_THAT(Names(root->scene()->GetRootGameObjects()), ElementsAre("root", "b")) << "appended as a root";
    b->SetParent(a);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
}

TEST(GameObject, ReparentingKeepsTheWorldPlacementOrTheLocalOne)
{
    TestApp t;
    GameObject* parent = GameObject::Create("parent");
    // The parent is shifted, turned and scaled at once, so a conversion that leaves out one part
    // or applies them in the wrong order gives other numbers.
    parent->transform().SetLocalPosition({10, 0, 1});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* kept = GameObject::Create("kept");
    kept->transform().SetLocalPosition({10, 4, 0});
    kept->transform().SetLocalRotation(30);
    GameObject* local = GameObject::Create("local");
    local->transform().SetLocalPosition({1, 0, 0});

    // Keeping the world placement means solving for the local one. The offset from the parent is
    // (10, 4) - (10, 0) = (0, 4); turned back by 90 degrees it is (4, 0), and halved for the scale
    // (2, 0).
    kept->SetParent(parent, true);
    const Vec3 world = kept->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    // The angle is in degrees and in the world frame: the local angle has to become 30 - 90 = -60
    // to keep it.
    EXPECT_NEAR(kept->transform().rotation(), 30, 1e-4);
    // A local scale of one half cancels the parent's 2.
    EXPECT_NEAR(kept->transform().lossyScale().x, 1, 1e-4);
    EXPECT_NEAR(kept->transform().localPosition().x, 2, 1e-4) << "(0, 4) in the parent's turned, doubled frame";
    EXPECT_NEAR(kept->transform().localPosition().y, 0, 1e-4);

    // With false the local numbers stay as they are and the object jumps: (1, 0) becomes (0, 2) in
    // the world frame, plus the parent's (10, 0) gives (10, 2), and the height is 0 + 1.
    local->SetParent(parent, false);
    EXPECT_EQ(local->transform().localPosition(), Vec3(1, 0, 0));
    const Vec3 moved = local->transform().position();
    EXPECT_NEAR(moved.x, 10, 1e-4) << "local (1, 0) turned 90 degrees and doubled is (0, 2)";
    EXPECT_NEAR(moved.y, 2, 1e-4);
    EXPECT_NEAR(moved.z, 1, 1e-4);
}

TEST(GameObject, ActivationReachesOnlyTheSubtreeWhoseStateChanges)
{
    Journal j;
    TestApp t;
    Spy* top = MakeSpy(j, "top");
    Spy* mid = MakeSpy(j, "mid", top->gameObject());
    Spy* off = MakeSpy(j, "off", mid->gameObject());
    Spy* below = MakeSpy(j, "below", off->gameObject());
    // Two flags are at work: off turns its own off, while below keeps its own on and is inactive
    // only through its ancestor.
    off->gameObject()->SetActive(false);
    j.Clear();

    top->gameObject()->SetActive(false);
    EXPECT_THAT(j.lines, ElementsAre("top.OnDisable", "mid.OnDisable")) << "off and below were inactive already";
    EXPECT_FALSE(below->gameObject()->activeInHierarchy());
    EXPECT_TRUE(below->gameObject()->activeSelf());
    j.Clear();
    // Changes nothing but off's own flag for now. It takes effect with the activation of top
    // below, which then reaches four objects where the deactivation had reached two.
    off->gameObject()->SetActive(true);
    EXPECT_THAT(j.lines, IsEmpty()) << "still under an inactive ancestor";
    top->gameObject()->SetActive(true);
    // Enabling runs from the parent down, so a component can rely on those above it being enabled
    // already.
    EXPECT_THAT(j.lines, ElementsAre("top.OnEnable", "mid.OnEnable", "off.OnEnable", "below.OnEnable"));
    j.Clear();

    GameObject* asleep = GameObject::Create("asleep");
    asleep->SetActive(false);
    // The whole branch goes along: mid, off and below were active under top and lose that state
    // without a change to their own flags.
    mid->gameObject()->SetParent(asleep);
    EXPECT_THAT(j.lines, ElementsAre("mid.OnDisable", "off.OnDisable", "below.OnDisable"))
        << "moving under an inactive parent deactivates";
}

// The flag each object keeps is what its own and its ancestors' flags say, after every way a flag or an
// ancestor changes (including the moves that leave an object's own state alone).
TEST(GameObject, ActiveInHierarchyFollowsEveryChangeAbove)
{
    TestApp t;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    GameObject* d = GameObject::Create("d", c);
    GameObject* other = GameObject::Create("other");
    const std::vector<GameObject*> all{a, b, c, d, other};
    // Works out the expected answer the slow way, by climbing to the root and asking for each
    // object's own flag. It must not use activeInHierarchy, which is the value under test.
    auto walked = [](const GameObject* o) {
        for (; o; o = o->parent())
            if (!o->activeSelf()) return false;
        return true;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run on the same tree, one after the other. For instance d is active under b but
    // not under c, whose own flag is off, so moving it up and back has to flip its state twice
    // with no SetActive call.
    const std::vector<Step> steps{
        {"deactivate the root", [&] { a->SetActive(false); }},
        {"deactivate below an inactive root", [&] { c->SetActive(false); }},
        {"reactivate the root", [&] { a->SetActive(true); }},
        {"move the inactive object's child up", [&] { d->SetParent(b); }},
        {"move it under the inactive object again", [&] { d->SetParent(c); }},
        {"make a child of an inactive branch a root", [&] { c->SetParent(nullptr); }},
        {"deactivate another root, then move a branch under it", [&] { other->SetActive(false); b->SetParent(other); }},
        {"reactivate what holds it", [&] { other->SetActive(true); c->SetActive(true); }},
        {"a new child under an inactive parent", [&] { other->SetActive(false); GameObject::Create("e", b); }},
    };
    for (const Step& step : steps) {
        step.change();
        for (const GameObject* o : all) EXPECT_EQ(o->activeInHierarchy(), walked(o)) << step.what << ": " << o->name();
        // Reaches the child made in the last step, which is not in the list above: it starts with
        // its own flag on under an inactive branch, so it has to be created inactive.
        for (size_t i = 0; i < b->childCount(); ++i)
            EXPECT_EQ(b->GetChild(i)->activeInHierarchy(), walked(b->GetChild(i))) << step.what << ": " << b->GetChild(i)->name();
    }
}

TEST(GameObject, DestructionIsDeferredChildrenFirstAndHandlesReadNull)
{
    Journal j;
    TestApp t;
    Spy* parent = MakeSpy(j, "parent");
    Spy* child = MakeSpy(j, "child", parent->gameObject());
    Spy* grandchild = MakeSpy(j, "grandchild", child->gameObject());
    MakeSpy(j, "sibling", parent->gameObject());
    ObjRef<GameObject> parentRef(parent->gameObject());
    ObjRef<Spy> grandRef(grandchild);
    // A handle to the base type made from one to the derived type. It must follow the same object
    // and read null at the same moment.
    ObjRef<Component> asBase(grandRef);
    // Counted before the destruction is asked for. The frame that follows creates and destroys
    // nothing, so the difference at the end comes from this subtree alone.
    const size_t liveBefore = Object::LiveCount();
    t.Frame();
    j.Clear();

    GameObject::Destroy(parent->gameObject());
    GameObject::Destroy(parent->gameObject());   // repeated: ignored
    GameObject::Destroy(nullptr);
    // Asked of the grandchild, although only the top object was named in the call.
    EXPECT_TRUE(grandchild->IsDestroyRequested()) << "the whole subtree is marked at once";
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(asBase.Get(), grandchild);
    t.Frame();
    // Two passes over the subtree, both children first: the disables are finished before the first
    // OnDestroy, so in OnDestroy a component finds the rest of its tree disabled but not yet
    // freed.
    EXPECT_THAT(j.lines, ElementsAre("grandchild.OnDisable", "child.OnDisable", "sibling.OnDisable", "parent.OnDisable",
                                     "grandchild.OnDestroy", "child.OnDestroy", "sibling.OnDestroy", "parent.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(grandRef.Get(), nullptr);
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_EQ(Object::LiveCount(), liveBefore - 8) << "four objects and their four components";
}

TEST(GameObject, ComponentsCanBeDestroyedAloneAndImmediately)
{
    Journal j;
    TestApp t;
    GameObject* go = GameObject::Create("host");
    Spy* first = go->AddComponent<Spy>(j, "first");
    Spy* second = go->AddComponent<Spy>(j, "second");
    ObjRef<Spy> firstRef(first);
    j.Clear();

    // Destroy takes a single component as well. It follows the same deferred path as an object,
    // and its host and the second component live on.
    GameObject::Destroy(first);
    EXPECT_EQ(go->componentCount(), 2u) << "still attached until the end of the frame";
    t.Frame();
    // No OnStart or OnUpdate among the lines: the request came before the component's first frame,
    // which then skips it.
    EXPECT_THAT(j.With("first."), ElementsAre("first.OnDisable", "first.OnDestroy"));
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(go->GetComponent<Spy>(), second);
    j.Clear();

    // The hooks run inside the call, and the component is detached when it returns. No frame is
    // needed, but second must not be used afterwards.
    GameObject::DestroyImmediate(second);
    EXPECT_THAT(j.lines, ElementsAre("second.OnDisable", "second.OnDestroy"));
    EXPECT_EQ(go->componentCount(), 0u);
    ObjRef<GameObject> goRef(go);
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(goRef);
}

// The six spies are roots in the order of creation, which is also the order of the walk. Each hook
// changes something the walk has yet to reach or has already passed, so this order must be kept.
TEST(GameObject, ATreeChangedWhileItIsWalked)
{
    Journal j;
    TestApp t;
    Spy* destroyer = MakeSpy(j, "destroyer");
    Spy* victim = MakeSpy(j, "victim");
    Spy* mover = MakeSpy(j, "mover");
    Spy* traveller = MakeSpy(j, "traveller");
    Spy* creator = MakeSpy(j, "creator");
    Spy* sleeper = MakeSpy(j, "sleeper");
    // Gets the OnStart lines out of the way, so the lists below hold just the updates and what the
    // hooks cause.
    t.Frame();
    j.Clear();

    // Frees an object the walk is about to visit. The hooks stay installed and victim is dangling
    // afterwards, so the test runs no second frame with them.
    destroyer->onUpdate = [&](Spy&) { GameObject::DestroyImmediate(victim->gameObject()); };
    // Moves the traveller to the front of the tree (under the destroyer), behind the walk's position: it
    // must still update exactly once this frame.
    mover->onUpdate = [&](Spy&) { traveller->gameObject()->SetParent(destroyer->gameObject()); };
    creator->onUpdate = [&](Spy& self) {
        for (int i = 0; i < 50; ++i) MakeSpy(j, "made", self.gameObject());   // grows the container walked
        // Deferred, so the creator and its 50 new children outlive the rest of the frame, and both
        // the walk and this hook can go on using them.
        GameObject::Destroy(self.gameObject());
        sleeper->gameObject()->SetActive(false);
    };
    t.Frame();
    EXPECT_THAT(j.With("destroyer."), ElementsAre("destroyer.OnUpdate", "destroyer.OnLateUpdate"));
    EXPECT_THAT(j.With("victim."), ElementsAre("victim.OnDisable", "victim.OnDestroy")) << "gone before its turn";
    // Moved from after the mover to under the destroyer, where the walk has already been.
    // Following the new order would skip its update; starting over would give it two.
    EXPECT_THAT(j.With("traveller."), ElementsAre("traveller.OnUpdate", "traveller.OnLateUpdate"));
    EXPECT_THAT(j.With("sleeper."), ElementsAre("sleeper.OnDisable")) << "deactivated before its turn";
    EXPECT_EQ(j.With("made.OnUpdate").size(), 0u) << "created this frame: no update yet";
    EXPECT_EQ(j.With("made.OnDestroy").size(), 50u) << "destroyed with the creator at the end of the frame";
    EXPECT_EQ(GameObject::Find("made"), nullptr);
    EXPECT_EQ(traveller->gameObject()->parent(), destroyer->gameObject());
}

TEST(GameObject, HooksThatDestroyDuringDestructionAreSafe)
{
    Journal j;
    TestApp t;
    Spy* a = MakeSpy(j, "a");
    Spy* b = MakeSpy(j, "b", a->gameObject());
    Spy* other = MakeSpy(j, "other");
    // b's OnDestroy destroys its own parent immediately (re-entry), and asks for another object's end.
    b->onDestroy = [&](Spy&) {
        // a is already being destroyed when b's OnDestroy asks for it again. The second request
        // must neither run a's OnDestroy twice nor free it while the first is at work.
        GameObject::DestroyImmediate(a->gameObject());
        GameObject::Destroy(other->gameObject());
        // Shows that the tree may still grow during its own destruction: the new component gets
        // OnCreate and OnEnable at once and is then disabled and destroyed in turn, with no child
        // left behind.
        MakeSpy(j, "late", a->gameObject());   // put under the dying tree: goes with it
    };
    j.Clear();
    GameObject::Destroy(a->gameObject());
    t.Frame();
    EXPECT_THAT(j.With("a.OnDestroy"), ElementsAre("a.OnDestroy"));
    // The start and update lines come first because the request is made only at the end of the
    // frame, after other has run its normal phases.
    EXPECT_THAT(j.With("other."), ElementsAre("other.OnStart", "other.OnUpdate", "other.OnLateUpdate",
                                              "other.OnDisable", "other.OnDestroy"))
        << "requested by an OnDestroy: carried out in the same end-of-frame phase";
    EXPECT_THAT(j.With("late."), ElementsAre("late.OnCreate", "late.OnEnable", "late.OnDisable", "late.OnDestroy"));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST(GameObject, DontDestroyOnLoadMovesTheRootIntoThePersistentScene)
{
    TestApp t;
    SceneManager& scenes = t->scenes();
    GameObject* root = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("keeperChild", root);
    // Called on the child on purpose. A child lives in its parent's scene, so the root has to
    // move, and the child goes with it.
    GameObject::DontDestroyOnLoad(child);
    EXPECT_EQ(root->scene(), &scenes.PersistentScene());
    EXPECT_EQ(child->scene(), &scenes.PersistentScene());
    EXPECT_EQ(scenes.PersistentScene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("keeperChild"), child);

    GameObject* plain = GameObject::Create("plain");
    plain->SetActive(false);
    EXPECT_EQ(GameObject::Find("plain"), plain) << "inactive objects are found too";
    // No frame runs before the next lookup: the request alone hides the object from Find, though
    // it has not been destroyed yet.
    GameObject::Destroy(plain);
    EXPECT_EQ(GameObject::Find("plain"), nullptr) << "an object on its way out is not found";
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

TEST(GameObject, InstantiateBuildsATemplateThenCreatesItsComponents)
{
    Journal j;
    TestApp t;
    // The template is a function that builds the tree under the given parent and returns its root,
    // which becomes the result of Instantiate.
    ResourceStore::RegisterTemplate("GameObjectTest/Widget", [&j](GameObject* parent) {
        GameObject* root = GameObject::Create("Widget", parent);
        Spy* spy = root->AddComponent<Spy>(j, "widget");
        // Works without a BuildScope in the template, because Instantiate holds the hooks back
        // until the tree is built. That gives "widget.OnCreate(42)", with label following in
        // creation order.
        spy->recordValue = true;
        spy->value = 42;   // set after AddComponent, seen by OnCreate
        GameObject::Create("Label", root)->AddComponent<Spy>(j, "label");
        return root;
    });
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetLocalPosition({100, 0, 0});

    // The position is in the world frame, not relative to the holder: with the holder at x = 100,
    // the widget has to get a local x of 3 - 100 = -97.
    GameObject* widget = GameObject::Instantiate("GameObjectTest/Widget", holder, Vec3{3, 4, 0});
    ASSERT_NE(widget, nullptr);
    EXPECT_THAT(j.lines, ElementsAre("widget.OnCreate(42)", "widget.OnEnable", "label.OnCreate", "label.OnEnable"));
    EXPECT_EQ(widget->parent(), holder);
    EXPECT_NEAR(widget->transform().position().x, 3, 1e-4) << "placed at the world position asked for";
    EXPECT_NEAR(widget->transform().position().y, 4, 1e-4);
    EXPECT_NE(widget->FindChild("Label"), nullptr);

    // A path with no template gives null and an error in the log, not an exception, so callers
    // have to check the result.
    EXPECT_EQ(GameObject::Instantiate("GameObjectTest/Missing"), nullptr);
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Template GameObjectTest/Missing not found"));
}

} // namespace
} // namespace engine::test
