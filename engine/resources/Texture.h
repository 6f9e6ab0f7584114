#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// A picture in CPU memory (RGBA, 8 bits a channel, straight alpha, top row first), shared by the sprites
/// cut from it. Renderers upload it on first draw and keep their GPU copy in `gpuCache`; a change of the
/// pixels bumps `version` so they upload again. Any thread may create one; drawing is main-thread only.
///
/// A picture that can be made again (read from a file, or given a PixelSource such as a text's rasteriser)
/// can give up its CPU pixels once a renderer holds its own copy (ReleasePixels): the size stays, and the
/// next pixels() or surface() makes them again, so a reader never notices anything but the cost. Release
/// and the making again are main-thread only.
class Texture {
public:
    Texture(int width, int height);                      ///< transparent black
    /// Takes ownership of the surface (converted to RGBA32 when needed). Null -> an empty 0x0 texture.
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A picture a renderer draws into (Renderer::BeginTarget): its size only, no CPU pixels (pixels() is
    /// null); the content lives in the renderer's upload. Null for an empty size.
    static std::shared_ptr<Texture> RenderTarget(int width, int height);
    /// Made by RenderTarget.
    bool isRenderTarget() const { return m_renderTarget; }

    /// PNG (or anything SDL_image reads); null with an error line when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    /// A picture of `file` whose size is known in advance and whose pixels are read only when something first
    /// asks for them (pixels(), surface(): a renderer's first upload), as if it had been loaded and released
    /// (ReleasePixels). A page of a large atlas that nobody shows then costs nothing. A file that turns out
    /// missing or of another size reads as transparent at the given size (logged when first read). Any thread
    /// may make one; the first read is main-thread only, as for any released picture.
    static std::shared_ptr<Texture> LoadFileOnFirstUse(const std::filesystem::path& file, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Row-major RGBA bytes, `pitch()` bytes a row (read from the file again after ReleasePixels; null for
    /// an empty texture).
    uint8_t* pixels();
    const uint8_t* pixels() const;
    int pitch() const { return m_width * 4; }
    /// The pixels as an SDL surface (read again after ReleasePixels, as pixels()). Null for an empty texture.
    SDL_Surface* surface() const;
    /// Call after writing pixels(). Pixels changed since a PixelSource was set are kept from then on (the
    /// source would not make them).
    void MarkDirty() { ++m_version; }
    uint32_t version() const { return m_version; }
    /// Bytes of pixel memory held now (0 once released; for memory reports).
    size_t byteSize() const;

    /// Makes a picture's pixels again: a surface of exactly the picture's size (any pixel format; the
    /// texture takes ownership), or null when they cannot be made. Called on the main thread, at most once
    /// per ReleasePixels.
    using PixelSource = std::function<SDL_Surface*()>;
    /// Declares that `source` makes the pixels as they are now, so they may be released (ReleasePixels).
    /// A later MarkDirty keeps them for good. An empty source takes the permission back. LoadFile sets one
    /// that reads the file. Main thread (or the thread that owns the new texture).
    void SetPixelSource(PixelSource source);

    /// Frees the CPU pixels when they can be made again: a picture with a PixelSource (from LoadFile, or
    /// set by its maker) whose pixels were not changed (MarkDirty) since. Returns whether they were freed.
    /// For a renderer once it holds an upload of its own (const: the picture reads the same afterwards).
    /// Main thread.
    bool ReleasePixels() const;
    /// Gives a picture whose pixels are not in memory (released, or LoadFileOnFirstUse) the pixels of `decoded`,
    /// read from the same file elsewhere (a worker's decode ahead of the first draw), so its next read need not
    /// read the file. `decoded` is left empty. Nothing, and false, when the pixels are in memory already or
    /// `decoded` is not of this size. Main thread.
    bool AdoptPixels(Texture& decoded);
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
    /// Makes the released pixels again from the source; a picture that can no longer be made comes back
    /// transparent at its size (logged), so readers always get width x height pixels.
    void Reload() const;

    mutable SDL_Surface* m_surface = nullptr;   // null: empty, or released (m_released)
    int m_width = 0;
    int m_height = 0;
    uint32_t m_version = 1;
    std::filesystem::path m_sourceFile;
    PixelSource m_source;             // empty: the pixels cannot be made again
    uint32_t m_sourceVersion = 0;     // m_version when m_source was set: releasable while they are equal
    mutable bool m_released = false;
    bool m_renderTarget = false;
};

} // namespace engine
