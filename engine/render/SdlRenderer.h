#pragma once
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// The back end that draws through an SDL_Renderer: the window's (usually OpenGL), or the software renderer
/// of a surface (SoftwareRenderer derives from this). Batches arrive as SDL_RenderGeometry calls, one per
/// batch; textures are uploaded as static RGBA textures with alpha blending.
///
/// Texture uploads live in Texture::gpuCache and are freed with the Texture; a picture read from a file gives
/// up its CPU pixels once uploaded (see releaseUploadedPixels). A Texture may die on any thread
/// (a capture released by a worker): its upload is then queued and destroyed by this renderer at the start
/// of the next frame, on the main thread. Uploads of a renderer that is gone are simply dropped (SDL freed
/// them with their renderer).
///
/// On SDL's software renderer, textured geometry does not go to SDL_RenderGeometry as it is: SDL 2.26's
/// software rasteriser reads outside the texture for large textured triangles (its fixed-point set-up
/// overflows once an edge passes about 400 pixels with an atlas-sized texture), and its own rectangle
/// detection misreads split triangles. Rectangles (every sprite, turned or not) are drawn as texture copies;
/// other textured triangles are split until each fits in a small square (mapping is affine, so the picture
/// is the same).
///
/// Render targets are SDL target textures. Drawn into with the usual blending from transparent black, a
/// target holds premultiplied colour; the window's renderer draws it with a premultiplied blend mode, which
/// makes the result the same as drawing the parts directly. SDL's software renderer refuses custom blend
/// modes, so there the target is read back and un-premultiplied once when it is finished (a composed
/// picture's cost, not a frame's).
class SdlRenderer : public Renderer {
public:
    /// Takes ownership of `renderer` (must not be null).
    explicit SdlRenderer(SDL_Renderer* renderer, const char* name = "window");
    ~SdlRenderer() override;

    /// An accelerated renderer for the window (falls back to any renderer SDL offers); null, with an error
    /// line, when none can be made.
    /// The flags the window needs for the renderer CreateForWindow will get (SDL_WINDOW_OPENGL for the GL
    /// ones): a window made without them is made again by SDL when the renderer comes (46 ms of the first
    /// frame's 85 in a window under Xvfb).
    static uint32_t WindowFlags();
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync = false);

    SDL_Renderer* sdl() const { return m_renderer; }

    /// Frees a picture's CPU pixels once uploaded when they can be read again from its file
    /// (Texture::ReleasePixels): the upload (a GPU texture, or the software renderer's own copy) is then the
    /// only copy in memory, and an upload that must be redone reads the file again. On by default; pictures
    /// made in memory (text, captures, anything changed with MarkDirty) always keep their pixels. Once 8 MiB of
    /// pixels were freed so, the C heap's free pages go back to the system at the next Present.
    bool releaseUploadedPixels = true;

    Vec2 OutputSize() const override;
    void BeginFrame() override;
    void SetClip(const RectInt* clip) override;
    void Fill(const RectInt& rect, Color color) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    bool Prepare(const Texture& texture) override;
    bool BeginTarget(const Texture& target, Vec2 origin) override;
    void EndTarget() override;
    void TargetsLost(bool deviceLost) override;
    PicturePtr ReadPixels(const RectInt& rect) override;
    void Present() override;
    const char* Name() const override { return m_name; }

protected:
    /// Replaces the SDL renderer (software resize). Every upload of the old one is forgotten. Null only
    /// releases it (a derived back end's destructor, whose target must outlive the renderer).
    void Reset(SDL_Renderer* renderer);

private:
    struct Shared {
        std::mutex mutex;
        std::vector<SDL_Texture*> graveyard;   // uploads whose Texture died; freed on the main thread
    };
    struct Upload;
    SDL_Texture* UploadOf(const Texture& texture);
    void FreeGraveyard();
    void Release();
    void Adopt(SDL_Renderer* renderer);
    void DrawSoftwareTextured(const Texture& texture, SDL_Texture* sdlTexture, const Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount);
    /// Draws the quad q[0..3] (the painter's corner order) as a copy of its texture rectangle when it is an
    /// untilted or turned rectangle in one colour; false (nothing drawn) otherwise.
    bool CopyRectangle(const Texture& texture, SDL_Texture* sdlTexture, const Vertex q[4]);
    /// The batch as plain triangles none of whose bounds is wider or taller than SOFTWARE_MAX_SPAN pixels,
    /// into m_split. Triangles with a coordinate that is not finite are dropped.
    void SplitLargeTriangles(const Vertex* vertices, const int* indices, int indexCount);

    SDL_Renderer* m_renderer = nullptr;
    Upload* m_target = nullptr;       // the target drawn into between BeginTarget and EndTarget
    Vec2 m_origin;                    // the frame pixel the target's top-left pixel stands at
    std::vector<Vertex> m_shifted;    // scratch: a batch moved into the target's pixels
    std::vector<uint32_t> m_readBack; // scratch: a software target's pixels while they are un-premultiplied
    bool m_software = false;          // SDL's software renderer: large textured triangles are split
    std::vector<Vertex> m_split;      // scratch for SplitLargeTriangles, kept between batches
    std::vector<int> m_pending;       // scratch: triangles of a software batch not drawn as copies
    const char* m_name;
    std::shared_ptr<Shared> m_shared;
    size_t m_releasedSinceTrim = 0;   // bytes of picture pixels freed since the heap was last trimmed
};

} // namespace engine
