/*
 * Tests how sprites are packed onto pages and how the resulting atlas is written and read back.
 * The packer tests feed lists of sizes to AtlasPacker::Pack and check the geometry, partly through
 * a shared helper that tests bounds and spacing for each sprite. The writer test goes the whole
 * way: it paints images, writes pages and an index, loads the index again and crops each sprite
 * back out to compare its pixels. The last test pins the exact text of the index and one error of
 * its parser.
 */
#include "ToolsTestSupport.h"

#include "tools/lib/AtlasFile.h"
#include "tools/lib/AtlasPacker.h"
#include "tools/lib/AtlasWriter.h"
#include "tools/lib/PngFile.h"

#include <random>

namespace tools {
namespace {

// Widens the far edges by the padding and compares strictly, so a gap of exactly `padding` passes.
// With padding 1 and a 10 wide sprite at x 0, a neighbour at x 11 is clear (11 < 11 fails), while
// one at x 10 collides if the rows meet too.
bool Overlap(const PixelRect& a, const PixelRect& b, int padding)
{
    return a.x < b.Right() + padding && b.x < a.Right() + padding && a.y < b.Bottom() + padding &&
           b.y < a.Bottom() + padding;
}

// Placement i belongs to size i, so the packer must keep the input order whatever order it works
// in. A failed ASSERT leaves this helper but not the calling test, which carries on.
void ExpectValidPacking(const std::vector<AtlasPacker::Size>& sizes, const AtlasPacker::Result& r, int padding,
                        int maxSize, const std::string& why)
{
    ASSERT_EQ(r.placements.size(), sizes.size()) << why;
    for (const AtlasPacker::Page& page : r.pages) {
        EXPECT_LE(page.width, maxSize) << why;
        EXPECT_LE(page.height, maxSize) << why;
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = r.placements[i];
        ASSERT_LT(p.page, static_cast<int>(r.pages.size())) << why;
        const PixelRect a{p.x, p.y, sizes[i].w, sizes[i].h};
        EXPECT_GE(a.x, 0) << why;
        EXPECT_GE(a.y, 0) << why;
        EXPECT_LE(a.Right(), r.pages[p.page].width) << why << ": sprite " << i << " leaves its page";
        EXPECT_LE(a.Bottom(), r.pages[p.page].height) << why << ": sprite " << i << " leaves its page";
        // Overlap is symmetric, so starting at i + 1 checks each pair once. Sprites on different
        // pages may share coordinates.
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& q = r.placements[j];
            if (q.page != p.page)
                continue;
            EXPECT_FALSE(Overlap(a, {q.x, q.y, sizes[j].w, sizes[j].h}, padding))
                << why << ": sprites " << i << " and " << j << " overlap or touch";
        }
    }
}

TEST(AtlasPacker, NeverOverlapsAndStaysOnItsPages)
{
    // The fixed seed gives the same sizes on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<AtlasPacker::Size> sizes(1 + random() % 40);
        for (auto& s : sizes)
            s = {1 + static_cast<int>(random() % 300), 1 + static_cast<int>(random() % 300)};
        const int padding = static_cast<int>(random() % 3);
        const auto result = AtlasPacker::Pack(sizes, padding, 4096);
        ASSERT_TRUE(result);
        // One page is sure to be enough: at most 40 sprites of at most 300 x 300 with padding up
        // to 2 fit a plain grid of 13 columns (13 * 302 = 3926) and 4 rows.
        EXPECT_EQ(result->pages.size(), 1u);
        ExpectValidPacking(sizes, *result, padding, 4096, "round " + std::to_string(round));
    }
}

TEST(AtlasPacker, KeepsThePageSmall)
{
    // Four 10 x 10 squares with one pixel between them: the 21 x 21 square is within a few percent of the
    // smallest page (a 43 x 10 strip) and is preferred for its shorter side.
    const auto four = AtlasPacker::Pack({{10, 10}, {10, 10}, {10, 10}, {10, 10}}, 1, 4096);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->pages[0].width, 21);
    EXPECT_EQ(four->pages[0].height, 21);
    // A padding of 0 packs them edge to edge.
    const auto tight = AtlasPacker::Pack({{10, 10}, {10, 10}, {10, 10}, {10, 10}}, 0, 4096);
    // 4 * 10 * 10 = 400 is the area with nothing wasted. The product is compared because 20 x 20
    // and 40 x 10 would both be tight.
    EXPECT_EQ(tight->pages[0].width * tight->pages[0].height, 400);

    // Thumbnails of mixed shapes: the page wastes little more than the padding.
    std::vector<AtlasPacker::Size> thumbs;
    // Heights run from 64 to 128 in a scattered order (64, 101, 73, ...), and no two of the 30 are
    // the same.
    for (int i = 0; i < 30; ++i)
        thumbs.push_back({128, 64 + (i * 37) % 65});
    const auto packed = AtlasPacker::Pack(thumbs, 1, 4096);
    ASSERT_TRUE(packed);
    long used = 0;
    for (const auto& s : thumbs)
        used += long(s.w + 1) * (s.h + 1);
    // `used` charges each thumbnail for one padding pixel in both directions; the page may be less
    // than a fifth larger than that sum.
    EXPECT_LT(long(packed->pages[0].width) * packed->pages[0].height, used * 120 / 100);
    EXPECT_LT(std::max(packed->pages[0].width, packed->pages[0].height), 1024) << "not a long strip";
}

