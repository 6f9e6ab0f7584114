#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/ColorPicker.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct EquipSlotSaveData;

/// The dress room's colour panel for one saved slot at a time: a palette of preset swatches and, in its
/// place when switched, the free hue/saturation/value control. Every colour the player chooses (a swatch or
/// the control) is reported through onItemColorPick with the slot; the dress room connects it to the doll's
/// OnItemColorPick. Showing a slot or the control assigns the slot's colour to the control without a report,
/// so a slot the player has not coloured stays uncoloured.
///
/// A slot can come with a linked slot (hair front with hair back): while `linked` is on, every pick is
/// reported for the slot and then for the linked one, so one pick colours both and each keeps its own
/// colour in the record; with it off only the slot is coloured. The link toggle shows only while there is a
/// linked slot, and the palette and the free control make room for it then.
///
/// Analytics: "DressRoom_ColorPicker_SliderShow" / "DressRoom_ColorPicker_SliderHide" when the control is
/// switched in or out; "DressRoom_ColorPicker_SliderChanged" once per showing of the panel, at the first
/// change through the control; "DressRoom_ColorPicker_Picked" with "color" = "<h>-<s>-<v>" (each 0..255)
/// of the last colour whenever the panel is hidden (disabled), which also re-arms the once-per-showing event.
///
/// The swatches are made when the panel starts, before its first frame: one per colour of presetColorList,
/// row after row, into colorPaletteContainer, whose layout arranges them. Main thread only.
class ColorPickerControl final : public engine::Component {
public:
    /// A row of preset colours.
    struct ColorRow {
        std::vector<engine::Color> colors;
        /// What each colour is called aloud, in the same order ("Coral"); a colour without one is called
        /// "Colour" and its number in the palette.
        std::vector<std::string> names;
    };

    static constexpr std::string_view EVENT_SLIDER_SHOW = "DressRoom_ColorPicker_SliderShow";
    static constexpr std::string_view EVENT_SLIDER_HIDE = "DressRoom_ColorPicker_SliderHide";
    static constexpr std::string_view EVENT_SLIDER_CHANGED = "DressRoom_ColorPicker_SliderChanged";
    static constexpr std::string_view EVENT_PICKED = "DressRoom_ColorPicker_Picked";
    static constexpr std::string_view PARAM_COLOR = "color";

    // ---- editor-set ----
    /// Resource template of one swatch (an object with a ColorPaletteItem).
    std::string colorPaletteItemTemplate = "ColorPaletteItem";
    /// Where the swatches are made. Weak.
    engine::ObjRef<engine::GameObject> colorPaletteContainer;
    std::vector<ColorRow> presetColorList;
    /// The free colour control. Weak.
    engine::ObjRef<engine::ColorPicker> colorPicker;
    /// The two groups shown in turn. Weak.
    engine::ObjRef<engine::GameObject> colorPalette;
    engine::ObjRef<engine::GameObject> colorSliderGroup;
    /// The link toggle and the mark it shows while on. Weak; may be unassigned.
    engine::ObjRef<engine::GameObject> linkToggle;
    engine::ObjRef<engine::GameObject> linkOnMark;
    /// How far the palette and the free control stand from the panel's foot without and with the toggle.
    float groupsInsetBottom = 0.0f;
    float groupsInsetBottomLinked = 0.0f;

    // ---- state ----
    /// The slot being coloured; not owned (it lives in the doll's record, which the dress room keeps).
    /// Null until SetCosmeticItem.
    EquipSlotSaveData* equipSlotData = nullptr;
    /// The slot coloured along with equipSlotData while `linked`; not owned, as equipSlotData. Null: none.
    EquipSlotSaveData* linkedSlotData = nullptr;
    /// One pick colours the linked slot too. On at first; the player's choice holds while the panel lives.
    bool linked = true;
    /// Raised for every colour chosen with (this panel, the slot (null before one is set), the colour).
    engine::Event<EquipSlotSaveData*, engine::Color> onItemColorPick;
    /// The colour last chosen or set.
    engine::Color currentColor = engine::Color::White();
    /// "DressRoom_ColorPicker_SliderChanged" has been logged during this showing.
    bool hasLoggedCustomColor = false;
    /// Told after each ToggleColorSlider with its argument (the panel's tabs show which group is up).
    engine::Signal<bool> onSliderToggled;

    /// Makes `slot` the slot being coloured: its colour (white without one) becomes currentColor and is
    /// shown on the control. Reports nothing and logs nothing.
    /// `linkedSlot` is the slot coloured along with it while `linked` (null: none).
    void SetCosmeticItem(EquipSlotSaveData* slot, EquipSlotSaveData* linkedSlot = nullptr);
    /// The link toggle's handler: turns the link on or off (no colour is reported).
    void SetLinked(bool on);
    /// Shows the control and hides the palette when true, the reverse when false.
    void ToggleColorSlider(bool isCustomColor);

    void OnColorPaletteItemClick(engine::Color color);
    void OnColorSliderValueChange(engine::Color color);
    void OnColorPickerValueChange(engine::Color color);

    /// The swatches made so far, in order.
    size_t swatchCount() const { return m_swatchCount; }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void RefreshLink();

    size_t m_swatchCount = 0;
};

} // namespace game
