#pragma once
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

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
};

/// Loads, keeps and unloads scenes. One per App.
///
/// - Builders are registered by name, process-wide (RegisterScene); registering a name again replaces it.
/// - LoadScene never builds on the calling frame: the build happens in the scene-load phase of a later
///   frame (App.h), in request order, and then onSceneLoaded is raised with the scene and the mode.
/// - Single mode: every loaded scene is unloaded first (OnDestroy for all their objects), except the
///   objects marked DontDestroyOnLoad, which live in a scene of their own ("DontDestroyOnLoad").
/// - UnloadSceneAsync completes in the unload phase of a later frame.
/// - Loading an unregistered name logs an error and raises nothing.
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
    /// Raised after a scene's objects have been destroyed, with its name.
    Signal<const std::string&> onSceneUnloaded;

    /// The scene new root objects go to outside a build: the last scene loaded (not the persistent one).
    Scene* GetActiveScene() const;
    /// Loaded scenes in load order (the persistent scene excluded).
    std::vector<Scene*> GetLoadedScenes() const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByHandle(int handle) const;
    /// The scene of DontDestroyOnLoad objects.
    Scene& PersistentScene();
    /// The scene currently being built, or null outside a builder.
    Scene* BuildingScene() const { return m_building; }

    // ---- called by App's frame loop ----
    void ProcessLoads();        ///< builds the loads requested before this frame
    void ProcessUnloads();      ///< completes unloads requested before this frame
    void UnloadAll();           ///< teardown: destroys everything, the persistent scene last

private:
    struct Pending;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::unique_ptr<Pending>> m_pendingLoads;
    std::vector<std::unique_ptr<Pending>> m_pendingUnloads;
    Scene* m_building = nullptr;
    int m_nextHandle = 1;
};

} // namespace engine
