/*
 * Composes a subtree of sprites into one off-screen picture and shows it as a single quad until
 * something it depends on changes. Prepare refreshes the member list and states, asks the picture
 * whether it is stale, and then composes, keeps or gives up the picture. While the picture stands
 * in, the members' m_drawnBy points at the cache and m_live is false; Release undoes both. Draw
 * relies on what Prepare decided and only places the quad by the root's present position.
 */
#include "engine/render/RenderCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
RenderRegistry* CacheRegistry() { return RenderRegistry::Current(); }

bool SameMapping(const Affine2D& a, const Affine2D& b)
{
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Square root of the area factor, so rotation and mirroring do not change it; scales of 2 and 8
// give 4.
float DisplayScale(const Affine2D& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }
} // namespace

// ---- ComposedPicture ----

void ComposedPicture::Bounds::Add(Vec2 p)
{
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
}

bool ComposedPicture::Bounds::finite() const
{
    return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
}

// True when the mapping differs from the composed one only by whole pixels. Composed at tx 100.25,
// a shift to 103.25 is on the grid (3), but 103.5 is not (3.25).
bool ComposedPicture::OnComposedGrid(const Affine2D& rootToTarget) const
{
    const Affine2D& c = m_composedRootToTarget;
    // Float noise of a mapping computed again through the same chain is far below these.
    constexpr float LINEAR = 1e-5f, SHIFT = 1e-3f;
    // Relative for values above 1, absolute below: at 200, a LINEAR tolerance allows 0.002.
    auto near = [](float x, float y, float tolerance) { return std::fabs(x - y) <= tolerance * std::max(1.0f, std::fabs(y)); };
    if (!near(rootToTarget.a, c.a, LINEAR) || !near(rootToTarget.b, c.b, LINEAR) || !near(rootToTarget.c, c.c, LINEAR) ||
        !near(rootToTarget.d, c.d, LINEAR))
        return false;
    const float dx = rootToTarget.tx - c.tx, dy = rootToTarget.ty - c.ty;
    return std::fabs(dx - std::round(dx)) <= SHIFT && std::fabs(dy - std::round(dy)) <= SHIFT;
}

bool ComposedPicture::Stale(const Affine2D& rootToTarget, bool membersChanged, const Renderer& backend)
{
    const float scale = DisplayScale(rootToTarget);
    // A scale of zero or less means there is no composition to compare with. Otherwise the picture
    // survives zooming until the scale has changed by more than SCALE_STEP in either direction,
    // and is stretched meanwhile.
    const bool stepped = m_composedScale <= 0.0f || scale > m_composedScale * SCALE_STEP || scale * SCALE_STEP < m_composedScale;
    // At rest (the same mapping as last frame) but not where the picture was composed: one composition
    // puts its pixels back on the frame's, so a still subtree draws exactly what its members would.
    const bool resting = SameMapping(rootToTarget, m_lastRootToTarget) && !OnComposedGrid(rootToTarget);
    // Must follow the resting test, which needs the previous call's mapping. A second call in the
    // same frame would make a moving subtree look at rest.
    m_lastRootToTarget = rootToTarget;
    return !m_ready || membersChanged || stepped || resting || m_composedGeneration != backend.targetGeneration();
}

bool ComposedPicture::Begin(Painter& painter, const Bounds& bounds)
{
    m_drawing = false;
    // Empty bounds count as success: nothing is opened for drawing, and m_drawing stays false so
    // that End does not close a picture that was never begun. After a false return, End must not
    // be called.
    m_empty = bounds.empty();
    m_pendingShift = Affine2D{};
    if (m_empty) return true;
    if (!bounds.finite()) {
        Drop();
        return false;
    }
    // Edges go outwards to whole pixels before padding. With a padding of 1, 10.3 to 20.6 becomes
    // 9 to 22, a width of 13.
    const float left = std::floor(bounds.x0) - PADDING, top = std::floor(bounds.y0) - PADDING;
    const float w = std::ceil(bounds.x1) + PADDING - left, h = std::ceil(bounds.y1) + PADDING - top;
    if (w > MAX_SIDE || h > MAX_SIDE) {
        Drop();
        return false;
    }
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    if (!m_texture || m_texture->width() != width || m_texture->height() != height) m_texture = Texture::RenderTarget(width, height);
    if (!m_texture || !painter.BeginPicture(*m_texture, {left, top})) {
        Drop();
        return false;
    }
    m_pendingShift = Affine2D::Translate({-left, -top});
    m_drawing = true;
    return true;
}

