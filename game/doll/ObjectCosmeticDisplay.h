#pragma once
#include "engine/core/ObjRef.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/doll/ICosmeticDisplay.h"
#include "game/doll/SpecialEffectModifier.h"

#include <optional>
#include <string_view>

namespace game {

/// Shows an item that is a whole effect object: the showroom's particle effect. Setup builds the template
/// "BackgroundEffects/<filename>" as a child of the display (the display owns it: it is destroyed with the
/// display or by the next Setup) and recolours it through the SpecialEffectModifier on its root.
///
/// Colour, first match wins: the slot's saved colour for a colourable item; the effect's own default
/// colour when the item has no tint; the item's tint.
///
/// GetSpriteRenderer, SetSortingOrder and SaveData do not apply to an effect: each logs the error
/// "<operation> is not implemented for effects" and does nothing (GetSpriteRenderer answers null).
/// Main thread only.
class ObjectCosmeticDisplay final : public ICosmeticDisplay {
public:
    /// The item last set up (a copy); empty before the first Setup.
    std::optional<CosmeticItemData> cosmeticItemData;
    /// The modifier of the effect object shown now; null when none is shown.
    engine::ObjRef<SpecialEffectModifier> currentEffect;

    engine::SpriteRenderer* GetSpriteRenderer() override;
    const CosmeticItemData* GetCosmeticItemData() const override
    {
        return cosmeticItemData ? &*cosmeticItemData : nullptr;
    }
    /// Replaces the effect shown with the item's. An empty-slot item shows nothing. A name with no template
    /// ("Template ... not found") or a template without a SpecialEffectModifier on its root (an error line)
    /// leaves nothing shown.
    void Setup(const CosmeticItemData* data, const EquipSlotSaveData* customSaveData) override;
    /// Destroys the effect shown, if any (at the end of the frame; it stops drawing at once).
    void SetDefault() override;
    void SetSortingOrder(int32_t order) override;
    /// Recolours the effect shown (nothing without one).
    void SetColor(engine::Color color) override;
    /// Gives the effect shown its own default colour (nothing without one).
    void SetDefaultColor();
    void SaveData() override;

private:
    void DestroyCurrentEffect();
};

} // namespace game
