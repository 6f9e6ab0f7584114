#include "engine/ui/ColorPicker.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/resources/Texture.h"
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using test::UiTestScene;

bool Close(Color a, Color b, float eps = 1.0f / 255.0f)
{
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps && std::fabs(a.a - b.a) <= eps;
}

struct PickerScene : UiTestScene {
    ColorPicker* picker = nullptr;
    std::vector<Color> heard;
    PickerScene()
    {
        // The square covers screen x 20..372, y 300..700; the strip x 392..440.
        picker = ColorPicker::Create(root, "Picker", UiPlacement::At({0, 0}, {20, 300}, {420, 400}, {0, 0}), 48);
        picker->onValueChanged.Subscribe([this](Color c) { heard.push_back(c); }).Release();
        Frame();
    }
};

TEST(ColorPicker, AssigningADifferentColourIsReportedLikeAPlayersChange)
{
    PickerScene s;
    ASSERT_TRUE(Close(s.picker->color(), Color::White()));

    s.picker->SetColor({1, 0, 0, 1});
    ASSERT_EQ(s.heard.size(), 1u);
    EXPECT_TRUE(Close(s.heard[0], {1, 0, 0, 1}));

    s.picker->SetColor({1, 0, 0, 1});
    EXPECT_EQ(s.heard.size(), 1u) << "the same colour again changes nothing";

    s.picker->SetColorWithoutNotify({0, 0, 1, 1});
    EXPECT_EQ(s.heard.size(), 1u);
    EXPECT_NEAR(s.picker->hue(), 2.0f / 3.0f, 1e-4f);

    // A slot without a custom colour is white: assigning it to a picker showing blue reports white.
    s.picker->SetColor(Color::White());
    ASSERT_EQ(s.heard.size(), 2u);
    EXPECT_TRUE(Close(s.heard[1], Color::White()));
    EXPECT_NEAR(s.picker->hue(), 2.0f / 3.0f, 1e-4f) << "a grey keeps the hue the strip shows";
    EXPECT_EQ(s.picker->hueSlider->value(), s.picker->hue());
}

TEST(ColorPicker, ThePlayerPicksInTheSquareAndOnTheStrip)
{
    PickerScene s;
    s.picker->SetColorWithoutNotify({1, 0, 0, 1});   // hue 0
    s.Frame();
    // Upper-right corner of the square: full saturation and value; the middle of its left edge: grey.
    s.Tap({372, 700});
    ASSERT_LE(s.heard.size(), 1u);
    EXPECT_TRUE(Close(s.picker->color(), {1, 0, 0, 1}, 0.01f));
    s.heard.clear();
    s.Tap({21, 500});
    ASSERT_EQ(s.heard.size(), 1u);
    EXPECT_NEAR(s.picker->saturation(), 0.0f, 0.01f);
    EXPECT_NEAR(s.picker->value(), 0.5f, 0.01f);

    s.Drag({186, 500}, {371, 699}, 4);   // drag to the corner again
    EXPECT_TRUE(Close(s.picker->color(), {1, 0, 0, 1}, 0.02f));

    // A third of the way up the strip is green.
    s.Tap({416, 300 + 400.0f / 3.0f});
    EXPECT_NEAR(s.picker->hue(), 1.0f / 3.0f, 0.01f);
    EXPECT_TRUE(Close(s.heard.back(), {0, 1, 0, 1}, 0.05f));

    // The square repaints for the hue: its top-right pixel is the pure hue.
    const Texture& square = *s.picker->svImage->texture;
    const uint8_t* px = square.pixels() + (square.width() - 1) * 4;
    EXPECT_LT(px[0], 20);
    EXPECT_GT(px[1], 235);
}

TEST(ColorPicker, ArrowKeysAdjustTheFocusedPart)
{
    PickerScene s;
    s.picker->SetColorWithoutNotify({0.5f, 0.5f, 0.5f, 1});   // grey: saturation 0, value 0.5
    s.Frame();
    s.Key(Key::Tab);   // the square comes first
    s.Key(Key::Right);
    s.Key(Key::Up);
    EXPECT_NEAR(s.picker->saturation(), 0.05f, 1e-4f);
    EXPECT_NEAR(s.picker->value(), 0.55f, 1e-3f);
    EXPECT_EQ(s.heard.size(), 2u);
}

} // namespace
} // namespace engine
