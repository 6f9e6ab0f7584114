/*
 * Finds which collider lies under a point, front-most first, by approximating the order in which
 * things are drawn. Colliders sit as raw pointers in a registry slot of the current App, so each
 * must be unregistered before it is destroyed. A screen query turns the point into world space per
 * camera, then runs the world query with that camera's culling mask. World queries filter by
 * Eligible, test the shape, and rank the hits by FrontKey.
 */
#include "engine/input/Physics2D.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

#include <algorithm>

namespace engine {

namespace {
struct FrontKey {
    int order;
    float z;
    uint64_t sequence;
};

/// The highest sorting order drawn by `o` and its children, leaving out children that carry a collider of
/// their own (a knob on a doll answers for itself); false when none of them draws.
bool DrawnOrder(const GameObject& o, bool isRoot, int& order)
{
    // The root's own collider is the one being ranked, so only descendants are cut off here,
    // together with everything beneath them.
    if (!isRoot && o.GetComponent<Collider2D>()) return false;
    if (!o.activeInHierarchy()) return false;
    bool found = false;
    // The found flag matters because orders may be negative: a lone renderable at -5 must yield
    // -5, not lose to the caller's initial 0.
    for (const Renderable* r : o.GetComponents<Renderable>())
        if (r->enabled() && (!found || r->sortingOrder > order)) {
            order = r->sortingOrder;
            found = true;
        }
    for (size_t i = 0; i < o.childCount(); ++i) {
        int child = 0;
        if (DrawnOrder(*o.GetChild(i), false, child) && (!found || child > order)) {
            order = child;
            found = true;
        }
    }
    return found;
}

// Needs a collider with a game object, which Eligible has checked by then. The order stays 0 when
// neither the object nor its children supply one.
FrontKey KeyOf(const Collider2D& c)
{
    const GameObject* go = c.gameObject();
    FrontKey key{0, go->transform().position().z, c.sequence()};
    if (const Renderable* r = go->GetComponent<Renderable>()) {
        key.order = r->sortingOrder;
        key.sequence = r->sequence();
    } else {
        // A collider over a body drawn by its children (a doll's slots): it stands where that body draws.
        int order = 0;
        if (DrawnOrder(*go, true, order)) key.order = order;
    }
    return key;
}

/// True when a stands in front of b.
bool InFront(const FrontKey& a, const FrontKey& b)
{
    // Order 5 beats order 3 whatever their z; at equal order the smaller z wins, and at equal z
    // the higher sequence.
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.sequence > b.sequence;
}

bool Eligible(const Collider2D& c, uint32_t mask)
{
    const GameObject* go = c.gameObject();
    if (!go || !c.isActiveAndEnabled()) return false;
    const int layer = go->layer();
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. Layer 3 tests mask bit 8.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}
} // namespace

void Physics2D::Register(Collider2D* collider)
{
    App* app = App::TryCurrent();
    // With no App the collider stays unmarked, so Unregister later returns at once.
    if (!app) return;
    app->Slot<Registry>().colliders.push_back(collider);
    collider->m_registered = true;
}

void Physics2D::Unregister(Collider2D* collider)
{
    if (!collider->m_registered) return;
    App* app = App::TryCurrent();
    Registry* registry = app ? app->FindSlot<Registry>() : nullptr;
    if (!registry) return;
    auto& list = registry->colliders;
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint, uint32_t layerMask)
{
    std::vector<Collider2D*> hits;
    App* app = App::TryCurrent();
    Registry* registry = app ? app->FindSlot<Registry>() : nullptr;
    if (!registry) return hits;
    std::vector<std::pair<FrontKey, Collider2D*>> keyed;
    for (Collider2D* c : registry->colliders)
        if (Eligible(*c, layerMask) && c->OverlapPoint(worldPoint)) keyed.push_back({KeyOf(*c), c});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return InFront(a.first, b.first); });
    for (auto& [key, c] : keyed) hits.push_back(c);
    return hits;
}

// Keeps a running best in one pass, using the same ranking as OverlapPointAll without building or
// sorting a list.
Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint, uint32_t layerMask)
{
    App* app = App::TryCurrent();
    Registry* registry = app ? app->FindSlot<Registry>() : nullptr;
    if (!registry) return nullptr;
    Collider2D* best = nullptr;
    FrontKey bestKey{};
    for (Collider2D* c : registry->colliders) {
        if (!Eligible(*c, layerMask) || !c->OverlapPoint(worldPoint)) continue;
        const FrontKey key = KeyOf(*c);
        if (!best || InFront(key, bestKey)) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

Collider2D* Physics2D::HitFromScreen(Vec2 screenPoint, Camera** cameraOut)
{
    if (cameraOut) *cameraOut = nullptr;
    const std::vector<Camera*> cameras = Camera::AllCameras();
    // Goes from the last camera to the first; one that contains the point but hits nothing lets
    // the next try.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        const Rect r = camera->pixelRect();   // edges included: the view's top row maps to y == height
        if (screenPoint.x < r.x || screenPoint.x > r.xMax() || screenPoint.y < r.y || screenPoint.y > r.yMax()) continue;
        const Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        if (Collider2D* hit = OverlapPoint(world.xy(), camera->cullingMask)) {
            if (cameraOut) *cameraOut = camera;
            return hit;
        }
    }
    return nullptr;
}

} // namespace engine
