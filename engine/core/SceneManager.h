#pragma once
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Builds a scene's content: creates its root objects with GameObject::Create (they land in the scene
/// being built). Keep layout values (positions, sizes, colours, durations, texts) in the builder, readable
/// as the scene's authored data.
using SceneBuilder = std::function<void(Scene& scene)>;

/// Progress of an asynchronous load or unload.
struct SceneOperation {
    bool isDone = false;
    Scene* scene = nullptr;   ///< the loaded scene once done (load), null for unload
    /// The request was refused (logged): isDone is set at once and nothing happens.
    bool failed = false;
};

/// Loads, keeps and unloads scenes. One per App.
///
/// - Builders are registered by name, process-wide (RegisterScene); registering a name again replaces it.
/// - LoadScene never builds on the calling frame: a request made during frame N (or between frames N and
///   N+1) is built in the scene-load phase (phase 8, App.h) of frame N+1; requests made inside that phase
///   (from a builder, an OnCreate or an onSceneLoaded handler) wait for frame N+2. Loads are built in
///   request order; each new scene becomes the active scene, its builder runs inside a
///   GameObject::BuildScope, its components get OnCreate/OnEnable, and then onSceneLoaded is raised with the
///   scene and the mode.
/// - Single mode: every loaded scene is unloaded first (OnDisable/OnDestroy for all their objects,
///   onSceneUnloaded for each), except the objects marked DontDestroyOnLoad, which live in a scene of their
///   own ("DontDestroyOnLoad"). Additive mode keeps the loaded scenes.
/// - UnloadSceneAsync completes in the unload phase (phase 12) of the next frame, by the same rule.
/// - Loading an unregistered name, or unloading a scene that is not loaded (or the persistent scene), logs
///   an error and answers a failed operation; nothing is raised.
/// - An unloaded Scene's shell (name, handle, isLoaded false) stays allocated until the SceneManager goes,
///   so a stale Scene* reads isLoaded() false instead of dangling (a few dozen bytes per load).
class SceneManager {
public:
    static void RegisterScene(std::string_view name, SceneBuilder builder);
    static bool IsSceneRegistered(std::string_view name);

    SceneManager();
    ~SceneManager();

    std::shared_ptr<SceneOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene* scene);

    /// Raised after a scene has been built and its objects have had OnCreate/OnEnable.
    Signal<Scene*, LoadSceneMode> onSceneLoaded;
    /// Raised after a scene's objects have been destroyed, with its name (single loads and async unloads).
    Signal<const std::string&> onSceneUnloaded;

    /// The scene new root objects go to outside a build: the last scene loaded (not the persistent one).
    Scene* GetActiveScene() const;
    /// Loaded scenes in load order (the persistent scene excluded).
    std::vector<Scene*> GetLoadedScenes() const;
    /// The first loaded scene with this name (the persistent scene included), or null.
    Scene* GetSceneByName(std::string_view name) const;
    /// The loaded scene with this handle (the persistent scene included), or null once it is unloaded.
    Scene* GetSceneByHandle(int handle) const;
    /// The scene of DontDestroyOnLoad objects.
    Scene& PersistentScene();
    /// The scene currently being built, or null outside a builder.
    Scene* BuildingScene() const { return m_building; }

    /// Deferred destroys waiting for the end of the frame.
    size_t pendingDestroyCount() const { return m_pendingDestroys.size(); }
    /// Loads and unloads requested and not yet completed.
    size_t pendingLoadCount() const { return m_pendingLoads.size() + m_pendingUnloads.size(); }

    // ---- called by App's frame loop ----
    void BeginFrame(uint64_t frame) { m_frame = frame; }   ///< phase 1: stamps the requests that follow
    void ProcessLoads();        ///< phase 8: builds the loads requested before this frame
    void ProcessDestroys();     ///< phase 12: carries out the deferred destroys (also those they request)
    void ProcessUnloads();      ///< phase 12: completes unloads requested before this frame
    void UnloadAll();           ///< teardown: destroys everything, the persistent scene last
    /// Ids of the components of every active object, persistent scene first, then in load order, each tree
    /// depth first: the snapshot a frame phase walks. Clears `out` first.
    void CollectActiveComponents(std::vector<ObjectId>& out) const;

private:
    friend class GameObject;
    struct Pending;
    Scene& NewScene(std::string_view name);
    Scene& ActiveOrUntitledScene();
    void Build(Pending& load);
    void UnloadNow(Scene& scene);               // destroys its objects, keeps the shell, raises unloaded
    static void DestroySceneObjects(Scene& scene);
    void QueueDestroy(ObjectId id) { m_pendingDestroys.push_back(id); }

    std::vector<std::unique_ptr<Scene>> m_scenes;     // loaded, in load order
    std::vector<std::unique_ptr<Scene>> m_unloaded;   // shells of unloaded scenes
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::unique_ptr<Pending>> m_pendingLoads;
    std::vector<std::unique_ptr<Pending>> m_pendingUnloads;
    std::vector<ObjectId> m_pendingDestroys;
    Scene* m_building = nullptr;
    int m_nextHandle = 1;
    uint64_t m_frame = 0;
};

} // namespace engine
