// Renders a sample panel with every kind of control through the headless software renderer and keeps the
// picture for people to look at: build-*/ui_sample_panel.png (run test_engine_ui --gtest_filter=
// SamplePanel.*). The checks read a few pixels whose colour the layout decides.
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "support/TestApp.h"
#include "UiTestSprites.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Size in pixels of the rendered picture. PixelAt also needs the height to turn a screen position
// into a picture row.
constexpr int WIDTH = 540, HEIGHT = 960;

const Color BACKDROP = test::Rgb255(236, 226, 244);
const Color PANEL_FILL = test::Rgb255(255, 250, 252);
const Color PINK = test::Rgb255(232, 108, 154);
// The entry at index i colours tile i, and the test looks up the expected colour by the same
// index. The list has to be as long as the number of tiles built.
const Color TILE_COLORS[12] = {
    test::Rgb255(242, 119, 122), test::Rgb255(249, 145, 87), test::Rgb255(255, 204, 102), test::Rgb255(153, 204, 153),
    test::Rgb255(102, 204, 204), test::Rgb255(102, 153, 204), test::Rgb255(204, 153, 204), test::Rgb255(210, 123, 83),
    test::Rgb255(160, 110, 200), test::Rgb255(90, 170, 120),  test::Rgb255(230, 90, 160),  test::Rgb255(120, 140, 160),
};

// Raw pointers into the scene that BuildSamplePanel creates, kept so the test can find each
// control's place on the screen. The tiles are in creation order, which matches TILE_COLORS.
struct SamplePanel {
    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    Button* save = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    InputField* field = nullptr;
    UiScrollView scroll;
    std::vector<Image*> tiles;
};

SamplePanel BuildSamplePanel()
{
    SamplePanel p;
    // Sizes below are canvas units, not pixels: the panel is 580 x 1060, larger than the 540 x 960
    // picture, and fits because the canvas scales it down. Pixel positions therefore have to come
    // from the laid out screen rects and not from the numbers here.
    p.canvas = UiFactory::CreateCanvas("Canvas", nullptr, {.matchWidthOrHeight = 0.5f});
    GameObject* root = p.canvas->gameObject();
    UiFactory::CreateImage(root, "Backdrop", UiPlacement::Fill(), nullptr, BACKDROP);

    const SpritePtr panelSprite = test::RoundedSprite(64, 22, PANEL_FILL, PINK, 4, 26);
    p.panel = UiFactory::CreateImage(root, "Panel", UiPlacement::Center({580, 1060}), panelSprite);
    GameObject* panel = p.panel->gameObject();

    UiFactory::CreateText(panel, "Title", UiPlacement::At({0.5f, 1}, {0, -36}, {520, 64}),
                          "<b>Dress-up</b> <color=#e0457b>settings</color>", {.size = 46});
    UiFactory::CreateText(panel, "RichLine", UiPlacement::At({0.5f, 1}, {0, -100}, {520, 44}),
                          "Rich text: <color=red>red</color>, <b>bold</b> and <color=#3a8ee6>blue</color>", {.size = 28});

    const SpritePtr buttonSprite = test::RoundedSprite(48, 18, PINK, test::Rgb255(196, 76, 122), 3, 20);
    // Both buttons hang from the panel's top centre with their pivot at the top middle. At x -130
    // and 130 and 230 wide, they leave a gap of 30 between them.
    p.save = UiFactory::CreateButton(panel, "Save", UiPlacement::At({0.5f, 1}, {-130, -160}, {230, 88}, {0.5f, 1}),
                                     {.sprite = buttonSprite, .label = "Save", .labelSize = 34});
    Button* shop = UiFactory::CreateButton(panel, "Shop", UiPlacement::At({0.5f, 1}, {130, -160}, {230, 88}, {0.5f, 1}),
                                           {.sprite = buttonSprite, .label = "Shop", .labelSize = 34});
    shop->interactable = false;   // drawn with the disabled look

    // The value of 0.6 decides which side of the handle the test's two sample points fall on, at
    // 0.2 and 0.9 of the width.
    p.slider = UiFactory::CreateSlider(panel, "Volume", UiPlacement::At({0.5f, 1}, {0, -290}, {460, 44}),
                                       {.value = 0.6f,
                                        .backgroundSprite = test::RoundedSprite(24, 10, test::Rgb255(226, 214, 236), test::Rgb255(200, 186, 214), 2, 11),
                                        .fillSprite = test::RoundedSprite(24, 10, PINK, PINK, 0, 11),
                                        .handleSprite = test::CircleSprite(48, Color::White(), test::Rgb255(196, 76, 122), 3),
                                        .handleSize = 44});
    p.toggle = UiFactory::CreateToggle(panel, "Music", UiPlacement::At({0.5f, 1}, {0, -370}, {460, 50}),
                                       {.label = "Music on", .isOn = true,
                                        .boxSprite = test::RoundedSprite(32, 8, Color::White(), test::Rgb255(200, 186, 214), 3, 10),
                                        .checkSprite = test::CheckSprite(40, PINK)});
    p.field = UiFactory::CreateInputField(panel, "Name", UiPlacement::At({0.5f, 1}, {0, -460}, {460, 80}),
                                          {.text = "Zoë Lily",
                                           .sprite = test::RoundedSprite(32, 12, Color::White(), test::Rgb255(200, 186, 214), 3, 14),
                                           .characterLimit = 20});

    p.scroll = UiFactory::CreateScrollView(panel, "Wardrobe", UiPlacement::At({0.5f, 0}, {0, 40}, {500, 420}, {0.5f, 0}),
                                           {.backgroundColor = test::Rgb255(246, 238, 250)});
    // Three columns take 3 * 140 + 2 * 16 + 36 = 488 of the view's 500, so the 12 tiles make 4
    // rows. The fitter then makes the content 36 + 4 * 140 + 3 * 16 = 644 high, which is more than
    // the view's 420 and leaves something to scroll.
    auto* grid = p.scroll.content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {140, 140};
    grid->spacing = {16, 16};
    grid->padding = {18, 18, 18, 18};
    grid->childAlignment = TextAnchor::UpperCenter;
    p.scroll.content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 12; ++i) {
        // Names and labels count from 1, the index from 0, so "Cell1" has the colour at index 0.
        Image* tile = UiFactory::CreateImage(p.scroll.content->gameObject(), "Cell" + std::to_string(i + 1), UiPlacement::Center({140, 140}),
                                             test::TileSprite(64, TILE_COLORS[i]));
        UiFactory::CreateText(tile->gameObject(), "Number", UiPlacement::Fill(), std::to_string(i + 1),
                              {.size = 40, .color = Color::White(), .bold = true});
        p.tiles.push_back(tile);
    }
    // Scrolled part of the way, so rows are cut by the mask at both edges.
    p.scroll.content->anchoredPosition = {0, 110};
    return p;
}

