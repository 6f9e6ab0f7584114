/*
 * Holds a picture's RGBA pixels in an SDL surface and can drop and remake them on demand. A source
 * function set by SetPixelSource, together with the version recorded at that moment, decides
 * whether ReleasePixels may free the surface. After a release the size remains and `m_released` is
 * set, and the next pixels() or surface() call goes through Reload. LoadFileOnFirstUse starts a
 * texture in that same released state, so deferred and released pictures share one path.
 * AdoptPixels is the other way out of it, taking over a surface decoded elsewhere.
 */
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
    // Members keep their defaults, so the size reads 0x0 and pixels() gives null. The factories
    // below build on this with Texture(0, 0) to avoid allocating a surface.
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
    // A surface is kept as it is only if its rows are tightly packed, e.g. a pitch of 12 for a
    // width of 3. Otherwise it is converted and the original freed, even when the conversion
    // fails, since the constructor owns it.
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

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_shared<Texture>(0, 0);
    // Only the size is filled in. `m_released` stays false, so pixels() returns null and does not
    // try to reload.
    texture->m_width = width;
    texture->m_height = height;
    texture->m_renderTarget = true;
    return texture;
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
    // The path is captured by value because the function is kept in the texture and runs long
    // after this call has returned.
    texture->SetPixelSource([file]() -> SDL_Surface* {
        SDL_Surface* read = IMG_Load(file.c_str());
        if (!read) Log::Error("Could not read the picture {0} again: {1}", file.string(), IMG_GetError());
        return read;
    });
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFileOnFirstUse(const std::filesystem::path& file, int width, int height)
{
    assert(width > 0 && height > 0 && "LoadFileOnFirstUse needs the picture's size");
    auto texture = std::make_shared<Texture>(0, 0);
    texture->m_width = width;
    texture->m_height = height;
    texture->m_sourceFile = file;
    texture->SetPixelSource([file]() -> SDL_Surface* {
        SDL_Surface* read = IMG_Load(file.c_str());
        if (!read) Log::Error("Could not read the picture {0}: {1}", file.string(), IMG_GetError());
        return read;
    });
    // Sends the first pixel access to Reload, which needs the source set just above.
    texture->m_released = true;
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
    // Looks at the surface directly and not through surface(), so asking for the size does not
    // bring released pixels back.
    return m_surface ? static_cast<size_t>(m_surface->pitch) * static_cast<size_t>(m_surface->h) : 0;
}

void Texture::SetPixelSource(PixelSource source)
{
    m_source = std::move(source);
    // Ties the source to the present pixels. If MarkDirty then moves the version from 1 to 2 while
    // this stays 1, ReleasePixels refuses.
    m_sourceVersion = m_version;
}

bool Texture::ReleasePixels() const
{
    // A null surface covers empty textures, render targets and pictures already released.
    if (!m_surface || !m_source || m_version != m_sourceVersion) return false;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_released = true;
    return true;
}

bool Texture::AdoptPixels(Texture& decoded)
{
    if (!m_released || !decoded.m_surface || decoded.m_width != m_width || decoded.m_height != m_height) return false;
    m_surface = decoded.m_surface;
    // Ownership moves with the pointer; without clearing it here, both destructors would free the
    // same surface.
    decoded.m_surface = nullptr;
    decoded.m_width = decoded.m_height = 0;
    m_released = false;
    return true;
}

// Const because readers trigger it; the surface and the flag are mutable for that reason. The
// version is not changed, as the pixels are meant to be the same as before.
void Texture::Reload() const
{
    // Cleared before the source runs, so a failed read is not repeated on each later access.
    m_released = false;
    SDL_Surface* made = m_source();   // logs its own failure
    SDL_Surface* rgba = nullptr;
    if (made) {
        rgba = made->format->format == SDL_PIXELFORMAT_RGBA32 ? made : SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0);
        // Also right when the conversion fails: `rgba` is then null, differs from `made`, and the
        // source surface is still freed.
        if (rgba != made) SDL_FreeSurface(made);
    }
    // The size must match because sprite rectangles were checked against it, and the pitch because
    // pitch() reports width * 4 without looking at the surface.
    if (rgba && (rgba->w != m_width || rgba->h != m_height || rgba->pitch != m_width * 4)) {
        if (m_sourceFile.empty())
            Log::Error("A {0}x{1} picture was made again at {2}x{3}; it is shown empty", m_width, m_height, rgba->w, rgba->h);
        else
            Log::Error("The picture {0} changed on disk since it was loaded; it is shown empty", m_sourceFile.string());
        SDL_FreeSurface(rgba);
        rgba = nullptr;
    }
    if (!rgba) {
        rgba = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
        if (rgba) std::memset(rgba->pixels, 0, static_cast<size_t>(m_width) * 4 * static_cast<size_t>(m_height));
    }
    m_surface = rgba;
}

} // namespace engine
