// The SDL back end's geometry: triangles reaching far past the target (a doll zoomed far in) are clipped
// before SDL's software filler sees them, which miscomputes such triangles and reads outside the texture.
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace engine::test {
namespace {

constexpr int W = 540;
constexpr int H = 960;

std::shared_ptr<Texture> SolidTexture(uint8_t r, uint8_t g, uint8_t b)
{
    auto t = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y) {
        uint8_t* row = t->pixels() + y * t->pitch();
        for (int x = 0; x < 64; ++x) {
            const uint8_t px[4] = {r, g, b, 255};
            std::memcpy(row + x * 4, px, 4);
        }
    }
    t->MarkDirty();
    return t;
}

/// Draws the texture on a quad from (x0, y0) to (x1, y1) and returns the frame.
PicturePtr DrawQuad(SoftwareRenderer& renderer, const Texture& texture, float x0, float y0, float x1, float y1)
{
    renderer.BeginFrame();
    renderer.Fill({0, 0, W, H}, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const Vertex v[4] = {{x0, y0, 255, 255, 255, 255, 0.0f, 0.0f},
                         {x1, y0, 255, 255, 255, 255, 1.0f, 0.0f},
                         {x1, y1, 255, 255, 255, 255, 1.0f, 1.0f},
                         {x0, y1, 255, 255, 255, 255, 0.0f, 1.0f}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(&texture, v, 4, idx, 6);
    return renderer.ReadPixels({0, 0, W, H});
}

TEST(SdlRendererGeometryTest, HugeQuadsAroundTheTargetFillItWithoutReadingOutsideTheTexture)
{
    ASSERT_EQ(SDL_Init(0), 0);
    auto renderer = SoftwareRenderer::Create(W, H);
    ASSERT_TRUE(renderer);
    auto red = SolidTexture(230, 20, 40);
    // Half-sizes that crashed SDL 2.26's software filler unclipped (20,000 did), and a range around them.
    for (float half : {1000.0f, 20000.0f, 40000.0f, 70000.0f, 2.0e6f}) {
        SCOPED_TRACE(half);
        PicturePtr frame = DrawQuad(*renderer, *red, W / 2.0f - half, H / 2.0f - half, W / 2.0f + half, H / 2.0f + half);
        ASSERT_TRUE(frame);
        for (auto [x, y] : {std::pair{0, 0}, {W / 2, H / 2}, {W - 1, H - 1}, {W - 1, 0}})
            EXPECT_EQ(frame->At(x, y), (Rgb{230, 20, 40})) << x << "," << y;
    }
}

TEST(SdlRendererGeometryTest, AClippedQuadStillCoversExactlyItsPartOfTheTarget)
{
    ASSERT_EQ(SDL_Init(0), 0);
    auto renderer = SoftwareRenderer::Create(W, H);
    ASSERT_TRUE(renderer);
    auto green = SolidTexture(10, 200, 30);
    // From far off the left edge to the middle: the left half green, the right half untouched.
    PicturePtr frame = DrawQuad(*renderer, *green, -50000.0f, 100.0f, 270.0f, 500.0f);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->At(5, 300), (Rgb{10, 200, 30}));
    EXPECT_EQ(frame->At(260, 300), (Rgb{10, 200, 30}));
    EXPECT_EQ(frame->At(280, 300), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame->At(100, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame->At(100, 550), (Rgb{0, 0, 0}));
}

} // namespace
} // namespace engine::test
