#pragma once
#include "engine/core/Math.h"

#include <string_view>

namespace engine { class GameObject; }

namespace game {

/// The doll's resource templates: the same doll for the stage and for UI cards.
///
///   "Character"         the stage doll: a root with CharacterCosmeticControl and a BoxCollider2D covering
///                       the body (for dragging: add a DraggableScript to the root where the doll may be
///                       dragged), and one child per slot with a SpriteRenderer at the slot's order
///                       (DollLayers) and a GenericCosmeticDisplay. The root is the doll's origin, between
///                       the feet; the doll is about 8 units tall (100 artboard pixels = 1 unit).
///   "CharacterPreview"  the card doll: a UI element stretched over its parent with
///                       CharacterCosmeticControl, holding the 800 x 1000 artboard scaled to fit
///                       (DollPreviewFitter), whose children are the slots as Images with
///                       CanvasImageCosmeticDisplay, in slot order. Put it under a canvas.
///
/// The slot objects are named after the control's fields ("baseBody", "hairFront", ...). The background
/// and pet slots are not built. Both templates show nothing until the control's Setup.
///
/// The colour panel's templates (UI elements, for a canvas):
///   "ColorPickerPanel"  a COLOR_PANEL_SIZE panel with ColorPickerControl: two tabs (palette, free colour),
///                       the palette's swatches in a scrolling grid, three a row, and the hue/saturation/value control
///                       in its place (hidden until the free-colour tab is chosen), and at its foot the hair's
///                       "Front + back" link toggle (shown only for a slot with a linked slot).
///   "ColorPaletteItem"  one round swatch: a tinted disc with a ring, a button raising its colour.
class DollTemplates {
public:
    static constexpr std::string_view STAGE_DOLL = "Character";
    static constexpr std::string_view CARD_DOLL = "CharacterPreview";
    static constexpr std::string_view COLOR_PANEL = "ColorPickerPanel";
    static constexpr std::string_view COLOR_SWATCH = "ColorPaletteItem";

    /// The stage doll's collider, in doll units: the body from the feet to the top of the head.
    static constexpr engine::Vec2 COLLIDER_SIZE{3.6f, 8.2f};
    static constexpr engine::Vec2 COLLIDER_OFFSET{0.0f, 4.0f};
    /// The artboard every item is drawn on, in artboard pixels, and where the doll's origin sits on it
    /// (normalised from the bottom-left): between the feet, on the ground line 100 pixels above the bottom.
    static constexpr engine::Vec2 ARTBOARD_SIZE{800.0f, 1000.0f};
    static constexpr engine::Vec2 ARTBOARD_ORIGIN{0.5f, 0.1f};
    /// The colour panel's size, canvas units.
    static constexpr engine::Vec2 COLOR_PANEL_SIZE{330.0f, 440.0f};

    /// Registers the doll, colour-panel and swatch templates and the six effect templates under
    /// "BackgroundEffects" (replacing earlier registrations). Idempotent; any thread, before the templates
    /// are first instantiated.
    static void Register();

    static engine::GameObject* BuildStageDoll(engine::GameObject* parent);
    static engine::GameObject* BuildCardDoll(engine::GameObject* parent);
    static engine::GameObject* BuildColorPanel(engine::GameObject* parent);
    static engine::GameObject* BuildColorSwatch(engine::GameObject* parent);
};

/// The game's set-up calls this once: DollTemplates::Register().
void RegisterDollTemplates();

} // namespace game
