// PNG encoding of pictures: what is written reads back pixel for pixel, also from the job runner.
#include "engine/render/Png.h"

#include "engine/core/App.h"
#include "engine/core/JobRunner.h"
#include "engine/render/Capture.h"
#include "support/TestApp.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Writes generated pictures as PNG files, loads them again with SDL_image and compares every
// pixel, first for a direct write and then for a save through the job runner. Red grows with x and
// green with y, so a flipped or mirrored picture cannot pass. Both sides must be at least 2,
// because the gradient divides by w - 1 and h - 1.
PicturePtr Gradient(int w, int h)
{
    auto p = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->Set(x, y, {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 77});
    return p;
}

// The ASSERT macros return from this helper only, which must therefore be void; the calling test
// carries on after a failure.
void ExpectSamePixels(const std::filesystem::path& file, const Picture& picture)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    // Whatever format the loader chose, this gives three bytes per pixel in the order r, g, b,
    // which the comparison below reads.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgb);
    ASSERT_EQ(rgb->w, picture.width());
    ASSERT_EQ(rgb->h, picture.height());
    int mismatches = 0;
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 3 bytes.
            const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            const Rgb want = picture.At(x, y);
            if (p[0] != want.r || p[1] != want.g || p[2] != want.b) ++mismatches;
        }
    SDL_FreeSurface(rgb);
    EXPECT_EQ(mismatches, 0);
}

TEST(Png, WrittenPicturesReadBackExactlyTopRowFirst)
{
    TestApp t;
    const PicturePtr picture = Gradient(37, 23);
    const auto file = t.dataDir() / "gradient.png";
    ASSERT_TRUE(Png::Write(*picture, file));
    ExpectSamePixels(file, *picture);
    EXPECT_TRUE(Png::Encode(Picture()).empty()) << "an empty picture has no PNG";
    EXPECT_FALSE(Png::Write(Picture(), t.dataDir() / "empty.png"));
}

TEST(Png, SavesOnTheJobRunnerAndReportsOnTheMainThread)
{
    TestApp t;
    const PicturePtr picture = Gradient(64, 48);
    const auto file = t.dataDir() / "shots" / "async.png";
    int calls = 0;
    bool ok = false;
    // The callback holds references to `calls` and `ok`, so the frame that delivers it has to run
    // before this test returns.
    Capture::SavePngAsync(picture, file, [&](bool result) {
        ++calls;
        ok = result;
        EXPECT_TRUE(t->isMainThread());
    });
    // Finishes the job without running a frame, which separates the end of the work from the
    // delivery of its result.
    t->jobs().WaitIdle();
    EXPECT_EQ(calls, 0) << "the result waits for a frame";
    t.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    ExpectSamePixels(file, *picture);

    // A path that cannot be written reports false, on the main thread too.
    Capture::SavePngAsync(picture, "/proc/no/such/folder/x.png", [&](bool result) { ok = result; ++calls; });
    t->jobs().WaitIdle();
    t.Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ok);
}

} // namespace
} // namespace engine::test
