/*
 * Keeps no chosen flag: IsChosen works the answer out from the panel's current slot each time, and
 * both the mark and the spoken state ask it, so the two agree.
 */
#include "game/doll/ColorPaletteItem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "game/doll/ColorPickerControl.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <cmath>

namespace game {

void ColorPaletteItem::Setup(engine::Color color, const std::string& name)
{
    m_Color = color;
    if (engine::Image* image = icon.Get()) image->color = color;
    if (auto* spoken = GetComponent<engine::AccessibleLabel>()) {
        spoken->text = name;
        // Evaluated when called, not at Setup, so it follows later colour changes; the weak
        // reference yields an empty state once the swatch is gone.
        spoken->state = [self = engine::ObjRef<ColorPaletteItem>(this)] {
            const ColorPaletteItem* swatch = self.Get();
            return swatch && swatch->IsChosen() ? std::string(engine::Tr("chosen")) : std::string();
        };
    }
}

void ColorPaletteItem::OnClick() { onClick.Raise(this, m_Color); }

bool ColorPaletteItem::IsChosen() const
{
    const ColorPickerControl* panel = GetComponentInParent<ColorPickerControl>();
    const EquipSlotSaveData* slot = panel ? panel->equipSlotData : nullptr;
    if (!slot || !slot->HasCustomColor()) return false;
    // Compared as stored, so a colour that went through the save document still matches its swatch.
    EquipSlotSaveData mine;
    mine.SetColor(m_Color);
    // Half a stored step absorbs rounding: a hue of 100.3 matches 100, while 101 does not. All
    // three parts must match.
    return std::fabs(mine.color_hue - slot->color_hue) < 0.5f && std::fabs(mine.color_sat - slot->color_sat) < 0.5f &&
           std::fabs(mine.color_val - slot->color_val) < 0.5f;
}

void ColorPaletteItem::OnLateUpdate()
{
    engine::GameObject* mark = chosenMark.Get();
    if (!mark) return;
    const bool chosen = IsChosen();
    // Runs every frame, so SetActive is called only when the state really changes.
    if (mark->activeSelf() != chosen) mark->SetActive(chosen);
}

} // namespace game
