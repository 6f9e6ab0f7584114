/*
 * Enters each collider in Physics2D's list for its whole life and answers point tests by bringing
 * the world point into the object's local space, where the concrete shape decides.
 */
#include "engine/input/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Physics2D.h"
#include "engine/render/RenderRegistry.h"

#include <cmath>

namespace engine {

Collider2D::Collider2D()
{
    if (RenderRegistry* registry = RenderRegistry::Current()) m_sequence = registry->NextSequence();
    Physics2D::Register(this);
}

Collider2D::~Collider2D() { Physics2D::Unregister(this); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const
{
    if (!gameObject()) return false;
    const Vec3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
    // The offset is taken off here, so the shapes test against a centre at the origin.
    return ContainsLocal({local.x - offset.x, local.y - offset.y});
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const
{
    // A tiny tolerance keeps points exactly on an edge inside after the inverse transform's rounding.
    constexpr float EPS = 1e-5f;
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f + EPS && std::fabs(p.y) <= std::fabs(size.y) * 0.5f + EPS;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const
{
    // The absolute value lets a negative radius act as its positive size, as the box does with its
    // sides.
    const float r = std::fabs(radius) + 1e-5f;
    return p.x * p.x + p.y * p.y <= r * r;
}

} // namespace engine
