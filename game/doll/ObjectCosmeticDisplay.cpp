#include "game/doll/ObjectCosmeticDisplay.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/Const.h"
#include "game/doll/SpecialEffectModifier.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <fmt/format.h>

namespace game {

engine::SpriteRenderer* ObjectCosmeticDisplay::GetSpriteRenderer()
{
    engine::Log::Error("GetSpriteRenderer is not implemented for effects");
    return nullptr;
}

void ObjectCosmeticDisplay::SetSortingOrder(int32_t /*order*/)
{
    engine::Log::Error("SetSortingOrder is not implemented for effects");
}

void ObjectCosmeticDisplay::SaveData() { engine::Log::Error("SaveData is not implemented for effects"); }

void ObjectCosmeticDisplay::Setup(const CosmeticItemData* data, const EquipSlotSaveData* customSaveData)
{
    if (!data) {
        engine::Log::Error("Cosmetic Data is null");
        return;
    }
    cosmeticItemData = *data;
    const CosmeticItemData& item = *cosmeticItemData;
    DestroyCurrentEffect();
    if (CosmeticItemData::IsEmptySlot(item.filename)) return;

    // A template name, not a file path: the registry only knows the effects the game registered.
    const std::string path = fmt::format("{0}/{1}", Const::PATH_BACKGROUND_EFFECTS, item.filename);
    engine::GameObject* effect = engine::App::Current().resources().Instantiate(path, gameObject());
    if (!effect) return;   // "Template ... not found" is logged by the store
    SpecialEffectModifier* modifier = effect->GetComponent<SpecialEffectModifier>();
    if (!modifier) {
        engine::Log::Error("Effect {0} has no SpecialEffectModifier", path);
        engine::GameObject::Destroy(effect);
        return;
    }
    currentEffect = modifier;

    if (customSaveData && item.is_colorable && customSaveData->HasCustomColor())
        modifier->SetColor(customSaveData->GetColor());
    else if (!item.HasCustomColor())
        modifier->SetDefaultColor();
    else
        modifier->SetColor(item.GetColor());
}

void ObjectCosmeticDisplay::SetDefault() { DestroyCurrentEffect(); }

void ObjectCosmeticDisplay::SetColor(engine::Color color)
{
    if (SpecialEffectModifier* effect = currentEffect.Get()) effect->SetColor(color);
}

void ObjectCosmeticDisplay::SetDefaultColor()
{
    if (SpecialEffectModifier* effect = currentEffect.Get()) effect->SetDefaultColor();
}

void ObjectCosmeticDisplay::DestroyCurrentEffect()
{
    SpecialEffectModifier* effect = currentEffect.Get();
    currentEffect.Reset();
    if (!effect) return;
    // Destruction waits for the end of the frame; switching the object off now keeps the old effect from
    // drawing beside the new one in this frame's render.
    effect->gameObject()->SetActive(false);
    engine::GameObject::Destroy(effect->gameObject());
}

} // namespace game
