#include "game/screens/splash/StartupWarmup.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/ScreenPrefetch.h"
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/User.h"

#include <fmt/format.h>

#include <set>

namespace game {

namespace {

// The pictures the warm-up holds for the run (see the class comment).
struct WarmupHold {
    std::vector<engine::SpritePtr> sprites;
};

constexpr CosmeticCategories SHOWROOM_PANEL[] = {CosmeticCategories::background, CosmeticCategories::effect};

} // namespace

engine::Routine StartupWarmup::Run()
{
    // Not on the frame that started it (the splash's first step), nor on the next, where the splash writes
    // the launch count and starts the ads layer: each frame carries one piece of disk work at most.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    OpenCatalogue();
    ++m_stages;
    co_await engine::NextFrame();
    ReadSaveDocument();
    // Everything the showroom shows first starts decoding on the resource workers now; the stages below
    // take each picture once it is decoded, so no frame of the splash decodes or waits.
    std::vector<CosmeticItemData> worn;
    for (int32_t id : WornItemIds())
        if (std::optional<CosmeticItemData> item = SQLDatabaseWrapper::GetCosmeticItemData(id)) worn.push_back(std::move(*item));
    PrefetchShowroom(worn);
    ++m_stages;
    co_await engine::NextFrame();
    while (ShowroomPanelDecoding()) co_await engine::NextFrame();
    LoadShowroomPanel();
    ++m_stages;

    // One atlas a frame, each once its decode is done.
    PictureLoader* loader = PictureLoader::Instance();
    for (const CosmeticItemData& item : worn) {
        if (CosmeticItemData::IsEmptySlot(item.filename)) continue;
        const std::string atlasPath = ScreenPrefetch::ItemAtlas(item);
        while (ScreenPrefetch::StillDecoding(atlasPath)) co_await engine::NextFrame();
        const size_t before = loader->itemAtlasesStringKey.size();
        PictureLoader::GetItemSprite(item);
        if (loader->itemAtlasesStringKey.size() == before) continue;   // cached already, or missing (logged)
        ++m_atlases;
        co_await engine::NextFrame();
    }
    ++m_stages;
    co_await engine::NextFrame();
    LoadEffectTemplate();
    ++m_stages;
    m_done = true;
}

void StartupWarmup::OpenCatalogue()
{
    if (!GameDatabase::Service()) engine::Log::Error("The catalogue could not be opened behind the splash");
}

void StartupWarmup::ReadSaveDocument()
{
    User::Load();
}

void StartupWarmup::PrefetchShowroom(const std::vector<CosmeticItemData>& wornItems)
{
    // The stage's background comes last in the list but is the largest sheet: it starts first, so it is
    // never the decode left running at the end.
    for (const CosmeticItemData& item : wornItems)
        if (item.GetItemCategory() == CosmeticCategories::background) ScreenPrefetch::ItemAtlas(item);
    for (const CosmeticItemData& item : wornItems) ScreenPrefetch::ItemAtlas(item);
    ScreenPrefetch::TabIcons(SHOWROOM_PANEL);
    for (CosmeticCategories category : SHOWROOM_PANEL) ScreenPrefetch::ThumbnailSheet(category);
}

bool StartupWarmup::ShowroomPanelDecoding() const
{
    for (CosmeticCategories category : SHOWROOM_PANEL) {
        const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
        if (!row) continue;
        if (ScreenPrefetch::StillDecoding<const engine::Sprite>(fmt::format("{0}/{1}", Const::PATH_COSMETIC_CATEGORY_ICON_FOLDER, row->path)) ||
            ScreenPrefetch::StillDecoding(fmt::format("{0}/{1}", Const::PATH_COSMETIC_THUMBNAIL_FOLDER, row->path)))
            return true;
    }
    return false;
}

void StartupWarmup::LoadShowroomPanel()
{
    engine::ResourceStore& store = engine::App::Current().resources();
    auto& hold = engine::App::Current().Slot<WarmupHold>().sprites;
    for (CosmeticCategories category : SHOWROOM_PANEL) {
        const std::optional<CosmeticCategoryData> row = SQLDatabaseWrapper::GetCosmeticCategoryData(category);
        if (!row) continue;   // the panel logs its own missing rows
        if (engine::SpritePtr icon = store.LoadSprite(fmt::format("{0}/{1}", Const::PATH_COSMETIC_CATEGORY_ICON_FOLDER, row->path)))
            hold.push_back(std::move(icon));
        // One thumbnail loads (and caches) the category's whole thumbnail atlas.
        for (const CosmeticItemData& item : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category)) {
            if (CosmeticItemData::IsEmptySlot(item.filename)) continue;
            PictureLoader::GetItemThumbnail(item.filename, category);
            break;
        }
    }
}

std::vector<int32_t> StartupWarmup::WornItemIds() const
{
    const UserData& data = User::data();
    std::vector<int32_t> ids;
    std::set<int32_t> seen;
    auto add = [&](const CharacterData& doll) {
        for (const auto& [key, slot] : doll.equipSlots)
            if (slot.item_id > 0 && seen.insert(slot.item_id).second) ids.push_back(slot.item_id);
    };
    // Placed dolls first: the stage is what the player sees first.
    for (const auto& placed : data.showroomState.charactersInScene) {
        auto it = data.characterSaves.find(DecimalKey(placed->characterDataId));
        if (it != data.characterSaves.end()) add(*it->second);
    }
    for (const auto& [key, doll] : data.characterSaves) add(*doll);
    // The stage's background picture comes from an item atlas too (the effect is a template: stage 5).
    auto bg = data.showroomState.equipSlots.find(DecimalKey(static_cast<int32_t>(CosmeticCategories::background)));
    if (bg != data.showroomState.equipSlots.end() && bg->second.item_id > 0 && seen.insert(bg->second.item_id).second)
        ids.push_back(bg->second.item_id);
    return ids;
}

void StartupWarmup::LoadEffectTemplate()
{
    const UserData& data = User::data();
    auto it = data.showroomState.equipSlots.find(DecimalKey(static_cast<int32_t>(CosmeticCategories::effect)));
    if (it == data.showroomState.equipSlots.end() || it->second.item_id <= 0) return;
    const std::optional<CosmeticItemData> item = SQLDatabaseWrapper::GetCosmeticItemData(it->second.item_id);
    if (!item || CosmeticItemData::IsEmptySlot(item->filename)) return;
    const std::string path = fmt::format("{0}/{1}", Const::PATH_BACKGROUND_EFFECTS, item->filename);
    engine::ResourceStore& store = engine::App::Current().resources();
    if (!engine::ResourceStore::HasTemplate(path)) return;   // the showroom reports a missing effect itself

    // Built under an inactive holder: its components never start, nothing draws, and it is gone at the end
    // of the frame. Only what its builder loaded stays, held here.
    engine::GameObject* holder = engine::GameObject::Create("Effect Warm-up", gameObject());
    holder->SetActive(false);
    if (engine::GameObject* effect = store.Instantiate(path, holder)) {
        auto& hold = engine::App::Current().Slot<WarmupHold>().sprites;
        for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
            if (particles->sprite) hold.push_back(particles->sprite);
        for (auto* renderer : effect->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (renderer->sprite) hold.push_back(renderer->sprite);
    }
    engine::GameObject::Destroy(holder);
}

} // namespace game
