#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene: a name and its root objects, in order. Owned by the SceneManager; hold a Scene* only
/// while it is loaded (isLoaded), or keep its handle() and look it up.
class Scene {
public:
    const std::string& name() const { return m_name; }
    /// Unique per load over the whole run (a scene loaded twice has two handles). Never 0.
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    /// Root objects in order (those whose destruction is pending excluded).
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t rootCount() const { return m_roots.size(); }

private:
    friend class SceneManager;
    friend class GameObject;
    std::string m_name;
    int m_handle = 0;
    bool m_loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

} // namespace engine
