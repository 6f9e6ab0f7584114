#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <string>

namespace engine {

namespace {
/// Widest and tallest textured triangle handed to SDL's software rasteriser, in pixels. It breaks at about
/// 400 (measured with SDL 2.26.5 on textures up to 8192 pixels a side); 256 leaves a margin.
constexpr float SOFTWARE_MAX_SPAN = 256.0f;
/// Picture pixels freed after their upload (ReleasePixels) before the heap is handed back to the system. Pictures
/// decoded on the resource workers are freed into those threads' heaps, which keep the pages; trimming once per
/// 8 MiB freed happens about 7 times over the bench's playthrough, 0.2-1.1 ms each, and lowers its peak resident
/// memory in a window from 165 to 156 MiB. Never per frame: a frame that frees nothing trims nothing.
constexpr size_t TRIM_AFTER_RELEASED_BYTES = size_t{8} << 20;

/// Source colour taken as it is (already multiplied by its alpha), the destination kept by what the
/// source leaves uncovered: how a composed target goes over the frame.
SDL_BlendMode PremultipliedBlend()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
} // namespace

// DrawGeometry casts Vertex arrays straight to SDL_Vertex, so a change to either layout has to
// stop the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position), "Vertex position must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex colour must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv must match SDL_Vertex");

/// One texture's upload on one renderer. Lives in Texture::gpuCache.
struct SdlRenderer::Upload final : Texture::GpuCache {
    std::weak_ptr<Shared> owner;
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
    bool smooth = true;
    bool premultiplied = false;   // a target drawn with the premultiplied blend mode

    ~Upload() override
    {
        if (!texture) return;
        // The lock may be taken on any thread, so the pointer is only queued here; SDL calls
        // belong to the main thread.
        if (auto shared = owner.lock()) {
            std::lock_guard lock(shared->mutex);
            shared->graveyard.push_back(texture);
        }
        // Otherwise the renderer is gone and SDL destroyed the texture with it.
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const char* name) : m_name(name)
{
    assert(renderer && "SdlRenderer needs an SDL_Renderer");
    Adopt(renderer);
}

void SdlRenderer::Adopt(SDL_Renderer* renderer)
{
    m_renderer = renderer;
    // A new block per SDL renderer makes uploads of the previous one fail the owner test in
    // UploadOf, even though this object is the same.
    m_shared = std::make_shared<Shared>();
    // Geometry without a texture takes its blending from this renderer state, while textured
    // geometry uses the mode set on the texture.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

SdlRenderer::~SdlRenderer() { Release(); }

void SdlRenderer::Release()
{
    // Makes a second call harmless: after Reset(nullptr) the base destructor comes through here
    // again with nothing left to free.
    if (!m_renderer) return;
    FreeGraveyard();
    m_shared.reset();   // uploads dying from now on drop their pointer: SDL frees them below
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
}

void SdlRenderer::Reset(SDL_Renderer* renderer)
{
    Release();
    if (!renderer) return;   // teardown of a derived back end
    Adopt(renderer);
}

uint32_t SdlRenderer::WindowFlags()
{
    // The driver SDL_CreateRenderer picks: the one the hint names, else the first accelerated one.
    std::string driver;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint) {
        driver = hint;
    } else {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
                driver = info.name;
                break;
            }
        }
    }
    return driver.rfind("opengl", 0) == 0 ? SDL_WINDOW_OPENGL : 0;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync)
{
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // The second try drops both flags, the vsync request included, so that any driver SDL has may
    // answer.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        Log::Error("No renderer for the window: {0}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, "window");
}

Vec2 SdlRenderer::OutputSize() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::FreeGraveyard()
{
    std::vector<SDL_Texture*> dead;
    {
        // The list is swapped out under the lock and destroyed after it, so a thread dropping a
        // Texture does not wait for SDL.
        std::lock_guard lock(m_shared->mutex);
        dead.swap(m_shared->graveyard);
    }
    for (SDL_Texture* t : dead) SDL_DestroyTexture(t);
}

