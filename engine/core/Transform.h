#pragma once
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class GameObject;

/// Position, z rotation and scale of a GameObject relative to its parent. Part of every GameObject (not a
/// separate component). World values are computed through the parent chain on request: O(depth).
/// 2-D only: rotation is about the screen axis, in degrees, counter-clockwise.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { m_localPosition = p; Touch(); }
    float localRotation() const { return m_localRotation; }          ///< degrees
    void SetLocalRotation(float degrees) { m_localRotation = degrees; Touch(); }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; Touch(); }

    /// World position (z passes through: world z = parent world z + local z).
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    /// World rotation in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (product of the scales up the chain; exact without rotation).
    Vec3 lossyScale() const;
    /// Sets the local scale so that lossyScale() becomes `worldScale` (a parent scale of 0 gives 0).
    void SetLossyScale(Vec3 worldScale);

    /// Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Bumped on every change of this transform (and when it changes parent), so caches (UI layout,
    /// colliders) can tell it moved. A parent's move does not bump its children.
    uint32_t version() const { return m_version; }

private:
    friend class GameObject;
    void Touch() { ++m_version; }
    GameObject& m_owner;
    Vec3 m_localPosition;
    float m_localRotation = 0.0f;
    Vec3 m_localScale = Vec3::One();
    uint32_t m_version = 0;
};

} // namespace engine
