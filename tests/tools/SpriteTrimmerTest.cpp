/*
 * Checks how a rendered picture is cut down to its visible pixels and how the centre of that cut
 * is turned into doll units. The first tests use hand-made pixels and rectangles; the later ones
 * write small SVG files to a scratch folder, render them through SvgDocument and test the
 * resulting pixels.
 */
#include "ToolsTestSupport.h"

#include "tools/lib/SpriteTrimmer.h"
#include "tools/lib/SvgDocument.h"

#include <fstream>

namespace tools {
namespace {

TEST(SpriteTrimmer, FindsTheVisiblePixels)
{
    Image image(10, 8);
    EXPECT_TRUE(SpriteTrimmer::VisibleBounds(image).Empty()) << "a transparent picture has nothing to keep";
    image.Pixel(2, 3)[3] = 1;  // the faintest pixel still counts
    image.Pixel(6, 5)[3] = 255;
    // Bounds are x, y, width and height with both end pixels included: columns 2 to 6 make 5, rows
    // 3 to 5 make 3. Growing by 1 moves the corner back by 1 and adds 2 to each size.
    EXPECT_EQ(SpriteTrimmer::VisibleBounds(image), (PixelRect{2, 3, 5, 3}));
    EXPECT_EQ(SpriteTrimmer::Grow({2, 3, 5, 3}, 1), (PixelRect{1, 2, 7, 5}));
}

TEST(SpriteTrimmer, PlacesTheCentreInDollUnits)
{
    RasterSettings doll;  // 800 x 1000 artboard, origin (400, 900), 100 px a unit
    RasterSettings half = doll;
    half.scale = 0.5;
    struct Case {
        const char* why;
        PixelRect bounds;
        // A reference, so `doll` and `half` must outlive the table.
        const RasterSettings& settings;
        double x, y;
    };
    // The centre is divided by the scale, then measured from the origin with y turned upwards. For
    // the half-scale case x is (150 + 50) / 0.5 = 400, which gives 0, and y is (75 + 25) / 0.5 =
    // 200, which gives (900 - 200) / 100 = 7.
    const Case cases[] = {
        {"a hat above the head", {300, 150, 200, 100}, doll, 0.0, 7.0},
        {"left of the origin, low on the artboard", {100, 800, 50, 40}, doll, -2.75, 0.8},
        {"an odd width centres on a half pixel", {0, 899, 801, 2}, doll, 0.005, 0.0},
        {"raster pixels at half scale are two artboard pixels", {150, 75, 100, 50}, half, 0.0, 7.0},
        {"the artboard's bottom-right corner", {799, 999, 2, 2}, doll, 4.0, -1.0},
    };
    for (const Case& c : cases) {
        const SpriteTrimmer::Point p = SpriteTrimmer::LocalCentre(c.bounds, c.settings);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.why;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.why;
    }
}

TEST(SpriteTrimmer, TrimsRenderedArtToItsShape)
{
    // A pixel-aligned rectangle covers whole pixels; at half scale its edges fall on pixel centres.
    testing::ScratchDir scratch;
    const auto svg = scratch.Path() / "rect.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="1000" viewBox="0 0 800 1000">)"
                          R"(<rect x="301" y="150" width="200" height="100" fill="#204080"/></svg>)";
    Diagnostics d;
    const auto doc = SvgDocument::Open(svg, d);
    ASSERT_TRUE(doc) << d.FormatAll();
    EXPECT_EQ(doc->Width(), 800);
    EXPECT_EQ(doc->Height(), 1000);

    const Image full = doc->Render(1.0);
    ASSERT_EQ(full.Width(), 800);
    EXPECT_EQ(SpriteTrimmer::VisibleBounds(full), (PixelRect{301, 150, 200, 100}));
    const uint8_t* inside = full.Pixel(400, 200);
    EXPECT_EQ(inside[0], 0x20);  // straight alpha: the colour comes out as drawn, not darkened
    EXPECT_EQ(inside[3], 255);

    const Image half = doc->Render(0.5);
    EXPECT_EQ(half.Width(), 400);
    const PixelRect b = SpriteTrimmer::VisibleBounds(half);
    EXPECT_EQ(b, (PixelRect{150, 75, 101, 50})) << "x 150.5..250.5 touches pixels 150 to 250";
    RasterSettings settings;
    settings.scale = 0.5;
    // The half-covered columns add half a pixel on both sides, so the centre does not shift: (150
    // + 50.5) / 0.5 = 401, and (401 - 400) / 100 = 0.01.
    const SpriteTrimmer::Point p = SpriteTrimmer::LocalCentre(b, settings);
    EXPECT_NEAR(p.x, 0.01, 1e-9);  // the rectangle's own centre, x 401
    EXPECT_NEAR(p.y, 7.0, 1e-9);
}

TEST(SvgDocument, UnpremultipliesHalfTransparentPaint)
{
    testing::ScratchDir scratch;
    const auto svg = scratch.Path() / "half.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                          R"(<rect width="4" height="4" fill="#ff8040" fill-opacity="0.5"/></svg>)";
    Diagnostics d;
    const auto doc = SvgDocument::Open(svg, d);
    ASSERT_TRUE(doc) << d.FormatAll();
    const Image image = doc->Render(1.0);
    const uint8_t* p = image.Pixel(1, 1);
    // Premultiplied by an alpha of about 128, the colour would read near 128, 64, 32; dividing by
    // alpha restores 255, 128, 64. One rounding step before that division grows to about two after
    // it, hence the wider margins on green and blue.
    EXPECT_NEAR(p[0], 0xFF, 1);
    EXPECT_NEAR(p[1], 0x80, 2);
    EXPECT_NEAR(p[2], 0x40, 2);
    EXPECT_NEAR(p[3], 128, 1);
}

} // namespace
} // namespace tools
