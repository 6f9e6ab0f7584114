/*
 * Turns rectangles, sprites and raw triangles into vertices in target pixels and collects them in
 * one open batch, which Flush hands to the back end as a single geometry call. The quad-shaped
 * draws end in DrawQuad and Append, while DrawTriangles fills the same buffers itself. A batch
 * holds one texture and one clip, so whatever changes the texture, the clip or the target submits
 * it first, which also keeps the painting order. The clips form a stack whose top is the one in
 * force, and ApplyClip passes it on after each change.
 */
#include "engine/render/Painter.h"

#include "engine/resources/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// Adding 0.5 rounds to nearest where the cast alone would cut down: 0.5 gives 128, and 1.0 gives
// 255.5, cut to 255.
inline uint8_t To8(float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); }

/// Texture coordinates of a sprite's rectangle: bottom-left, bottom-right, top-right, top-left.
void SpriteUvs(const Sprite& sprite, bool flipX, bool flipY, Vec2 out[4])
{
    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    float u0 = sprite.rect.x / tw, u1 = (sprite.rect.x + sprite.rect.width) / tw;
    float vTop = sprite.rect.y / th, vBottom = (sprite.rect.y + sprite.rect.height) / th;
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its place
    // and its vertex order.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    out[0] = {u0, vBottom};
    out[1] = {u1, vBottom};
    out[2] = {u1, vTop};
    out[3] = {u0, vTop};
}
} // namespace

Painter::Painter(Renderer& backend) : m_backend(backend)
{
    m_vertices.reserve(4 * 256);
    m_indices.reserve(6 * 256);
}

// Vertices still waiting are dropped, not submitted, so anything that should show needs a Flush
// before this.
void Painter::Reset()
{
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    m_clips.clear();
    m_clipEmpty = false;
    m_backend.SetClip(nullptr);
}

bool Painter::BeginPicture(const Texture& target, Vec2 origin)
{
    Flush();
    // The clips move aside and the stack is left empty. A failed BeginTarget swaps them back, so
    // the caller then carries on as before and does not call EndPicture.
    m_pictureSavedClips.swap(m_clips);
    m_clips.clear();
    ApplyClip();
    if (m_backend.BeginTarget(target, origin)) {
        ApplyClip();
        return true;
    }
    m_clips.swap(m_pictureSavedClips);
    ApplyClip();
    return false;
}

void Painter::EndPicture()
{
    // Must come before EndTarget, or the picture's last quads would be drawn into the frame.
    Flush();
    m_backend.EndTarget();
    m_clips.swap(m_pictureSavedClips);
    // After the swap this holds clips pushed inside the picture and not popped; they must not
    // reach the next picture.
    m_pictureSavedClips.clear();
    ApplyClip();
}

void Painter::Flush()
{
    if (m_vertices.empty()) return;
    if (!m_clipEmpty)
        m_backend.DrawGeometry(m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                               m_indices.data(), static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
}

void Painter::Append(const Texture* texture, const Vec2 t[4], const Vec2 uvs[4], uint8_t r, uint8_t g, uint8_t b,
                     uint8_t a)
{
    // The batch texture keeps its old value after a Flush, so it is compared only while vertices
    // are waiting. Null counts as a texture of its own: solid quads batch together but break a
    // textured batch.
    if (!m_vertices.empty() && texture != m_batchTexture) Flush();
    m_batchTexture = texture;
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back(Vertex{t[i].x, t[i].y, r, g, b, a, uvs[i].x, uvs[i].y});
    // Two triangles sharing the diagonal from corner 0 to corner 2. With 4 vertices already
    // waiting the indices are 4, 5, 6 and 4, 6, 7.
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m_indices.insert(m_indices.end(), quad, quad + 6);
}

void Painter::DrawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color)
{
    if (m_clipEmpty || color.a <= 0.0f) return;
    // Also catches sprites whose texture coordinates were divided by a zero texture size, before
    // those values reach the batch.
    if (texture && (texture->width() <= 0 || texture->height() <= 0)) return;
    Vec2 t[4];
    // Corners are mapped here, not at Flush, which is why the transform may change in the middle
    // of a batch.
    for (int i = 0; i < 4; ++i) t[i] = m_toTarget.Apply(corners[i]);
    Append(texture, t, uvs, To8(color.r), To8(color.g), To8(color.b), To8(color.a));
}

void Painter::DrawRect(const Texture* texture, const Rect& rect, const Rect& uv, Color color)
{
    const Vec2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    const Vec2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    DrawQuad(texture, corners, uvs, color);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color, bool flipX, bool flipY)
{
    const Vec2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    DrawSprite(sprite, corners, color, flipX, flipY);
}

