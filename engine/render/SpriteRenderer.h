#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/resources/Sprite.h"

namespace engine {

/// Draws one sprite at its object's transform: the sprite's pivot sits on the object's position, its size
/// is its pixel size / pixelsPerUnit world units times the object's scale, turned by the object's rotation.
/// `color` multiplies the sprite's pixels (white: as drawn). A null sprite draws nothing.
/// Cost: one quad, batched with its neighbours in draw order when they share a texture (an atlas).
class SpriteRenderer final : public Renderable {
public:
    SpritePtr sprite;
    Color color = Color::White();
    /// Mirror the sprite about its pivot.
    bool flipX = false;
    bool flipY = false;

    /// The sprite's size in world units at scale 1; (0, 0) without a sprite.
    Vec2 size() const { return sprite ? sprite->WorldSize() : Vec2{}; }
    /// World-space bounding box of the drawn quad (at the object's position when there is no sprite).
    Rect worldBounds() const;

    void Draw(const DrawContext& ctx) override;

    /// The quad's world corners: bottom-left, bottom-right, top-right, top-left (before any flip). Needs a
    /// sprite.
    void WorldCorners(Vec2 out[4]) const;
};

} // namespace engine
