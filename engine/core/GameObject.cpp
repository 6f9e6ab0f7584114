#include "engine/core/GameObject.h"

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Open BuildScopes and the components whose OnCreate/OnEnable wait for the outermost one to close.
// Process-wide like the object table; main thread only.
int g_buildDepth = 0;
std::vector<ObjectId> g_awaitingBuild;

// Raised whenever a component may have joined the frame's walk or the walk's order changed (see
// TreeVersion). Process-wide like the object table; main thread only.
uint64_t g_treeVersion = 1;

// A destruction whose hooks keep putting new objects under the dying subtree gives up after this many
// rounds and frees what is there, so a faulty OnDestroy cannot hang the frame.
constexpr int MAX_DESTROY_ROUNDS = 16;

SceneManager& Scenes()
{
    App* app = App::TryCurrent();
    assert(app && "GameObject: no App exists (objects live in the scenes of the running App)");
    assert(app->isMainThread() && "GameObject: the scene tree is main-thread only (post to the dispatcher)");
    return app->scenes();
}

void StopRoutines(ObjectId component)
{
    if (App* app = App::TryCurrent()) app->routines().StopAllFor(component);
}

Component* AsComponent(Object* o) { return dynamic_cast<Component*>(o); }
GameObject* AsGameObject(Object* o) { return dynamic_cast<GameObject*>(o); }

} // namespace

// ---- build scopes ----

GameObject::BuildScope::BuildScope() { ++g_buildDepth; }

GameObject::BuildScope::~BuildScope()
{
    assert(g_buildDepth > 0 && "BuildScope: closed more often than opened");
    if (--g_buildDepth > 0) return;
    // Take the list first: hooks may open scopes of their own (Instantiate in OnCreate), which then
    // collect into a fresh list and deliver when they close.
    std::vector<ObjectId> pending;
    pending.swap(g_awaitingBuild);
    // Release every waiting component before delivering to any, so a hook that activates or deactivates
    // another waiting object delivers to it consistently right then.
    for (ObjectId id : pending)
        if (auto* c = static_cast<Component*>(Object::FromId(id))) c->m_awaitingBuild = false;
    for (ObjectId id : pending)
        if (auto* c = static_cast<Component*>(Object::FromId(id))) c->Reconcile();
}

bool GameObject::IsBuilding() { return g_buildDepth > 0; }

uint64_t GameObject::TreeVersion() { return g_treeVersion; }

void GameObject::TouchTree() { ++g_treeVersion; }

// ---- creation ----

GameObject::GameObject(std::string_view name) : m_name(name) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, GameObject* parent)
{
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* raw = owned.get();
    TouchTree();
    if (parent) {
        raw->m_parent = parent;
        raw->m_scene = parent->m_scene;
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(owned));
        if (parent->m_destroyRequested) raw->MarkDestroyRequested();
    } else {
        Scene& scene = Scenes().ActiveOrUntitledScene();
        raw->m_scene = &scene;
        scene.m_roots.push_back(std::move(owned));
    }
    return raw;
}

GameObject* GameObject::Instantiate(std::string_view templatePath, GameObject* parent, std::optional<Vec3> worldPosition)
{
    BuildScope scope;   // the template's components get OnCreate once its builder has returned
    return App::Current().resources().Instantiate(templatePath, parent, worldPosition);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    assert(component && !component->m_gameObject && "AddComponent: component already attached");
    Component* raw = component.get();
    raw->m_gameObject = this;
    if (m_destroyRequested) raw->m_destroyRequested = true;
    m_components.push_back(std::move(component));
    TouchTree();
    if (g_buildDepth > 0) {
        raw->m_awaitingBuild = true;
        g_awaitingBuild.push_back(raw->InstanceId());
        return;
    }
    raw->Reconcile();   // OnCreate + OnEnable now when active; on first activation otherwise
}

// ---- state ----

