// A 9-sliced panel drawn headless has no seams where its slices meet, wherever the layout puts it: the
// pieces of one panel share their edges in the picture as they do in a window.
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "support/TestApp.h"
#include "UiTestSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

const Color BACKDROP = test::Rgb255(30, 20, 50);
const Color FILL = test::Rgb255(255, 250, 252);
const Color EDGE = test::Rgb255(232, 108, 154);
constexpr float EDGE_WIDTH = 4.0f;
constexpr float BORDER = 26.0f;

int Distance(Rgb a, Color b)
{
    auto to8 = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::max({std::abs(a.r - to8(b.r)), std::abs(a.g - to8(b.g)), std::abs(a.b - to8(b.b))});
}

TEST(NineSlice, PanelsDrawnHeadlessHaveNoSeamsAlongTheirSliceLines)
{
    // Window sizes whose canvas scale is fractional (the README's 489 x 870 among them), and panels at
    // fractional positions and sizes: slice edges fall between pixels.
    struct Case {
        int width, height;
        Vec2 position, size;
    };
    const Case cases[] = {
        {540, 960, {0.0f, 0.0f}, {300.0f, 200.0f}},
        {489, 870, {0.0f, 0.0f}, {300.0f, 200.0f}},
        {489, 870, {13.3f, -7.7f}, {301.7f, 203.4f}},
        {413, 731, {-21.6f, 40.45f}, {250.9f, 160.3f}},
        {360, 640, {5.5f, 5.5f}, {221.1f, 117.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.position.x) +
                     ", " + std::to_string(c.position.y) + " size " + std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        test::TestApp t;
        auto backend = SoftwareRenderer::Create(c.width, c.height);
        ASSERT_TRUE(backend);
        RenderSystem& rs = RenderSystem::Install(t.app(), std::move(backend));
        Canvas* canvas = UiFactory::CreateCanvas("Canvas", nullptr, {.referenceSize = {540.0f, 960.0f}});
        UiFactory::CreateImage(canvas->gameObject(), "Backdrop", UiPlacement::Fill(), nullptr, BACKDROP);
        Image* panel = UiFactory::CreateImage(canvas->gameObject(), "Panel", UiPlacement::Center(c.size, c.position),
                                              test::RoundedSprite(64, 22, FILL, EDGE, EDGE_WIDTH, BORDER));
        ASSERT_EQ(panel->type, Image::Type::Sliced);
        t.Frames(2);
        PicturePtr picture;
        rs.RequestCapture([&](PicturePtr pic) { picture = std::move(pic); });
        t.Frame();
        ASSERT_TRUE(picture);

        // Screen rectangle (y up) to picture rows (y down). Inside the edge band the panel is its fill colour
        // all across, over the slice lines; a gap between slices shows the dark backdrop there.
        const Rect r = panel->rectTransform().frameScreenRect();
        const float scale = r.width / c.size.x;
        const float inset = (EDGE_WIDTH + 3.0f) * scale;
        const int x0 = static_cast<int>(std::ceil(r.x + inset)), x1 = static_cast<int>(std::floor(r.xMax() - inset));
        const int y0 = static_cast<int>(std::ceil(r.y + inset)), y1 = static_cast<int>(std::floor(r.yMax() - inset));
        const int midX = static_cast<int>(r.center().x), midY = static_cast<int>(r.center().y);
        const int h = picture->height();
        int worst = 0;
        std::string where;
        auto check = [&](int x, int y) {
            const int d = Distance(picture->At(x, h - 1 - y), FILL);
            if (d > worst) {
                worst = d;
                where = std::to_string(x) + ", " + std::to_string(y);
            }
        };
        for (int x = x0; x <= x1; ++x) check(x, midY);
        for (int y = y0; y <= y1; ++y) check(midX, y);
        // The lines through the corner pieces too: the left and bottom slices meet the centre there.
        const int cornerX = static_cast<int>(r.x + BORDER * 0.5f * scale), cornerY = static_cast<int>(r.y + BORDER * 0.5f * scale);
        for (int y = y0 + static_cast<int>(BORDER * scale); y <= y1 - static_cast<int>(BORDER * scale); ++y) check(cornerX + 2, y);
        for (int x = x0 + static_cast<int>(BORDER * scale); x <= x1 - static_cast<int>(BORDER * scale); ++x) check(x, cornerY + 2);
        EXPECT_LE(worst, 6) << "a seam at " << where;
    }
}

} // namespace
} // namespace engine