void ComposedPicture::End(Painter& painter, const Affine2D& rootToTarget)
{
    if (m_drawing) painter.EndPicture();
    m_drawing = false;
    // Inverts root to target to picture, so the quad is stored relative to the root and can follow
    // it without a new composition.
    m_pictureToRoot = (m_pendingShift * rootToTarget).Inverse();
    m_composedRootToTarget = rootToTarget;
    m_composedScale = DisplayScale(rootToTarget);
    m_composedGeneration = painter.backend().targetGeneration();
    // Set for an empty picture too; otherwise a subtree with nothing to draw would be composed
    // again every frame.
    m_ready = true;
    ++m_composeCount;
}

void ComposedPicture::Drop()
{
    m_texture.reset();
    m_ready = false;
    m_empty = false;
    // Zero makes Stale answer true until the next End.
    m_composedScale = 0.0f;
}

bool ComposedPicture::Corners(const Affine2D& rootToSpace, Vec2 out[4]) const
{
    if (!texture()) return false;
    const Affine2D pictureToSpace = rootToSpace * m_pictureToRoot;
    const float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    // Picture pixels run down from the top-left.
    out[0] = pictureToSpace.Apply({0.0f, h});
    out[1] = pictureToSpace.Apply({w, h});
    out[2] = pictureToSpace.Apply({w, 0.0f});
    out[3] = pictureToSpace.Apply({0.0f, 0.0f});
    return true;
}

void ComposedPicture::Draw(Painter& painter, const Vec2 corners[4], Color color) const
{
    const Vec2 uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    painter.DrawQuad(m_texture.get(), corners, uvs, color);
}

// ---- RenderCache ----

RenderCache::RenderCache()
{
    if (RenderRegistry* registry = CacheRegistry()) registry->Add(this);
}

RenderCache::~RenderCache()
{
    // Clears the members' marks first, so that none keeps a pointer to a destroyed cache.
    Release();
    if (RenderRegistry* registry = CacheRegistry()) registry->Remove(this);
}

void RenderCache::OnDisable()
{
    Release();
    Renderable::OnDisable();
}

Affine2D RenderCache::RootToWorld() const
{
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    return Affine2D::TRS(t.position().xy(), t.rotation(), {scale.x, scale.y});
}

void RenderCache::Collect()
{
    // Has to run before the list is cleared, since it finds the marked sprites through it. A
    // sprite that has left the subtree would otherwise stay marked.
    Release();
    m_members.clear();
    // One renderable of another kind turns this off, and Prepare then leaves the whole subtree
    // drawing live.
    m_spritesOnly = true;
    for (Renderable* r : gameObject()->GetComponentsInChildren<Renderable>(false)) {
        if (r == this) continue;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r))
            m_members.emplace_back(sprite);
        else
            m_spritesOnly = false;
    }
    m_treeVersion = GameObject::TreeVersion();
    m_collected = true;
}

// Writes one state per member, even for a destroyed one, so index i here matches m_members[i];
// Compose depends on that. A destroyed member's blank state differs from its recorded one and so
// forces a new composition.
void RenderCache::ReadStates(std::vector<MemberState>& out) const
{
    out.clear();
    const GameObject* root = gameObject();
    for (const ObjRef<SpriteRenderer>& ref : m_members) {
        MemberState s;
        if (const SpriteRenderer* r = ref.Get()) {
            s.renderer = r;
            s.sprite = r->sprite.get();
            s.texture = r->sprite ? r->sprite->texture.get() : nullptr;
            s.textureVersion = s.texture ? s.texture->version() : 0;
            s.color = r->color;
            s.order = r->sortingOrder;
            s.flipX = r->flipX;
            s.flipY = r->flipY;
            s.drawn = r->isActiveAndEnabled() && s.texture && r->color.a > 0.0f;
            // Sums versions from the member up to, but not including, the root: 3 on the sprite
            // and 5 on its parent give 8. Moving the root alone is thus no member change; Stale
            // judges it by the mapping.
            for (const GameObject* o = r->gameObject(); o && o != root; o = o->parent()) s.transforms += o->transform().version();
        }
        out.push_back(s);
    }
}

void RenderCache::Release()
{
    // Marks set by another cache are left alone. The picture itself is kept, so Prepare can take
    // it up again without composing.
    for (const ObjRef<SpriteRenderer>& ref : m_members)
        if (SpriteRenderer* r = ref.Get(); r && r->m_drawnBy == this) r->m_drawnBy = nullptr;
    m_live = true;
}