void GameObject::RefreshActiveInHierarchy()
{
    const bool active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;   // the subtree below already agrees
    m_activeInHierarchy = active;
    for (auto& child : m_children) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active) return;
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    TouchTree();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActiveChange(nowActive);
}

void GameObject::PropagateActiveChange(bool nowActive)
{
    // Snapshot the components whose effective state just changed: the subtree minus the parts that stay
    // inactive under an inactive-self object. Hooks may change the tree; each component is re-checked
    // against its state at its turn (Reconcile), so a hook that re-activates or destroys something later
    // in the list is answered consistently.
    std::vector<ObjectId> ids;
    auto collect = [&ids](auto&& self, GameObject& o) -> void {
        for (auto& c : o.m_components) ids.push_back(c->InstanceId());
        for (auto& child : o.m_children)
            if (child->m_activeSelf) self(self, *child);
    };
    collect(collect, *this);
    if (!nowActive)
        for (ObjectId id : ids) StopRoutines(id);   // routines end with their object's activity
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::FromId(id))) c->Reconcile();
}

void GameObject::MarkDestroyRequested()
{
    ForEachInSubtree([](GameObject& o) {
        o.m_destroyRequested = true;
        for (auto& c : o.m_components) c->m_destroyRequested = true;
    });
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    ForEachInSubtree([scene](GameObject& o) { o.m_scene = scene; });
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Container() const
{
    assert((m_parent || m_scene) && "GameObject without parent or scene");
    return m_parent ? m_parent->m_children : m_scene->m_roots;
}

std::unique_ptr<GameObject> GameObject::DetachFromContainer()
{
    auto& list = Container();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    assert(it != list.end() && "GameObject not found in its parent or scene");
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// ---- hierarchy ----

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == m_parent) return;
    const bool cycle = parent && parent->IsChildOf(this);
    assert(!cycle && "SetParent: the new parent is this object or one of its descendants");
    if (cycle) return;
    if (m_destroyRequested) {
        Log::Warning("{0} is being destroyed and is not re-parented", m_name);
        return;
    }
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPosition = m_transform.position();
    const float worldRotation = m_transform.rotation();
    const Vec3 worldScale = m_transform.lossyScale();

    std::unique_ptr<GameObject> owned = DetachFromContainer();
    Scene* scene = parent ? parent->m_scene : m_scene;
    m_parent = parent;
    if (parent) parent->m_children.push_back(std::move(owned));
    else scene->m_roots.push_back(std::move(owned));
    if (scene != m_scene) SetSceneRecursive(scene);
    RefreshActiveInHierarchy();
    TouchTree();

    if (worldPositionStays) {
        m_transform.SetRotation(worldRotation);
        m_transform.SetLossyScale(worldScale);
        m_transform.SetPosition(worldPosition);
    }
    m_transform.Touch();
    if (parent && parent->m_destroyRequested) MarkDestroyRequested();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActiveChange(nowActive);
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    const GameObject* at = this;
    while (at) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->m_children)
            if (child->m_name == step) {
                next = child.get();
                break;
            }
        if (!next || slash == std::string_view::npos) return const_cast<GameObject*>(next);
        at = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = Container();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = Container();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    TouchTree();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Container().size()) - 1); }

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    if (!ancestor) return false;
    for (const GameObject* o = this; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::DontDestroyOnLoad(GameObject* obj)
{
    if (!obj) return;
    GameObject* root = obj;
    while (root->m_parent) root = root->m_parent;
    SceneManager& scenes = Scenes();
    Scene& persistent = scenes.PersistentScene();
    if (root->m_scene == &persistent) return;
    if (root->m_destroyRequested) return;   // going anyway; keeping it would resurrect a half-dead tree
    std::unique_ptr<GameObject> owned = root->DetachFromContainer();
    persistent.m_roots.push_back(std::move(owned));
    root->SetSceneRecursive(&persistent);
    TouchTree();
}

GameObject* GameObject::Find(std::string_view name)
{
    App* app = App::TryCurrent();
    if (!app) return nullptr;
    auto search = [name](auto&& self, GameObject& o) -> GameObject* {
        if (!o.m_destroyRequested && o.m_name == name) return &o;
        for (auto& child : o.m_children)
            if (GameObject* hit = self(self, *child)) return hit;
        return nullptr;
    };
    SceneManager& scenes = app->scenes();
    std::vector<Scene*> order{&scenes.PersistentScene()};
    for (Scene* s : scenes.GetLoadedScenes()) order.push_back(s);
    for (Scene* s : order)
        for (auto& root : s->m_roots)
            if (GameObject* hit = search(search, *root)) return hit;
    return nullptr;
}

// ---- destruction ----

void GameObject::Destroy(Object* target)
{
    if (!target || target->m_destroyRequested) return;
    if (GameObject* go = AsGameObject(target)) go->MarkDestroyRequested();
    else target->m_destroyRequested = true;
    Scenes().QueueDestroy(target->InstanceId());
}

void GameObject::DestroyImmediate(Object* target)
{
    if (!target) return;
    if (GameObject* go = AsGameObject(target)) DestroyObjectNow(go);
    else if (Component* c = AsComponent(target)) DestroyComponentNow(c);
}

void GameObject::DestroyComponentNow(Component* c)
{
    if (c->m_destroyHandled) return;   // already on its way out (re-entered from its own hooks)
    const ObjectId id = c->InstanceId();
    c->m_destroyRequested = true;
    c->m_destroyHandled = true;
    StopRoutines(id);
    if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        c->Invoke(&Component::OnDisable, "OnDisable");
        if (Object::FromId(id) != c) return;   // its object was destroyed from inside the hook
    }
    if (c->m_created) {
        c->Invoke(&Component::OnDestroy, "OnDestroy");
        if (Object::FromId(id) != c) return;
    }
    c->ReleaseId();
    TouchTree();   // lists of an object's components (layout parts) look them up again
    auto& list = c->m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
}

