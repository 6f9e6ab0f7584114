// The software back end draws large textured quads from atlas-sized textures, on screen, partly off it and
// turned, and every pixel shows the texel the quad maps there. SDL's own rasteriser reads outside the
// texture for such quads; the back end's split must keep them whole and unchanged.
#include "engine/render/Picture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

constexpr int ATLAS_W = 2566, ATLAS_H = 2274;   // the size of the game's largest atlas
constexpr int BLOCK = 64;                       // texels of one flat-coloured block
constexpr int TARGET_W = 720, TARGET_H = 1280;

Rgb BlockColour(int tx, int ty)
{
    const int bx = tx / BLOCK, by = ty / BLOCK;
    return {static_cast<uint8_t>(30 + 37 * (bx % 6)), static_cast<uint8_t>(30 + 37 * (by % 6)),
            static_cast<uint8_t>(30 + 50 * ((bx + by) % 4))};
}

std::shared_ptr<Texture> BlockAtlas()
{
    auto texture = std::make_shared<Texture>(ATLAS_W, ATLAS_H);
    for (int y = 0; y < ATLAS_H; ++y) {
        uint8_t* row = texture->pixels() + y * texture->pitch();
        for (int x = 0; x < ATLAS_W; ++x) {
            const Rgb c = BlockColour(x, y);
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = 255;
        }
    }
    texture->MarkDirty();
    return texture;
}

struct QuadCase {
    const char* name;
    float cx, cy, halfW, halfH, angle;   // target pixels, radians
    float shear;                         // local x moves by shear * local y: not a rectangle
    float u0, v0, u1, v1;                // the texture rectangle drawn
};

const QuadCase CASES[] = {
    {"lower half of the atlas filling the target", 360, 640, 350, 600, 0.0f, 0.0f, 0.0f, 0.5f, 0.25f, 1.0f},
    {"a background larger than the target", 360, 640, 900, 1597, 0.0f, 0.0f, 0.0f, 0.50044f, 0.249415f, 1.0f},
    {"partly off the left and top", 100, 150, 700, 500, 0.0f, 0.0f, 0.6f, 0.6f, 0.95f, 0.9f},
    {"turned", 360, 640, 500, 700, 0.7f, 0.0f, 0.3f, 0.4f, 0.7f, 0.95f},
    {"turned half a turn", 360, 640, 300, 500, 3.14159265f, 0.0f, 0.2f, 0.5f, 0.5f, 0.9f},
    {"skewed and turned", 360, 640, 300, 500, 0.4f, 0.5f, 0.3f, 0.4f, 0.7f, 0.95f},
};

TEST(SoftwareRenderer, LargeTexturedQuadsShowTheTexelsTheyMap)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const auto atlas = BlockAtlas();
    for (const QuadCase& q : CASES) {
        SCOPED_TRACE(q.name);
        auto backend = SoftwareRenderer::Create(TARGET_W, TARGET_H);
        ASSERT_TRUE(backend);
        const float c = std::cos(q.angle), s = std::sin(q.angle);
        // Corners in the order bottom-left, bottom-right, top-right, top-left of the quad's own frame.
        const float lx[4] = {-q.halfW, q.halfW, q.halfW, -q.halfW}, ly[4] = {q.halfH, q.halfH, -q.halfH, -q.halfH};
        const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v1, q.v1, q.v0, q.v0};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const float x = lx[i] + q.shear * ly[i], y = ly[i];
            v[i] = {q.cx + c * x - s * y, q.cy + s * x + c * y, 255, 255, 255, 255, us[i], vs[i]};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend->BeginFrame();
        backend->Fill({0, 0, TARGET_W, TARGET_H}, {0, 0, 0, 1});
        backend->DrawGeometry(atlas.get(), v, 4, indices, 6);
        const PicturePtr picture = backend->ReadPixels({0, 0, TARGET_W, TARGET_H});
        ASSERT_TRUE(picture);

        int checked = 0, wrong = 0;
        for (int y = 4; y < TARGET_H; y += 23) {
            for (int x = 4; x < TARGET_W; x += 19) {
                // Back into the quad's frame, then to a texel.
                const float dx = x + 0.5f - q.cx, dy = y + 0.5f - q.cy;
                const float fy = -s * dx + c * dy, fx = c * dx + s * dy - q.shear * fy;
                const float a = (fx + q.halfW) / (2 * q.halfW), b = (fy + q.halfH) / (2 * q.halfH);
                if (a < 0.01f || a > 0.99f || b < 0.01f || b > 0.99f) continue;
                const float tx = (q.u0 + a * (q.u1 - q.u0)) * ATLAS_W, ty = (q.v0 + b * (q.v1 - q.v0)) * ATLAS_H;
                const float inX = std::fmod(tx, BLOCK), inY = std::fmod(ty, BLOCK);
                if (inX < 6 || inX > BLOCK - 6 || inY < 6 || inY > BLOCK - 6) continue;   // near a block edge
                ++checked;
                const Rgb want = BlockColour(static_cast<int>(tx), static_cast<int>(ty));
                const Rgb got = picture->At(x, y);
                if (got.r != want.r || got.g != want.g || got.b != want.b) ++wrong;
            }
        }
        EXPECT_GT(checked, 100);
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels checked";
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
} // namespace engine::test
