/*
 * Works out which canvas governs a tree, what screen area it covers and how its units map to
 * screen points. Nearly every query first climbs to the root canvas and reads the mode, camera and
 * scaler there, so nested canvases share one answer. Enabling and disabling register the canvas
 * with the UiSystem, which also does the drawing.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {
// Overlay canvases draw above every camera canvas whatever their sorting orders: their orders are lifted
// by this much (sorting orders are clamped to well inside it).
constexpr int OVERLAY_BAND = 1 << 22;
// The lowest overlay order, 4194304 - 2097151 = 2097153, still lies above the highest camera
// order, 2097151.
constexpr int ORDER_LIMIT = (1 << 21) - 1;

const GameView& ViewOf()
{
    // Stands in when no App is current, so size queries still have a view to read.
    static const GameView fallback;
    App* app = App::TryCurrent();
    if (!app) return fallback;
    return app->Slot<GameView>();
}
} // namespace

void Canvas::OnCreate()
{
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    m_sequence = UiSystem::Current().NextCanvasSequence();
}

void Canvas::OnEnable()
{
    UiSystem::Current().Register(this);
    m_registered = true;
}

void Canvas::OnDisable()
{
    // The flag lets OnDisable and OnDestroy both run while unregistering only once.
    if (m_registered) UiSystem::Current().Unregister(this);
    m_registered = false;
}

void Canvas::OnDestroy()
{
    if (m_registered) UiSystem::Current().Unregister(this);
    m_registered = false;
}

bool Canvas::isRootCanvas() const
{
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        for (const Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const
{
    // The climb doesn't stop at the first canvas found: each enabled one higher up replaces root,
    // so the outermost wins. Disabled canvases are passed over.
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

Camera* Canvas::camera() const
{
    const Canvas* root = rootCanvas();
    // A switched-off camera is still returned; isVisible is where its active state counts.
    if (Camera* cam = root->worldCamera.Get()) return cam;
    if (root->renderMode == RenderMode::WorldSpace) return Camera::Main();
    return nullptr;
}

Canvas::RenderMode Canvas::effectiveMode() const
{
    const Canvas* root = rootCanvas();
    // Falling back here gives size, sorting and visibility the same answer when the camera is
    // missing or destroyed.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera.Get()) return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

bool Canvas::isVisible() const
{
    const RenderMode mode = effectiveMode();
    if (mode == RenderMode::ScreenSpaceOverlay) return true;
    const Camera* cam = camera();
    // A world canvas with neither its own camera nor a main one is not visible.
    return cam && cam->isActiveAndEnabled();
}

Rect Canvas::screenRect() const
{
    const Canvas* root = rootCanvas();
    if (root->effectiveMode() == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = root->camera()) return cam->pixelRect();
    const Vec2 s = ViewOf().size();
    return {0.0f, 0.0f, s.x, s.y};
}

float Canvas::scaleFactor() const
{
    const Canvas* root = rootCanvas();
    // World canvases get their size from the object's transform, so a scaler on them is ignored.
    if (root->effectiveMode() == RenderMode::WorldSpace) return 1.0f;
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFactorFor(root->screenRect().size());
}

Vec2 Canvas::RootSize() const
{
    const Canvas* root = rootCanvas();
    if (root->effectiveMode() == RenderMode::WorldSpace) return root->rectTransform().sizeDelta;
    const float f = root->scaleFactor();
    const Rect s = root->screenRect();
    // A 1920x1080 area at factor 1.5 gives a root of 1280x720 units. ScaleFactorFor never returns
    // 0, so the division holds.
    return {s.width / f, s.height / f};
}

Affine2D Canvas::RootToScreen() const
{
    const Canvas* root = rootCanvas();
    const RectTransform& rt = root->rectTransform();
    if (root->effectiveMode() == RenderMode::WorldSpace) {
        // Canvas units -> world through the object's transform, then world -> screen through the camera.
        const Transform& t = root->gameObject()->transform();
        const Vec3 pos = t.position();
        const Vec3 scale = t.lossyScale();
        const Affine2D toWorld = Affine2D::TRS({pos.x, pos.y}, t.rotation(), {scale.x, scale.y});
        const Camera* cam = root->camera();
        // The right-hand matrix applies first: canvas to world, then world to screen. Without a
        // camera the result stays in world units.
        return cam ? cam->WorldToScreenMatrix() * toWorld : toWorld;
    }
    const float f = root->scaleFactor();
    const Rect s = root->screenRect();
    const Rect r = rt.rect();
    // The offset puts the rectangle's corner on the screen area's corner: with r.x = -640, f = 1.5
    // and s.x = 0 it is 960, so x = -640 lands on 0.
    return Affine2D{f, 0.0f, 0.0f, f, s.x - r.x * f, s.y - r.y * f};
}

RectTransform& Canvas::rectTransform() const
{
    auto* rt = GetComponent<RectTransform>();
    return rt ? *rt : *gameObject()->AddComponent<RectTransform>();
}

int Canvas::CanvasSortingOrder() const
{
    const int order = std::clamp(sortingOrder, -ORDER_LIMIT, ORDER_LIMIT);
    // Clamping comes before the lift, otherwise an extreme sortingOrder could cross between the
    // two bands.
    return effectiveMode() == RenderMode::ScreenSpaceOverlay ? order + OVERLAY_BAND : order;
}

void Canvas::DrawCanvas(Painter& painter, const GameView& view)
{
    UiSystem::Current().DrawLayer(*this, &painter, view);
}

} // namespace engine
