/*
 * Wraps a whole texture in a shared read-only sprite, or returns null when there is no texture.
 */
#include "engine/resources/Sprite.h"

#include <cassert>

namespace engine {

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name,
                                                  float pixelsPerUnit)
{
    assert(pixelsPerUnit > 0 && "Sprite::FromTexture: pixelsPerUnit must be positive");
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = {0, 0, texture->width(), texture->height()};
    // Where NDEBUG removes the assert, zero, negative or NaN becomes 100, which keeps WorldSize's
    // divisor positive.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    // Moved last, because the rect above still reads the texture's size.
    sprite->texture = std::move(texture);
    return sprite;
}

} // namespace engine
