#pragma once
#include "tools/lib/AtlasLibrary.h"
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/Image.h"
#include "tools/lib/SpritePainter.h"

#include <optional>
#include <string>
#include <vector>

namespace tools {

/// Draws a dressed doll the way the game stacks it: each worn item's sprite from its atlas, centred on the
/// item's position, sorted by its slot's default order or, when not 0, the item's own order_in_layer, and
/// coloured like a slot renderer (the player's colour on colourable items, else the item's own tint, else
/// white). Draws at the doll artboard's resolution: 100 pixels a unit, local (0, 0) at pixel (400, 900).
class DollCompositor final {
public:
    static constexpr int CANVAS_WIDTH = 800;
    static constexpr int CANVAS_HEIGHT = 1000;
    static constexpr double ORIGIN_X = 400;
    static constexpr double ORIGIN_Y = 900;
    static constexpr double PIXELS_PER_UNIT = 100;

    struct WornItem {
        const ItemRow* item = nullptr;
        std::optional<Colour> playerColour;  ///< applied only when the item is colourable
    };

    DollCompositor(const CatalogueSource& catalogue, AtlasLibrary& atlases) : m_catalogue(catalogue), m_atlases(atlases)
    {
    }

    /// The doll on a transparent canvas. Items whose picture cannot be found are listed in `problems`.
    Image Render(const std::vector<WornItem>& outfit, std::vector<std::string>* problems = nullptr) const;

    /// Sorting order an item draws at inside its doll layer.
    static int SortingOrder(const ItemRow& item);

    /// The colour a slot renderer would give the item.
    static Colour ColourOf(const WornItem& worn);

    /// Draws one sprite of an atlas with its centre at canvas pixel (x, y), at `pixelsPerUnit` canvas pixels a unit.
    static void DrawSprite(Image& canvas, const AtlasLibrary::SpriteRef& sprite, double x, double y,
                           double pixelsPerUnit, const Colour& tint);

private:
    const CatalogueSource& m_catalogue;
    AtlasLibrary& m_atlases;
};

} // namespace tools
