// Colour conversions the colour picker and the save data rely on.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares all four channels, alpha included, within eps, because the conversions round and exact
// equality would be too strict.
bool Near(Color a, Color b, float eps = 1e-4f)
{
    return math::Approximately(a.r, b.r, eps) && math::Approximately(a.g, b.g, eps) &&
           math::Approximately(a.b, b.b, eps) && math::Approximately(a.a, b.a, eps);
}

TEST(Color, HsvConvertsBothWays)
{
    struct Case {
        const char* why;
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a full turn. For the pink, 0.9 * 6 = 5.4 falls in the last sixth: red
    // is 1, green 1 - 0.3 = 0.7 and blue 1 - 0.3 * 0.4 = 0.88.
    const Case cases[] = {
        {"red", 0, 1, 1, {1, 0, 0, 1}},
        {"green", 1.0f / 3, 1, 1, {0, 1, 0, 1}},
        {"blue", 2.0f / 3, 1, 1, {0, 0, 1, 1}},
        {"a pastel pink", 0.9f, 0.3f, 1, {1, 0.7f, 0.88f, 1}},
        {"grey has no hue", 0, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
        {"black", 0, 0, 0, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_TRUE(Near(rgb, c.rgb)) << c.why << ": " << rgb.r << "," << rgb.g << "," << rgb.b;
        // Starting at -1 exposes an output that is never written, even where 0 is expected.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4) << c.why;
        EXPECT_NEAR(s, c.s, 1e-4) << c.why;
        EXPECT_NEAR(v, c.v, 1e-4) << c.why;
    }
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::HSVToRGB(0.0f, 1, 1))) << "hue wraps";
}

TEST(Color, FromHex)
{
    EXPECT_TRUE(Near(Color::FromHex(0xFF8000), {1, 128 / 255.0f, 0, 1}));
    // With the flag set, the lowest byte is alpha: 0x80 gives 128 / 255.
    EXPECT_TRUE(Near(Color::FromHex(0x00FF0080, true), {0, 1, 0, 128 / 255.0f}));
}

TEST(Rect, ContainsIsHalfOpen)
{
    const Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2})) << "the far edge belongs to the next rectangle";
    // Shares only the unit square from (9, 4) to (10, 5).
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
}

} // namespace
} // namespace engine
