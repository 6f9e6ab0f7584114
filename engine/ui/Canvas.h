#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderLayers.h"

#include <cstdint>

namespace engine {

class Camera;
class RectTransform;

/// The root of a tree of UI elements, and the order its tree draws and takes input in.
///
/// Render modes:
///   ScreenSpaceOverlay  covers the whole game view, drawn after every camera; above all camera canvases.
///   ScreenSpaceCamera   covers the pixel rectangle of `worldCamera` (the UI camera of the screens) and is
///                       drawn after the world cameras; without a camera it behaves as an overlay; with a
///                       camera that is switched off it is not drawn and takes no input.
///   WorldSpace          its RectTransform's rectangle is placed in the world by its object's Transform
///                       (canvas units are world units times the object's scale) and seen through
///                       `worldCamera` (or the main camera); drawn after the world cameras, with the
///                       camera-space canvases.
/// Draw order of canvases: camera and world canvases first, then overlays; within each, `sortingOrder`
/// ascending, then the order they were enabled in. Input goes the opposite way: the top-most canvas is
/// asked first.
///
/// A canvas below another canvas is part of that canvas's tree (laid out and drawn with it), unless it sets
/// overrideSorting, which makes it draw and take input at its own sortingOrder as a separate layer (the
/// rest of its settings come from the root).
///
/// The canvas needs a RectTransform on its object (it adds one when there is none). For a root canvas in a
/// screen mode that rectangle is driven: its size is the covered screen size divided by the scale factor of
/// a CanvasScaler on the same object (1 without one).
class Canvas final : public Component, public ICanvasLayer {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later (on top) and is asked first for input.
    int sortingOrder = 0;
    /// The camera of ScreenSpaceCamera and WorldSpace modes. Weak: a destroyed camera reads as none.
    ObjRef<Camera> worldCamera;
    /// Nested canvases only: draw as a layer of its own at sortingOrder.
    bool overrideSorting = false;

    /// No enabled Canvas on an ancestor.
    bool isRootCanvas() const;
    /// The root canvas of this one's tree (itself when it is a root).
    Canvas* rootCanvas() const;
    /// True for a root canvas and for a nested one with overrideSorting: drawn as a layer of its own.
    bool isLayer() const { return isRootCanvas() || overrideSorting; }
    /// The camera this canvas uses now: worldCamera when it is alive (active or not), the main camera for a
    /// world canvas without one, else null.
    Camera* camera() const;
    /// The mode in effect: a camera canvas without a camera works as an overlay.
    RenderMode effectiveMode() const;
    /// False when its camera exists but is switched off (not drawn, no input).
    bool isVisible() const;

    /// Screen points per canvas unit (CanvasScaler; 1 without one, and for world canvases).
    float scaleFactor() const;
    /// The part of the screen a screen-space root covers, in screen points.
    Rect screenRect() const;
    /// Size of the root's rectangle in canvas units.
    Vec2 RootSize() const;
    /// The root's own space (pivot at the origin) to screen points.
    Affine2D RootToScreen() const;

    RectTransform& rectTransform() const;
    /// Creation stamp: the last tie-break of the draw order.
    uint64_t sequence() const { return m_sequence; }

    // ---- ICanvasLayer (the render system's canvas pass) ----
    /// sortingOrder, with overlays lifted above every camera canvas.
    int CanvasSortingOrder() const override;
    /// Lays out and draws this canvas's tree (nothing unless it is a layer).
    void DrawCanvas(Painter& painter, const GameView& view) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    uint64_t m_sequence = 0;
    bool m_registered = false;
};

} // namespace engine
