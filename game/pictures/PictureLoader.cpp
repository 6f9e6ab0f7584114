/*
 * Finds pictures for catalogue items by name and hands them out through one loader object, which
 * Instance builds on first use and which outlives scene changes. The synchronous item and
 * thumbnail lookups turn the category's catalogue row into an atlas path, load that atlas if it is
 * not cached yet, and pick the sprite by name. The asynchronous lookup does the same across
 * frames, with overlapping requests for one category sharing a single load. It keeps its atlases
 * in a map of its own, so an atlas cached by one route is not found by the other.
 */
#include "game/pictures/PictureLoader.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"

#include <cassert>

namespace game {

namespace {

/// Per-run state of the loader facade (a slot of the running App).
struct PictureLoaderState {
    engine::ObjRef<PictureLoader> instance;
};

PictureLoaderState& State() { return engine::App::Current().Slot<PictureLoaderState>(); }

std::string JoinPath(std::string_view folder, std::string_view name) { return fmt::format("{0}/{1}", folder, name); }

} // namespace

void PictureLoader::RegisterTemplate()
{
    // Instance calls this before every build, so a template that is already registered is left as
    // it is.
    if (engine::ResourceStore::HasTemplate(TEMPLATE_PATH)) return;
    engine::ResourceStore::RegisterTemplate(TEMPLATE_PATH, [](engine::GameObject* parent) {
        engine::GameObject* host = engine::GameObject::Create("PictureLoader", parent);
        host->AddComponent<PictureLoader>();
        return host;
    });
}

PictureLoader* PictureLoader::Instance()
{
    PictureLoaderState& state = State();
    if (PictureLoader* current = state.instance.Get()) return current;
    RegisterTemplate();
    engine::GameObject* host = engine::App::Current().resources().Instantiate(TEMPLATE_PATH);
    PictureLoader* created = host ? host->GetComponent<PictureLoader>() : nullptr;
    assert(created && "PictureLoader::Instance: the template \"PictureLoader\" must hold a PictureLoader component");
    // OnCreate may have registered the new component while the template was being built; the slot
    // is filled here only if it is still empty.
    if (!state.instance) state.instance = created;
    return state.instance.Get();
}

void PictureLoader::OnCreate()
{
    PictureLoaderState& state = State();
    // The first loader keeps the slot and a second one destroys its own object. The comparison
    // with this lets a loader that is already registered pass.
    if (PictureLoader* current = state.instance.Get(); current && current != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    state.instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PictureLoader::OnDestroy()
{
    if (engine::App* app = engine::App::TryCurrent()) {
        PictureLoaderState* state = app->FindSlot<PictureLoaderState>();
        // Only the registered loader empties the slot. A duplicate turned away by OnCreate also
        // ends up here and must leave the first one's reference alone.
        if (state && state->instance.Get() == this) state->instance.Reset();
    }
}

engine::SpritePtr PictureLoader::GetItemSprite(const CosmeticItemData& itemData, const SpriteCallback& callback)
{
    // Every return below goes through this helper, so the callback and the caller receive the same
    // sprite, null included.
    const auto answer = [&](engine::SpritePtr sprite) {
        if (callback) callback(sprite);
        return sprite;
    };
    if (CosmeticItemData::IsEmptySlot(itemData.filename)) return answer(nullptr);

    PictureLoader& self = *Instance();
    const CosmeticCategories category = itemData.GetItemCategory();
    const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
    if (!row) {
        // The catalogue has a row for every category it sells; a doll slot naming another still gets its
        // callback, so its renderer leaves the loading state.
        engine::Log::Error("Category data not found {0}", category);
        return answer(nullptr);
    }
    // The two folders can hold an atlas for the same category, which is why this cache is keyed by
    // the full path: a free and a non-free item of one category share row->path but get separate
    // entries.
    const bool packagedWithFreeItems = itemData.IsFreeItem() || itemData.IsRewardItem();
    const std::string path = JoinPath(packagedWithFreeItems ? Const::PATH_COSMETIC_FOLDER
                                                            : Const::PATH_COLLECTION_COSMETIC_FOLDER,
                                      row->path);

    auto cached = self.itemAtlasesStringKey.find(path);
    if (cached == self.itemAtlasesStringKey.end()) {
        std::shared_ptr<engine::SpriteAtlas> atlas = engine::App::Current().resources().LoadAtlas(path);
        if (!atlas) {
            engine::Log::Error("Atlas does not exist at {0}", path);
            return answer(nullptr);
        }
        // Reached only with a loaded atlas. A failed load stores nothing, so the next request for
        // that path tries again.
        cached = self.itemAtlasesStringKey.emplace(path, std::move(atlas)).first;
    }
    return answer(cached->second->GetSprite(itemData.filename));
}

engine::SpritePtr PictureLoader::GetItemThumbnail(std::string_view name, CosmeticCategories category,
                                                  const SpriteCallback& callback)
{
    if (CosmeticItemData::IsEmptySlot(name)) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    PictureLoader& self = *Instance();
    const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
    if (!row) {
        engine::Log::Error("Category data not found {0}", category);
        return nullptr;
    }
    // Thumbnails come from a single folder, so the category alone identifies the atlas.
    auto cached = self.thumbnailAtlases.find(category);
    if (cached == self.thumbnailAtlases.end()) {
        const std::string path = JoinPath(Const::PATH_COSMETIC_THUMBNAIL_FOLDER, row->path);
        std::shared_ptr<engine::SpriteAtlas> atlas = engine::App::Current().resources().LoadAtlas(path);
        if (!atlas) {
            engine::Log::Error("Atlas does not exist at {0}", path);
            return nullptr;
        }
        cached = self.thumbnailAtlases.emplace(category, std::move(atlas)).first;
    }
    engine::SpritePtr sprite = cached->second->GetSprite(name);
    if (callback) callback(sprite);
    return sprite;
}

void PictureLoader::GetCollectionSetThumbnail(int32_t id, const SpriteCallback& callback)
{
    assert(callback && "PictureLoader::GetCollectionSetThumbnail: the callback is required");
    Instance();
    // Each set has a picture of its own instead of a place in an atlas: id 7 loads "set_7" from
    // the collection thumbnail folder.
    const std::string path = JoinPath(Const::PATH_COLLECTION_THUMBNAIL_FOLDER, fmt::format("set_{0}", id));
    engine::SpritePtr sprite = engine::App::Current().resources().LoadSprite(path);
    if (callback) callback(sprite);
}

std::shared_ptr<SpriteTask> PictureLoader::GetItemSpriteAsync(std::string name, CosmeticCategories category,
                                                              SpriteCallback callback)
{
    auto task = std::make_shared<SpriteTask>();
    PictureLoader& self = *Instance();
    // The caller and the routine share the task, so it stays alive for whichever of them needs it
    // longer.
    self.StartRoutine(self.LoadItemSpriteAsync(std::move(name), category, std::move(callback), TaskCompletion(task)));
    return task;
}

// The parameters are taken by value because the routine can be suspended for several frames, long
// after the caller's own arguments are gone.
engine::Routine PictureLoader::LoadItemSpriteAsync(std::string name, CosmeticCategories category,
                                                   SpriteCallback callback, TaskCompletion completion)
{
    const std::shared_ptr<SpriteTask> task = completion.task;
    if (itemAtlases.find(category) == itemAtlases.end()) {
        auto pending = _pendingItemAtlasLoads.find(category);
        // Only the first request for a category starts a load. A second one arriving before it
        // finishes finds the pending entry and waits on the same request.
        if (pending == _pendingItemAtlasLoads.end()) {
            const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
            if (!row) {
                engine::Log::Error("Category data not found {0}", category);
                co_return;   // completion fails the task
            }
            PendingAtlasLoad load;
            load.path = JoinPath(Const::PATH_COSMETIC_FOLDER, row->path);
            load.request = engine::App::Current().resources().LoadAsync<engine::SpriteAtlas>(load.path);
            pending = _pendingItemAtlasLoads.emplace(category, std::move(load)).first;
        }
        // Copies: the map entry goes away when the first waiter finishes.
        const std::string path = pending->second.path;
        const auto request = pending->second.request;
        while (!request->isDone) co_await engine::RealSeconds(ASYNC_POLL_SECONDS);

        // Checked again because another waiter may have stored the atlas during the wait. With two
        // waiters, the first to wake fills both maps and removes the pending entry; the second
        // finds the atlas present and changes nothing.
        if (itemAtlases.find(category) == itemAtlases.end()) {
            itemAtlases.emplace(category, request->result);   // null: found missing, and remembered so
            _itemAtlasPaths.emplace(category, path);
        }
        auto still = _pendingItemAtlasLoads.find(category);
        // The request is compared so that a waiter removes only the load it waited for, not a
        // later one under the same category.
        if (still != _pendingItemAtlasLoads.end() && still->second.request == request) _pendingItemAtlasLoads.erase(still);
    }

    // The entry exists on every path to this line, possibly holding null, so the lookup does not
    // add one.
    const std::shared_ptr<engine::SpriteAtlas>& atlas = itemAtlases[category];
    if (!atlas) {
        engine::Log::Error("Atlas does not exist at {0}", _itemAtlasPaths[category]);
        co_return;   // completion fails the task
    }
    engine::SpritePtr sprite = atlas->GetSprite(name);
    if (sprite) engine::Log::Info("Load Sprite {0} success", sprite->name);
    // The result is set before isDone, so whoever sees the task done can read it, and both come
    // before the callback, which may look at the task. A name the atlas lacks still completes the
    // task, with a null sprite.
    task->result = sprite;
    task->isDone = true;
    if (callback) callback(sprite);
}

} // namespace game
