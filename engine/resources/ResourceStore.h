#pragma once
#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

/// Builds a resource template under `parent` (may be null: a root of the scene being built or of the active
/// scene) and returns its root object. Templates are code: the game registers one builder per path.
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

/// An asynchronous load; `result` is set (possibly to null) when `isDone` becomes true, on a later frame.
template <class T>
struct ResourceRequest {
    bool isDone = false;
    std::shared_ptr<T> result;
};

/// How a kind of resource is read from the package. Specialise for each type the store can load:
///   static std::vector<std::string> Extensions();            // tried in order, e.g. {".png"}
///   static std::shared_ptr<T> Load(const std::filesystem::path& file);   // null on failure (logged)
template <class T> struct ResourceTraits;

/// Resources by path (e.g. "CosmeticsRes/hat"), resolved under the package's content folder.
///
/// - A path is relative, uses '/', has no extension, and can never leave the content folder: "..", an
///   absolute path, a drive letter, a backslash or a symbolic link out of the folder is refused with the
///   error line "Refused resource path {0}" and answered with null.
/// - A missing resource answers null (no line: callers report what is missing in their own words).
/// - Loaded resources are cached by (type, path) and shared; UnloadUnused drops the ones nobody else holds
///   (after a scene change). Main thread, except Resolve/ReadBytes which are thread-safe.
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path contentDir);
    ~ResourceStore();

    const std::filesystem::path& contentDir() const { return m_contentDir; }

    // ---- templates (process-wide registry of builders) ----
    /// Registers (or replaces) the builder for `path`; an empty builder unregisters. Any thread.
    static void RegisterTemplate(std::string_view path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    /// Builds the template under `parent`; with a world position the new root is moved there after the
    /// builder ran. Null and the error line "Template {0} not found" when none is registered.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr,
                            std::optional<Vec3> worldPosition = std::nullopt);

    // ---- typed loads ----
    template <class T> std::shared_ptr<T> Load(std::string_view path)
    {
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
        if (auto it = m_cache.find(key); it != m_cache.end()) return std::static_pointer_cast<T>(it->second);
        for (const auto& ext : ResourceTraits<T>::Extensions()) {
            auto file = Resolve(path, ext);
            if (!file) continue;
            auto loaded = ResourceTraits<T>::Load(*file);
            if (loaded) m_cache[key] = loaded;
            return loaded;
        }
        return nullptr;
    }
    /// Completes on a later frame (the decode itself runs on the main thread in the begin-frame phase, one
    /// request per frame at most, so a burst of requests does not stall one frame). T is any type Load takes,
    /// or `const Sprite` (as LoadSprite) or `const nlohmann::json` (as LoadSettings). Requests still queued
    /// when the store is destroyed never complete.
    template <class T> std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path)
    {
        auto request = std::make_shared<ResourceRequest<T>>();
        std::string p(path);
        QueueAsync([this, request, p] {
            request->result = LoadAny<T>(p);
            request->isDone = true;
        });
        return request;
    }

    // Convenience for the common kinds.
    std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view path) { return Load<SpriteAtlas>(path); }
    /// A single sprite ("P.png" with optional "P.sprite.json" {"pixelsPerUnit","pivotX","pivotY","border"}),
    /// cached, sharing its picture with LoadTexture(P). Bad settings are logged and left at their defaults.
    SpritePtr LoadSprite(std::string_view path);
    std::shared_ptr<Texture> LoadTexture(std::string_view path) { return Load<Texture>(path); }
    /// A settings record ("P.json"); null when missing or not valid JSON (with an error line for the latter).
    std::shared_ptr<const nlohmann::json> LoadSettings(std::string_view path);

    /// The file for `path` + `extension` if it exists inside the content folder; nullopt otherwise (a refused
    /// path also logs). Thread-safe.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension = {}) const;
    /// Whole packaged file (e.g. "database.db" with extension ""), nullopt when missing or refused.
    std::optional<std::string> ReadBytes(std::string_view pathWithExtension) const;
    /// True when the path is well-formed and stays in the content folder (no file check).
    static bool IsSafeRelativePath(std::string_view path);

    /// Drops cached resources nobody else holds. Returns how many were released.
    size_t UnloadUnused();
    size_t cachedCount() const { return m_cache.size(); }

    /// Frame hook (App phase 3): runs at most one queued asynchronous load, and only one queued before this
    /// frame began. Returns whether one ran.
    bool ProcessAsync();
    size_t pendingAsyncCount() const { return m_async.size(); }

private:
    template <class T> std::shared_ptr<T> LoadAny(std::string_view path)
    {
        if constexpr (std::is_same_v<T, const Sprite>) return LoadSprite(path);
        else if constexpr (std::is_same_v<T, const nlohmann::json>) return LoadSettings(path);
        else return Load<T>(path);
    }

    struct AsyncJob {
        uint64_t queuedFrame;
        std::function<void()> run;
    };
    void QueueAsync(std::function<void()> job);
    /// The App's frame count when an App runs, else the number of ProcessAsync calls (stand-alone stores).
    uint64_t CurrentFrame() const;

    std::filesystem::path m_contentDir;
    std::filesystem::path m_canonicalContentDir;   // symbolic links resolved, for the inside-the-folder check
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_cache;
    std::deque<AsyncJob> m_async;
    uint64_t m_processCalls = 0;
};

template <> struct ResourceTraits<Texture> {
    static std::vector<std::string> Extensions() { return {".png"}; }
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file) { return Texture::LoadFile(file); }
};
template <> struct ResourceTraits<SpriteAtlas> {
    static std::vector<std::string> Extensions() { return {".atlas.json"}; }
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& file) { return SpriteAtlas::LoadFile(file); }
};

} // namespace engine