TEST(AtlasPacker, SpillsOntoMorePagesOnlyWhenNeeded)
{
    std::vector<AtlasPacker::Size> sizes(9, {60, 60});  // one 64 x 64 page holds one of these
    const auto result = AtlasPacker::Pack(sizes, 1, 64);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pages.size(), 9u);
    ExpectValidPacking(sizes, *result, 1, 64, "60 x 60 sprites on 64 x 64 pages");

    // 30 + 1 + 30 = 61 fits in 64 both ways, whereas two of the 60 wide sprites above would need
    // 121.
    const auto fits = AtlasPacker::Pack({{30, 30}, {30, 30}, {30, 30}, {30, 30}}, 1, 64);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->pages.size(), 1u) << "four 30 x 30 sprites fit one 64 x 64 page";

    EXPECT_FALSE(AtlasPacker::Pack({{65, 10}}, 1, 64)) << "a sprite wider than a page cannot be packed";
}

TEST(AtlasWriter, EverySpriteIsFoundByNameWithItsPixels)
{
    testing::ScratchDir scratch;
    std::vector<AtlasWriter::Input> inputs;
    // Sizes run from 5 x 40 to 38 x 18. Red tells the sprites apart (at most 11 * 20 = 220, so it
    // fits a byte) and green and blue hold the position, so a swapped, shifted or flipped crop
    // changes the bytes.
    for (int i = 0; i < 12; ++i) {
        Image image(5 + i * 3, 40 - i * 2);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                uint8_t* p = image.Pixel(x, y);
                p[0] = static_cast<uint8_t>(i * 20);
                p[1] = static_cast<uint8_t>(x);
                p[2] = static_cast<uint8_t>(y);
                p[3] = 255;
            }
        inputs.push_back({"sprite_" + std::to_string(i), image, {i, 0, 0, i}});
    }
    // The sprites cover 6624 pixels in total, more than the 4096 of a 64 x 64 page, so the second
    // pass has to use several pages.
    for (int maxSize : {4096, 64}) {
        Diagnostics d;
        std::vector<std::string> files;
        AtlasWriter::Options options;
        options.maxSize = maxSize;
        ASSERT_TRUE(AtlasWriter::Write(inputs, options, scratch.Path(), "CosmeticsRes/hat", files, d)) << d.FormatAll();
        const auto atlas = AtlasFile::Load(scratch.Path() / "CosmeticsRes/hat.atlas.json");
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->pages.size() > 1, maxSize == 64);
        // One image for each page, plus the index.
        EXPECT_EQ(files.size(), atlas->pages.size() + 1);
        for (const auto& in : inputs) {
            const AtlasFile::Sprite* s = atlas->Find(in.name);
            ASSERT_TRUE(s) << in.name;
            EXPECT_EQ(s->w, in.image.Width());
            EXPECT_EQ(s->h, in.image.Height());
            EXPECT_EQ(s->border, in.border);
            // Page image names are relative to the folder of the index, not to the output root.
            const auto page = PngFile::Read(scratch.Path() / "CosmeticsRes" / atlas->pages[s->page].image);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->Crop({s->x, s->y, s->w, s->h}).Pixels(), in.image.Pixels()) << in.name;
        }
    }
}

TEST(AtlasFile, WritesTheIndexTheGameReads)
{
    AtlasFile atlas;
    atlas.pages.push_back({"hat.png", 120, 80});
    atlas.sprites.push_back({"hat_01", 0, 0, 120, 80, 0.5, 0.5, {0, 0, 0, 0}, 0});
    // Compares the whole text, so key order, spacing and the final newline are part of the format.
    EXPECT_EQ(atlas.ToJson(), "{\"image\":\"hat.png\",\"width\":120,\"height\":80,\"pixelsPerUnit\":100,\"sprites\":[\n"
                              "  {\"name\":\"hat_01\",\"x\":0,\"y\":0,\"w\":120,\"h\":80,\"pivotX\":0.5,\"pivotY\":0.5,"
                              "\"border\":[0,0,0,0]}\n]}\n");
    std::string error;
    // The sprite ends at x 5 + 6 = 11, one pixel past the page width of 10.
    EXPECT_FALSE(AtlasFile::Parse(R"({"image":"a.png","width":10,"height":10,"sprites":[{"name":"x","x":5,"y":0,"w":6,"h":1}]})", &error));
    EXPECT_NE(error.find("outside its page"), std::string::npos) << error;
}

} // namespace
} // namespace tools
