#pragma once
#include "engine/core/Math.h"
#include "engine/resources/Texture.h"

#include <memory>
#include <string>

namespace engine {

/// A named rectangle of a texture with a pivot, a pixels-per-unit scale and optional 9-slice borders.
/// Cheap value-like object, shared through std::shared_ptr<const Sprite>; keeps its texture alive.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    RectInt rect;                 ///< in texture pixels, top-left origin
    Vec2 pivot{0.5f, 0.5f};       ///< normalised, (0,0) = bottom-left of rect
    float pixelsPerUnit = 100.0f;
    /// 9-slice insets in pixels: left, bottom, right, top (all 0: not sliced).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool IsSliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    /// A sprite covering a whole texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {},
                                                     float pixelsPerUnit = 100.0f);
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
