// Pictures the resource store caches are uploaded on the frames after, before anything draws them, so a
// screen's first frame does not pay for them; a picture released before its turn is simply skipped.
#include "engine/render/RenderSystem.h"

#include "support/ResourceTestContent.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Texture.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr const char* ATLAS_INDEX =
    R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4}, {"name": "b", "x": 4, "y": 0, "w": 4, "h": 4}]})";

class UploadAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Png("loaded.png", 8, 8);
        files.Png("prefetched.png", 16, 8);
        files.Png("sheet.png", 8, 4);
        files.Text("sheet.atlas.json", ATLAS_INDEX);
        files.Png("dropped.png", 8, 8);
        TestAppOptions options;
        options.contentDir = files.content();
        t = std::make_unique<TestApp>(options);
        auto renderer = SoftwareRenderer::Create(32, 32);
        ASSERT_TRUE(renderer);
        backend = renderer.get();
        render = &RenderSystem::Install(t->app(), std::move(renderer));
    }

    ResourceTestContent files{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::unique_ptr<TestApp> t;
    SoftwareRenderer* backend = nullptr;
    RenderSystem* render = nullptr;
};

TEST_F(UploadAheadTest, CachedPicturesAreUploadedBeforeTheirFirstDraw)
{
    ResourceStore& store = (*t)->resources();
    auto loaded = store.LoadTexture("loaded");
    store.PrefetchTexture("prefetched");
    store.WaitForPrefetches();   // moved into the cache: queued like a load
    auto prefetched = store.LoadTexture("prefetched");
    auto atlas = store.LoadAtlas("sheet");
    ASSERT_TRUE(loaded && atlas);
    store.LoadTexture("dropped");   // nobody holds it: released before its turn
    store.UnloadUnused();
    EXPECT_EQ(render->queuedUploads(), 4u);

    backend->ResetStats();
    t->Frames(3);
    EXPECT_EQ(render->queuedUploads(), 0u);
    EXPECT_EQ(backend->stats().textureUploads, 3) << "the three pictures still held, each once";
    for (const Texture* picture : {loaded.get(), prefetched.get(), atlas->texture().get()})
        EXPECT_FALSE(picture->hasPixels()) << "the back end's upload is the only copy";

    // Drawing them now uploads nothing more, and they show their own pixels.
    backend->ResetStats();
    // Each picture pixel for pixel at the target's top left (8 x 8, then the 8 x 4 sheet over it).
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    auto drawAt = [&](const Texture& picture) {
        const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
        const Vertex v[4] = {{0, h, 255, 255, 255, 255, 0, 1}, {w, h, 255, 255, 255, 255, 1, 1},
                             {w, 0, 255, 255, 255, 255, 1, 0}, {0, 0, 255, 255, 255, 255, 0, 0}};
        backend->DrawGeometry(&picture, v, 4, indices, 6);
    };
    backend->BeginFrame();
    drawAt(*loaded);
    drawAt(*prefetched);
    drawAt(*atlas->texture());
    EXPECT_EQ(backend->stats().textureUploads, 0);
    const PicturePtr shown = backend->ReadPixels({0, 0, 8, 8});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->At(3, 2), (Rgb{3, 2, 7})) << "the sheet's own texel, from its upload";
}

} // namespace
} // namespace engine::test
