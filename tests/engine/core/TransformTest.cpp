// Local and world placement through a parent chain.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Compares component by component with a small tolerance, since rotations go through sine and
// cosine and rarely give exact values.
void ExpectNear(Vec3 actual, Vec3 expected, const char* why)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << why;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << why;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << why;
}

TEST(Transform, WorldValuesComposeThroughTheParents)
{
    // Not used by name, but it must exist first: the Create calls below take no app.
    TestApp t;
    struct Case {
        const char* why;
        Vec3 parentPosition;
        float parentRotation;
        Vec3 parentScale;
        Vec3 childLocal;
        Vec3 expectedWorld;
    };
    // The last row shows the order of the steps: (1, 0) scaled by 2 is (2, 0), turned by 180
    // degrees is (-2, 0), and moved by 10 is (8, 0). In the third row the parent's z scale of 5 is
    // ignored, so z stays 1.
    const Case cases[] = {
        {"translation adds", {5, 5, 1}, 0, {1, 1, 1}, {1, 2, 3}, {6, 7, 4}},
        {"a quarter turn counter-clockwise", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"scale stretches the child's offset, not z", {0, 0, 0}, 0, {2, 3, 5}, {1, 1, 1}, {2, 3, 1}},
        {"scale, then turn, then move", {10, 0, 0}, 180, {2, 2, 1}, {1, 0, 0}, {8, 0, 0}},
    };
    for (const auto& c : cases) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent);
        parent->transform().SetLocalPosition(c.parentPosition);
        parent->transform().SetLocalRotation(c.parentRotation);
        parent->transform().SetLocalScale(c.parentScale);
        child->transform().SetLocalPosition(c.childLocal);
        ExpectNear(child->transform().position(), c.expectedWorld, c.why);
        // The child's world position is its own local origin, so mapping it back must give zero
        // whatever the parents do.
        ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0, 0}, c.why);

        // Setting a world position has to undo the parent's placement. In the first row, with the
        // parent at (5, 5, 1), the stored local position becomes (-2, -9, 1).
        child->transform().SetPosition({3, -4, 2});   // and back to local
        ExpectNear(child->transform().position(), {3, -4, 2}, c.why);
        // Takes the child with it, so the next row starts without leftovers of the same names.
        GameObject::DestroyImmediate(parent);
    }
}

TEST(Transform, RotationScaleAndVersion)
{
    TestApp t;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform().SetLocalRotation(30);
    parent->transform().SetLocalScale({2, 4, 1});
    child->transform().SetLocalRotation(15);
    child->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(child->transform().rotation(), 45);
    ExpectNear(child->transform().lossyScale(), {1, 2, 1}, "scales multiply");
    child->transform().SetRotation(-10);
    // World rotation is the sum along the chain, so a world angle of -10 under a parent at 30 is
    // stored as -40.
    EXPECT_FLOAT_EQ(child->transform().localRotation(), -40);

    const uint32_t v = child->transform().version();
    child->transform().SetLocalPosition({1, 1, 0});
    EXPECT_GT(child->transform().version(), v);
    const uint32_t c = child->transform().version();
    parent->transform().SetLocalPosition({9, 9, 0});
    // The version covers only the transform's own local values. Code that caches a world placement
    // has to watch the parents' versions as well.
    EXPECT_EQ(child->transform().version(), c) << "a parent's move does not bump the child";
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(&child->transform().gameObject(), child);

    // Undoing this scale would divide by zero on x. The check asks only for finite results, not
    // for particular ones.
    parent->transform().SetLocalScale({0, 1, 1});
    const Vec3 p = child->transform().InverseTransformPoint({5, 0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "a zero scale collapses instead of dividing by zero";
}

} // namespace
} // namespace engine::test