void SdlRenderer::BeginFrame()
{
    FreeGraveyard();
    // SDL keeps the clip between frames; one left from the last frame would cut off this frame's
    // first fills.
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::SetClip(const RectInt* clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // The painter never submits geometry under an empty clip, so SDL's handling of 0x0 does not matter.
    SDL_Rect r{clip->x - static_cast<int>(m_origin.x), clip->y - static_cast<int>(m_origin.y), clip->width, clip->height};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::Fill(const RectInt& rect, Color color)
{
    if (rect.width <= 0 || rect.height <= 0) return;
    auto to8 = [](float v) { return static_cast<Uint8>(math::Clamp01(v) * 255.0f + 0.5f); };
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, to8(color.r), to8(color.g), to8(color.b), 255);
    SDL_Rect r{rect.x - static_cast<int>(m_origin.x), rect.y - static_cast<int>(m_origin.y), rect.width, rect.height};
    SDL_RenderFillRect(m_renderer, &r);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    ++m_stats.fills;
}

SDL_Texture* SdlRenderer::UploadOf(const Texture& texture)
{
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    auto* upload = dynamic_cast<Upload*>(texture.gpuCache.get());
    const bool ours = upload && !upload->owner.expired() && upload->owner.lock() == m_shared;
    if (!ours) {
        texture.gpuCache.reset();   // an upload of another (or a departed) renderer
        auto fresh = std::make_unique<Upload>();
        fresh->owner = m_shared;
        upload = fresh.get();
        texture.gpuCache = std::move(fresh);
    }
    if (upload->texture && (upload->width != texture.width() || upload->height != texture.height())) {
        SDL_DestroyTexture(upload->texture);
        upload->texture = nullptr;
    }
    if (!upload->texture) {
        const bool target = texture.isRenderTarget();
        upload->texture = SDL_CreateTexture(m_renderer, target ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                            target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                            texture.width(), texture.height());
        if (!upload->texture) {
            Log::Error("Texture upload of {0}x{1} failed: {2}", texture.width(), texture.height(), SDL_GetError());
            return nullptr;
        }
        upload->width = texture.width();
        upload->height = texture.height();
        upload->version = target ? texture.version() : 0;   // a target's pixels are drawn, never uploaded
        upload->premultiplied = target && !m_software &&
                                SDL_SetTextureBlendMode(upload->texture, PremultipliedBlend()) == 0;
        if (!upload->premultiplied) SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_BLEND);
        upload->smooth = !texture.smooth;   // forces the scale mode below
    }
    if (upload->version != texture.version()) {
        const bool uploaded = SDL_UpdateTexture(upload->texture, nullptr, texture.pixels(), texture.pitch()) == 0;
        upload->version = texture.version();
        ++m_stats.textureUploads;
        if (uploaded && releaseUploadedPixels) {
            const size_t bytes = texture.byteSize();
            if (texture.ReleasePixels()) m_releasedSinceTrim += bytes;
        }
    }
    if (upload->smooth != texture.smooth) {
        SDL_SetTextureScaleMode(upload->texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        upload->smooth = texture.smooth;
    }
    return upload->texture;
}

bool SdlRenderer::Prepare(const Texture& texture)
{
    // UploadOf does not report whether it sent pixels, so the upload counter is compared instead.
    // A current texture or a failed creation leaves it unchanged and gives false.
    const int before = m_stats.textureUploads;
    UploadOf(texture);
    return m_stats.textureUploads != before;
}

bool SdlRenderer::BeginTarget(const Texture& target, Vec2 origin)
{
    assert(!m_target && "SdlRenderer::BeginTarget: targets do not nest");
    if (m_target || !target.isRenderTarget()) return false;
    UploadOf(target);
    auto* upload = dynamic_cast<Upload*>(target.gpuCache.get());
    if (!upload || !upload->texture) return false;   // logged by UploadOf
    if (SDL_SetRenderTarget(m_renderer, upload->texture) != 0) {
        Log::Error("Drawing into a {0}x{1} picture failed: {2}", target.width(), target.height(), SDL_GetError());
        return false;
    }
    m_target = upload;
    m_origin = origin;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    ++m_stats.targetPasses;
    return true;
}

void SdlRenderer::EndTarget()
{
    Upload* target = m_target;
    if (!target) return;
    m_target = nullptr;
    m_origin = {};
    if (!target->premultiplied) {
        // Straight alpha for the plain blend mode: colour / alpha, read and written back once.
        const int w = target->width, h = target->height;
        m_readBack.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_readBack.data(), w * 4) == 0) {
            for (uint32_t& p : m_readBack) {
                const uint32_t a = p >> 24;
                if (a == 0) {
                    p = 0;
                } else if (a < 255) {
                    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                    p = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
                }
            }
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_UpdateTexture(target->texture, nullptr, m_readBack.data(), w * 4);
        } else {
            Log::Error("Reading a composed picture back failed: {0}", SDL_GetError());
            SDL_SetRenderTarget(m_renderer, nullptr);
        }
    } else {
        SDL_SetRenderTarget(m_renderer, nullptr);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::TargetsLost(bool deviceLost)
{
    Renderer::TargetsLost(deviceLost);
    if (!deviceLost) return;
    // Every upload is gone with the device: a new owner makes each texture upload again on its next draw
    // (the old handles are SDL's to free with the renderer).
    FreeGraveyard();
    m_shared = std::make_shared<Shared>();
}

void SdlRenderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = UploadOf(*texture);
        if (!sdlTexture) return;
    }
    if (sdlTexture && m_software) {
        DrawSoftwareTextured(*texture, sdlTexture, vertices, vertexCount, indices, indexCount);
    } else if (m_origin.x != 0.0f || m_origin.y != 0.0f) {
        m_shifted.assign(vertices, vertices + vertexCount);
        for (Vertex& v : m_shifted) {
            v.x -= m_origin.x;
            v.y -= m_origin.y;
        }
        SDL_RenderGeometry(m_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(m_shifted.data()), vertexCount,
                           indices, indexCount);
    } else {
        SDL_RenderGeometry(m_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                           indices, indexCount);
    }
    ++m_stats.drawCalls;
    m_stats.vertices += vertexCount;
    m_stats.indices += indexCount;
}

