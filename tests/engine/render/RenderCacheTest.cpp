// A cached subtree: when its picture is composed again and when it is only drawn, read from the recording
// back end (composition passes and draw calls), and that the picture draws what its parts would have drawn,
// read from the software back end.
#include "RenderTestScene.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "support/InputDriver.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace engine::test {
namespace {

/// A doll-like subtree: a root holding a RenderCache and three layers from two textures, one translucent.
struct CachedScene {
    // These pointers are for reaching into the scene; the struct frees nothing. Body and veil
    // share the red sprite, so a change to its texture touches two layers at once.
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    RenderCache* cache = nullptr;
    SpriteRenderer* body = nullptr;
    SpriteRenderer* top = nullptr;
    SpriteRenderer* veil = nullptr;
    SpritePtr red, blue;

    CachedScene()
    {
        camera = MakeCamera("Camera", Color::FromHex(0x336699));
        red = SolidSprite({220, 40, 40});
        blue = SolidSprite({40, 40, 220}, 140);
        root = GameObject::Create("Doll");
        root->transform().SetLocalPosition({0.5f, -1.0f, 0.0f});
        // The cache is added while the root still has no children, so it has to pick up layers
        // that arrive later.
        cache = root->AddComponent<RenderCache>();
        body = Layer("Body", red, {0.0f, 0.0f}, 20);
        top = Layer("Top", blue, {0.3f, 0.4f}, 34);
        veil = Layer("Veil", red, {-0.2f, 0.8f}, 40);
        veil->color = {1.0f, 1.0f, 1.0f, 0.5f};
    }

    // Adds a child of the root, placed in the root's own units, so moving, turning or scaling the
    // root carries it along. The case that adds a hat calls this again after the picture has been
    // composed.
    SpriteRenderer* Layer(const char* name, SpritePtr sprite, Vec2 at, int order)
    {
        GameObject* go = GameObject::Create(name, root);
        go->transform().SetLocalPosition({at.x, at.y, 0.0f});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = order;
        return r;
    }
};

/// A headless App drawing through the recording back end.
struct RecordedApp {
    TestApp t;
    RecordingRenderer* recorder = nullptr;

