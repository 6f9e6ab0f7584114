#pragma once
// Small builders shared by the render tests: solid pictures, a camera whose world unit is 100 pixels of a
// 540x960 view (orthographic size 4.8 at the origin), and sprites on it.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace engine::test {

/// A texture filled with one colour.
inline std::shared_ptr<Texture> SolidTexture(int w, int h, Rgb c, uint8_t alpha = 255)
{
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t->pixels() + y * t->pitch() + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = alpha;
        }
    t->MarkDirty();
    return t;
}

/// A 100x100-pixel sprite (1x1 world units) of one colour, pivot at its centre.
inline SpritePtr SolidSprite(Rgb c, uint8_t alpha = 255) { return Sprite::FromTexture(SolidTexture(100, 100, c, alpha)); }

/// 100 view pixels per world unit on a 540x960 view.
constexpr float TEST_CAMERA_SIZE = 4.8f;

inline Camera* MakeCamera(const char* name, Color background, float depth = 0.0f, Vec2 position = {})
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition({position.x, position.y, -10.0f});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = TEST_CAMERA_SIZE;
    camera->backgroundColor = background;
    camera->depth = depth;
    camera->isMainCamera = true;
    return camera;
}

inline SpriteRenderer* MakeSprite(const char* name, SpritePtr sprite, Vec3 position, int order = 0,
                                  Color color = Color::White())
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    r->color = color;
    return r;
}

/// Colours within `tolerance` per channel (blending and colour modulation round differently per back end).
inline bool Near(Rgb a, Rgb b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// The largest difference of one channel between two pictures of the same size.
inline int MaxDifference(const Picture& a, const Picture& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

inline Rgb ToRgb(Color c)
{
    auto to8 = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    return {to8(c.r), to8(c.g), to8(c.b)};
}

} // namespace engine::test

#include <ostream>
namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
} // namespace engine
