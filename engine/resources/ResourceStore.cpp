#include "engine/resources/ResourceStore.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Templates are code registered once per process (often before any App exists), so the registry is
// process-wide. The lock only makes registration from static initialisers or tests on several threads
// safe; lookups copy the builder out before calling it, so a builder may register others.
struct TemplateRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, TemplateBuilder> builders;
};

TemplateRegistry& Templates()
{
    static TemplateRegistry registry;
    return registry;
}

// True when `inner` is `folder` or lies below it (both canonical).
bool IsInside(const fs::path& inner, const fs::path& folder)
{
    auto f = folder.begin();
    auto i = inner.begin();
    for (; f != folder.end(); ++f, ++i) {
        if (i == inner.end() || *i != *f) return false;
    }
    return true;
}

std::string LastSegment(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Applies "P.sprite.json" to a sprite; bad fields are logged and leave their defaults.
void ApplySpriteSettings(Sprite& sprite, const fs::path& file, std::string_view path)
{
    auto text = ReadFileToString(file);
    json doc = text ? json::parse(*text, nullptr, false) : json(json::value_t::discarded);
    if (!doc.is_object()) {
        Log::Error("Sprite settings {0} are not a JSON object; using defaults", path);
        return;
    }
    auto number = [&](const char* field, float& out, bool positive) {
        auto it = doc.find(field);
        if (it == doc.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || (positive && it->get<double>() <= 0)) {
            Log::Error("Sprite settings {0}: \"{1}\" is not a valid number; using the default", path, field);
            return;
        }
        out = static_cast<float>(it->get<double>());
    };
    number("pixelsPerUnit", sprite.pixelsPerUnit, true);
    number("pivotX", sprite.pivot.x, false);
    number("pivotY", sprite.pivot.y, false);
    if (auto it = doc.find("border"); it != doc.end()) {
        bool ok = it->is_array() && it->size() == 4;
        float b[4] = {0, 0, 0, 0};
        for (size_t i = 0; ok && i < 4; ++i) {
            const json& v = (*it)[i];
            ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0;
            if (ok) b[i] = static_cast<float>(v.get<double>());
        }
        if (ok && (b[0] + b[2] > sprite.rect.width || b[1] + b[3] > sprite.rect.height)) ok = false;
        if (!ok) {
            Log::Error("Sprite settings {0}: \"border\" must be four non-negative numbers that fit the sprite", path);
            return;
        }
        sprite.borderLeft = b[0];
        sprite.borderBottom = b[1];
        sprite.borderRight = b[2];
        sprite.borderTop = b[3];
    }
}

} // namespace

ResourceStore::ResourceStore(fs::path contentDir) : m_contentDir(std::move(contentDir))
{
    std::error_code ec;
    m_canonicalContentDir = fs::weakly_canonical(fs::absolute(m_contentDir, ec), ec);
    if (ec) m_canonicalContentDir = fs::absolute(m_contentDir, ec).lexically_normal();
}

ResourceStore::~ResourceStore()
{
    m_decoder.reset();   // joins the workers before the cache and the in-flight jobs go
}

// ---- templates ----

void ResourceStore::RegisterTemplate(std::string_view path, TemplateBuilder builder)
{
    auto& registry = Templates();
    std::lock_guard lock(registry.mutex);
    if (builder) registry.builders[std::string(path)] = std::move(builder);
    else registry.builders.erase(std::string(path));
}

bool ResourceStore::HasTemplate(std::string_view path)
{
    auto& registry = Templates();
    std::lock_guard lock(registry.mutex);
    return registry.builders.count(std::string(path)) != 0;
}

GameObject* ResourceStore::Instantiate(std::string_view path, GameObject* parent, std::optional<Vec3> worldPosition)
{
    TemplateBuilder builder;
    {
        auto& registry = Templates();
        std::lock_guard lock(registry.mutex);
        if (auto it = registry.builders.find(std::string(path)); it != registry.builders.end()) builder = it->second;
    }
    if (!builder) {
        Log::Error("Template {0} not found", path);
        return nullptr;
    }
    // Components of the template get OnCreate/OnEnable once the builder has set their fields.
    GameObject::BuildScope scope;
    GameObject* root = builder(parent);
    if (root && worldPosition) root->transform().SetPosition(*worldPosition);
    return root;
}

// ---- paths ----

