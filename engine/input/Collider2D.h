#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Physics2D;

/// A 2-D shape on an object, for point queries (Physics2D) and pointer messages (IPointerHandler). Shapes
/// live in the object's local space (offset from its position), so they move, turn and scale with it.
/// There is no simulation: colliders only answer "is this point inside".
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Centre of the shape in local units.
    Vec2 offset;

    /// Whether a world point lies inside (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// Creation stamp, on the same timeline as renderers (the front-most tie-break).
    uint64_t sequence() const { return m_sequence; }

protected:
    Collider2D();
    /// Inside test in local units (the point already relative to the object, offset not yet removed).
    virtual bool ContainsLocal(Vec2 local) const = 0;

private:
    friend class Physics2D;
    uint64_t m_sequence = 0;
    bool m_registered = false;
};

/// A rectangle of `size` local units centred on `offset`.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

protected:
    bool ContainsLocal(Vec2 local) const override;
};

/// A circle of `radius` local units centred on `offset` (an ellipse under a non-uniform scale).
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

} // namespace engine
