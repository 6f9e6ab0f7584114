#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// A picture in CPU memory (RGBA, 8 bits a channel, straight alpha, top row first), shared by the sprites
/// cut from it. Renderers upload it on first draw and keep their GPU copy in `gpuCache`; a change of the
/// pixels bumps `version` so they upload again. Any thread may create one; drawing is main-thread only.
class Texture {
public:
    Texture(int width, int height);                      ///< transparent black
    /// Takes ownership of the surface (converted to RGBA32 when needed). Null -> an empty 0x0 texture.
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// PNG (or anything SDL_image reads); null with an error line when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);

    int width() const;
    int height() const;
    /// Row-major RGBA bytes, `pitch()` bytes a row.
    uint8_t* pixels();
    const uint8_t* pixels() const;
    int pitch() const;
    SDL_Surface* surface() const { return m_surface; }
    /// Call after writing pixels().
    void MarkDirty() { ++m_version; }
    uint32_t version() const { return m_version; }
    /// Bytes of pixel memory (for memory reports).
    size_t byteSize() const;

    /// Renderer-owned upload of this texture (opaque to everything else). Released by the renderer.
    struct GpuCache {
        virtual ~GpuCache() = default;
    };
    mutable std::unique_ptr<GpuCache> gpuCache;
    /// Linear (smooth) sampling when scaled; false for pixel-exact UI art.
    bool smooth = true;

private:
    SDL_Surface* m_surface = nullptr;
    uint32_t m_version = 1;
};

} // namespace engine
