#include "engine/resources/Texture.h"

#include "support/ResourceTestContent.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Texture, NewTextureIsTransparentBlackRgba)
{
    Texture t(3, 2);
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
    EXPECT_GE(t.pitch(), 12);
    EXPECT_EQ(t.byteSize(), static_cast<size_t>(t.pitch()) * 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(t.pixels()[y * t.pitch() + x], 0);
    const auto before = t.version();
    t.MarkDirty();
    EXPECT_NE(t.version(), before);
}

TEST(Texture, EmptyTextureHasNoPixels)
{
    Texture empty(0, 0);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.pixels(), nullptr);
    EXPECT_EQ(empty.byteSize(), 0u);
    Texture fromNull(static_cast<SDL_Surface*>(nullptr));
    EXPECT_EQ(fromNull.height(), 0);
}

// A surface in another layout is converted, so every texture reads as R, G, B, A bytes.
TEST(Texture, SurfaceIsConvertedToRgbaBytes)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    static_cast<uint32_t*>(s->pixels)[0] = 0x80112233;   // A=0x80 R=0x11 G=0x22 B=0x33
    Texture t(s);
    ASSERT_EQ(t.width(), 2);
    const uint8_t* p = t.pixels();
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x33);
    EXPECT_EQ(p[3], 0x80);
}

TEST(Texture, UnreadableFileIsNullWithALine)
{
    Log::SetStderrEnabled(false);
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(capture);
    EXPECT_EQ(Texture::LoadFile("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(capture->CountContaining("Could not read the picture /nonexistent/picture.png"), 1u);
    Log::RemoveSink(capture);
    Log::SetStderrEnabled(true);
}

TEST(Sprite, FromTextureCoversTheWholePicture)
{
    auto t = std::make_shared<Texture>(50, 20);
    auto s = Sprite::FromTexture(t, "shot", 10.0f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, (RectInt{0, 0, 50, 20}));
    EXPECT_EQ(s->name, "shot");
    EXPECT_EQ(s->WorldSize(), (Vec2{5.0f, 2.0f}));
    EXPECT_EQ(s->texture, t);
    EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
}

// A picture read from a file can hand its CPU pixels back to the file; any reader gets them again.
TEST(Texture, ReleasedPixelsAreReadAgainFromTheFile)
{
    engine::test::ResourceTestContent files("texture-release");
    files.Png("a.png", 5, 3);
    auto capture = std::make_shared<CaptureLogSink>();
    Log::SetStderrEnabled(false);
    Log::AddSink(capture);

    auto texture = Texture::LoadFile(files.content() / "a.png");
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t> original(texture->pixels(), texture->pixels() + texture->byteSize());
    const uint32_t version = texture->version();
    ASSERT_TRUE(texture->ReleasePixels());
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->byteSize(), 0u);
    EXPECT_EQ(texture->width(), 5) << "the size stays";
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->pitch(), 20);
    ASSERT_NE(texture->pixels(), nullptr);
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_EQ(std::vector<uint8_t>(texture->pixels(), texture->pixels() + texture->byteSize()), original);
    EXPECT_EQ(texture->version(), version) << "reading again is not a change: no upload follows";

    // Pixels that cannot be read again: made in memory, or changed since they were read.
    Texture made(4, 4);
    EXPECT_FALSE(made.ReleasePixels());
    texture->MarkDirty();
    EXPECT_FALSE(texture->ReleasePixels());
    EXPECT_TRUE(texture->hasPixels());

    // A file gone meanwhile: transparent pixels of the same size, and a line.
    auto gone = Texture::LoadFile(files.content() / "a.png");
    ASSERT_TRUE(gone->ReleasePixels());
    std::filesystem::remove(files.content() / "a.png");
    ASSERT_NE(gone->surface(), nullptr);
    EXPECT_EQ(gone->surface()->w, 5);
    EXPECT_EQ(gone->pixels()[3], 0) << "transparent";
    EXPECT_EQ(capture->CountContaining("Could not read the picture"), 1u);
    Log::RemoveSink(capture);
    Log::SetStderrEnabled(true);
}

// Once uploaded, a picture from a file is held only by the back end's copy; it draws the same, also after an
// upload that must be redone (a new target size), as does a page read on first use; pictures made in memory
// keep their pixels.
TEST(Texture, UploadedFilePicturesLeaveOneCopyAndDrawTheSame)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::test::ResourceTestContent files("texture-upload");
    files.Png("a.png", 16, 8);
    auto fromFile = Texture::LoadFile(files.content() / "a.png");
    ASSERT_NE(fromFile, nullptr);
    auto made = std::make_shared<Texture>(16, 8);

    auto backend = SoftwareRenderer::Create(16, 8);
    ASSERT_TRUE(backend);
    // The whole picture over the whole target, pixel for pixel.
    auto draw = [&](const Texture& texture) {
        const Vertex v[4] = {{0, 8, 255, 255, 255, 255, 0, 1}, {16, 8, 255, 255, 255, 255, 1, 1},
                             {16, 0, 255, 255, 255, 255, 1, 0}, {0, 0, 255, 255, 255, 255, 0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend->BeginFrame();
        backend->Fill({0, 0, 16, 8}, {0, 0, 0, 1});
        backend->DrawGeometry(&texture, v, 4, indices, 6);
        return backend->ReadPixels({0, 0, 16, 8});
    };
    auto expectPicture = [](const PicturePtr& picture, const char* when) {
        ASSERT_TRUE(picture) << when;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const Rgb got = picture->At(x, y);
                EXPECT_EQ(got.r, x) << when << " at " << x << "," << y;
                EXPECT_EQ(got.g, y) << when << " at " << x << "," << y;
            }
    };

    expectPicture(draw(*fromFile), "first upload");
    EXPECT_FALSE(fromFile->hasPixels()) << "the back end's copy is the only one";
    expectPicture(draw(*fromFile), "drawn again from the upload");
    ASSERT_TRUE(backend->Resize(16, 8));   // every upload is forgotten: the file is read again
    expectPicture(draw(*fromFile), "uploaded again after the resize");
    EXPECT_FALSE(fromFile->hasPixels());

    // A page read on first use (a paged atlas's) is read by its first upload, and again after a reset.
    auto onUse = Texture::LoadFileOnFirstUse(files.content() / "a.png", 16, 8);
    EXPECT_FALSE(onUse->hasPixels());
    expectPicture(draw(*onUse), "a page's first upload");
    EXPECT_FALSE(onUse->hasPixels()) << "given up again once uploaded";
    ASSERT_TRUE(backend->Resize(16, 8));
    expectPicture(draw(*onUse), "a page uploaded again after the resize");

    draw(*made);
    EXPECT_TRUE(made->hasPixels()) << "nothing to read it again from";
    backend->releaseUploadedPixels = false;
    auto kept = Texture::LoadFile(files.content() / "a.png");
    draw(*kept);
    EXPECT_TRUE(kept->hasPixels());
    backend.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