void Painter::DrawSprite(const Sprite& sprite, const Vec2 corners[4], Color color, bool flipX, bool flipY)
{
    // SpriteUvs reads the texture's size, so a missing texture has to be caught first.
    if (!sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0) return;
    Vec2 uvs[4];
    SpriteUvs(sprite, flipX, flipY, uvs);
    DrawQuad(sprite.texture.get(), corners, uvs, color);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel, bool fillCenter)
{
    if (!sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0) return;
    if (!sprite.IsSliced()) {
        DrawSprite(sprite, rect, color);
        return;
    }
    // Border sizes in the current space, shrunk together when the rectangle is smaller than both borders.
    float l = sprite.borderLeft * unitsPerPixel, r = sprite.borderRight * unitsPerPixel;
    float b = sprite.borderBottom * unitsPerPixel, t = sprite.borderTop * unitsPerPixel;
    const float w = std::fabs(rect.width), h = std::fabs(rect.height);
    // Both borders shrink by one factor and keep their proportion: borders of 20 and 40 in a width
    // of 30 give k = 0.5, so 10 and 20, with no middle column left.
    if (l + r > w && l + r > 0) { const float k = w / (l + r); l *= k; r *= k; }
    if (b + t > h && b + t > 0) { const float k = h / (b + t); b *= k; t *= k; }
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};

    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    const float sx = static_cast<float>(sprite.rect.x), sy = static_cast<float>(sprite.rect.y);
    const float sw = static_cast<float>(sprite.rect.width), sh = static_cast<float>(sprite.rect.height);
    // The cuts in the texture use the full borders even when those on screen were shrunk, so a
    // small rectangle shows whole corners scaled down, not cropped ones.
    const float us[4] = {sx / tw, (sx + sprite.borderLeft) / tw, (sx + sw - sprite.borderRight) / tw, (sx + sw) / tw};
    // v runs top-down in the texture while y runs up: row 0 (bottom) takes the bottom of the sprite.
    const float vs[4] = {(sy + sh) / th, (sy + sh - sprite.borderBottom) / th, (sy + sprite.borderTop) / th, sy / th};

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            // Drops cells without area, such as the left column of a sprite whose left border is
            // 0.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Vec2 corners[4] = {{xs[col], ys[row]}, {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]}, {xs[col], ys[row + 1]}};
            const Vec2 uvs[4] = {{us[col], vs[row]}, {us[col + 1], vs[row]}, {us[col + 1], vs[row + 1]}, {us[col], vs[row + 1]}};
            DrawQuad(sprite.texture.get(), corners, uvs, color);
        }
    }
}

void Painter::FillRect(const Rect& rect, Color color)
{
    const Vec2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    const Vec2 uvs[4] = {};
    DrawQuad(nullptr, corners, uvs, color);
}

void Painter::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount)
{
    if (m_clipEmpty || vertexCount <= 0 || indexCount <= 0) return;
    if (!m_vertices.empty() && texture != m_batchTexture) Flush();
    m_batchTexture = texture;
    // The caller's indices count from its own first vertex and are shifted past those waiting:
    // with 8 in the batch, index 2 becomes 10.
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        const Vec2 p = m_toTarget.Apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        m_vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) {
        assert(indices[i] >= 0 && indices[i] < vertexCount && "Painter::DrawTriangles: index out of range");
        m_indices.push_back(base + indices[i]);
    }
}

void Painter::FillTarget(const RectInt& rect, Color color)
{
    // Fill bypasses the batch, so quads drawn earlier must go out first or they would land on top
    // of it.
    Flush();
    m_backend.Fill(rect, color);
}

void Painter::PushClip(const Rect& rect)
{
    // Waiting quads were drawn under the previous clip and must be submitted before it changes.
    Flush();
    const Vec2 p[4] = {m_toTarget.Apply({rect.x, rect.y}), m_toTarget.Apply({rect.xMax(), rect.y}),
                       m_toTarget.Apply({rect.xMax(), rect.yMax()}), m_toTarget.Apply({rect.x, rect.yMax()})};
    // The map may flip or turn the rectangle, so any corner can hold a minimum or maximum.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Pixels whose centre lies inside the rectangle.
    int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
    // Rounding edges of 10.4 and 20.6 gives 10 and 21, so pixels 10 to 20 are kept.
    int x1 = static_cast<int>(std::lround(maxX)), y1 = static_cast<int>(std::lround(maxY));
    // Each stored clip is already cut by those below it, so comparing with the top is enough and
    // PopClip only has to drop one entry.
    if (!m_clips.empty()) {
        const RectInt& o = m_clips.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.width);
        y1 = std::min(y1, o.y + o.height);
    }
    // Clips that do not meet give a negative size, held at 0: spans 0..10 and 20..30 leave x0 =
    // 20, x1 = 10. The empty clip is still pushed so that its PopClip matches.
    m_clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void Painter::PopClip()
{
    assert(!m_clips.empty() && "Painter::PopClip without PushClip");
    Flush();
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip()
{
    if (m_clips.empty()) {
        m_clipEmpty = false;
        m_backend.SetClip(nullptr);
        return;
    }
    const RectInt& c = m_clips.back();
    m_clipEmpty = c.width <= 0 || c.height <= 0;
    // An empty clip is not sent on; DrawQuad, DrawTriangles and Flush test m_clipEmpty instead.
    if (!m_clipEmpty) m_backend.SetClip(&c);
}

} // namespace engine
