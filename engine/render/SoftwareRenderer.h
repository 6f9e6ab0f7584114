#pragma once
#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

/// The headless back end: SDL's software renderer drawing into a surface of its own (32-bit XRGB), with no
/// window and no video driver needed. Every frame can be read back exactly, which is what the tests and
/// `--headless` runs capture. Single-threaded and slow with blending (see the platform notes): for tests
/// and automation, not for speed figures.
class SoftwareRenderer final : public SdlRenderer {
public:
    /// Null, with an error line, when SDL cannot make the surface or renderer.
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height);
    ~SoftwareRenderer() override;

    /// Replaces the surface with one of the new size (content lost, every texture uploaded again).
    bool Resize(int width, int height);
    SDL_Surface* surface() const { return m_surface; }

private:
    SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* m_surface = nullptr;
};

} // namespace engine
