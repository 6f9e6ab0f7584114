#include "engine/resources/Texture.h"

#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
