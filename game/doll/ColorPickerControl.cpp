/*
 * Fills the palette with swatches and turns swatch clicks and slider changes into one colour event
 * for the slot being edited. Both inputs meet in OnColorPickerValueChange, which stores the colour
 * and raises it for the slot and, when linked, its partner. SetCosmeticItem chooses those slots,
 * so a pick made before it carries a null slot. Object references are looked up at each use and
 * skipped when empty.
 */
#include "game/doll/ColorPickerControl.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/FirebaseManager.h"
#include "game/doll/ColorPaletteItem.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <fmt/format.h>

namespace game {

void ColorPickerControl::OnStart()
{
    engine::GameObject* container = colorPaletteContainer.Get();
    if (!container) engine::Log::Error("The colour panel has no palette container");
    for (const ColorRow& row : presetColorList) {
        for (size_t k = 0; k < row.colors.size(); ++k) {
            const engine::Color color = row.colors[k];
            // Without a container no swatch is made, yet the slider subscription below still
            // happens.
            if (!container) break;
            engine::GameObject* swatch = engine::App::Current().resources().Instantiate(colorPaletteItemTemplate, container);
            ColorPaletteItem* item = swatch ? swatch->GetComponent<ColorPaletteItem>() : nullptr;
            if (!item) {
                engine::Log::Error("The swatch template {0} has no ColorPaletteItem", colorPaletteItemTemplate);
                if (swatch) engine::GameObject::Destroy(swatch);
                continue;
            }
            // The fallback number runs across rows and counts only swatches that were made: after
            // a full row of four, an unnamed first colour in the next row is "Colour 5".
            item->Setup(color, k < row.names.size() ? std::string(engine::Tr(row.names[k]))
                                                    : engine::Log::Format(engine::Tr("Colour {0}"), m_swatchCount + 1));
            item->onClick.Subscribe(this, [this](engine::Object*, engine::Color picked) { OnColorPaletteItemClick(picked); })
                .Release();
            ++m_swatchCount;
        }
    }
    if (engine::ColorPicker* picker = colorPicker.Get()) {
        picker->onValueChanged.Subscribe(this, &ColorPickerControl::OnColorSliderValueChange).Release();
    }
}

void ColorPickerControl::SetCosmeticItem(EquipSlotSaveData* slot, EquipSlotSaveData* linkedSlot)
{
    equipSlotData = slot;
    // A slot linked to itself counts as unlinked; otherwise each pick would be raised twice for
    // it.
    linkedSlotData = linkedSlot != slot ? linkedSlot : nullptr;
    RefreshLink();
    currentColor = slot ? slot->GetColor() : engine::Color::White();
    // Showing a slot is not a pick: a reported assignment would give an uncoloured slot the colour the
    // control showed (white) and log a slider change nobody made.
    if (engine::ColorPicker* picker = colorPicker.Get()) picker->SetColorWithoutNotify(currentColor);
}

void ColorPickerControl::SetLinked(bool on)
{
    linked = on;
    RefreshLink();
}

void ColorPickerControl::RefreshLink()
{
    const bool shown = linkedSlotData != nullptr;
    if (engine::GameObject* toggle = linkToggle.Get()) toggle->SetActive(shown);
    if (engine::GameObject* mark = linkOnMark.Get()) mark->SetActive(linked);
    // Without a toggle the groups keep the bottom offsets they were laid out with.
    if (!linkToggle) return;
    // Only the lower edge moves. With BuildColorPanel's values it goes from 24 to 92 (18 + 66 + 8)
    // when a linked slot appears.
    for (engine::GameObject* group : {colorPalette.Get(), colorSliderGroup.Get()})
        if (auto* rect = group ? group->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetOffsetMin({rect->offsetMin().x, shown ? groupsInsetBottomLinked : groupsInsetBottom});
}

void ColorPickerControl::ToggleColorSlider(bool isCustomColor)
{
    if (engine::GameObject* sliders = colorSliderGroup.Get()) sliders->SetActive(isCustomColor);
    if (engine::GameObject* palette = colorPalette.Get()) palette->SetActive(!isCustomColor);
    if (!isCustomColor) {
        FirebaseManager::LogEvent(EVENT_SLIDER_HIDE);
    } else {
        // Swatch picks change currentColor but not the slider, so it catches up here, silently,
        // because opening it is not a pick.
        if (engine::ColorPicker* picker = colorPicker.Get()) picker->SetColorWithoutNotify(currentColor);
        FirebaseManager::LogEvent(EVENT_SLIDER_SHOW);
    }
    onSliderToggled.Raise(isCustomColor);
}

void ColorPickerControl::OnColorPaletteItemClick(engine::Color color) { OnColorPickerValueChange(color); }

void ColorPickerControl::OnColorSliderValueChange(engine::Color color)
{
    OnColorPickerValueChange(color);
    // Swatch clicks bypass this method, so they never use up the once-per-showing event.
    if (!hasLoggedCustomColor) {
        hasLoggedCustomColor = true;
        FirebaseManager::LogEvent(EVENT_SLIDER_CHANGED);
    }
}

void ColorPickerControl::OnColorPickerValueChange(engine::Color color)
{
    // Stored before raising, so a handler that reads currentColor sees the new colour.
    currentColor = color;
    onItemColorPick.Raise(this, equipSlotData, color);
    if (linked && linkedSlotData && equipSlotData) onItemColorPick.Raise(this, linkedSlotData, color);
}

void ColorPickerControl::OnDisable()
{
    hasLoggedCustomColor = false;
    float h = 0.0f, s = 0.0f, v = 0.0f;
    engine::Color::RGBToHSV(currentColor, h, s, v);
    // The casts drop fractions: a saturation of 0.5 gives 127.5 and is logged as 127.
    const std::string text = fmt::format("{0}-{1}-{2}", static_cast<int>(h * 255.0f), static_cast<int>(s * 255.0f),
                                         static_cast<int>(v * 255.0f));
    FirebaseManager::LogEvent(EVENT_PICKED, PARAM_COLOR, std::string_view(text));
}

} // namespace game
