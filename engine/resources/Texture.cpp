#include "engine/resources/Texture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cassert>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height)
{
    assert(width >= 0 && height >= 0 && "Texture size must not be negative");
    if (width <= 0 || height <= 0) return;   // an empty texture
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface) {
        Log::Error("Could not create a {0}x{1} picture: {2}", width, height, SDL_GetError());
        return;
    }
    std::memset(m_surface->pixels, 0, static_cast<size_t>(m_surface->pitch) * static_cast<size_t>(height));
}

Texture::Texture(SDL_Surface* surface)
{
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface)) {
        m_surface = surface;
        return;
    }
    m_surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!m_surface) Log::Error("Could not convert a picture to RGBA: {0}", SDL_GetError());
    SDL_FreeSurface(surface);
}

Texture::~Texture()
{
    if (m_surface) SDL_FreeSurface(m_surface);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file)
{
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Error("Could not read the picture {0}: {1}", file.string(), IMG_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(surface);
    if (!texture->m_surface) return nullptr;   // conversion failed (logged)
    return texture;
}

int Texture::width() const { return m_surface ? m_surface->w : 0; }
int Texture::height() const { return m_surface ? m_surface->h : 0; }
uint8_t* Texture::pixels() { return m_surface ? static_cast<uint8_t*>(m_surface->pixels) : nullptr; }
const uint8_t* Texture::pixels() const { return m_surface ? static_cast<const uint8_t*>(m_surface->pixels) : nullptr; }
int Texture::pitch() const { return m_surface ? m_surface->pitch : 0; }

size_t Texture::byteSize() const
{
    return m_surface ? static_cast<size_t>(m_surface->pitch) * static_cast<size_t>(m_surface->h) : 0;
}

} // namespace engine
