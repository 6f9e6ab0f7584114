#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Scene;

/// A node of the scene tree: name, active flag, layer, transform, components and ordered children.
///
/// Ownership: a Scene owns its root objects; an object owns its components and children. Hold other
/// objects through ObjRef<T>, never through raw pointers kept across frames.
///
/// Destroy is deferred to the end of the frame; the object stays readable until then (IsDestroyRequested).
/// Destruction delivers, through the whole subtree and children before parents, first OnDisable (to the
/// components that had OnEnable) and then OnDestroy (to the components that had OnCreate); after that every
/// ObjRef to the subtree reads null and the memory is freed. An object whose destruction was requested
/// gets no OnStart/OnUpdate/OnLateUpdate any more, and a child put under it is destroyed with it.
///
/// Changing the tree while it is walked is safe: the frame loop walks a snapshot of ids and skips objects
/// that were destroyed, deactivated or moved since. Main thread only; an App must exist.
class GameObject final : public Object {
public:
    /// Keeps OnCreate/OnEnable of the components added while it lives until the outermost scope closes,
    /// then delivers them in creation order (to the components whose object is active by then; the others
    /// get them on first activation). Scene builds and template builds open one, so a builder can set a
    /// component's fields after AddComponent and its OnCreate sees them. Nests freely. Main thread.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    /// True while a BuildScope is open.
    static bool IsBuilding();
    /// Changes whenever a component may have joined the components of active objects or their order
    /// changed (an object or component added, (de)activated, moved or reordered), and when a component is
    /// destroyed alone. A whole object leaving needs no change: whoever holds a list of ids checks each one
    /// at its turn. The frame's component phases and the layout's lookups reuse their lists while it stays
    /// the same.
    static uint64_t TreeVersion();

    /// Creates an active object under `parent`, or as a root of the scene being built (inside a builder)
    /// or of the active scene; when no scene is loaded at all, an implicit scene named "Untitled" is made
    /// for it (unloaded by the next single load like any other). Never null.
    static GameObject* Create(std::string_view name, GameObject* parent = nullptr);
    /// Builds the template registered at `path` (ResourceStore) under `parent`; null (and a log line) if no
    /// such template exists. With a world position, the new object is placed there. The template's
    /// components get OnCreate/OnEnable after its builder returns (BuildScope).
    static GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr,
                                   std::optional<Vec3> worldPosition = std::nullopt);
    /// Requests destruction of an object (with its children and components) or of one component, at the
    /// end of this frame. Null and repeated requests are ignored.
    static void Destroy(Object* target);
    /// Destroys now, with the same hooks as Destroy. For tests and teardown; safe from inside hooks and
    /// routines (the walks use ids), but the caller must not touch the destroyed object afterwards.
    static void DestroyImmediate(Object* target);
    /// Moves a root object (or the root of `obj`) into the scene that survives single scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    /// First object, in any loaded scene, with this name (active or not, not pending destruction); null if
    /// none. Scenes are searched persistent scene first, then in load order, each depth first. O(objects).
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }
    /// Own flag; the object runs only if it and all its ancestors are active.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Sends OnEnable / OnDisable through the subtree whose effective state changes.
    void SetActive(bool active);
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    GameObject* parent() const { return m_parent; }
    /// Re-parents (null: becomes a root of its scene; a parent in another scene moves the subtree into that
    /// scene). With worldPositionStays the world position, rotation and scale are kept, otherwise the local
    /// values are. Appended as the last child; the same parent again changes nothing. Activation changes
    /// that follow (moving under an inactive parent) deliver OnEnable/OnDisable. Making an object its own
    /// ancestor asserts; an object pending destruction is not moved (warning).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return m_children.size(); }
    GameObject* GetChild(size_t index) const { return m_children[index].get(); }
    /// Direct child by name, or a path "a/b/c" through children; null if none.
    GameObject* FindChild(std::string_view path) const;
    /// Index among the parent's children, or among its scene's roots for a root.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);     ///< clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// True when `ancestor` is this object or one of its ancestors.
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... A>
    T* AddComponent(A&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    /// First component of type T (or derived) on this object, including ones whose destruction is pending.
    template <class T> T* GetComponent() const
    {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t componentCount() const { return m_components.size(); }
    Component* GetComponentAt(size_t i) const { return m_components[i].get(); }

private:
    friend class Scene;
    friend class SceneManager;
    friend class App;
    friend class Component;
    explicit GameObject(std::string_view name);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : m_children) child->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> component);

    // Destruction and activation internals (GameObject.cpp).
    static void DestroyObjectNow(GameObject* root);
    static void DestroyComponentNow(Component* component);
    void MarkDestroyRequested();                       // this subtree and its components
    void PropagateActiveChange(bool nowActive);        // hooks through the subtree whose state changed
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy();                   // this subtree's cached flag, after a change above it
    static void TouchTree();                           // raises TreeVersion
    std::unique_ptr<GameObject> DetachFromContainer(); // out of the parent's children or the scene's roots
    std::vector<std::unique_ptr<GameObject>>& Container() const;
    template <class F> void ForEachInSubtree(F&& f)   // pre-order, this object first
    {
        f(*this);
        for (auto& child : m_children) child->ForEachInSubtree(f);
    }

    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;   // m_activeSelf of this object and every ancestor; kept by SetActive/SetParent
    int m_layer = 0;
    Transform m_transform{*this};
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_destroying = false;   // DestroyObjectNow runs for this subtree root
};

} // namespace engine
