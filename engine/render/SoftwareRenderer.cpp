/*
 * Pairs an SDL surface with the software renderer that draws into it and keeps the two in step.
 * One helper makes the pair for both creation and resizing, so a caller gets both or neither. When
 * a pair is retired its renderer goes before its surface, since the renderer still points at those
 * pixels.
 */
#include "engine/render/SoftwareRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

namespace {
bool MakeTarget(int width, int height, SDL_Surface*& surface, SDL_Renderer*& renderer)
{
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        Log::Error("Software surface {0}x{1} failed: {2}", width, height, SDL_GetError());
        return false;
    }
    // If this fails, the surface just made is freed and nulled, so a false return leaves the
    // caller nothing to release.
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("Software renderer failed: {0}", SDL_GetError());
        SDL_FreeSurface(surface);
        surface = nullptr;
        return false;
    }
    return true;
}
} // namespace

SoftwareRenderer::SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer, "software"), m_surface(surface)
{
}

SoftwareRenderer::~SoftwareRenderer()
{
    // The base destroys the renderer in its destructor, which runs after this one: the surface must outlive
    // it, so the renderer goes first here.
    Reset(nullptr);
    SDL_FreeSurface(m_surface);
}

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Log::Error("Software renderer size {0}x{1} is not valid", width, height);
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!MakeTarget(width, height, surface, renderer)) return nullptr;
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer));
}

bool SoftwareRenderer::Resize(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The new pair is complete before the old one is touched: a failed resize leaves the current
    // target in use.
    if (!MakeTarget(width, height, surface, renderer)) return false;
    Reset(renderer);
    SDL_FreeSurface(m_surface);
    m_surface = surface;
    return true;
}

} // namespace engine
