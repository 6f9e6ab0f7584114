#pragma once
#include "engine/core/Math.h"
#include "engine/resources/DecodeQueue.h"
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
/// - Prefetch decodes pictures and atlases on worker threads ahead of their first use. A Load of something
///   in flight takes that decode (waiting for it, or running it here when no worker has started it), so
///   nothing is decoded twice; a finished prefetch is moved into the cache by the next frame's ProcessAsync
///   (or by the Load that asks first). A file that fails to decode logs the same line as a Load would, once,
///   and answers null.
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
        if (auto prefetched = TakePrefetched(key)) {
            auto loaded = std::static_pointer_cast<T>(*prefetched);
            if (loaded) Cache(key, loaded, &PictureOf<T>);
            return loaded;
        }
        for (const auto& ext : ResourceTraits<T>::Extensions()) {
            auto file = Resolve(path, ext);
            if (!file) continue;
            auto loaded = LoadFrom<T>(*file, path);
            if (loaded) Cache(key, loaded, &PictureOf<T>);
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
        // Pictures start decoding on a worker now; the queued step below then only takes the result.
        if constexpr (IsPrefetchable<T>()) Prefetch<T>(p);
        QueueAsync([this, request, p] {
            request->result = LoadAny<T>(p);
            request->isDone = true;
        });
        return request;
    }

    /// Starts decoding `path` on a worker thread and returns at once. T is Texture, SpriteAtlas or
    /// `const Sprite` (its picture; the settings are read by the LoadSprite that takes it). Nothing is started
    /// when it is cached or in flight already, or when the file is missing or the path refused (the Load will
    /// say so). Main thread.
    template <class T> void Prefetch(std::string_view path)
    {
        static_assert(IsPrefetchable<T>(), "Prefetch takes Texture, SpriteAtlas or const Sprite");
        if constexpr (std::is_same_v<T, const Sprite>) {
            if (!m_cache.count({std::type_index(typeid(Sprite)), std::string(path)})) Prefetch<Texture>(path);
        } else {
            auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
            if (m_cache.count(key) || m_inFlight.count(key)) return;
            for (const auto& ext : ResourceTraits<T>::Extensions()) {
                // Quietly: a refused path is reported once, by the Load that follows.
                auto file = FindFile(path, ext, /*logRefusal=*/false);
                if (!file) continue;
                StartDecode(std::move(key),
                            [file = *file, onUse = ReadsOnUse(path)]() -> std::shared_ptr<void> { return LoadFrom<T>(file, onUse); },
                            &PictureOf<T>);
                return;
            }
        }
    }
    void PrefetchAtlas(std::string_view path) { Prefetch<SpriteAtlas>(path); }
    /// PrefetchAtlas, and when the atlas is paged (its pages are read when first drawn, see SpriteAtlas) the
    /// page that holds `spriteName` is decoded on the worker too, so the frame that first shows the sprite
    /// finds it read. With the atlas cached, only that page is decoded (unless it is read already or on its
    /// way). An atlas already in flight without it leaves the page to be read when drawn. Main thread.
    void PrefetchAtlasSprite(std::string_view path, std::string_view spriteName);
    void PrefetchSprite(std::string_view path) { Prefetch<const Sprite>(path); }
    void PrefetchTexture(std::string_view path) { Prefetch<Texture>(path); }
    /// True while a prefetch of `path` is still decoding: a Load now would wait for it. A screen that must
    /// not stall polls this across frames before it loads. Main thread.
    template <class T> bool IsDecoding(std::string_view path) const
    {
        using Decoded = std::conditional_t<std::is_same_v<T, const Sprite>, Texture, T>;
        if (std::is_same_v<T, SpriteAtlas> && IsPageDecoding(path)) return true;
        auto it = m_inFlight.find({std::type_index(typeid(Decoded)), std::string(path)});
        return it != m_inFlight.end() && !DecodeQueue::IsDone(it->second.job);
    }
    /// Prefetches started and not yet taken by a Load or moved into the cache (a failed one waits for the
    /// Load it stands in for).
    size_t prefetchCount() const { return m_inFlight.size() + m_pageDecodes.size(); }
    /// Prefetches that still need frames: decoding, or decoded and not yet moved into the cache. A failed
    /// one waiting for its Load needs none, so a broken picture nobody loads does not keep the game awake.
    size_t pendingPrefetchCount() const
    {
        size_t failed = 0;
        for (const auto& [key, flight] : m_inFlight) failed += flight.failed ? 1 : 0;
        return prefetchCount() - failed;
    }
    /// Blocks until every prefetch started so far has been decoded, then moves them into the cache (tests,
    /// benchmarks, a clean quit).
    void WaitForPrefetches();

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

    /// Atlases under `folder` (a path prefix such as "Sheets") read a one-page picture when first drawn
    /// (SpriteAtlas::LoadFile's readOnUse): loading or prefetching one then reads only its index, and
    /// PrefetchAtlasSprite decodes its picture ahead where a screen will show it at once. Main thread.
    void ReadAtlasPicturesOnUse(std::string_view folder) { m_readOnUseFolders.emplace_back(folder); }

    /// Drops cached resources nobody else holds. Returns how many were released.
    size_t UnloadUnused();
    size_t cachedCount() const { return m_cache.size(); }

    /// Told, on the main thread, of the picture of every Texture, sprite or SpriteAtlas that enters the
    /// cache (a load, or a finished prefetch moved in), so the render system can upload it ahead of its
    /// first draw. Empty: nobody is told.
    std::function<void(const std::shared_ptr<Texture>&)> onPictureCached;

    /// Frame hook (App phase 3): moves finished prefetches into the cache, then runs at most one queued
    /// asynchronous load, and only one queued before this frame began. Returns whether one ran.
    bool ProcessAsync();
    size_t pendingAsyncCount() const { return m_async.size(); }

