#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Collider2D;

/// Point queries over the 2-D colliders of the running App. Colliders register themselves from
/// construction to destruction; a query considers those that are active and enabled.
///
/// Front-most: among the colliders under a point, the one whose object draws on top: the higher sorting
/// order of a renderer on the same object, or without one the highest of the enabled renderers among its
/// children (children with a collider of their own left out: they answer for themselves; 0 when nothing
/// draws), then the nearer z (smaller), then the later created. So what a tap reaches is what the player
/// sees on top there. Cost: O(colliders) per query, plus the subtree of a collider without a renderer.
class Physics2D {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    /// The front-most collider containing the world point (objects whose layer bit is in `layerMask`),
    /// or null.
    static Collider2D* OverlapPoint(Vec2 worldPoint, uint32_t layerMask = ALL_LAYERS);
    /// Every collider containing the point, front-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, uint32_t layerMask = ALL_LAYERS);

    /// What the pointer at a screen point is over: cameras are asked from the one drawn last (on top) down;
    /// the first camera whose rectangle holds the point and that sees a collider there answers. Null when
    /// none does. `camera` (may be null) receives the camera that answered.
    static Collider2D* HitFromScreen(Vec2 screenPoint, Camera** camera = nullptr);

    // ---- registration (Collider2D does this itself) ----
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);

private:
    struct Registry {
        std::vector<Collider2D*> colliders;
    };
};

} // namespace engine
