#pragma once
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextCache.h"

#include <string>

namespace engine {

/// Text drawn in the world by a camera (a title on a stage, a name over a doll), sorted with the sprites.
/// The string is rasterised once per change through the App's TextCache at style.size pixels and drawn at
/// style.size / pixelsPerUnit world units per em, so at a camera showing pixelsPerUnit pixels a unit it is
/// pixel-exact. `pivot` places the text block on the object's position (0.5, 0.5: centred).
/// A null font draws nothing.
class WorldText final : public Renderable {
public:
    FontPtr font;
    std::string text;
    TextStyle style;
    Color color = Color::White();
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};

    /// The current block (rasterised on demand); null without a font.
    TextBlockPtr block();
    /// Size of the block in world units at scale 1.
    Vec2 worldSize();

    void Draw(const DrawContext& ctx) override;

private:
    TextBlockPtr m_block;
    FontPtr m_blockFont;
    std::string m_blockText;
    TextStyle m_blockStyle;
};

} // namespace engine
