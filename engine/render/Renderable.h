#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Camera;
class Painter;
class RenderCache;
class RenderRegistry;

/// What a world renderer gets while one camera draws.
struct DrawContext {
    Painter& painter;           ///< in world units (the camera's map is set)
    const Camera& camera;
    Rect visibleWorld;          ///< the camera's visible rectangle in world units, for culling
};

/// Base of everything a camera draws in the world (sprite renderers, particle systems, world text).
///
/// Draw order within one camera: sortingOrder ascending; equal orders by world z, farther first (a smaller
/// z stands nearer the viewer, so it is drawn last); then by creation, older first. Only renderers that are
/// active and enabled, whose object's layer is in the camera's culling mask, are drawn.
class Renderable : public Component {
public:
    ~Renderable() override;

    /// Higher draws later (on top). Sorting orders of the game are named layers with gaps.
    int sortingOrder = 0;

    /// Creation stamp (the draw order's last tie-break).
    uint64_t sequence() const { return m_sequence; }

    /// Emits this renderer's quads for one camera. Called in draw order; may skip itself when it lies
    /// outside ctx.visibleWorld.
    virtual void Draw(const DrawContext& ctx) = 0;

    /// The cache whose picture draws this renderer (the frame then skips it), or null. Set and cleared by
    /// that RenderCache; never owned.
    const RenderCache* drawnBy() const { return m_drawnBy; }

protected:
    Renderable();

private:
    friend class RenderCache;
    friend class RenderRegistry;
    const RenderCache* m_drawnBy = nullptr;
    RenderRegistry* m_registry = nullptr;
    size_t m_registryIndex = 0;
    uint64_t m_sequence = 0;
};

} // namespace engine
