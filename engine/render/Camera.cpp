/*
 * Registers each camera with the RenderRegistry current at its construction, and converts points
 * between world, screen, viewport and target pixels. The conversions build on pixelRect(), which
 * scales the viewport by the game view's size, and on WorldToScreenMatrix(), which adds position
 * and zoom. No matrix is cached, so a moved camera or resized view shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

Camera::Camera()
{
    // Kept so the destructor leaves the same registry this camera joined, which must therefore
    // outlive it.
    m_registry = RenderRegistry::Current();
    if (m_registry) {
        m_sequence = m_registry->NextSequence();
        m_registry->Add(this);
    }
}

Camera::~Camera()
{
    if (m_registry) m_registry->Remove(this);
}

Camera* Camera::Main()
{
    RenderRegistry* registry = RenderRegistry::Current();
    if (!registry) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : registry->cameras()) {
        // The constructor registers a camera before it is given a game object, so that is tested
        // first.
        if (!c->isMainCamera || !c->gameObject() || !c->isActiveAndEnabled()) continue;
        if (!best || c->m_sequence < best->m_sequence) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> out;
    RenderRegistry* registry = RenderRegistry::Current();
    if (!registry) return out;
    for (Camera* c : registry->cameras())
        if (c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // std::sort is not stable; the sequence settles equal depths.
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->m_sequence < b->m_sequence;
    });
    return out;
}

const GameView& Camera::gameView() const
{
    // Static because the caller receives a reference.
    static const GameView fallback;
    App* app = App::TryCurrent();
    return app ? app->Slot<GameView>() : fallback;
}

Rect Camera::pixelRect() const
{
    const Vec2 size = gameView().size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::aspect() const
{
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::pixelsPerUnit() const
{
    // The floor keeps the division below finite for a zero or negative size.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return pixelRect().height / (2.0f * size);
}

Rect Camera::visibleWorldRect() const
{
    const Vec3 p = transform().position();
    const float h = orthographicSize;
    const float w = h * aspect();
    return {p.x - w, p.y - h, 2.0f * w, 2.0f * h};
}

Affine2D Camera::WorldToScreenMatrix() const
{
    const Rect r = pixelRect();
    const Vec3 p = transform().position();
    const float k = pixelsPerUnit();
    const Vec2 centre = r.center();
    // Puts the camera's position at the rectangle's centre: with a 540-wide full view, k = 96 and
    // p.x = 2, the offset is 270 - 192 = 78, so world x 2 lands on 270.
    return {k, 0.0f, 0.0f, k, centre.x - p.x * k, centre.y - p.y * k};
}

Affine2D Camera::WorldToTargetMatrix(const GameView& view) const
{
    const RectInt& v = view.viewRect();
    // Flips y without scaling: for v.y = 0 and height 960, screen y 0 becomes 960.
    const Affine2D screenToTarget{1.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(v.x), static_cast<float>(v.y + v.height)};
    return screenToTarget * WorldToScreenMatrix();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec2 s = WorldToScreenMatrix().Apply(world.xy());
    return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    // With a zero-height rectangle the scale is 0, so Inverse() gives the identity and x, y return
    // unchanged.
    const Vec2 w = WorldToScreenMatrix().Inverse().Apply(screen.xy());
    return {w.x, w.y, transform().position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const
{
    const Rect r = pixelRect();
    const Vec3 s = WorldToScreenPoint(world);
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const
{
    const Rect r = pixelRect();
    return ScreenToWorldPoint({r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z});
}

} // namespace engine