bool SdlRenderer::CopyRectangle(const Texture& texture, SDL_Texture* sdlTexture, const Vertex q[4])
{
    // Corners in the painter's order: u runs along q0 -> q1, v along q1 -> q2, one colour throughout.
    for (int i = 1; i < 4; ++i)
        if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return false;
    if (q[0].v != q[1].v || q[2].v != q[3].v || q[1].u != q[2].u || q[3].u != q[0].u) return false;
    const float e1x = q[1].x - q[0].x, e1y = q[1].y - q[0].y;   // along u
    const float e2x = q[2].x - q[1].x, e2y = q[2].y - q[1].y;   // along v
    const float w = std::hypot(e1x, e1y), h = std::hypot(e2x, e2y);
    if (!(w > 0.0f) || !(h > 0.0f) || !std::isfinite(w) || !std::isfinite(h)) return false;
    // A rectangle: the far corner closes it and the sides are square to each other (no skew).
    const float tolerance = 0.01f * std::max(w, h) + 0.01f;
    if (std::fabs(q[3].x - (q[0].x + e2x)) > tolerance || std::fabs(q[3].y - (q[0].y + e2y)) > tolerance) return false;
    if (std::fabs(e1x * e2x + e1y * e2y) > 0.001f * w * h) return false;

    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float uMin = std::min(q[0].u, q[1].u), uMax = std::max(q[0].u, q[1].u);
    const float vMin = std::min(q[1].v, q[2].v), vMax = std::max(q[1].v, q[2].v);
    if (uMin < 0.0f || vMin < 0.0f || uMax > 1.0f || vMax > 1.0f) return false;   // wrapping: not a plain copy
    const SDL_Rect source{static_cast<int>(std::lround(uMin * tw)), static_cast<int>(std::lround(vMin * th)),
                          static_cast<int>(std::lround((uMax - uMin) * tw)),
                          static_cast<int>(std::lround((vMax - vMin) * th))};
    if (source.w <= 0 || source.h <= 0) return true;   // nothing of the texture to show

    // SDL turns the rectangle clockwise (y runs down) about its centre: its local x follows e1, and its
    // local y the direction a quarter turn on from e1.
    const float cos = e1x / w, sin = e1y / w;
    const bool vAlongLocalY = (e2x * -sin + e2y * cos) > 0.0f;
    int flip = SDL_FLIP_NONE;
    if (q[1].u < q[0].u) flip |= SDL_FLIP_HORIZONTAL;
    if ((q[2].v > q[1].v) != vAlongLocalY) flip |= SDL_FLIP_VERTICAL;
    const float cx = (q[0].x + q[2].x) * 0.5f, cy = (q[0].y + q[2].y) * 0.5f;
    SDL_FRect target{cx - w * 0.5f, cy - h * 0.5f, w, h};
    const double degrees = std::atan2(sin, cos) * (180.0 / 3.14159265358979323846);
    if (std::fabs(degrees) < 1e-3) {
        // SDL's software renderer truncates a copy's position and size to whole pixels separately, so two
        // pieces that meet at x = 130.6 leave column 130 to neither (the dark seams across 9-sliced panels
        // at any fractional canvas scale). Rounding both edges gives neighbours the same pixel edge, as the
        // window's rasteriser does.
        const float left = std::round(target.x), top = std::round(target.y);
        target = {left, top, std::round(target.x + target.w) - left, std::round(target.y + target.h) - top};
        if (target.w <= 0.0f || target.h <= 0.0f) return true;   // thinner than half a pixel: nothing drawn
    }

    // Placed and rounded in the frame's pixels, then moved into a target's: a composed picture rounds
    // exactly as its parts drawn on the frame do.
    target.x -= m_origin.x;
    target.y -= m_origin.y;
    SDL_SetTextureColorMod(sdlTexture, q[0].r, q[0].g, q[0].b);
    SDL_SetTextureAlphaMod(sdlTexture, q[0].a);
    SDL_RenderCopyExF(m_renderer, sdlTexture, &source, &target, std::fabs(degrees) < 1e-3 ? 0.0 : degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    return true;
}

void SdlRenderer::DrawSoftwareTextured(const Texture& texture, SDL_Texture* sdlTexture, const Vertex* vertices,
                                       int vertexCount, const int* indices, int indexCount)
{
    // The painter's quads (a, a+1, a+2, a, a+2, a+3) that are rectangles go as copies; anything else as
    // triangles, split small, in order.
    m_pending.clear();
    auto flushTriangles = [&] {
        if (m_pending.empty()) return;
        SplitLargeTriangles(vertices, m_pending.data(), static_cast<int>(m_pending.size()));
        for (Vertex& v : m_split) {
            v.x -= m_origin.x;
            v.y -= m_origin.y;
        }
        if (!m_split.empty())
            SDL_RenderGeometry(m_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(m_split.data()),
                               static_cast<int>(m_split.size()), nullptr, 0);
        m_pending.clear();
    };
    int i = 0;
    for (; i + 5 < indexCount; i += 6) {
        const int a = indices[i];
        const bool quad = a >= 0 && a + 3 < vertexCount && indices[i + 1] == a + 1 && indices[i + 2] == a + 2 &&
                          indices[i + 3] == a && indices[i + 4] == a + 2 && indices[i + 5] == a + 3;
        if (quad) {
            flushTriangles();   // a copy must not jump ahead of triangles submitted before it
            if (CopyRectangle(texture, sdlTexture, &vertices[a])) continue;
        }
        m_pending.insert(m_pending.end(), indices + i, indices + i + 6);
    }
    m_pending.insert(m_pending.end(), indices + i, indices + indexCount - (indexCount - i) % 3);
    flushTriangles();
}

void SdlRenderer::SplitLargeTriangles(const Vertex* vertices, const int* indices, int indexCount)
{
    // Halving the longest edge at least halves a triangle's larger side every two steps, so this bound is
    // only reached by triangles thousands of screens across: those are dropped rather than risked.
    constexpr int MAX_DEPTH = 24;
    struct Pending {
        Vertex a, b, c;
        int depth;
    };
    auto midpoint = [](const Vertex& p, const Vertex& q) {
        // The sum is computed as int, so 255 + 255 + 1 does not overflow a byte; halves round up,
        // so 10 and 11 give 11.
        auto mean8 = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
        return Vertex{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, mean8(p.r, q.r), mean8(p.g, q.g), mean8(p.b, q.b),
                      mean8(p.a, q.a), (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
    };
    auto lengthSq = [](const Vertex& p, const Vertex& q) {
        const float dx = p.x - q.x, dy = p.y - q.y;
        return dx * dx + dy * dy;
    };

    m_split.clear();
    // An explicit stack replaces recursion. It is empty again before the next triangle starts, so
    // output follows the order of submission.
    std::vector<Pending> stack;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        stack.push_back({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], 0});
        while (!stack.empty()) {
            // Copied, not referenced: the pop and the pushes below would invalidate a reference
            // into the stack.
            const Pending t = stack.back();
            stack.pop_back();
            const float minX = std::min({t.a.x, t.b.x, t.c.x}), maxX = std::max({t.a.x, t.b.x, t.c.x});
            const float minY = std::min({t.a.y, t.b.y, t.c.y}), maxY = std::max({t.a.y, t.b.y, t.c.y});
            if (!std::isfinite(maxX - minX) || !std::isfinite(maxY - minY)) continue;
            if (maxX - minX <= SOFTWARE_MAX_SPAN && maxY - minY <= SOFTWARE_MAX_SPAN) {
                m_split.insert(m_split.end(), {t.a, t.b, t.c});
                continue;
            }
            if (t.depth >= MAX_DEPTH) continue;
            const float ab = lengthSq(t.a, t.b), bc = lengthSq(t.b, t.c), ca = lengthSq(t.c, t.a);
            // Cuts the longest edge at its midpoint, both halves keeping the corner order. Corners
            // (0,0), (400,0), (0,300) are first cut at (200,150); each half is still too wide or
            // too tall and is cut once more, giving four pieces of 200 by 150.
            if (ab >= bc && ab >= ca) {
                const Vertex m = midpoint(t.a, t.b);
                stack.push_back({t.a, m, t.c, t.depth + 1});
                stack.push_back({m, t.b, t.c, t.depth + 1});
            } else if (bc >= ca) {
                const Vertex m = midpoint(t.b, t.c);
                stack.push_back({t.a, t.b, m, t.depth + 1});
                stack.push_back({t.a, m, t.c, t.depth + 1});
            } else {
                const Vertex m = midpoint(t.c, t.a);
                stack.push_back({t.a, t.b, m, t.depth + 1});
                stack.push_back({m, t.b, t.c, t.depth + 1});
            }
        }
    }
}

PicturePtr SdlRenderer::ReadPixels(const RectInt& rect)
{
    if (rect.width <= 0 || rect.height <= 0) return nullptr;
    auto picture = std::make_shared<Picture>(rect.width, rect.height);
    // The clip is not restored, so drawing that follows a read has to set its own again.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGB24, picture->data(), picture->pitch()) != 0) {
        Log::Error("Reading the frame back failed: {0}", SDL_GetError());
        return nullptr;
    }
    return picture;
}

void SdlRenderer::Present()
{
    SDL_RenderPresent(m_renderer);
    ++m_stats.frames;
    if (m_releasedSinceTrim >= TRIM_AFTER_RELEASED_BYTES) {
        m_releasedSinceTrim = 0;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

} // namespace engine
