#pragma once
#include "engine/render/Renderer.h"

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
/// Texture uploads live in Texture::gpuCache and are freed with the Texture. A Texture may die on any thread
/// (a capture released by a worker): its upload is then queued and destroyed by this renderer at the start
/// of the next frame, on the main thread. Uploads of a renderer that is gone are simply dropped (SDL freed
/// them with their renderer).
class SdlRenderer : public Renderer {
public:
    /// Takes ownership of `renderer` (must not be null).
    explicit SdlRenderer(SDL_Renderer* renderer, const char* name = "window");
    ~SdlRenderer() override;

    /// An accelerated renderer for the window (falls back to any renderer SDL offers); null, with an error
    /// line, when none can be made.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync = false);

    SDL_Renderer* sdl() const { return m_renderer; }

    Vec2 OutputSize() const override;
    void BeginFrame() override;
    void SetClip(const RectInt* clip) override;
    void Fill(const RectInt& rect, Color color) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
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

    SDL_Renderer* m_renderer = nullptr;
    const char* m_name;
    std::shared_ptr<Shared> m_shared;
};

} // namespace engine
