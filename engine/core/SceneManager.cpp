#include "engine/core/SceneManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {

namespace {

// Scenes whose unload keeps producing new roots (an OnDestroy that creates objects) give up after this
// many rounds; what is left is freed without hooks rather than hanging the frame.
constexpr int MAX_UNLOAD_ROUNDS = 16;
// Deferred destroys requested by OnDestroy hooks run in the same end-of-frame phase, up to this many
// rounds; the rest waits for the next frame.
constexpr int MAX_DESTROY_ROUNDS = 16;

constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
constexpr const char* UNTITLED_SCENE_NAME = "Untitled";

std::map<std::string, SceneBuilder, std::less<>>& Registry()
{
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}

std::shared_ptr<SceneOperation> FailedOperation()
{
    auto op = std::make_shared<SceneOperation>();
    op->isDone = true;
    op->failed = true;
    return op;
}

} // namespace

struct SceneManager::Pending {
    std::string name;                      // load: the scene to build
    LoadSceneMode mode = LoadSceneMode::Single;
    int handle = 0;                        // unload: the scene to unload
    uint64_t frame = 0;                    // frame the request was made in
    std::shared_ptr<SceneOperation> op;
};

void SceneManager::RegisterScene(std::string_view name, SceneBuilder builder)
{
    assert(builder && "RegisterScene: empty builder");
    Registry()[std::string(name)] = std::move(builder);
}

bool SceneManager::IsSceneRegistered(std::string_view name) { return Registry().count(name) != 0; }

SceneManager::SceneManager()
{
    m_persistent = std::make_unique<Scene>();
    m_persistent->m_name = PERSISTENT_SCENE_NAME;
    m_persistent->m_handle = m_nextHandle++;
    m_persistent->m_loaded = true;
}

SceneManager::~SceneManager() { UnloadAll(); }

std::shared_ptr<SceneOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene {0} cannot be loaded: no builder is registered under that name", name);
        return FailedOperation();
    }
    auto pending = std::make_unique<Pending>();
    pending->name = std::string(name);
    pending->mode = mode;
    pending->frame = m_frame;
    pending->op = std::make_shared<SceneOperation>();
    auto op = pending->op;
    m_pendingLoads.push_back(std::move(pending));
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene* scene)
{
    if (!scene || !scene->isLoaded() || scene == m_persistent.get()) {
        Log::Error("Scene {0} cannot be unloaded: it is not a loaded scene",
                   scene ? scene->name() : std::string("(null)"));
        return FailedOperation();
    }
    auto pending = std::make_unique<Pending>();
    pending->handle = scene->handle();
    pending->frame = m_frame;
    pending->op = std::make_shared<SceneOperation>();
    auto op = pending->op;
    m_pendingUnloads.push_back(std::move(pending));
    return op;
}

Scene* SceneManager::GetActiveScene() const { return m_scenes.empty() ? nullptr : m_scenes.back().get(); }

std::vector<Scene*> SceneManager::GetLoadedScenes() const
{
    std::vector<Scene*> out;
    out.reserve(m_scenes.size());
    for (auto& s : m_scenes) out.push_back(s.get());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    if (m_persistent->m_name == name) return m_persistent.get();
    for (auto& s : m_scenes)
        if (s->m_name == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) const
{
    if (m_persistent->m_handle == handle) return m_persistent.get();
    for (auto& s : m_scenes)
        if (s->m_handle == handle) return s.get();
    return nullptr;
}

Scene& SceneManager::PersistentScene() { return *m_persistent; }

Scene& SceneManager::NewScene(std::string_view name)
{
    auto scene = std::make_unique<Scene>();
    scene->m_name = std::string(name);
    scene->m_handle = m_nextHandle++;
    scene->m_loaded = true;
    Scene& raw = *scene;
    m_scenes.push_back(std::move(scene));
    return raw;
}

Scene& SceneManager::ActiveOrUntitledScene()
{
    if (m_building) return *m_building;
    if (Scene* active = GetActiveScene()) return *active;
    return NewScene(UNTITLED_SCENE_NAME);
}

// ---- loads ----

void SceneManager::ProcessLoads()
{
    // Only requests from earlier frames; the ones made while these build wait for the next frame.
    auto firstLater = std::find_if(m_pendingLoads.begin(), m_pendingLoads.end(),
                                   [this](auto& p) { return p->frame >= m_frame; });
    std::vector<std::unique_ptr<Pending>> batch(std::make_move_iterator(m_pendingLoads.begin()),
                                                std::make_move_iterator(firstLater));
    m_pendingLoads.erase(m_pendingLoads.begin(), firstLater);
    for (auto& load : batch) Build(*load);
}

void SceneManager::Build(Pending& load)
{
    auto it = Registry().find(load.name);
    if (it == Registry().end()) {   // registered at request time; the registry never forgets, but be safe
        Log::Error("Scene {0} cannot be loaded: no builder is registered under that name", load.name);
        load.op->isDone = true;
        load.op->failed = true;
        return;
    }
    const SceneBuilder builder = it->second;   // a copy: the builder may register scenes itself

    if (load.mode == LoadSceneMode::Single) {
        for (int round = 0; round < MAX_UNLOAD_ROUNDS && !m_scenes.empty(); ++round) {
            std::vector<int> handles;
            for (auto& s : m_scenes) handles.push_back(s->m_handle);
            for (int h : handles)
                if (Scene* s = GetSceneByHandle(h); s && s != m_persistent.get()) UnloadNow(*s);
        }
    }

    Scene& scene = NewScene(load.name);
    {
        GameObject::BuildScope scope;   // closes after m_building is restored: OnCreate/OnEnable run then
        Scene* previous = m_building;
        m_building = &scene;
        try {
            builder(scene);
        } catch (const std::exception& e) {
            Log::Error("Scene {0} failed to build: {1}", load.name, e.what());
        } catch (...) {
            Log::Error("Scene {0} failed to build: {1}", load.name, "unknown exception");
        }
        m_building = previous;
    }
    load.op->isDone = true;
    load.op->scene = &scene;
    try {
        onSceneLoaded.Raise(&scene, load.mode);
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}: {1}", "onSceneLoaded", e.what());
    } catch (...) {
        Log::Error("Exception in {0}: {1}", "onSceneLoaded", "unknown exception");
    }
}

