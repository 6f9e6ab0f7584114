// Draw order and batching, read from the recording back end: which texture each geometry call used and
// with which colour, in order.
#include "RenderTestScene.h"

#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Sprite.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Builds small scenes, renders one frame into a RecordingRenderer and checks the recorded calls
// instead of pixels. The constructor hands the renderer to the RenderSystem and keeps a plain
// pointer for reading the calls back. Sprites are white and tinted with distinct red values, so
// the list from DrawnReds gives the draw order directly. Tests create cameras and sprites first,
// run the frame, and only then read the recorder.
class RenderOrderTest : public ::testing::Test {
protected:
    RenderOrderTest()
    {
        auto backend = std::make_unique<RecordingRenderer>(540, 960);
        // Taken before the move below, which leaves `backend` empty. The pointer is good only
        // while the render system keeps this renderer.
        recorder = backend.get();
        RenderSystem::Install(t.app(), std::move(backend));
    }

    /// The first vertex colour of every geometry call of the last frame, as 0..255 red (the tests tell
    /// renderers apart by their tint's red channel).
    std::vector<int> DrawnReds()
    {
        std::vector<int> out;
        // Four vertices make one quad, so stepping by 4 gives one entry per quad even when several
        // were batched: a call with 40 vertices adds ten.
        for (const auto* call : recorder->GeometryCalls())
            for (int i = 0; i < call->vertexCount; i += 4) out.push_back(call->vertices[static_cast<size_t>(i)].r);
        return out;
    }

    TestApp t;
    RecordingRenderer* recorder = nullptr;
};

// Divides by 255 so that the recorded vertex byte is the number passed in: Red(50) comes back as
// 50.
Color Red(int r) { return {r / 255.0f, 0.0f, 0.0f, 1.0f}; }

TEST_F(RenderOrderTest, SortsBySortingOrderThenNearerZLastThenCreation)
{
    MakeCamera("Camera", Color::Black());
    auto sprite = SolidSprite({255, 255, 255});
    struct Case { const char* why; float z; int order; int red; };
    // Listed out of draw order on purpose: creation order alone would give 50, 10, 20, 40, 30, 35.
    // The camera sits at z = -10, so a smaller z is nearer, and within order 1 the sprites run
    // from z = 2 through the two at 0 to -2.
    const Case cases[] = {
        {"highest sorting order draws last", 0.0f, 5, 50},
        {"lowest sorting order draws first", 0.0f, -3, 10},
        {"same order, farther z draws before nearer", 2.0f, 1, 20},
        {"same order, nearer z draws after farther", -2.0f, 1, 40},
        {"same order and z: creation order", 0.0f, 1, 30},
        {"same order and z, created later: after", 0.0f, 1, 35},
    };
    for (const Case& c : cases) MakeSprite(c.why, sprite, {0.0f, 0.0f, c.z}, c.order, Red(c.red));
    t.Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{10, 20, 30, 35, 40, 50}));
}

TEST_F(RenderOrderTest, CamerasDrawInDepthOrderEachWithItsCullingMask)
{
    // The camera with the higher depth is created first, so drawing in creation order would fail
    // the test.
    Camera* front = MakeCamera("Front", Color::Black(), 5.0f);
    front->clearFlags = CameraClear::Nothing;
    front->cullingMask = 1u << 3;
    Camera* back = MakeCamera("Back", Color::Black(), -1.0f);
    back->cullingMask = 1u << 0;
    auto sprite = SolidSprite({255, 255, 255});
    // The sorting orders, 100 here and -100 below, run against the camera depths; sorting across
    // cameras would put 3 before 1.
    MakeSprite("world", sprite, {}, 100, Red(1));
    SpriteRenderer* ui = MakeSprite("layer 3", sprite, {}, -100, Red(3));
    // Layer 3 matches bit 3 of the front camera's mask; the other sprite stays on layer 0, which
    // only the back camera draws.
    ui->gameObject()->SetLayer(3);
    t.Frame();
    // The back camera draws layer 0 only, then the front one layer 3 only, whatever the sorting orders say.
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1, 3}));
    // Its background fill came first; the front camera cleared nothing.
    ASSERT_FALSE(recorder->calls().empty());
    EXPECT_EQ(recorder->calls().front().kind, RecordingRenderer::Call::Kind::Fill);
    EXPECT_EQ(recorder->stats().fills, 1);
}

TEST_F(RenderOrderTest, InactiveDisabledAndOffScreenRenderersAreNotDrawn)
{
    MakeCamera("Camera", Color::Black());
    auto sprite = SolidSprite({255, 255, 255});
    MakeSprite("drawn", sprite, {}, 0, Red(1));
    MakeSprite("disabled", sprite, {}, 0, Red(2))->SetEnabled(false);
    MakeSprite("inactive", sprite, {}, 0, Red(3))->gameObject()->SetActive(false);
    // At 100 pixels per unit this is 4000 pixels right of the centre, while the view ends 270
    // pixels from it.
    MakeSprite("off screen", sprite, {40.0f, 0.0f, 0.0f}, 0, Red(4));
    MakeSprite("no sprite", nullptr, {}, 0, Red(5));
    // Its red is full, so it would add 255 to the list if it were drawn.
    MakeSprite("transparent", sprite, {}, 0, {1, 1, 1, 0});
    t.Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1}));
}

