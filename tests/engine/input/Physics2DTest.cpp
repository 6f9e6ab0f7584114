// Point queries over 2-D colliders: shapes follow their object's transform, and the front-most one wins.
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Places colliders in a fresh TestApp and asks which one lies under a point. The first test checks
// the geometry after position, rotation, scale and offset are applied; the second stacks boxes on
// the origin and checks their ranking, both as a single winner and as a full list.
TEST(Physics2D, ShapesFollowPositionRotationAndScale)
{
    TestApp t;
    GameObject* box = GameObject::Create("Box");
    box->transform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    box->transform().SetLocalRotation(90.0f);
    box->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto* b = box->AddComponent<BoxCollider2D>();
    b->size = {1.0f, 0.5f};   // local: 1 wide, 0.5 high; scaled 2x in x, then turned: 0.5 wide, 2 high in the world
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
    auto* c = ball->AddComponent<CircleCollider2D>();
    c->radius = 1.0f;
    // The centre lands at x = -2 + 0.5 = -1.5, so with radius 1 the circle spans -2.5 to -0.5:
    // -0.6 hits and -2.6 misses.
    c->offset = {0.5f, 0.0f};

    struct Case { const char* why; Vec2 point; Collider2D* hit; };
    // The turned box spans x 1.75 to 2.25 and y 0 to 2. Unturned it would span x 1 to 3, so the
    // point at 2.9 tells the two apart.
    const Case cases[] = {
        {"box centre", {2.0f, 1.0f}, b},
        {"along the turned long side", {2.0f, 1.9f}, b},
        {"beyond the turned long side", {2.0f, 2.1f}, nullptr},
        {"the box's old width is gone after turning", {2.9f, 1.0f}, nullptr},
        {"circle centre is offset", {-1.5f, 0.0f}, c},
        {"inside the offset circle", {-0.6f, 0.0f}, c},
        {"outside it", {-2.6f, 0.0f}, nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(Physics2D::OverlapPoint(k.point), k.hit) << k.why;
    ball->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0.0f}), nullptr) << "inactive colliders are not hit";
}

TEST(Physics2D, FrontMostByRendererOrderThenNearerZThenNewest)
{
    TestApp t;
    auto make = [](const char* name, float z, std::optional<int> order) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetLocalPosition({0.0f, 0.0f, z});
        if (order) go->AddComponent<SpriteRenderer>()->sortingOrder = *order;
        return go->AddComponent<BoxCollider2D>();
    };
    Collider2D* low = make("order 1", -5.0f, 1);
    Collider2D* high = make("order 3", 5.0f, 3);
    Collider2D* highNear = make("order 3 nearer", 1.0f, 3);
    Collider2D* highNearNewer = make("order 3 nearer, newer", 1.0f, 3);
    // This one has the lowest z of all, yet comes last in the list: having a renderer counts
    // before depth does.
    Collider2D* bare = make("no renderer", -9.0f, std::nullopt);
    EXPECT_EQ(Physics2D::OverlapPoint({}), highNearNewer);
    EXPECT_EQ(Physics2D::OverlapPointAll({}), (std::vector<Collider2D*>{highNearNewer, highNear, high, low, bare}));
    highNearNewer->gameObject()->SetLayer(4);
    // The mask has one bit per layer; clearing bit 4 hides the winner, and the runner-up takes its
    // place.
    EXPECT_EQ(Physics2D::OverlapPoint({}, ~(1u << 4)), highNear) << "layer mask";
    EXPECT_EQ(Physics2D::OverlapPoint({}, 1u << 4), highNearNewer);
}

} // namespace
} // namespace engine::test