// ---- unloads ----

void SceneManager::DestroySceneObjects(Scene& scene)
{
    for (int round = 0; round < MAX_UNLOAD_ROUNDS && !scene.m_roots.empty(); ++round) {
        std::vector<ObjectId> roots;
        for (auto& r : scene.m_roots) roots.push_back(r->InstanceId());
        for (ObjectId id : roots)
            if (auto* root = static_cast<GameObject*>(Object::FromId(id)); root && root->m_scene == &scene)
                GameObject::DestroyObjectNow(root);
    }
    if (!scene.m_roots.empty()) {
        Log::Error("Scene {0}: objects kept being created while it unloaded; {1} freed without OnDestroy",
                   scene.m_name, scene.m_roots.size());
        std::vector<std::unique_ptr<GameObject>> rest;
        rest.swap(scene.m_roots);
        for (auto& r : rest)
            r->ForEachInSubtree([](GameObject& o) {
                for (auto& c : o.m_components) {
                    c->m_destroyHandled = true;
                    c->ReleaseId();
                }
                o.ReleaseId();
            });
    }
}

void SceneManager::UnloadNow(Scene& scene)
{
    // Out of the loaded list first, so objects created by OnDestroy hooks land in a scene that stays.
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == &scene; });
    assert(it != m_scenes.end() && "UnloadNow: scene is not loaded");
    std::unique_ptr<Scene> owned = std::move(*it);
    m_scenes.erase(it);
    DestroySceneObjects(scene);
    scene.m_loaded = false;
    const std::string name = scene.m_name;
    m_unloaded.push_back(std::move(owned));
    for (auto& p : m_pendingUnloads)   // earlier unload requests of this scene are answered by this one
        if (p->handle == scene.m_handle) p->op->isDone = true;
    try {
        onSceneUnloaded.Raise(name);
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}: {1}", "onSceneUnloaded", e.what());
    } catch (...) {
        Log::Error("Exception in {0}: {1}", "onSceneUnloaded", "unknown exception");
    }
}

void SceneManager::ProcessUnloads()
{
    auto firstLater = std::find_if(m_pendingUnloads.begin(), m_pendingUnloads.end(),
                                   [this](auto& p) { return p->frame >= m_frame; });
    std::vector<std::unique_ptr<Pending>> batch(std::make_move_iterator(m_pendingUnloads.begin()),
                                                std::make_move_iterator(firstLater));
    m_pendingUnloads.erase(m_pendingUnloads.begin(), firstLater);
    for (auto& unload : batch) {
        Scene* scene = GetSceneByHandle(unload->handle);
        if (scene && scene != m_persistent.get()) UnloadNow(*scene);
        unload->op->isDone = true;
    }
}

void SceneManager::ProcessDestroys()
{
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !m_pendingDestroys.empty(); ++round) {
        std::vector<ObjectId> batch;
        batch.swap(m_pendingDestroys);
        for (ObjectId id : batch) {
            Object* o = Object::FromId(id);
            if (!o) continue;   // went with an ancestor, or destroyed immediately since
            GameObject::DestroyImmediate(o);
        }
    }
    if (!m_pendingDestroys.empty())
        Log::Warning("{0} destroy requests made by OnDestroy hooks wait for the next frame", m_pendingDestroys.size());
}

void SceneManager::UnloadAll()
{
    m_pendingLoads.clear();
    m_pendingUnloads.clear();
    // Last loaded first, as a stack unwinds; the persistent scene after every other. OnDestroy hooks that
    // create objects put them in a scene that is then unloaded in the next round. Nothing is raised: the
    // listeners are being torn down too.
    size_t budget = m_scenes.size() + MAX_UNLOAD_ROUNDS;   // hooks that keep making scenes cannot hang it
    for (int round = 0; round < MAX_UNLOAD_ROUNDS; ++round) {
        while (!m_scenes.empty() && budget-- > 0) {
            std::unique_ptr<Scene> owned = std::move(m_scenes.back());
            m_scenes.pop_back();
            DestroySceneObjects(*owned);
            owned->m_loaded = false;
            m_unloaded.push_back(std::move(owned));
        }
        DestroySceneObjects(*m_persistent);
        if (m_scenes.empty() && m_persistent->m_roots.empty()) break;
    }
    // Whatever a runaway hook left behind is freed without hooks.
    for (auto& s : m_scenes) s->m_loaded = false;
    m_scenes.clear();
    m_pendingDestroys.clear();
}

void SceneManager::CollectActiveComponents(std::vector<ObjectId>& out) const
{
    out.clear();
    auto walk = [&out](auto&& self, const GameObject& o) -> void {
        if (!o.m_activeSelf || o.m_destroyRequested) return;
        for (auto& c : o.m_components) out.push_back(c->InstanceId());
        for (auto& child : o.m_children) self(self, *child);
    };
    for (auto& root : m_persistent->m_roots) walk(walk, *root);
    for (auto& scene : m_scenes)
        for (auto& root : scene->m_roots) walk(walk, *root);
}

} // namespace engine