private:
    using CacheKey = std::pair<std::type_index, std::string>;
    /// The picture inside a cached resource (null for kinds without one).
    using PictureGetter = std::shared_ptr<Texture> (*)(const std::shared_ptr<void>& resource);
    template <class T> static std::shared_ptr<Texture> PictureOf(const std::shared_ptr<void>& resource)
    {
        if constexpr (std::is_same_v<T, Texture>) return std::static_pointer_cast<Texture>(resource);
        else if constexpr (std::is_same_v<T, SpriteAtlas>) {
            // A paged atlas reads a page when it is first drawn: only a page decoded with it (PrefetchAtlasSprite)
            // is worth uploading ahead; any other would be read for nothing.
            const auto* atlas = static_cast<const SpriteAtlas*>(resource.get());
            if (!atlas) return nullptr;
            if (!atlas->readsPagesOnUse()) return atlas->texture();
            for (const auto& page : atlas->pages())
                if (page->hasPixels()) return page;
            return nullptr;
        }
        else return nullptr;
    }
    struct InFlight {
        DecodeQueue::JobPtr job;
        PictureGetter picture;
        bool failed = false;   // decoded to nothing; waits for the Load it stands in for
    };
    /// Puts a resource into the cache and tells onPictureCached of its picture.
    void Cache(const CacheKey& key, std::shared_ptr<void> resource, PictureGetter picture);
    template <class T> static constexpr bool IsPrefetchable()
    {
        return std::is_same_v<T, Texture> || std::is_same_v<T, SpriteAtlas> || std::is_same_v<T, const Sprite>;
    }
    /// Resolve, with the refusal line optional. Thread-safe.
    std::optional<std::filesystem::path> FindFile(std::string_view path, std::string_view extension, bool logRefusal) const;
    void StartDecode(CacheKey key, DecodeQueue::Work work, PictureGetter picture);
    /// The decode workers, made (with what they share) on first use.
    DecodeQueue& Decoder();
    /// The prefetched result for `key` (possibly null: it failed), or nullopt when none is in flight.
    std::optional<std::shared_ptr<void>> TakePrefetched(const CacheKey& key);
    /// Moves finished prefetches into the cache (failed ones wait for their Load), and hands decoded pages to
    /// their atlases.
    void HarvestPrefetches();
    bool IsPageDecoding(std::string_view atlasPath) const;

    bool ReadsOnUse(std::string_view path) const;
    template <class T> static std::shared_ptr<T> LoadFrom(const std::filesystem::path& file, bool readOnUse)
    {
        if constexpr (std::is_same_v<T, SpriteAtlas>) return SpriteAtlas::LoadFile(file, readOnUse);
        else return ResourceTraits<T>::Load(file);
    }
    template <class T> std::shared_ptr<T> LoadFrom(const std::filesystem::path& file, std::string_view path) const
    {
        return LoadFrom<T>(file, ReadsOnUse(path));
    }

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
    std::map<CacheKey, std::shared_ptr<void>> m_cache;
    std::map<CacheKey, InFlight> m_inFlight;   // prefetches not yet taken or harvested
    /// Pages of cached paged atlases being decoded ahead of their first draw (PrefetchAtlasSprite).
    struct PageDecode {
        std::string atlasPath;
        std::weak_ptr<Texture> page;
        DecodeQueue::JobPtr job;
    };
    std::vector<PageDecode> m_pageDecodes;
    std::vector<std::string> m_readOnUseFolders;   // ReadAtlasPicturesOnUse
    std::deque<AsyncJob> m_async;
    uint64_t m_processCalls = 0;
    std::unique_ptr<DecodeQueue> m_decoder;   // made by the first prefetch; destroyed (joined) first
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
