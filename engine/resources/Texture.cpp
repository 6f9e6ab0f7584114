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
    m_width = width;
    m_height = height;
}

Texture::Texture(SDL_Surface* surface)
{
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface) && surface->pitch == surface->w * 4) {
        m_surface = surface;
    } else {
        // Also repacks a padded RGBA surface: pitch() is always width * 4.
        m_surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!m_surface) Log::Error("Could not convert a picture to RGBA: {0}", SDL_GetError());
        SDL_FreeSurface(surface);
    }
    if (m_surface) {
        m_width = m_surface->w;
        m_height = m_surface->h;
    }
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
    texture->m_sourceFile = file;
    return texture;
}

uint8_t* Texture::pixels()
{
    if (m_released) Reload();
    return m_surface ? static_cast<uint8_t*>(m_surface->pixels) : nullptr;
}

const uint8_t* Texture::pixels() const
{
    if (m_released) Reload();
    return m_surface ? static_cast<const uint8_t*>(m_surface->pixels) : nullptr;
}

SDL_Surface* Texture::surface() const
{
    if (m_released) Reload();
    return m_surface;
}

size_t Texture::byteSize() const
{
    return m_surface ? static_cast<size_t>(m_surface->pitch) * static_cast<size_t>(m_surface->h) : 0;
}

bool Texture::ReleasePixels() const
{
    if (!m_surface || m_sourceFile.empty() || m_version != 1) return false;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_released = true;
    return true;
}

void Texture::Reload() const
{
    m_released = false;
    SDL_Surface* read = IMG_Load(m_sourceFile.c_str());
    SDL_Surface* rgba = nullptr;
    if (read) {
        rgba = read->format->format == SDL_PIXELFORMAT_RGBA32 ? read : SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba != read) SDL_FreeSurface(read);
    }
    if (rgba && (rgba->w != m_width || rgba->h != m_height || rgba->pitch != m_width * 4)) {
        Log::Error("The picture {0} changed on disk since it was loaded; it is shown empty", m_sourceFile.string());
        SDL_FreeSurface(rgba);
        rgba = nullptr;
    } else if (!rgba) {
        Log::Error("Could not read the picture {0} again: {1}", m_sourceFile.string(), IMG_GetError());
    }
    if (!rgba) {
        rgba = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
        if (rgba) std::memset(rgba->pixels, 0, static_cast<size_t>(m_width) * 4 * static_cast<size_t>(m_height));
    }
    m_surface = rgba;
}

} // namespace engine
