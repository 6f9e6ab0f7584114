#pragma once
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

#include <cstdint>
#include <memory>

namespace engine {

class Texture;

/// One corner of a triangle as the back ends take it: a position in target pixels (top-left origin, y down),
/// a colour that multiplies the texture, and texture coordinates (0..1, top-left origin). Laid out exactly
/// like SDL_Vertex, so the SDL back ends pass arrays of it through without copying.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0.0f, v = 0.0f;
};

/// What a back end did since the last ResetStats: the figures the benchmarks and the frame-cost checks read.
struct DrawStats {
    int drawCalls = 0;       ///< geometry submissions (one per batch)
    int fills = 0;           ///< solid rectangle fills (camera backgrounds, bars)
    int vertices = 0;
    int indices = 0;
    int textureUploads = 0;  ///< textures created or re-uploaded because their pixels changed
    int targetPasses = 0;    ///< BeginTarget calls: pictures composed off screen (their draws count above)
    int frames = 0;          ///< Present calls
};

/// A drawing back end: the window's SDL_Renderer, a software renderer on a surface (headless), or a recorder
/// of draw calls (measurement). The render system drives it; game code never calls it directly.
///
/// Coordinates are target pixels (the drawable: high-density pixels in a window), top-left origin. Drawing
/// is main-thread only. Textures are uploaded on first use and kept in Texture::gpuCache; a texture whose
/// version changed is uploaded again.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Size of the drawable in pixels.
    virtual Vec2 OutputSize() const = 0;
    /// Called once at the start of each frame's rendering (before any clear).
    virtual void BeginFrame() {}
    /// Restricts drawing to a rectangle of target pixels; null: the whole target.
    virtual void SetClip(const RectInt* clip) = 0;
    /// Overwrites a rectangle with a solid colour (no blending; alpha ignored).
    virtual void Fill(const RectInt& rect, Color color) = 0;
    /// Alpha-blended triangles: `indices` (3 per triangle) into `vertices`. `texture` null draws vertex
    /// colours only.
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    /// Uploads `texture` now, as its first draw would (nothing when it is uploaded already), so that the
    /// cost lands on a frame chosen by the caller. Returns whether an upload was made. Back ends that hold
    /// no uploads do nothing.
    virtual bool Prepare(const Texture& texture)
    {
        static_cast<void>(texture);
        return false;
    }
    // ---- drawing into a picture (render targets) ----
    //
    // A picture made with Texture::RenderTarget is drawn into between BeginTarget and EndTarget: every
    // Fill, DrawGeometry and SetClip in between goes to it, and the frame is the target again afterwards.
    // Coordinates stay the frame's: the picture's top-left pixel stands at the frame pixel `origin` (whole
    // pixels), so its parts are placed, rounded and sampled exactly as they would be on the frame. Targets do not nest. The picture keeps no CPU pixels;
    // its content lives in the back end and is lost when the back end loses its targets (a window's
    // device reset): targetGeneration() changes then, and whoever composed a picture composes it again.
    // Drawing a composed picture over the frame gives what drawing its parts there would have given (the
    // back end keeps the blending exact), up to 8-bit rounding at translucent edges.

    /// Starts drawing into `target` (a Texture::RenderTarget) standing at `origin`, cleared to transparent.
    /// False (and the frame stays the target) when the back end cannot make it; the caller then draws the
    /// parts itself.
    virtual bool BeginTarget(const Texture& target, Vec2 origin)
    {
        static_cast<void>(target);
        static_cast<void>(origin);
        return false;
    }
    /// Back to the frame after BeginTarget answered true.
    virtual void EndTarget() {}
    /// Changes whenever composed pictures were lost and must be drawn again.
    uint32_t targetGeneration() const { return m_targetGeneration; }
    /// The platform said the targets' content is gone (SDL_RENDER_TARGETS_RESET), or every texture with
    /// it (`deviceLost`, SDL_RENDER_DEVICE_RESET: uploads are made again on their next draw).
    virtual void TargetsLost(bool deviceLost)
    {
        static_cast<void>(deviceLost);
        ++m_targetGeneration;
    }

    /// Reads a rectangle of the current (not yet presented) frame as RGB, top row first. Null when the
    /// back end holds no pixels (the recorder) or the read fails (logged).
    virtual PicturePtr ReadPixels(const RectInt& rect) = 0;
    /// Shows the frame (a window swap; nothing for off-screen targets).
    virtual void Present() = 0;
    /// Short name for logs and benchmarks ("window", "software", "recording").
    virtual const char* Name() const = 0;

    const DrawStats& stats() const { return m_stats; }
    void ResetStats() { m_stats = {}; }

protected:
    DrawStats m_stats;
    uint32_t m_targetGeneration = 0;
};

} // namespace engine
