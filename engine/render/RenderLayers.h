#pragma once

namespace engine {

class GameView;
class Painter;

/// A draw pass that runs after every world camera: a UI canvas. Canvases draw in ascending canvas
/// sorting order (equal orders in registration order), each on top of the ones before.
///
/// DrawCanvas gets the painter in screen points (view pixels, bottom-left origin, y up) with no clip; it
/// may push clips and change the transform, and leaves with its pushes popped. Register with
/// RenderSystem::AddCanvas, unregister before the object dies (RemoveCanvas).
class ICanvasLayer {
public:
    virtual ~ICanvasLayer() = default;
    virtual int CanvasSortingOrder() const = 0;
    virtual void DrawCanvas(Painter& painter, const GameView& view) = 0;
};

/// A platform view (the ads SDK's banner and full-screen ads) drawn above every canvas, after the game's
/// captures have read the frame: a capture never contains it, the presented frame (and the automation
/// script's `shot`) does. Same painter rules as a canvas; ascending OverlayOrder.
class IOverlayLayer {
public:
    virtual ~IOverlayLayer() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(Painter& painter, const GameView& view) = 0;
};

} // namespace engine
