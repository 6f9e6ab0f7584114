#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

#include <SDL.h>

#include <cassert>
#include <cstddef>

namespace engine {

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

    ~Upload() override
    {
        if (!texture) return;
        if (auto shared = owner.lock()) {
            std::lock_guard lock(shared->mutex);
            shared->graveyard.push_back(texture);
        }
        // Otherwise the renderer is gone and SDL destroyed the texture with it.
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const char* name)
    : m_renderer(renderer), m_name(name), m_shared(std::make_shared<Shared>())
{
    assert(renderer && "SdlRenderer needs an SDL_Renderer");
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { Release(); }

void SdlRenderer::Release()
{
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
    m_renderer = renderer;
    m_shared = std::make_shared<Shared>();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync)
{
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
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
        std::lock_guard lock(m_shared->mutex);
        dead.swap(m_shared->graveyard);
    }
    for (SDL_Texture* t : dead) SDL_DestroyTexture(t);
}

void SdlRenderer::BeginFrame()
{
    FreeGraveyard();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::SetClip(const RectInt* clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // The painter never submits geometry under an empty clip, so SDL's handling of 0x0 does not matter.
    SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::Fill(const RectInt& rect, Color color)
{
    if (rect.width <= 0 || rect.height <= 0) return;
    auto to8 = [](float v) { return static_cast<Uint8>(math::Clamp01(v) * 255.0f + 0.5f); };
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, to8(color.r), to8(color.g), to8(color.b), 255);
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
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
        upload->texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            texture.width(), texture.height());
        if (!upload->texture) {
            Log::Error("Texture upload of {0}x{1} failed: {2}", texture.width(), texture.height(), SDL_GetError());
            return nullptr;
        }
        upload->width = texture.width();
        upload->height = texture.height();
        upload->version = 0;
        SDL_SetTextureBlendMode(upload->texture, SDL_BLENDMODE_BLEND);
        upload->smooth = !texture.smooth;   // forces the scale mode below
    }
    if (upload->version != texture.version()) {
        SDL_UpdateTexture(upload->texture, nullptr, texture.pixels(), texture.pitch());
        upload->version = texture.version();
        ++m_stats.textureUploads;
    }
    if (upload->smooth != texture.smooth) {
        SDL_SetTextureScaleMode(upload->texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        upload->smooth = texture.smooth;
    }
    return upload->texture;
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
    SDL_RenderGeometry(m_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
    ++m_stats.drawCalls;
    m_stats.vertices += vertexCount;
    m_stats.indices += indexCount;
}

PicturePtr SdlRenderer::ReadPixels(const RectInt& rect)
{
    if (rect.width <= 0 || rect.height <= 0) return nullptr;
    auto picture = std::make_shared<Picture>(rect.width, rect.height);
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
}

} // namespace engine