void RenderCache::Prepare(Painter& painter, const std::vector<Camera*>& cameras, const GameView& view)
{
    if (!gameObject() || !isActiveAndEnabled()) {
        Release();
        return;
    }
    const int layer = gameObject()->layer();
    // A layer outside 0 to 31 gives no bit, so no camera matches and the members draw live.
    const uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    const Camera* camera = nullptr;
    for (const Camera* c : cameras)
        if (c->cullingMask & bit) {
            camera = c;
            break;
        }
    if (!m_collected || m_treeVersion != GameObject::TreeVersion()) Collect();
    if (!camera || !m_spritesOnly) {
        Release();
        return;
    }

    const Affine2D worldToTarget = camera->WorldToTargetMatrix(view);
    ReadStates(m_scratch);
    // States are compared with those of the last composition, not of the last frame.
    const bool stale = m_picture.Stale(worldToTarget * RootToWorld(), m_scratch != m_composedStates, painter.backend());
    if (!stale && !m_live) return;
    if (!stale && m_live) {
        // Drawn live for a while (disabled, or no camera): the picture still shows what the members draw.
        for (const ObjRef<SpriteRenderer>& ref : m_members)
            if (SpriteRenderer* r = ref.Get()) r->m_drawnBy = this;
        m_live = false;
        return;
    }
    if (!Compose(painter, *camera, worldToTarget)) Release();
}

bool RenderCache::Compose(Painter& painter, const Camera& camera, const Affine2D& worldToTarget)
{
    const Affine2D rootToTarget = worldToTarget * RootToWorld();
    const float scale = DisplayScale(rootToTarget);
    // Written negated so that NaN fails too. A zero scale has no inverse, which End needs.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        m_picture.Drop();
        return false;
    }

    std::vector<SpriteRenderer*> drawn;
    for (size_t i = 0; i < m_members.size(); ++i)
        if (m_scratch[i].drawn) drawn.push_back(m_members[i].Get());

    // The picture uses the frame's own mapping, shifted by whole pixels only, so its pixels land on the
    // frame's (a turned doll is composed turned, and its quad is upright).
    ComposedPicture::Bounds bounds;
    for (const SpriteRenderer* r : drawn) {
        Vec2 corners[4];
        r->WorldCorners(corners);
        for (const Vec2& c : corners) bounds.Add(worldToTarget.Apply(c));
    }
    painter.Reset();
    if (!m_picture.Begin(painter, bounds)) {
        painter.Reset();
        return false;
    }
    if (!m_picture.empty()) {
        // Lower sortingOrder first, then larger z, then lower sequence. Orders 1, 1, 2 with z 0,
        // 5, 9 draw as z 5, z 0, z 9.
        std::stable_sort(drawn.begin(), drawn.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            const float za = a->transform().position().z, zb = b->transform().position().z;
            if (za != zb) return za > zb;
            return a->sequence() < b->sequence();
        });
        painter.SetTransform(worldToTarget);   // the frame's own mapping: the back end moves it by the origin
        // A practically endless visible area, because parts off screen now may be shown later from
        // this same picture. A quarter of the maximum keeps the doubled width finite.
        constexpr float FAR = std::numeric_limits<float>::max() / 4.0f;
        const DrawContext ctx{painter, camera, {-FAR, -FAR, 2.0f * FAR, 2.0f * FAR}};
        for (SpriteRenderer* r : drawn) r->Draw(ctx);
    }
    m_picture.End(painter, rootToTarget);
    painter.Reset();

    // The quad sorts where its lowest member would: orders 3, 7 and 5 give 3. Hidden members count
    // as well, and with no living member the old order stays.
    int lowest = std::numeric_limits<int>::max();
    for (const MemberState& s : m_scratch)
        if (s.renderer) lowest = std::min(lowest, s.order);
    if (lowest != std::numeric_limits<int>::max()) sortingOrder = lowest;
    for (const ObjRef<SpriteRenderer>& ref : m_members)
        if (SpriteRenderer* r = ref.Get()) r->m_drawnBy = this;
    m_composedStates = m_scratch;
    m_live = false;
    return true;
}

void RenderCache::Draw(const DrawContext& ctx)
{
    Vec2 corners[4];
    // Uses the root's mapping of this moment, so the quad moves with the root between
    // compositions.
    if (m_live || !m_picture.Corners(RootToWorld(), corners)) return;
    ComposedPicture::Bounds extent;
    for (const Vec2& c : corners) extent.Add(c);
    const Rect& v = ctx.visibleWorld;
    // Tests the upright box around a possibly turned quad, so it may keep a quad that is just out
    // of view but does not drop a visible one.
    if (extent.x1 < v.x || extent.x0 > v.xMax() || extent.y1 < v.y || extent.y0 > v.yMax()) return;
    m_picture.Draw(ctx.painter, corners, Color::White());
}

} // namespace engine