// Screen y grows upwards while picture rows count from the top, so y is flipped: the spot (4, 4)
// reads column 4, row 955. Positions outside the picture are clamped and read the nearest edge
// pixel.
Rgb PixelAt(const Picture& pic, Vec2 screen)
{
    const int x = std::clamp(static_cast<int>(screen.x), 0, pic.width() - 1);
    const int y = std::clamp(HEIGHT - 1 - static_cast<int>(screen.y), 0, pic.height() - 1);
    return pic.At(x, y);
}

// The colour's channels run from 0 to 1 and are rounded to 0..255 before comparing. Each channel
// has to be within the tolerance by itself: with 6, a red of 232 accepts 226 to 238.
bool Near(Rgb a, Color b, int tolerance = 6)
{
    auto to8 = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(a.r - to8(b.r)) <= tolerance && std::abs(a.g - to8(b.g)) <= tolerance && std::abs(a.b - to8(b.b)) <= tolerance;
}

std::string Describe(Rgb c) { return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")"; }

// The picture is taken in a frame after the layout has settled, and the sample points come from
// the screen rects of that same frame. Running another frame or moving a control between the
// capture and the checks could separate the rects from the pixels.
TEST(SamplePanel, RendersEveryControlHeadless)
{
    test::TestApp t;
    auto backend = SoftwareRenderer::Create(WIDTH, HEIGHT);
    // Installing the renderer hands over its ownership, so it is checked for null first and
    // reached through rs afterwards.
    ASSERT_TRUE(backend);
    RenderSystem& rs = RenderSystem::Install(t.app(), std::move(backend));
    SamplePanel p = BuildSamplePanel();
    t.Frames(3);   // layout settles (the grid's fitter sizes the content, then the cells are placed)
    // The field being edited, "Zoë" selected: the picture shows the selection and the caret.
    p.field->ActivateInputField();
    // The range counts characters, so 0 to 3 covers "Zoë" although the ë takes two bytes in UTF-8.
    p.field->SetSelection(0, 3);
    t.Frame();

    PicturePtr picture;
    // The request only stores the callback. It runs during the next frame and writes to the local
    // variable by reference, so that frame has to come before picture is read and before the
    // variable goes out of scope.
    rs.RequestCapture([&](PicturePtr pic) { picture = std::move(pic); });
    t.Frame();
    ASSERT_TRUE(picture);
    const std::string path = std::string(POPPET_BINARY_DIR) + "/ui_sample_panel.png";
    ASSERT_TRUE(Png::Write(*picture, path));
    std::printf("sample panel picture: %s\n", path.c_str());

    // The corner lies outside the centred panel, so the backdrop shows there. The description
    // after << is built only when the check fails.
    EXPECT_TRUE(Near(PixelAt(*picture, {4, 4}), BACKDROP)) << Describe(PixelAt(*picture, {4, 4}));

    // The panel's centre band between the toggle and the field is its fill colour (9-slice stretched).
    const Rect panel = p.panel->rectTransform().frameScreenRect();
    // 30 in from the panel's left edge keeps clear of its border, and y grows upwards, so + 80 is
    // above the centre.
    const Vec2 panelSpot{panel.x + 30, panel.center().y + 80};
    EXPECT_TRUE(Near(PixelAt(*picture, panelSpot), PANEL_FILL)) << Describe(PixelAt(*picture, panelSpot));

    // Slider: pink fill left of the handle, lilac track right of it.
    const Rect slider = p.slider->GetComponent<RectTransform>()->frameScreenRect();
    const Vec2 fillSpot{slider.x + slider.width * 0.2f, slider.center().y};
    const Vec2 trackSpot{slider.x + slider.width * 0.9f, slider.center().y};
    EXPECT_TRUE(Near(PixelAt(*picture, fillSpot), PINK, 10)) << Describe(PixelAt(*picture, fillSpot));
    // This asks only that the track is not pink. The wide tolerance of 30 makes it stricter, since
    // colours merely close to pink fail too.
    EXPECT_FALSE(Near(PixelAt(*picture, trackSpot), PINK, 30)) << Describe(PixelAt(*picture, trackSpot));

    // The grid under its mask: a visible cell shows its colour; just below the viewport, where the
    // content goes on, the panel shows instead.
    const Rect view = p.scroll.viewport->frameScreenRect();
    // The loop may skip tiles. Without this flag it could skip all of them and pass without having
    // compared one pixel.
    bool sawTile = false;
    for (size_t i = 0; i < p.tiles.size(); ++i) {
        const Image* tile = p.tiles[i];
        const Rect r = tile->rectTransform().frameScreenRect();
        // The stamp tells in which frame a rect was last worked out. If it differs from the
        // viewport's, the tile's screen rect is from another frame and does not say where the tile
        // is in this picture.
        if (tile->rectTransform().frameStamp() != p.scroll.viewport->frameStamp()) continue;   // culled
        // A quarter of the way up from the tile's lower edge keeps the sample off the number drawn
        // in the middle.
        const Vec2 spot{r.center().x, r.y + r.height * 0.25f};
        // Spots outside the viewport, or within 2 pixels of its upper or lower edge, are left out
        // because the mask cuts the tile there.
        if (spot.y < view.y + 2 || spot.y > view.yMax() - 2) continue;
        sawTile = true;
        EXPECT_TRUE(Near(PixelAt(*picture, spot), TILE_COLORS[i], 10)) << "cell " << i + 1 << " " << Describe(PixelAt(*picture, spot));
    }
    EXPECT_TRUE(sawTile);
    // The last row reaches down to 626 in the content while the view ends at 530, so without the
    // mask a tile would be drawn at this spot.
    const Vec2 belowView{view.center().x, view.y - 12};
    EXPECT_TRUE(Near(PixelAt(*picture, belowView), PANEL_FILL)) << "the mask clips the grid: " << Describe(PixelAt(*picture, belowView));
    EXPECT_LT(UiSystem::Current().elementsLaidOut(), 70u) << "cells wholly outside the mask are skipped";
}

} // namespace
} // namespace engine
