// Text: fonts through the resource store, rich-text runs, wrapping, and rasterising once per string.
#include "engine/render/TextCache.h"

#include "engine/core/App.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Texture.h"
#include "support/TestApp.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

const std::filesystem::path SYSTEM_FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

/// A content folder with the bundled font copied in (the pipeline does the same for the build's content).
class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(SYSTEM_FONT)) GTEST_SKIP() << "fonts-quicksand is not installed";
        content = std::filesystem::temp_directory_path() / ("poppet-text-" + std::to_string(::getpid()));
        std::filesystem::create_directories(content / "Fonts");
        std::filesystem::copy_file(SYSTEM_FONT, content / "Fonts" / "Quicksand-Bold.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(content / "Fonts" / "NotAFont.ttf") << "this is not a font";
        TestAppOptions options;
        options.contentDir = content;
        t = std::make_unique<TestApp>(options);
        font = (*t)->resources().Load<Font>("Fonts/Quicksand-Bold");
        ASSERT_TRUE(font);
    }
    void TearDown() override
    {
        t.reset();
        std::error_code ec;
        if (!content.empty()) std::filesystem::remove_all(content, ec);
    }

    std::filesystem::path content;
    std::unique_ptr<TestApp> t;
    FontPtr font;
};

TEST(RichText, SplitsIntoStyledRunsAndShowsUnknownTagsAsTyped)
{
    struct Case { const char* why; const char* in; std::vector<std::string> texts; std::vector<bool> bold; };
    const Case cases[] = {
        {"plain text is one run", "Hello", {"Hello"}, {false}},
        {"bold run", "a<b>b</b>c", {"a", "b", "c"}, {false, true, false}},
        {"colour run with #rrggbb", "<color=#ff0000>red</color> rest", {"red", " rest"}, {false, false}},
        {"unknown tag shown", "<u>x</u>", {"<u>x</u>"}, {false}},
        {"closing tag without opening shown", "a</b>", {"a</b>"}, {false}},
        {"bad colour shown", "<color=#zz0000>x", {"<color=#zz0000>x"}, {false}},
        {"a lone < is text", "1 < 2", {"1 < 2"}, {false}},
    };
    for (const Case& c : cases) {
        const auto runs = TextCache::ParseRichText(c.in, true);
        ASSERT_EQ(runs.size(), c.texts.size()) << c.why;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]) << c.why;
            EXPECT_EQ(runs[i].bold, c.bold[i]) << c.why;
        }
    }
    const auto coloured = TextCache::ParseRichText("<color=#00ff80>g</color>", true);
    ASSERT_EQ(coloured.size(), 1u);
    ASSERT_TRUE(coloured[0].color);
    EXPECT_NEAR(coloured[0].color->b, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(TextCache::ParseRichText("<b>x</b>", false)[0].text, "<b>x</b>") << "rich text off";
}

TEST_F(TextTest, FontsLoadThroughTheStoreAndBadFilesAnswerNull)
{
    EXPECT_EQ((*t)->resources().Load<Font>("Fonts/Missing"), nullptr);
    EXPECT_EQ((*t)->resources().Load<Font>("Fonts/NotAFont"), nullptr);
    EXPECT_EQ(t->log().CountContaining("NotAFont.ttf is not a font"), 1u);
    EXPECT_EQ((*t)->resources().Load<Font>("Fonts/Quicksand-Bold"), font) << "cached and shared";
}

