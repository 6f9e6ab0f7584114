#pragma once
#include "engine/core/Math.h"
#include "engine/platform/Translation.h"

namespace engine {
class GameObject;
}

namespace game {

class InventoryDisplayControl;

/// How a hosting screen wants its inventory panel.
struct InventoryPanelOptions {
    /// Canvas units from the bottom of the screen to the panel's top edge (the 640 x 1136 reference).
    float height = 560.0f;
    /// The show and hide buttons call the panel's ToggleShow. Off: the host wires them to its own toggle.
    bool wireToggleButtons = true;
    /// The show button's glyph, what it says to a screen reader, and a caption under it (none: null).
    const char* showGlyph = "UI/glyph_bag";
    const char* showLabel = engine::TrLater("Show the items");
    const char* showCaption = nullptr;
};

/// The inventory's look, in the game's pastel UI skin: the resource templates of a tab button, a page and a
/// cell, and the panel that hosts them. Sizes are canvas units of the 640 x 1136 reference screen.
///
///   tab button  "Inventory/TabButton"  144 x 124: the category icon over its name; a lilac tab, cream and
///                                       rose-edged while selected; a pink hover tint
///   page        "Inventory/Page"        a vertical scroll view over a grid of COLUMNS columns under a mask;
///                                       the cell width follows the page's width, so they always fit
///   cell        "Inventory/Cell"        at least 124 x 188: thumbnail, name (shrunk, then on two lines), and the three
///                                       status marks told by shape: a padlock cover (locked), a play badge
///                                       (watch a video) and a frame with a check mark (equipped)
///
/// The panel is a bottom sheet: the tab strip (a horizontal scroll view, since 17 tabs do not fit) above the
/// pages; it slides out of and back into view through its MgObject (an MgAnimMove of 0.3 s, ease-out, real
/// time), with a hide button on its top edge and a show button left at the bottom corner while it is away.
class InventoryTemplates {
public:
    InventoryTemplates() = delete;

    static constexpr const char* TAB_BUTTON = "Inventory/TabButton";
    static constexpr const char* PAGE = "Inventory/Page";
    static constexpr const char* CELL = "Inventory/Cell";

    /// Three across: a cell wide enough for every catalogue name on two lines at the legible size.
    static constexpr int COLUMNS = 3;
    /// A cell at the reference width; narrower screens narrow the cells, never below MIN_CELL_WIDTH.
    static constexpr engine::Vec2 CELL_SIZE{188.0f, 188.0f};
    static constexpr float MIN_CELL_WIDTH = 48.0f;
    static constexpr engine::Vec2 CELL_SPACING{12.0f, 12.0f};
    static constexpr engine::Vec2 ICON_SIZE{112.0f, 112.0f};
    /// Wide enough for the longest one-word category name ("Background") at the legible size.
    static constexpr engine::Vec2 TAB_BUTTON_SIZE{144.0f, 124.0f};
    static constexpr float TAB_STRIP_HEIGHT = 136.0f;
    /// Room between two tabs in the strip: 8 of the phone layout's units, so a thumb on one misses the next.
    static constexpr float TAB_SPACING = 10.0f;
    /// The hide button's centre above the panel's top edge: its foot 14 units clear of the tabs' tops.
    static constexpr float HIDE_BUTTON_Y = 40.0f;
    /// Seconds of the panel's slide.
    static constexpr float SLIDE_SECONDS = 0.3f;

    /// Registers the three templates (registering again replaces them).
    static void Register();

    /// The templates' builders, for the shop (which shows its items in the same cell) and for tests.
    static engine::GameObject* BuildTabButton(engine::GameObject* parent);
    static engine::GameObject* BuildPage(engine::GameObject* parent);
    static engine::GameObject* BuildCell(engine::GameObject* parent);

    /// Builds a panel under `canvas` (a screen's canvas, or any full-screen element) and returns it, ready
    /// for Setup. Registers the templates when they are not.
    static InventoryDisplayControl* BuildPanel(engine::GameObject* canvas, const InventoryPanelOptions& options = {});
};

/// Registers the inventory's templates: call once at start (the game's set-up does).
void RegisterInventoryTemplates();

} // namespace game
