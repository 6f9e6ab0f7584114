/*
 * Checks how a screen size becomes a canvas scale factor, and how that factor carries through to
 * element rectangles and pointer positions. The first and last tests set the screen through the
 * GameView slot and read a live canvas; the middle one asks a bare CanvasScaler directly.
 * Throughout, canvas size is screen size divided by the factor.
 */
#include "engine/core/GameObject.h"
#include "engine/render/GameView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CanvasScaler, ReferenceScreenScalesToPhoneShapes)
{
    // Canvas sizes worked out by hand: factor = 2^lerp(log2(w/640), log2(h/1136), match), size = screen / factor.
    struct Case {
        const char* why;
        int width, height;
        float match;
        float factor;
        Vec2 canvasSize;
    };
    // The 3:4 half-and-half row: 1536 / 640 = 2.4 and 2048 / 1136 = 1.80282. Averaging the
    // logarithms gives the geometric mean, sqrt(2.4 * 1.80282) = 2.08009, where a plain average
    // would give 2.10141. The canvas is then 1536 / 2.08009 = 738.43 wide.
    const Case cases[] = {
        {"9:16 matching the width keeps 640 wide", 1080, 1920, 0.0f, 1.6875f, {640.0f, 1137.78f}},
        {"9:16 matching the height keeps 1136 high", 1080, 1920, 1.0f, 1.69014f, {639.00f, 1136.0f}},
        {"9:16 half and half", 1080, 1920, 0.5f, 1.68882f, {639.50f, 1136.89f}},
        {"9:19.5 matching the width gives a taller canvas", 1080, 2340, 0.0f, 1.6875f, {640.0f, 1386.67f}},
        {"9:19.5 matching the height gives a narrower canvas", 1080, 2340, 1.0f, 2.05986f, {524.31f, 1136.0f}},
        {"9:19.5 half and half", 1080, 2340, 0.5f, 1.86442f, {579.27f, 1255.09f}},
        {"3:4 matching the width gives a short canvas", 1536, 2048, 0.0f, 2.4f, {640.0f, 853.33f}},
        {"3:4 matching the height gives a wide canvas", 1536, 2048, 1.0f, 1.80282f, {852.0f, 1136.0f}},
        {"3:4 half and half", 1536, 2048, 0.5f, 2.08009f, {738.43f, 984.57f}},
    };
    test::TestApp t;
    GameObject* go = GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    // The reference resolution is left alone, so the table relies on 640 x 1136 being the default.
    auto* scaler = go->AddComponent<CanvasScaler>();
    GameObject* full = GameObject::Create("Full", go);
    auto* fullRt = full->AddComponent<RectTransform>();
    fullRt->Stretch();
    for (const Case& c : cases) {
        // No frame is stepped afterwards: the new size and match value must show up in the very
        // next read.
        t->Slot<GameView>().Update(c.width, c.height, c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.why;
        const Vec2 size = canvas->RootSize();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f) << c.why;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f) << c.why;
        // Whatever the shape, a stretched element covers the screen exactly.
        const Rect screen = fullRt->ComputeScreenRect();
        EXPECT_NEAR(screen.x, 0.0f, 0.01f) << c.why;
        EXPECT_NEAR(screen.y, 0.0f, 0.01f) << c.why;
        EXPECT_NEAR(screen.width, static_cast<float>(c.width), 0.05f) << c.why;
        EXPECT_NEAR(screen.height, static_cast<float>(c.height), 0.05f) << c.why;
    }
}

TEST(CanvasScaler, ExpandAndShrinkKeepTheReferenceInsideOrAround)
{
    // Needs no game object or canvas, because ScaleFactorFor takes the screen size as its
    // argument.
    CanvasScaler s;
    s.referenceResolution = {640, 1136};
    s.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(s.ScaleFactorFor({1080, 2340}), 1.6875f, 1e-5f);   // the smaller factor: canvas at least 640 x 1136
    s.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    // The larger factor: the height fits exactly, while the width shrinks to 1080 / 2.05986 =
    // 524.31, less than the reference.
    EXPECT_NEAR(s.ScaleFactorFor({1080, 2340}), 2340.0f / 1136.0f, 1e-5f);
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2.0f;
    // In this mode the screen size plays no part.
    EXPECT_EQ(s.ScaleFactorFor({1080, 2340}), 2.0f);
    s.scaleFactor = 0.0f;   // bad data: never a zero factor
    EXPECT_EQ(s.ScaleFactorFor({1080, 2340}), 1.0f);
}

TEST(Canvas, ScreenPointsMapToCanvasUnitsThroughTheScale)
{
    test::TestApp t;
    t->Slot<GameView>().Update(1080, 1920, 1080, 1920);
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.0f;   // 640 wide
    auto* rt = GameObject::Create("Button", go)->AddComponent<RectTransform>();
    rt->Place({0, 0}, {0, 0}, {100, 100});
    // With the pivot at the bottom-left corner, local coordinates count up from that corner.
    rt->pivot = {0, 0};
    // 100 canvas units at the bottom-left are 168.75 screen points.
    const Rect screen = rt->ComputeScreenRect();
    EXPECT_NEAR(screen.x, 0, 1e-3f);
    EXPECT_NEAR(screen.width, 168.75f, 1e-3f);
    Vec2 local;
    // Dividing by the factor 1080 / 640 = 1.6875 gives 168.75 / 1.6875 = 100 and 84.375 / 1.6875 =
    // 50.
    ASSERT_TRUE(rt->ScreenToLocal({168.75f, 84.375f}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);
}

} // namespace
} // namespace engine