    RecordedApp()
    {
        auto backend = std::make_unique<RecordingRenderer>(540, 960);
        // The raw pointer is taken before the move, which leaves `backend` empty. The render
        // system owns the recorder from then on, so `recorder` is good only as long as that back
        // end stays installed.
        recorder = backend.get();
        RenderSystem::Install(t.app(), std::move(backend));
    }
};

// Counts target passes, each one a composition, in three windows after a change: the frame of the
// change, the first still frame, and two more still frames. Changes to the doll as a whole may
// reuse the picture; changes to what is in it may not.
TEST(RenderCache, ComposesAgainOnlyWhenWhatItDrawsChanges)
{
    // Each change is made once, then the doll stands still: does the frame of the change compose, and
    // does the first still frame after it compose (to put a moved picture back on whole pixels)?
    struct Case {
        const char* why;
        std::function<void(CachedScene&)> change;
        bool composesNow;
        bool composesAtRest;
        // Added to the one draw call expected for the doll's picture; only the case that creates a
        // sprite elsewhere needs it.
        int otherDrawCalls = 0;   // renderers outside the doll
    };
    // At 100 pixels per unit, going from (0.5, -1.0) to (1.37, 0.21) is 87 by 121 whole pixels, so
    // the old picture still fits the pixel grid. Going to (1.3737, 0.2151) is 87.37 by 121.51, so
    // the picture is drawn off the grid at first and composed again at rest. Raising all three
    // sorting orders by 100 also composes, although the order among the layers stays the same.
    const Case cases[] = {
        {"nothing changes", [](CachedScene&) {}, false, false},
        {"the doll is dragged by whole pixels", [](CachedScene& s) { s.root->transform().SetLocalPosition({1.37f, 0.21f, 0.0f}); }, false, false},
        {"the doll is dragged by a fraction of a pixel", [](CachedScene& s) { s.root->transform().SetLocalPosition({1.3737f, 0.2151f, 0.0f}); }, false, true},
        {"the doll is turned", [](CachedScene& s) { s.root->transform().SetLocalRotation(25.0f); }, false, true},
        {"the doll is scaled within a step", [](CachedScene& s) { s.root->transform().SetLocalScale({1.05f, 1.05f, 1.0f}); }, false, true},
        {"the doll is scaled past a step", [](CachedScene& s) { s.root->transform().SetLocalScale({1.25f, 1.25f, 1.0f}); }, true, false},
        {"the doll is shrunk past a step", [](CachedScene& s) { s.root->transform().SetLocalScale({0.8f, 0.8f, 1.0f}); }, true, false},
        {"the camera zooms past a step", [](CachedScene& s) { s.camera->orthographicSize = 3.0f; }, true, false},
        {"an item changes", [](CachedScene& s) { s.top->sprite = s.red; }, true, false},
        {"an item is recoloured", [](CachedScene& s) { s.top->color = Color::FromHex(0x80FF80); }, true, false},
        {"an item is nudged a layer", [](CachedScene& s) { s.top->sortingOrder = 45; }, true, false},
        {"the whole doll moves to another stacking layer",
         [](CachedScene& s) { for (SpriteRenderer* r : {s.body, s.top, s.veil}) r->sortingOrder += 100; }, true, false},
        {"a slot is emptied", [](CachedScene& s) { s.top->sprite = nullptr; }, true, false},
        {"a slot object is hidden", [](CachedScene& s) { s.veil->gameObject()->SetActive(false); }, true, false},
        {"a renderer is disabled", [](CachedScene& s) { s.veil->SetEnabled(false); }, true, false},
        {"an item moves on the doll", [](CachedScene& s) { s.top->transform().SetLocalPosition({0.1f, 0.4f, 0.0f}); }, true, false},
        {"an item is mirrored", [](CachedScene& s) { s.top->flipX = true; }, true, false},
        {"a layer is added (a try-on)", [](CachedScene& s) { s.Layer("Hat", s.blue, {0.0f, 1.2f}, 88); }, true, false},
        {"a picture's pixels change", [](CachedScene& s) { s.red->texture->MarkDirty(); }, true, false},
        {"the window lost its render targets", [](CachedScene&) { RenderSystem::Current()->backend().TargetsLost(false); }, true, false},
        {"the window lost its device", [](CachedScene&) { RenderSystem::Current()->backend().TargetsLost(true); }, true, false},
        {"a sprite outside the doll changes",
         [](CachedScene& s) { MakeSprite("Elsewhere", s.red, {-2.0f, 2.0f, 0.0f}, 5)->color = Color::Black(); }, false, false, 1},
    };
    // Each case gets its own app and scene, since the changes are never undone.
    for (const Case& c : cases) {
        RecordedApp app;
        TestApp& t = app.t;
        RecordingRenderer* recorder = app.recorder;
        CachedScene scene;
        // The first frame composes; the second shows that an unchanged doll does not compose
        // again. The count of 1 covers both.
        t.Frame();
        t.Frame();
        ASSERT_EQ(scene.cache->composeCount(), 1u) << c.why << ": composed once, then only drawn";
        c.change(scene);
        recorder->ResetStats();
        t.Frame();
        EXPECT_EQ(recorder->stats().targetPasses, c.composesNow ? 1 : 0) << c.why << ", the frame of the change";
        // One call for the doll is expected only where the picture is reused; a composing frame
        // has the layers to draw into it as well.
        if (!c.composesNow) {
            EXPECT_EQ(recorder->stats().drawCalls, 1 + c.otherDrawCalls) << c.why << ": the doll is only its picture";
        }
        recorder->ResetStats();
        t.Frame();
        EXPECT_EQ(recorder->stats().targetPasses, c.composesAtRest ? 1 : 0) << c.why << ", the first frame at rest";
        // Whichever frame composed, the matter must be settled by now. This catches a cache that
        // keeps composing while nothing moves.
        recorder->ResetStats();
        t.Frames(2);
        EXPECT_EQ(recorder->stats().targetPasses, 0) << c.why << ": later still frames draw the picture";
    }
}

TEST(RenderCache, ADragComposesOnlyOnceTheDollComesToRest)
{
    RecordedApp app;
    CachedScene scene;
    app.t.Frame();
    app.recorder->ResetStats();
    // Each step is 3.71 by 1.93 pixels, so the doll keeps landing between pixels. It ends 111.3 by
    // 57.9 pixels from its start, off the grid, which is why coming to rest needs a composition.
    for (int i = 1; i <= 30; ++i) {
        scene.root->transform().SetLocalPosition({0.5f + 0.0371f * i, -1.0f + 0.0193f * i, 0.0f});
        app.t.Frame();
    }
    EXPECT_EQ(app.recorder->stats().targetPasses, 0) << "a moving doll only moves its picture";
    EXPECT_EQ(app.recorder->stats().drawCalls, 30);
    // The stats are not reset after the drag, so the single pass counted is the total for the drag
    // and the three still frames.
    app.t.Frames(3);
    EXPECT_EQ(app.recorder->stats().targetPasses, 1);
}

TEST(RenderCache, DrawsOneQuadInItsLowestLayersPlaceAmongTheOtherRenderers)
{
    RecordedApp app;
    TestApp& t = app.t;
    RecordingRenderer* recorder = app.recorder;
    CachedScene scene;
    auto grey = SolidSprite({128, 128, 128});
    // The red value of each colour repeats the sorting order (0x0A is 10, 0x1E is 30, 0x64 is
    // 100), so a recorded quad can be told by its vertex colour. At x = 3 the sprites span 2.5 to
    // 3.5 units; the view ends at 2.7, so they are partly visible and clear of the doll.
    MakeSprite("Behind", grey, {3.0f, 0.0f, 0.0f}, 10, Color::FromHex(0x0A0000));
    MakeSprite("Between", grey, {3.0f, 1.0f, 0.0f}, 30, Color::FromHex(0x1E0000));
    MakeSprite("Front", grey, {3.0f, 2.0f, 0.0f}, 100, Color::FromHex(0x640000));
    // This frame composes the picture. The next one is recorded, so that the calls hold only what
    // goes to the frame.
    t.Frame();
    ASSERT_TRUE(scene.cache->cached());
    recorder->ResetStats();
    t.Frame();
    // Background fill, then behind (10), the doll's picture (its lowest layer is 20: the whole doll goes
    // there, over what sorts between its layers), then between (30) and front (100).
    std::vector<const Texture*> textures;
    std::vector<int> reds;
    for (const auto* call : recorder->GeometryCalls()) {
        // One call may hold several quads of the same texture, so the loop steps through quads of
        // four vertices and reads the first of each.
        for (int i = 0; i < call->vertexCount; i += 4) {
            textures.push_back(call->texture);
            reds.push_back(call->vertices[static_cast<size_t>(i)].r);
        }
    }
    // Must stop the test on failure, because the checks below index the lists up to 3.
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_EQ(reds[0], 10);
    EXPECT_EQ(textures[1], scene.cache->picture());
    EXPECT_EQ(reds[2], 30);
    EXPECT_EQ(reds[3], 100);
    EXPECT_EQ(recorder->stats().targetPasses, 0);
}

TEST(RenderCache, MembersDrawThemselvesWhereNoPictureCanStandForThem)
{
    struct Case {
        const char* why;
        std::function<void(CachedScene&)> make;
    };
    // Each condition is set before the first frame, so no earlier picture exists to fall back on.
    // At scale 30 a single 100-pixel layer is 3000 pixels wide. The culling mask with only bit 5
    // leaves out the layer the doll is on.
    const Case cases[] = {
        {"the cache is disabled", [](CachedScene& s) { s.cache->SetEnabled(false); }},
        {"a particle system stands among the layers",
         [](CachedScene& s) { GameObject::Create("Sparkles", s.root)->AddComponent<ParticleSystem>(); }},
        {"the doll is shown larger than a picture may be",
         [](CachedScene& s) { s.root->transform().SetLocalScale({30.0f, 30.0f, 1.0f}); }},
        {"no camera draws the doll's layer", [](CachedScene& s) { s.camera->cullingMask = 1u << 5; }},
    };
    for (const Case& c : cases) {
        RecordedApp app;
        CachedScene scene;
        c.make(scene);
        app.t.Frame();
        EXPECT_FALSE(scene.cache->cached()) << c.why;
        // A null drawnBy() means that the renderer draws itself; otherwise it names the cache
        // whose picture stands in for it.
        for (SpriteRenderer* r : {scene.body, scene.top, scene.veil}) EXPECT_EQ(r->drawnBy(), nullptr) << c.why;
    }

    // Enabled again, the picture stands in for the layers from the next frame.
    RecordedApp app;
    TestApp& t = app.t;
    RecordingRenderer* recorder = app.recorder;
    CachedScene scene;
    t.Frame();
    // Disabling hands the layers back but keeps the picture, which is why enabling again costs no
    // composition below.
    scene.cache->SetEnabled(false);
    t.Frame();
    EXPECT_EQ(scene.body->drawnBy(), nullptr);
    scene.cache->SetEnabled(true);
    recorder->ResetStats();
    t.Frame();
    EXPECT_TRUE(scene.cache->cached());
    EXPECT_EQ(scene.body->drawnBy(), scene.cache);
    EXPECT_EQ(recorder->stats().targetPasses, 0) << "nothing changed while it was off: the picture is still good";
}

TEST(RenderCache, TheLayersGoBackToTheFrameWhenTheCacheIsDestroyed)
{
    RecordedApp app;
    TestApp& t = app.t;
    RecordingRenderer* recorder = app.recorder;
    CachedScene scene;
    t.Frame();
    ASSERT_EQ(scene.body->drawnBy(), scene.cache);
    GameObject::DestroyImmediate(scene.cache);
    // Checked before another frame runs: the layers must let go during the destruction itself, or
    // they would point at a cache that is gone.
    EXPECT_EQ(scene.body->drawnBy(), nullptr);
    recorder->ResetStats();
    t.Frame();
    EXPECT_EQ(recorder->stats().targetPasses, 0);
    // Body and veil share a texture, but the blue top sorts between them, so they cannot be merged
    // into one call.
    EXPECT_EQ(recorder->stats().drawCalls, 3) << "red, blue, red: three texture runs";
}

// Captures the same scene twice, first through the picture and then with the cache disabled, and
// compares the two frames pixel by pixel.
TEST(RenderCachePixels, APictureDrawsWhatItsLayersWouldHaveDrawn)
{
    TestApp t;
    InputDriver input(t);   // the software back end
    CachedScene scene;
    // A fractional place and scale: the picture must still sit on the frame's pixels.
    scene.root->transform().SetLocalPosition({0.4137f, -1.2291f, 0.0f});
    // The doll's centre lands at 270 + 41.37 = 311.37 across and 480 + 122.91 = 602.91 down, and a
    // unit is 117.3 pixels. The point (-0.4, -0.4) on the doll is therefore near (264, 650), the
    // pixel read at the end.
    scene.root->transform().SetLocalScale({1.173f, 1.173f, 1.0f});
    const PicturePtr cached = input.CaptureFrame();
    ASSERT_TRUE(scene.cache->cached());
    scene.cache->SetEnabled(false);
    const PicturePtr live = input.CaptureFrame();
    ASSERT_NE(cached, nullptr);
    ASSERT_NE(live, nullptr);
    // Shows that the second capture really drew the layers; otherwise the comparison would set the
    // picture against itself.
    ASSERT_FALSE(scene.cache->cached());
    // Only the 8-bit rounding of the translucent layers' blending differs (measured: 3 levels at most, where
    // the half-transparent veil lies over the translucent top).
    EXPECT_LE(MaxDifference(*cached, *live), 3);
    // The body's lower left corner (doll units -0.4, -0.4) shows the body alone.
    EXPECT_TRUE(Near(cached->At(264, 650), {220, 40, 40})) << cached->At(264, 650);
}

} // namespace
} // namespace engine::test
