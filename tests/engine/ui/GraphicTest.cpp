/*
 * Renders UI images into a recording renderer and checks the geometry, texture coordinates, clip
 * and colour of the resulting draw calls. A test builds images in a DrawScene, runs a Frame, picks
 * out the calls by texture and measures their vertices. Layout has y going up and the recorded
 * pixels have y going down, hence the many 960 - y terms. The nested canvas test needs no drawing
 * and judges the layer order by which button gets the tap.
 */
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFactory.h"
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

using test::UiTestScene;

// Bounds of a call's vertices in target pixels (top-left origin, y down).
struct Box {
    float x0, y0, x1, y1;
};
Box BoundsOf(const RecordingRenderer::Call& c)
{
    // The box starts inside out, so the first vertex replaces all four limits. A call without
    // vertices would keep x0 greater than x1.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vertex& v : c.vertices) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

struct DrawScene : UiTestScene {
    RecordingRenderer* recorder = nullptr;
    DrawScene()
    {
        auto r = std::make_unique<RecordingRenderer>(540, 960);
        // The raw pointer is taken before the renderer is moved away. The render system owns it
        // from then on, and the scene only looks at it.
        recorder = r.get();
        RenderSystem::Install(app.app(), std::move(r));
    }
    /// The geometry calls of the last frame that used `texture`.
    std::vector<const RecordingRenderer::Call*> CallsOf(const Texture* texture) const
    {
        // The results point at recorded calls rather than copies, so the tests ask again after
        // each Frame.
        std::vector<const RecordingRenderer::Call*> out;
        for (const auto* c : recorder->GeometryCalls())
            if (c->texture == texture) out.push_back(c);
        return out;
    }
};

// Each call makes a texture of its own, which is what lets CallsOf tell one sprite's draws from
// another's. The borders are set on a fresh copy of the sprite, equal on all four sides.
SpritePtr MakeSprite(int w, int h, float border = 0)
{
    auto s = std::make_shared<Sprite>(*Sprite::FromTexture(std::make_shared<Texture>(w, h)));
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

TEST(Image, SimpleFilledSlicedAndFittedShapes)
{
    DrawScene s;
    const SpritePtr wide = MakeSprite(64, 32);
    Image* image = UiFactory::CreateImage(s.root, "Image", UiPlacement::At({0, 0}, {100, 100}, {200, 100}, {0, 0}), wide);
    s.Frame();
    auto calls = s.CallsOf(wide->texture.get());
    ASSERT_EQ(calls.size(), 1u);
    Box b = BoundsOf(*calls[0]);
    EXPECT_NEAR(b.x0, 100, 1e-3f);
    EXPECT_NEAR(b.x1, 300, 1e-3f);
    EXPECT_NEAR(b.y0, 960 - 200, 1e-3f);
    EXPECT_NEAR(b.y1, 960 - 100, 1e-3f);

    image->type = Image::Type::Filled;
    // A quarter of 200 points is 50, so the right edge moves from 300 to 150 and u stops at 0.25.
    image->fillAmount = 0.25f;
    s.Frame();
    calls = s.CallsOf(wide->texture.get());
    ASSERT_EQ(calls.size(), 1u);
    b = BoundsOf(*calls[0]);
    EXPECT_NEAR(b.x1, 150, 1e-3f) << "a quarter from the left";
    float uMax = 0;
    for (const Vertex& v : calls[0]->vertices) uMax = std::max(uMax, v.u);
    EXPECT_NEAR(uMax, 0.25f, 1e-4f) << "and a quarter of the picture, not squeezed";

    image->type = Image::Type::Simple;
    image->preserveAspect = true;
    image->rectTransform().sizeDelta = {100, 100};   // a 2:1 picture in a square: 100 x 50
    s.Frame();
    b = BoundsOf(*s.CallsOf(wide->texture.get())[0]);
    EXPECT_NEAR(b.y1 - b.y0, 50, 1e-3f);
    EXPECT_NEAR(b.y0, 960 - 150, 1e-3f) << "fitted towards the pivot: here the bottom edge";
    // The anchored position stays at (100, 100) while the pivot moves to the middle, so the square
    // now spans y 50..150. The 50 point high picture is centred on y 100, which puts its top edge
    // 25 above that.
    image->rectTransform().pivot = {0.5f, 0.5f};
    s.Frame();
    b = BoundsOf(*s.CallsOf(wide->texture.get())[0]);
    EXPECT_NEAR(b.y0 + 25, 960 - 100, 1e-3f) << "a centred pivot centres it";

    // Borders of 16 cut the 48 x 48 picture into a 3 x 3 grid. Each piece has four vertices of its
    // own, 36 in all.
    const SpritePtr panel = MakeSprite(48, 48, 16);
    image->sprite = panel;
    image->type = Image::Type::Sliced;
    image->preserveAspect = false;
    image->rectTransform().sizeDelta = {300, 200};
    s.Frame();
    calls = s.CallsOf(panel->texture.get());
    ASSERT_EQ(calls.size(), 1u) << "the nine pieces batch into one call";
    EXPECT_EQ(calls[0]->vertexCount, 9 * 4);

    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().sizeDelta, (Vec2{48, 48}));
}

TEST(Image, GroupAlphaAndMasksReachTheDrawCalls)
{
    DrawScene s;
    const SpritePtr tile = MakeSprite(16, 16);
    GameObject* view = UiFactory::CreateRect(s.root, "View", UiPlacement::At({0, 0}, {100, 100}, {200, 200}, {0, 0}))->gameObject();
    view->AddComponent<RectMask>();
    view->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UiFactory::CreateImage(view, "Inside", UiPlacement::At({0, 0}, {50, 50}, {50, 50}, {0, 0}), tile);
    // Placed at 500..550 on both axes, beyond the mask's 100..300 but still partly on the screen,
    // so it is the mask that removes it.
    UiFactory::CreateImage(view, "Outside", UiPlacement::At({0, 0}, {400, 400}, {50, 50}, {0, 0}), tile);
    s.Frame();
    const auto calls = s.CallsOf(tile->texture.get());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->vertexCount, 4) << "the tile outside the mask was culled";
    EXPECT_TRUE(calls[0]->clipped);
    // The mask's top edge is at y 300 going up, which is 660 going down. Half alpha on the group
    // turns a full 255 into about 128.
    EXPECT_EQ(calls[0]->clip, (RectInt{100, 960 - 300, 200, 200}));
    EXPECT_NEAR(calls[0]->vertices[0].a, 128, 1);
}

TEST(Canvas, ANestedCanvasWithItsOwnSortingDrawsAndTakesTapsAsALayer)
{
    UiTestScene s;
    GameObject* middle = s.MakeCanvas("Middle", 5);
    int middleClicks = 0, nestedClicks = 0;
    UiTestScene::MakeButton(middle, "Cover", {0, 0}, {540, 960}, &middleClicks);
    GameObject* nested = GameObject::Create("Nested", s.root);
    UiTestScene::Place(nested, {0, 0}, {540, 960});
    auto* canvas = nested->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 10;
    UiTestScene::MakeButton(nested, "Button", {100, 100}, {100, 100}, &nestedClicks);
    s.Frame();
    s.Tap({150, 150});
    EXPECT_EQ(nestedClicks, 1) << "above the middle canvas, though its root is below it";
    // The order of 10 is still set but no longer counts. As the cover fills the screen, the same
    // tap now goes to it.
    canvas->overrideSorting = false;
    s.Frame();
    s.Tap({150, 150});
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(middleClicks, 1) << "drawn with its root now, under the middle canvas";
}

} // namespace
} // namespace engine