TEST_F(TextTest, RasterisesOncePerStringAndStyle)
{
    TextCache& cache = TextCache::Current();
    TextStyle style;
    style.size = 40;
    TextBlockPtr a = cache.Get(font, "Poppet", style);
    TextBlockPtr again = cache.Get(font, "Poppet", style);
    EXPECT_EQ(a, again);
    EXPECT_EQ(cache.hits(), 1u);
    style.bold = true;
    TextBlockPtr bold = cache.Get(font, "Poppet", style);
    EXPECT_NE(bold, a);
    EXPECT_EQ(cache.misses(), 2u);

    ASSERT_TRUE(a->texture);
    EXPECT_EQ(a->texture->width(), a->width);
    EXPECT_EQ(a->height, a->lineHeight);
    EXPECT_GT(a->width, 60);
    // White glyphs on transparent pixels: the label's colour tints them.
    int opaque = 0, transparent = 0;
    for (int y = 0; y < a->texture->height(); ++y)
        for (int x = 0; x < a->texture->width(); ++x) {
            const uint8_t* p = a->texture->pixels() + y * a->texture->pitch() + x * 4;
            if (p[3] == 255) {
                ++opaque;
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[2], 255);
            }
            if (p[3] == 0) ++transparent;
        }
    EXPECT_GT(opaque, 100);
    EXPECT_GT(transparent, opaque);
    EXPECT_EQ(cache.Get(nullptr, "x", style)->texture, nullptr) << "no font: an empty block";
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords)
{
    TextStyle style;
    style.size = 32;
    style.wrapWidth = 200;
    TextBlockPtr block = TextCache::Current().Get(font, "a few words that do not fit on one line", style);
    ASSERT_GT(block->lineWidths.size(), 1u);
    for (int w : block->lineWidths) EXPECT_LE(w, 200);
    EXPECT_EQ(block->height, block->lineHeight * static_cast<int>(block->lineWidths.size()));

    TextBlockPtr longWord = TextCache::Current().Get(font, "Supercalifragilisticexpialidocious", style);
    EXPECT_GT(longWord->lineWidths.size(), 1u);
    for (int w : longWord->lineWidths) EXPECT_LE(w, 200);

    style.wrapWidth = 0;
    TextBlockPtr lines = TextCache::Current().Get(font, "one\ntwo\n", style);
    EXPECT_EQ(lines->lineWidths.size(), 3u) << "newlines break lines; the last one is empty";
    EXPECT_EQ(TextCache::Current().Measure(font, "one\ntwo\n", style), (Vec2{static_cast<float>(lines->width), static_cast<float>(lines->height)}));
}