bool ResourceStore::IsSafeRelativePath(std::string_view path)
{
    if (path.empty()) return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    if (path.front() == '/') return false;
    // "C:..." is a drive on Windows; a colon never appears in the game's resource paths.
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> ResourceStore::Resolve(std::string_view path, std::string_view extension) const
{
    return FindFile(path, extension, /*logRefusal=*/true);
}

std::optional<fs::path> ResourceStore::FindFile(std::string_view path, std::string_view extension, bool logRefusal) const
{
    std::string relative(path);
    relative += extension;
    if (!IsSafeRelativePath(path) || !IsSafeRelativePath(relative)) {
        if (logRefusal) Log::Error("Refused resource path {0}", path);
        return std::nullopt;
    }
    const fs::path file = m_contentDir / relative;
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return std::nullopt;   // missing: the caller says what it missed
    // Links are followed, but where they end must still be inside the content folder.
    const fs::path real = fs::canonical(file, ec);
    if (ec) return std::nullopt;   // a dangling link reads as missing
    if (!IsInside(real, m_canonicalContentDir)) {
        if (logRefusal) Log::Error("Refused resource path {0}", path);
        return std::nullopt;
    }
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::optional<std::string> ResourceStore::ReadBytes(std::string_view pathWithExtension) const
{
    auto file = Resolve(pathWithExtension);
    if (!file) return std::nullopt;
    auto bytes = ReadFileToString(*file);
    if (!bytes) Log::Error("Packaged file {0} could not be read", pathWithExtension);
    return bytes;
}

// ---- typed loads ----

SpritePtr ResourceStore::LoadSprite(std::string_view path)
{
    auto key = std::make_pair(std::type_index(typeid(Sprite)), std::string(path));
    if (auto it = m_cache.find(key); it != m_cache.end()) return std::static_pointer_cast<const Sprite>(it->second);
    auto texture = Load<Texture>(path);   // shared with LoadTexture of the same path (told as cached there)
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = LastSegment(path);
    sprite->rect = {0, 0, texture->width(), texture->height()};
    sprite->texture = std::move(texture);
    if (auto settings = Resolve(path, ".sprite.json")) ApplySpriteSettings(*sprite, *settings, path);
    SpritePtr result = sprite;
    m_cache[key] = std::const_pointer_cast<Sprite>(sprite);
    return result;
}

std::shared_ptr<const json> ResourceStore::LoadSettings(std::string_view path)
{
    auto key = std::make_pair(std::type_index(typeid(json)), std::string(path));
    if (auto it = m_cache.find(key); it != m_cache.end()) return std::static_pointer_cast<const json>(it->second);
    auto file = Resolve(path, ".json");
    if (!file) return nullptr;
    auto text = ReadFileToString(*file);
    if (!text) {
        Log::Error("Settings {0} could not be read", path);
        return nullptr;
    }
    auto doc = std::make_shared<json>(json::parse(*text, nullptr, /*allow_exceptions=*/false));
    if (doc->is_discarded()) {
        Log::Error("Settings {0} are not valid JSON", path);
        return nullptr;
    }
    m_cache[key] = doc;
    return doc;
}

size_t ResourceStore::UnloadUnused()
{
    // A released sprite may leave its texture unused in turn, so repeat until nothing more goes.
    size_t released = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it->second.use_count() == 1) {
                it = m_cache.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

// ---- prefetches ----

namespace {
// Two workers: a screen's first atlases decode side by side, and a core stays for the frame (and, under a
// software GL, for its rasteriser threads).
constexpr int DECODE_THREADS = 2;
} // namespace

// Done once, on the main thread, before any decode worker starts. SDL_image sets up its PNG reader lazily
// inside every load, and SDL shares one pixel-format record per format among all surfaces (made by the
// first surface of that format, under a lock of SDL's own). Making both here leaves the workers only
// reading them; the records are held for the process.
void PrepareDecoding()
{
    static constexpr Uint32 FORMATS[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888,
                                         SDL_PIXELFORMAT_RGB24,  SDL_PIXELFORMAT_BGR24,    SDL_PIXELFORMAT_INDEX8};
    // Never destroyed: the records stay reachable (and in use) until the process ends.
    static const auto* held = [] {
        IMG_Init(IMG_INIT_PNG);
        auto* formats = new std::vector<SDL_PixelFormat*>;
        for (Uint32 format : FORMATS) formats->push_back(SDL_AllocFormat(format));
        return formats;
    }();
    static_cast<void>(held);
}

DecodeQueue& ResourceStore::Decoder()
{
    if (!m_decoder) {
        PrepareDecoding();
        m_decoder = std::make_unique<DecodeQueue>(DECODE_THREADS);
    }
    return *m_decoder;
}

void ResourceStore::StartDecode(CacheKey key, DecodeQueue::Work work, PictureGetter picture)
{
    m_inFlight.emplace(std::move(key), InFlight{Decoder().Submit(std::move(work)), picture});
}

void ResourceStore::Cache(const CacheKey& key, std::shared_ptr<void> resource, PictureGetter picture)
{
    std::shared_ptr<Texture> shown = picture ? picture(resource) : nullptr;
    m_cache[key] = std::move(resource);
    if (shown && onPictureCached) onPictureCached(shown);
}

std::optional<std::shared_ptr<void>> ResourceStore::TakePrefetched(const CacheKey& key)
{
    auto it = m_inFlight.find(key);
    if (it == m_inFlight.end()) return std::nullopt;
    DecodeQueue::JobPtr job = std::move(it->second.job);
    m_inFlight.erase(it);
    return DecodeQueue::Take(job);
}

void ResourceStore::PrefetchAtlasSprite(std::string_view path, std::string_view spriteName)
{
    CacheKey key{std::type_index(typeid(SpriteAtlas)), std::string(path)};
    if (auto cached = m_cache.find(key); cached != m_cache.end()) {
        const auto* atlas = static_cast<const SpriteAtlas*>(cached->second.get());
        const SpritePtr sprite = atlas->readsPagesOnUse() ? atlas->GetSprite(spriteName) : nullptr;
        if (!sprite || sprite->texture->hasPixels() || sprite->texture->sourceFile().empty()) return;
        for (const PageDecode& d : m_pageDecodes)
            if (d.page.lock() == sprite->texture) return;
        const std::filesystem::path file = sprite->texture->sourceFile();
        m_pageDecodes.push_back({key.second, sprite->texture,
                                 Decoder().Submit([file]() -> std::shared_ptr<void> { return Texture::LoadFile(file); })});
        return;
    }
    if (m_inFlight.count(key)) return;
    const auto file = FindFile(path, ResourceTraits<SpriteAtlas>::Extensions().front(), /*logRefusal=*/false);
    if (!file) return;
    // The atlas's pages are new and nobody else holds them yet, so the worker may read the one wanted.
    StartDecode(std::move(key), [file = *file, name = std::string(spriteName), onUse = ReadsOnUse(path)]() -> std::shared_ptr<void> {
        auto atlas = LoadFrom<SpriteAtlas>(file, onUse);
        if (atlas && atlas->readsPagesOnUse())
            if (const SpritePtr sprite = atlas->GetSprite(name)) sprite->texture->pixels();
        return atlas;
    }, &PictureOf<SpriteAtlas>);
}

bool ResourceStore::ReadsOnUse(std::string_view path) const
{
    for (const std::string& folder : m_readOnUseFolders)
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/') return true;
    return false;
}

bool ResourceStore::IsPageDecoding(std::string_view atlasPath) const
{
    for (const PageDecode& d : m_pageDecodes)
        if (d.atlasPath == atlasPath && !DecodeQueue::IsDone(d.job)) return true;
    return false;
}

void ResourceStore::HarvestPrefetches()
{
    for (auto it = m_pageDecodes.begin(); it != m_pageDecodes.end();) {
        if (!DecodeQueue::IsDone(it->job)) {
            ++it;
            continue;
        }
        const auto decoded = std::static_pointer_cast<Texture>(DecodeQueue::Take(it->job));
        const std::shared_ptr<Texture> page = it->page.lock();
        // A page read meanwhile (drawn before the decode finished) keeps what it read.
        if (page && decoded && page->AdoptPixels(*decoded) && onPictureCached) onPictureCached(page);
        it = m_pageDecodes.erase(it);
    }

    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        if (it->second.failed || !DecodeQueue::IsDone(it->second.job)) {
            ++it;
            continue;
        }
        // A failed decode stays until a Load takes it, so that Load answers null without decoding again.
        auto result = DecodeQueue::Take(it->second.job);
        if (!result) {
            it->second.failed = true;
            ++it;
            continue;
        }
        if (!m_cache.count(it->first)) Cache(it->first, std::move(result), it->second.picture);
        it = m_inFlight.erase(it);
    }
}

void ResourceStore::WaitForPrefetches()
{
    if (m_decoder) m_decoder->WaitIdle();
    HarvestPrefetches();
}

// ---- asynchronous loads ----

uint64_t ResourceStore::CurrentFrame() const
{
    if (App* app = App::TryCurrent()) return app->time().frameCount();
    return m_processCalls;
}

void ResourceStore::QueueAsync(std::function<void()> job)
{
    m_async.push_back({CurrentFrame(), std::move(job)});
}

bool ResourceStore::ProcessAsync()
{
    ++m_processCalls;
    if (!m_inFlight.empty() || !m_pageDecodes.empty()) HarvestPrefetches();
    if (m_async.empty() || m_async.front().queuedFrame >= CurrentFrame()) return false;
    auto job = std::move(m_async.front().run);
    m_async.pop_front();
    job();
    return true;
}

} // namespace engine
