/*
 * Tests the preview code on real build output, and SingleSpriteBuilder on a content copy of its
 * own. The suite builds the fixture once, loads the catalogue back from database.db and shares
 * both through static members. From these the tests render dolls, change outfits and write preview
 * sheets, then check pixels, item ids and files. The preview files go into a subfolder of the
 * shared scratch folder, outside the build output.
 */
#include "ToolsTestSupport.h"

#include "tools/lib/AtlasLibrary.h"
#include "tools/lib/CatalogueReader.h"
#include "tools/lib/ContentFiles.h"
#include "tools/lib/DollCompositor.h"
#include "tools/lib/PngFile.h"
#include "tools/lib/PreviewRenderer.h"
#include "tools/lib/SingleSpriteBuilder.h"

namespace tools {
namespace {

// The fixture content is built once for the suite; the tests only read it.
class BuiltFixture : public ::testing::Test {
protected:
    // Build errors are not reported here but kept in `built`, so that SetUp can fail each test
    // with the full text.
    static void SetUpTestSuite()
    {
        scratch = new testing::ScratchDir();
        paths = testing::CopyFixtureContent(*scratch);
        built = testing::BuildContent(paths);
        std::string error;
        // The catalogue comes from the built database rather than from the CSV sources, so the
        // tests see the positions and orders that the build wrote.
        if (!built.HasErrors())
            CatalogueReader::Load(paths.outputDir / "database.db", catalogue, error);
    }
    // A static object would outlive the suite; deleting the ScratchDir through its pointer removes
    // the folder as soon as the last test is done.
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(built.HasErrors()) << built.FormatAll(); }

    // Returns a reference, not a copy, because the tests put the row's address into a WornItem.
    // The row has to stay in place for as long as the outfit is used.
    const ItemRow& Item(int32_t id) const
    {
        const ItemRow* item = catalogue.FindItem(id);
        EXPECT_TRUE(item) << id;
        return *item;
    }

    static inline testing::ScratchDir* scratch = nullptr;
    static inline ContentPaths paths;
    static inline Diagnostics built;
    static inline CatalogueSource catalogue;
};

TEST_F(BuiltFixture, TheDollWearsEachItemWhereItWasDrawn)
{
    AtlasLibrary atlases(paths.outputDir);
    DollCompositor compositor(catalogue, atlases);
    std::vector<std::string> problems;
    const Image doll = compositor.Render({{&Item(1)}, {&Item(20)}, {&Item(25)}}, &problems);
    EXPECT_TRUE(problems.empty());

    // The hat is back on the artboard rectangle it was drawn on (x 300..500, y 150..250), untinted.
    const uint8_t* hat = doll.Pixel(400, 200);
    EXPECT_EQ((std::array<int, 4>{hat[0], hat[1], hat[2], hat[3]}), (std::array<int, 4>{0xD9, 0xB3, 0x6C, 255}));
    // Alpha 0 here also shows that neither the body nor the dress reaches this point.
    EXPECT_EQ(doll.Pixel(400, 140)[3], 0) << "above the hat";
    EXPECT_EQ(doll.Pixel(305, 200)[3], 255) << "inside the hat's left edge";
    EXPECT_EQ(doll.Pixel(294, 200)[3], 0) << "outside the hat's left edge";

    // The dress is white art carrying its own tint; the body shows through nowhere under it.
    const Colour tint = Colour::FromHsv255(230, 120, 255);
    // White multiplied by the tint gives the tint itself, so the channels, scaled from 0..1 to
    // 0..255, can be compared directly. The margin of 1.5 leaves room for rounding.
    const uint8_t* dress = doll.Pixel(400, 700);
    EXPECT_NEAR(dress[0], tint.r * 255, 1.5);
    EXPECT_NEAR(dress[1], tint.g * 255, 1.5);
    EXPECT_NEAR(dress[2], tint.b * 255, 1.5);
}

TEST_F(BuiltFixture, OrderInLayerLiftsAnItemAboveItsSlot)
{
    // hat_03 asks for order 90, above front hair (80); hat_01 keeps the hat slot's 88. Both above the body (20).
    EXPECT_EQ(DollCompositor::SortingOrder(Item(22)), 90);
    EXPECT_EQ(DollCompositor::SortingOrder(Item(20)), 88);
    EXPECT_EQ(DollCompositor::SortingOrder(Item(1)), 20);
    EXPECT_EQ(DollCompositor::SortingOrder(Item(26)), 80);

    AtlasLibrary atlases(paths.outputDir);
    DollCompositor compositor(catalogue, atlases);
    // The tea hat (a circle around (400, 200), r 60) overlaps the body's head (from y 250) at (400, 255): the
    // hat's colour must win whatever order the outfit lists them in.
    for (bool hatFirst : {true, false}) {
        const std::vector<DollCompositor::WornItem> outfit =
            hatFirst ? std::vector<DollCompositor::WornItem>{{&Item(22)}, {&Item(1)}}
                     : std::vector<DollCompositor::WornItem>{{&Item(1)}, {&Item(22)}};
        const Image doll = compositor.Render(outfit);
        // (400, 255) is 55 from the circle's centre, inside its radius of 60, and 5 below the top
        // of the head, so both items cover it. The red channel tells them apart: 0xB3 for the hat,
        // 0xF2 for the body. (400, 300) is 100 from the centre, where only the body is left.
        EXPECT_EQ(doll.Pixel(400, 255)[0], 0xB3) << "hat on top, hat listed " << (hatFirst ? "first" : "last");
        EXPECT_EQ(doll.Pixel(400, 300)[0], 0xF2) << "body below the hat";
    }
}

TEST_F(BuiltFixture, PuttingOnADressTakesOffTopAndTrousers)
{
    std::vector<DollCompositor::WornItem> base = {{&Item(1)}, {&Item(24)}, {&Item(20)}};
    // PutOn returns a new outfit and leaves `base` as it was, which the last check relies on. Item
    // 24 drops out, the others keep their order and the new item goes to the end.
    const auto dressed = PreviewRenderer::PutOn(base, Item(25));
    std::vector<int32_t> ids;
    for (const auto& w : dressed)
        ids.push_back(w.item->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 20, 25}));

    // The exclusion works in the other direction too: putting item 24 back on removes the dress,
    // 25.
    const auto topAgain = PreviewRenderer::PutOn(dressed, Item(24));
    ids.clear();
    for (const auto& w : topAgain)
        ids.push_back(w.item->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 20, 24}));

    // An empty item takes the place of the hat, 20, instead of just removing it, so the count
    // stays at 3 and item 7 comes last.
    const auto bare = PreviewRenderer::PutOn(base, Item(7));  // the hat slot's empty item
    EXPECT_EQ(bare.size(), 3u);
    EXPECT_EQ(bare.back().item->id, 7);
}

