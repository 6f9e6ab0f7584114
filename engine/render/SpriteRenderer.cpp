/*
 * Turns a sprite and its object's transform into four world corners, which serve both the bounding
 * box and the drawing. The corners are laid out around the pivot in local units, mirrored there,
 * then scaled, turned and moved by one matrix. Drawing skips quads whose box misses the camera's
 * visible rectangle.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Painter.h"

#include <algorithm>

namespace engine {

// Needs a sprite: both callers test for null first.
void SpriteRenderer::WorldCorners(Vec2 out[4]) const
{
    const Vec2 s = sprite->WorldSize();
    // The pivot is a fraction of the size: width 4 with pivot 0.25 spans -1 to 3, and flipX makes
    // that 1 to -3.
    float x0 = -sprite->pivot.x * s.x, x1 = x0 + s.x;
    float y0 = -sprite->pivot.y * s.y, y1 = y0 + s.y;
    if (flipX) { x0 = -x0; x1 = -x1; }
    if (flipY) { y0 = -y0; y1 = -y1; }
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Affine2D m = Affine2D::TRS(t.position().xy(), t.rotation(), {scale.x, scale.y});
    out[0] = m.Apply({x0, y0});
    out[1] = m.Apply({x1, y0});
    out[2] = m.Apply({x1, y1});
    out[3] = m.Apply({x0, y1});
}

Rect SpriteRenderer::worldBounds() const
{
    if (!sprite) {
        const Vec3 p = transform().position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    Vec2 c[4];
    WorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(const DrawContext& ctx)
{
    if (!sprite || !sprite->texture || color.a <= 0.0f) return;
    Vec2 c[4];
    WorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Rect& v = ctx.visibleWorld;
    // Strict comparisons, so a quad just touching the view's edge is still drawn.
    if (maxX < v.x || minX > v.xMax() || maxY < v.y || minY > v.yMax()) return;
    // The corners were flipped, not the texture coordinates: a mirrored quad shows the mirrored sprite.
    ctx.painter.DrawSprite(*sprite, c, color);
}

} // namespace engine