TEST_F(TextTest, ColourRunsAreBakedIntoThePicture)
{
    TextStyle style;
    style.size = 48;
    TextBlockPtr block = TextCache::Current().Get(font, "<color=#ff0000>W</color>W", style);
    ASSERT_TRUE(block->texture);
    EXPECT_EQ(block->plainText, "WW");
    // Opaque pixels in the left half are red, in the right half white.
    const Texture& tex = *block->texture;
    int red = 0, white = 0;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            const uint8_t* p = tex.pixels() + y * tex.pitch() + x * 4;
            if (p[3] != 255) continue;
            if (x < tex.width() / 2 && p[0] == 255 && p[1] == 0 && p[2] == 0) ++red;
            if (x >= tex.width() / 2 && p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
}

// Blocks no label holds any more are kept only up to a byte budget, least recently used going first;
// blocks still held stay whatever they take, and the count limit holds as before.
TEST_F(TextTest, IdleBlocksAreKeptUpToAByteBudget)
{
    TextStyle style;
    style.size = 32;
    const auto bytes = [](const TextBlockPtr& b) { return static_cast<size_t>(b->texture->width()) * b->texture->height() * 4; };
    const size_t one = bytes(TextCache().Get(font, "label 0", style));
    TextCache cache(/*capacity=*/512, /*idleBytes=*/one * 5 / 2);   // room for two idle labels

    TextBlockPtr held = cache.Get(font, "held by a label", style);
    for (int i = 0; i < 5; ++i) cache.Get(font, fmt::format("label {}", i), style);   // each idle at once
    // The budget is kept when a picture is made (the one being made is held by its caller).
    TextBlockPtr another = cache.Get(font, "another label", style);
    EXPECT_LE(cache.idleBytes(), one * 5 / 2);
    EXPECT_EQ(cache.size(), 4u) << "the two held blocks and the two newest idle ones";
    const size_t misses = cache.misses();
    cache.Get(font, "label 4", style);
    cache.Get(font, "label 3", style);
    EXPECT_EQ(cache.misses(), misses) << "the most recently used idle blocks are the ones kept";
    cache.Get(font, "label 0", style);
    EXPECT_EQ(cache.misses(), misses + 1) << "the oldest was dropped";
    EXPECT_EQ(cache.Get(font, "held by a label", style), held) << "a held block is never dropped";

    TextCache byCount(/*capacity=*/2, /*idleBytes=*/SIZE_MAX);
    for (int i = 0; i < 3; ++i) byCount.Get(font, fmt::format("label {}", i), style);
    EXPECT_EQ(byCount.size(), 2u);
}

// Faces of sizes no longer drawn are closed, least recently used first, once a font has more open than
// the cache keeps; a size asked for again is opened again and draws the same.
TEST_F(TextTest, FacesBeyondTheLimitAreClosedAndOpenedAgainWhenNeeded)
{
    TextCache& cache = TextCache::Current();
    TextStyle style;
    style.size = 30;
    TextBlockPtr first = cache.Get(font, "Poppet", style);
    const std::vector<uint8_t> pixels(first->texture->pixels(), first->texture->pixels() + first->texture->byteSize());
    for (int size = 31; size < 31 + static_cast<int>(TextCache::OPEN_FACES_PER_FONT) + 5; ++size) {
        style.size = size;
        cache.Get(font, "Poppet", style);
        EXPECT_LE(font->openFaces(), TextCache::OPEN_FACES_PER_FONT) << "size " << size;
    }
    EXPECT_EQ(font->TrimFaces(1), TextCache::OPEN_FACES_PER_FONT - 1) << "the newest face stays";
    EXPECT_EQ(font->openFaces(), 1u);

    cache.Clear();
    style.size = 30;   // closed long ago: opened again, the same picture
    TextBlockPtr again = cache.Get(font, "Poppet", style);
    ASSERT_TRUE(again->texture);
    EXPECT_EQ(std::vector<uint8_t>(again->texture->pixels(), again->texture->pixels() + again->texture->byteSize()), pixels);
}

// Once a back end holds its upload, a block's own pixels go; whoever reads them later gets the same
// picture drawn again from the font, and a block whose font was unloaded comes back empty (a line), never
// a stale or missized picture.
TEST_F(TextTest, ReleasedPixelsAreDrawnAgainFromTheFont)
{
    TextStyle style;
    style.size = 36;
    style.wrapWidth = 150;
    TextBlockPtr block = TextCache::Current().Get(font, "<color=#00ff00>two</color> lines of text", style);
    ASSERT_TRUE(block->texture);
    Texture& tex = *block->texture;
    const std::vector<uint8_t> original(tex.pixels(), tex.pixels() + tex.byteSize());
    const uint32_t version = tex.version();
    ASSERT_TRUE(tex.ReleasePixels());
    EXPECT_FALSE(tex.hasPixels());
    ASSERT_NE(tex.pixels(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(tex.pixels(), tex.pixels() + tex.byteSize()), original);
    EXPECT_EQ(tex.version(), version) << "drawing again is not a change: no upload follows";

    tex.MarkDirty();   // a picture changed by hand keeps its pixels from then on
    EXPECT_FALSE(tex.ReleasePixels());

    // The font goes (the store released it, nothing else holds it): the block comes back transparent.
    TextBlockPtr orphan = TextCache::Current().Get(font, "orphan", style);
    ASSERT_TRUE(orphan->texture);
    ASSERT_TRUE(orphan->texture->ReleasePixels());
    TextCache::Current().Clear();
    block.reset();
    font.reset();
    (*t)->resources().UnloadUnused();
    const Texture& left = *orphan->texture;
    ASSERT_NE(left.pixels(), nullptr);
    EXPECT_EQ(left.width(), orphan->width);
    for (size_t i = 3; i < left.byteSize(); i += 4) ASSERT_EQ(left.pixels()[i], 0) << "transparent";
    EXPECT_EQ(t->log().CountContaining("Text \"orphan\" cannot be drawn again"), 1u);
}

} // namespace
} // namespace engine::test
