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
///
/// A picture read from a file can give up its CPU pixels once a renderer holds its own copy
/// (ReleasePixels): the size stays, and the next pixels() or surface() reads the file again, so a reader
/// never notices anything but the cost. Release and the reading again are main-thread only.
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

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Row-major RGBA bytes, `pitch()` bytes a row (read from the file again after ReleasePixels; null for
    /// an empty texture).
    uint8_t* pixels();
    const uint8_t* pixels() const;
    int pitch() const { return m_width * 4; }
    /// The pixels as an SDL surface (read again after ReleasePixels, as pixels()). Null for an empty texture.
    SDL_Surface* surface() const;
    /// Call after writing pixels().
    void MarkDirty() { ++m_version; }
    uint32_t version() const { return m_version; }
    /// Bytes of pixel memory held now (0 once released; for memory reports).
    size_t byteSize() const;

    /// Frees the CPU pixels when they can be read again from the picture's file: a picture from LoadFile
    /// whose pixels were never changed (MarkDirty). Returns whether they were freed. For a renderer once it
    /// holds an upload of its own (const: the picture reads the same afterwards). Main thread.
    bool ReleasePixels() const;
    /// True while the CPU pixels are in memory (false after ReleasePixels until they are read again).
    bool hasPixels() const { return m_surface != nullptr; }
    /// The file LoadFile read (empty for a picture made in memory).
    const std::filesystem::path& sourceFile() const { return m_sourceFile; }

    /// Renderer-owned upload of this texture (opaque to everything else). Released by the renderer.
    struct GpuCache {
        virtual ~GpuCache() = default;
    };
    mutable std::unique_ptr<GpuCache> gpuCache;
    /// Linear (smooth) sampling when scaled; false for pixel-exact UI art.
    bool smooth = true;

private:
    /// Reads the released pixels from the file again; a picture that can no longer be read comes back
    /// transparent at its size (logged), so readers always get width x height pixels.
    void Reload() const;

    mutable SDL_Surface* m_surface = nullptr;   // null: empty, or released (m_released)
    int m_width = 0;
    int m_height = 0;
    uint32_t m_version = 1;
    std::filesystem::path m_sourceFile;
    mutable bool m_released = false;
};

} // namespace engine
