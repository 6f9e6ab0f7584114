/*
 * Converts between a transform's local values and world space by walking the parent chain on each
 * call; no world value is cached. Points go through TransformPoint and its inverse, which recurse
 * through the parents, while rotation adds up and scale multiplies up the chain. The world setters
 * express their value relative to the parent and store it through the local setters, so the
 * version is bumped there.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

namespace {

Vec2 Rotate(Vec2 v, float degrees)
{
    if (degrees == 0.0f) return v;
    const float r = degrees * math::DEG2RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero scale has no inverse; the point collapses to the origin on that axis instead of becoming inf.
float SafeDivide(float v, float by) { return by == 0.0f ? 0.0f : v / by; }

} // namespace

Transform* Transform::parent() const
{
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    // Scale, rotate, translate in the local frame; z is not scaled or rotated, it only adds up.
    const Vec2 xy = Rotate({local.x * m_localScale.x, local.y * m_localScale.y}, m_localRotation);
    const Vec3 inParent{xy.x + m_localPosition.x, xy.y + m_localPosition.y, local.z + m_localPosition.z};
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    // The ancestors are undone first, then this transform's steps in reverse order: subtract
    // position, rotate back, divide by scale. With position x 10, scale 2 and no rotation, world x
    // 16 gives (16 - 10) / 2 = 3.
    const Transform* p = parent();
    const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vec2 xy = Rotate({inParent.x - m_localPosition.x, inParent.y - m_localPosition.y}, -m_localRotation);
    return {SafeDivide(xy.x, m_localScale.x), SafeDivide(xy.y, m_localScale.y), inParent.z - m_localPosition.z};
}

Vec3 Transform::position() const
{
    const Transform* p = parent();
    // The local position is already a point in the parent's space, so the own scale and rotation
    // play no part.
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 worldPosition)
{
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const
{
    float r = m_localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) r += p->m_localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees)
{
    const Transform* p = parent();
    // Angles are not wrapped: a parent at 30 and a wanted 400 store 370.
    SetLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const
{
    Vec3 s = m_localScale;
    for (const Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->m_localScale.x;
        s.y *= p->m_localScale.y;
        s.z *= p->m_localScale.z;
    }
    return s;
}

void Transform::SetLossyScale(Vec3 worldScale)
{
    const Transform* p = parent();
    if (!p) {
        SetLocalScale(worldScale);
        return;
    }
    const Vec3 ps = p->lossyScale();
    SetLocalScale({SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)});
}

} // namespace engine
