/*
 * Draws a text block as one textured quad placed by the object's transform. The block is fetched
 * again only when the font, text or style differs from those it was made with, so tint, pivot and
 * scale changes cost no text work.
 */
#include "engine/render/WorldText.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Painter.h"

namespace engine {

TextBlockPtr WorldText::block()
{
    if (!font) return nullptr;
    if (!m_block || m_blockFont != font || m_blockText != text || !(m_blockStyle == style)) {
        m_block = TextCache::Current().Get(font, text, style);
        m_blockFont = font;
        m_blockText = text;
        m_blockStyle = style;
    }
    return m_block;
}

Vec2 WorldText::worldSize()
{
    TextBlockPtr b = block();
    // Guards the division below. At 100 pixels per unit, a 300-pixel block is 3 units wide.
    if (!b || pixelsPerUnit <= 0.0f) return {};
    return {b->width / pixelsPerUnit, b->height / pixelsPerUnit};
}

void WorldText::Draw(const DrawContext& ctx)
{
    TextBlockPtr b = block();
    if (!b || !b->texture || pixelsPerUnit <= 0.0f || color.a <= 0.0f) return;
    const float w = b->width / pixelsPerUnit, h = b->height / pixelsPerUnit;
    const float x0 = -pivot.x * w, y0 = -pivot.y * h;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Affine2D m = Affine2D::TRS(t.position().xy(), t.rotation(), {scale.x, scale.y});
    const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0 + w, y0}), m.Apply({x0 + w, y0 + h}), m.Apply({x0, y0 + h})};
    // Corners run from the bottom left in a world where y points up, while picture rows run
    // downwards, so the bottom corners take v = 1.
    static constexpr Vec2 UVS[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ctx.painter.DrawQuad(b->texture.get(), corners, UVS, color);
}

} // namespace engine