TEST_F(BuiltFixture, WritesASheetPerCategoryAndRepeatableOutfits)
{
    PreviewOptions options;
    options.contentDir = paths.outputDir;
    options.outDir = scratch->Path() / "preview";
    options.categories = {"hat", "coat", "brows", "background", "effect"};
    options.scale = 0.15;
    options.outfits = 3;
    options.seed = 5;
    PreviewRenderer::Result result;
    std::string error;
    ASSERT_TRUE(PreviewRenderer::Run(options, result, error)) << error;
    // A problem that mentions a font is accepted, so the test does not depend on the fonts a
    // machine has; any other problem fails it.
    for (const std::string& p : result.problems)
        EXPECT_NE(p.find("font"), std::string::npos) << "unexpected problem: " << p;
    for (const char* name : {"07_hat.png", "11_coat.png", "24_background.png", "25_effect.png", "outfits.png"})
        EXPECT_TRUE(PngFile::Read(options.outDir / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(options.outDir / "01_skin.png")) << "only the categories asked for";
    EXPECT_FALSE(std::filesystem::exists(options.outDir / "04_brows.png")) << "a category with only its empty item";

    // Read before the second run, which writes to the same folder and would replace this text.
    const auto listing = ContentFiles::Read(options.outDir / "outfits.txt");
    ASSERT_TRUE(listing);
    PreviewRenderer::Result again;
    ASSERT_TRUE(PreviewRenderer::Run(options, again, error));
    EXPECT_EQ(*ContentFiles::Read(options.outDir / "outfits.txt"), *listing) << "the same seed, the same outfits";
}

TEST(SingleSpriteBuilder, KeepsTheWholeCanvasAndScalesTheBorder)
{
    testing::ScratchDir scratch;
    const ContentPaths paths = testing::CopyFixtureContent(scratch);
    PipelineSettings pipeline;
    Diagnostics d;
    // Only the scale of the UI group is given. The name "UI/panel" passed to Build below selects
    // that group and also sets the output path.
    ASSERT_TRUE(PipelineSettings::Parse(R"({"singles": {"groups": {"UI": {"scale": 2}}}})", "p", pipeline, d));
    std::map<std::string, SingleSpriteBuilder::Border> slices;
    ASSERT_TRUE(SingleSpriteBuilder::LoadSlices(paths.sourceDir / "ui" / "slices.json", slices, d));
    ASSERT_TRUE(SingleSpriteBuilder::Build(paths, pipeline, paths.sourceDir / "ui" / "panel.svg", "UI/panel",
                                           slices.at("panel"), d))
        << d.FormatAll();
    const auto png = PngFile::Read(paths.outputDir / "UI" / "panel.png");
    ASSERT_TRUE(png);
    // At scale 2 these sizes stand for a canvas of 120 by 80, and the border of 48 for 24. The
    // pixels per unit double as well, to 200, so the panel keeps its size in units: 240 / 200 =
    // 1.2 wide.
    EXPECT_EQ(png->Width(), 240);
    EXPECT_EQ(png->Height(), 160);
    EXPECT_EQ(*ContentFiles::Read(paths.outputDir / "UI" / "panel.sprite.json"),
              "{\"pixelsPerUnit\":200,\"pivotX\":0.5,\"pivotY\":0.5,\"border\":[48,48,48,48]}\n");

    // Two borders of 100 add up to 200, more than either side of the 120 by 80 canvas. Separate
    // diagnostics make sure the message found comes from this call.
    Diagnostics tooWide;
    EXPECT_FALSE(SingleSpriteBuilder::Build(paths, pipeline, paths.sourceDir / "ui" / "panel.svg", "UI/panel",
                                            {100, 0, 100, 0}, tooWide));
    EXPECT_NE(tooWide.FormatAll().find("does not fit"), std::string::npos) << tooWide.FormatAll();
}

} // namespace
} // namespace tools