void GameObject::DestroyObjectNow(GameObject* root)
{
    if (root->m_destroying) return;   // re-entered from one of its own hooks
    const ObjectId rootId = root->InstanceId();
    root->m_destroying = true;
    root->MarkDestroyRequested();

    // Hooks may put new objects under the subtree; loop until every component in it has had its hooks.
    for (int round = 0; round < MAX_DESTROY_ROUNDS; ++round) {
        std::vector<ObjectId> ids;   // children first, each object's components in order
        auto collect = [&ids](auto&& self, GameObject& o) -> void {
            for (auto& child : o.m_children) self(self, *child);
            for (auto& c : o.m_components)
                if (!c->m_destroyHandled) ids.push_back(c->InstanceId());
        };
        collect(collect, *root);
        if (ids.empty()) break;
        for (ObjectId id : ids) {
            StopRoutines(id);
            if (auto* c = static_cast<Component*>(Object::FromId(id))) c->m_destroyHandled = true;
        }
        for (ObjectId id : ids) {
            auto* c = static_cast<Component*>(Object::FromId(id));
            if (c && c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->Invoke(&Component::OnDisable, "OnDisable");
            }
        }
        for (ObjectId id : ids) {
            auto* c = static_cast<Component*>(Object::FromId(id));
            if (c && c->m_created) c->Invoke(&Component::OnDestroy, "OnDestroy");
        }
        if (Object::FromId(rootId) != root) return;   // an ancestor was destroyed from inside a hook
        root->MarkDestroyRequested();                 // objects that arrived during the hooks
    }
    // From here every handle to the subtree reads null, then the memory goes.
    root->ForEachInSubtree([](GameObject& o) {
        for (auto& c : o.m_components) {
            c->m_destroyHandled = true;
            c->ReleaseId();
        }
        o.ReleaseId();
    });
    std::unique_ptr<GameObject> owned = root->DetachFromContainer();
}

} // namespace engine