TEST_F(RenderOrderTest, SpritesOfOneAtlasInARowOfSortingOrderAreOneCall)
{
    MakeCamera("Camera", Color::Black());
    auto atlas = SolidTexture(64, 64, {255, 255, 255});
    auto other = SolidTexture(8, 8, {255, 255, 255});
    // Each call makes a new Sprite, so the sprites below share only their texture, and batching
    // has to go by that.
    auto cut = [](const std::shared_ptr<Texture>& tex, int x) {
        auto s = std::make_shared<Sprite>();
        s->texture = tex;
        s->rect = {x, 0, 16, 16};
        return SpritePtr(s);
    };
    // The cuts start at x = 0, 16, 32 and 48, all inside the 64-pixel atlas, and the rising orders
    // keep the ten sprites next to each other.
    for (int i = 0; i < 10; ++i) MakeSprite("atlas", cut(atlas, (i % 4) * 16), {0.1f * i, 0, 0}, i);
    MakeSprite("other texture", Sprite::FromTexture(other), {}, 10);
    MakeSprite("atlas again", cut(atlas, 0), {}, 11);
    t.Frame();
    const auto calls = recorder->GeometryCalls();
    // Ten quads of 4 vertices share the first call. The last atlas sprite needs a call of its own,
    // because joining the first would draw it before the other texture that belongs beneath it.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->texture, atlas.get());
    EXPECT_EQ(calls[0]->vertexCount, 40);
    EXPECT_EQ(calls[1]->texture, other.get());
    EXPECT_EQ(calls[2]->texture, atlas.get());
}

TEST_F(RenderOrderTest, CanvasesDrawAfterTheWorldInCanvasOrder)
{
    MakeCamera("Camera", Color::Black());
    MakeSprite("world", SolidSprite({255, 255, 255}), {}, 1000, Red(1));
    struct Canvas : ICanvasLayer {
        int order;
        int red;
        Canvas(int o, int r) : order(o), red(r) {}
        int CanvasSortingOrder() const override { return order; }
        void DrawCanvas(Painter& painter, const GameView&) override { painter.FillRect({10, 10, 50, 50}, Red(red)); }
    };
    // Two canvases share order 10, so the order in which they are added decides between them: 30
    // before 40. The world sprite's order of 1000 does not lift it above even the canvas at -5.
    Canvas top(10, 30), bottom(-5, 20), alsoTop(10, 40);
    auto& render = *RenderSystem::Current();
    render.AddCanvas(&top);
    render.AddCanvas(&bottom);
    render.AddCanvas(&alsoTop);
    t.Frame();
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1, 20, 30, 40}));
    // The canvases live on this test's stack and were added by address, so they are taken out
    // before they go out of scope.
    render.RemoveCanvas(&top);
    render.RemoveCanvas(&bottom);
    render.RemoveCanvas(&alsoTop);
}

TEST_F(RenderOrderTest, SlicedSpriteKeepsItsCornersAndStretchesItsMiddle)
{
    MakeCamera("Camera", Color::Black());
    auto s = std::make_shared<Sprite>();
    s->texture = SolidTexture(30, 30, {255, 255, 255});
    s->rect = {0, 0, 30, 30};
    // Borders of 10 cut the 30x30 sprite into nine cells of 10x10.
    s->borderLeft = s->borderRight = s->borderBottom = s->borderTop = 10;
    struct Panel : ICanvasLayer {
        SpritePtr sprite;
        int CanvasSortingOrder() const override { return 0; }
        void DrawCanvas(Painter& painter, const GameView&) override
        {
            // With corners kept at 10x10, the middle cell of this 200x80 panel stretches to
            // 180x60.
            painter.DrawSliced(*sprite, {100, 100, 200, 80}, Color::White(), 1.0f);
        }
    } panel;
    panel.sprite = s;
    RenderSystem::Current()->AddCanvas(&panel);
    t.Frame();
    // Removed before the assertions, since a failing ASSERT would leave the test with the address
    // of a dead panel still registered.
    RenderSystem::Current()->RemoveCanvas(&panel);
    const auto calls = recorder->GeometryCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Nine cells of 4 vertices each, all in one call because they share a texture.
    ASSERT_EQ(calls[0]->vertexCount, 9 * 4);
    // The bottom-left corner quad: 10x10 target pixels at the panel's bottom-left (target y flipped).
    const Vertex* v = calls[0]->vertices.data();
    // Vertex 0 is the corner's bottom-left and vertex 2 the one diagonally opposite, so these two
    // fix the whole quad: y runs from 860 up to 850 on the 960-pixel target.
    EXPECT_FLOAT_EQ(v[0].x, 100.0f);
    EXPECT_FLOAT_EQ(v[0].y, 960.0f - 100.0f);
    EXPECT_FLOAT_EQ(v[2].x, 110.0f);
    EXPECT_FLOAT_EQ(v[2].y, 960.0f - 110.0f);
    // Its texture coordinates are the sprite's bottom-left 10x10 pixels.
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(v[2].u, 10.0f / 30.0f);
    EXPECT_FLOAT_EQ(v[2].v, 20.0f / 30.0f);
}

} // namespace
} // namespace engine::test
