#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/pictures/SpriteTask.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CosmeticItemData;

/// Hands out item pictures, thumbnails and collection pictures from the sprite atlases of the resource
/// store. Each category's pictures are packed into atlases:
///   item picture, free or reward item   atlas "CosmeticsRes/<path>", picture <filename>
///   item picture, collection item       atlas "CollectionCosmeticsRes/<path>", picture <filename>
///   thumbnail (any item)                atlas "CosmeticsThumbnailRes/<path>", picture <filename>
///   collection picture                  single sprite "CollectionThumbnailRes/set_<id>"
/// where <path> is the category row's path. An atlas is loaded once and kept for the run in one of three
/// caches that only grow, so dressing a doll costs one atlas load per category and every further picture
/// is a lookup by name.
///
/// The host object is made on first use from the resource template "PictureLoader" and survives scene
/// loads; a second one destroys itself. A callback, where given, receives the picture the call returns
/// (null for none). Main thread.
class PictureLoader final : public engine::Component {
public:
    using SpriteCallback = std::function<void(engine::SpritePtr)>;

    static constexpr std::string_view TEMPLATE_PATH = "PictureLoader";
    /// How often GetItemSpriteAsync looks at its pending load, in seconds of real time.
    static constexpr float ASYNC_POLL_SECONDS = 0.05f;

    /// The host object; created from "PictureLoader" when none exists. Never null.
    static PictureLoader* Instance();
    /// Registers the template "PictureLoader" (idempotent; Instance does it when needed).
    static void RegisterTemplate();

    /// The item's picture for the doll and the showroom, from its category's item atlas (loaded on this
    /// frame when not yet cached). Null for an empty-slot item (without touching the resource store), for a
    /// missing atlas (the error line "Atlas does not exist at <path>", nothing cached, so the next call tries
    /// again) and for a picture the atlas lacks. The callback (may be empty) is always called, also with null:
    /// slot renderers rely on it to finish loading.
    static engine::SpritePtr GetItemSprite(const CosmeticItemData& itemData, const SpriteCallback& callback = {});

    /// The thumbnail named `name` from the category's thumbnail atlas (the same atlas for free, reward and
    /// collection items). Null for an empty-slot name (callback called with null). Without a category row
    /// (the error line "Category data not found <category>") or without the atlas ("Atlas does not exist at
    /// <path>", retried on the next call) it returns null and the callback is not called.
    static engine::SpritePtr GetItemThumbnail(std::string_view name, CosmeticCategories category,
                                              const SpriteCallback& callback = {});

    /// Passes the collection's picture (null when there is none) to `callback`, which is required. Not cached
    /// here (the resource store shares what it has loaded).
    static void GetCollectionSetThumbnail(int32_t id, const SpriteCallback& callback);

    /// Starts loading the picture `name` of the category's free-item atlas ("CosmeticsRes/<path>") over
    /// the coming frames, looking at the load every 50 ms of real time, and returns its task. With the atlas
    /// cached the task is done on return. On success the line "Load Sprite <name> success" is logged and
    /// the callback (may be empty) gets the picture. A missing category row or atlas fails the task without
    /// calling the callback; a missing atlas is remembered as missing for the rest of the run. Loads of
    /// one category started while another is pending share that load. Uses its own cache, separate from
    /// GetItemSprite's.
    static std::shared_ptr<SpriteTask> GetItemSpriteAsync(std::string name, CosmeticCategories category,
                                                          SpriteCallback callback = {});

    // ---- the caches (read by tests and debug tools; written only by the loader) ----
    /// Item atlases of GetItemSprite by full path ("CosmeticsRes/hat", "CollectionCosmeticsRes/hat").
    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> itemAtlasesStringKey;
    /// Thumbnail atlases of GetItemThumbnail by category.
    std::map<CosmeticCategories, std::shared_ptr<engine::SpriteAtlas>> thumbnailAtlases;
    /// Free-item atlases of GetItemSpriteAsync by category; a null entry is an atlas found missing.
    std::map<CosmeticCategories, std::shared_ptr<engine::SpriteAtlas>> itemAtlases;

    /// Names of the emoji pictures, set by the template; read-only for the game.
    std::vector<std::string> EmojisNameList;
    /// Emoji pictures by name; starts empty.
    std::map<std::string, engine::SpritePtr> CachedEmojis;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct PendingAtlasLoad {
        std::string path;
        std::shared_ptr<engine::ResourceRequest<engine::SpriteAtlas>> request;
    };

    /// Owns the completion of a task: when the routine's frame goes away with the task still open (the
    /// routine was stopped, or never ran), the task ends as failed, so nobody waits for it forever.
    struct TaskCompletion {
        std::shared_ptr<SpriteTask> task;
        explicit TaskCompletion(std::shared_ptr<SpriteTask> t) : task(std::move(t)) {}
        TaskCompletion(TaskCompletion&& other) noexcept = default;
        TaskCompletion& operator=(TaskCompletion&&) = delete;
        ~TaskCompletion()
        {
            if (task && !task->isDone) {
                task->isFailed = true;
                task->isDone = true;
            }
        }
    };

    /// A parameter, not a local, so that it also ends the task of a routine that never started.
    engine::Routine LoadItemSpriteAsync(std::string name, CosmeticCategories category, SpriteCallback callback,
                                        TaskCompletion completion);

    /// Loads of itemAtlases in flight, by category, so overlapping requests share one load.
    std::map<CosmeticCategories, PendingAtlasLoad> _pendingItemAtlasLoads;
    /// The path each itemAtlases entry was loaded from (for the error line of a missing one).
    std::map<CosmeticCategories, std::string> _itemAtlasPaths;
};

} // namespace game
