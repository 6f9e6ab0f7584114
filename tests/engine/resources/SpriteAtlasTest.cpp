/*
 * Checks how a sprite atlas is built from a JSON index and its pictures, first directly and then
 * through ResourceStore. FromIndex works on index text and a ready picture, and hands its reason
 * for a refusal back as text without logging. LoadAtlas finds the files, checks picture names and
 * locations, and turns a failure into a single error line. The later tests cover pictures that are
 * not read with the index: the sizes declared there stand in until the pixels are first needed, or
 * until a prefetch has decoded them on a worker.
 */
#include "engine/resources/SpriteAtlas.h"

#include "support/ResourceTestContent.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::ResourceTestContent;
namespace fs = std::filesystem;

namespace {

// The build has to define the macro as a string literal naming the test data folder; the fixture
// indices are read from its "resources" subfolder.
const fs::path DATA = fs::path(POPPET_TEST_DATA_DIR) / "resources";

// Captures log lines as the store tests do, and adds a blank picture for tests that need only its
// size, not its content.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        Log::AddSink(capture);
    }
    // Undoes SetUp, since the sink list and stderr switch belong to the static Log and would carry
    // over into the next test.
    void TearDown() override
    {
        Log::RemoveSink(capture);
        Log::SetStderrEnabled(true);
    }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    ResourceTestContent files{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // The 64x32 size is part of the test data: the rectangles and page sizes in the malformed
    // indices are chosen to just miss it.
    std::shared_ptr<Texture> picture = std::make_shared<Texture>(64, 32);
};

} // namespace

TEST_F(SpriteAtlasTest, ParsesNamedRectanglesPivotsAndBorders)
{
    const auto index = ReadFileToString(DATA / "atlas_valid.atlas.json");
    ASSERT_TRUE(index);
    std::string error;
    auto atlas = SpriteAtlas::FromIndex(*index, picture, &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->spriteCount(), 3u);
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"hat_01", "hat_02", "panel"}));
    EXPECT_EQ(atlas->texture(), picture);

    auto hat = atlas->GetSprite("hat_02");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->name, "hat_02");
    // This rectangle ends exactly on the picture's edges, 20 + 44 = 64 and 4 + 28 = 32, so the
    // bounds check must accept a rectangle that touches the edge.
    EXPECT_EQ(hat->rect, (RectInt{20, 4, 44, 28}));
    EXPECT_EQ(hat->pivot, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(hat->texture, picture) << "sprites keep the atlas picture alive";
    EXPECT_FALSE(hat->IsSliced());
    // World size is pixels divided by pixels per unit: 44 / 100 = 0.44.
    EXPECT_FLOAT_EQ(hat->WorldSize().x, 0.44f);

    auto panel = atlas->GetSprite("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pivot, (Vec2{0.5f, 0.5f})) << "pivot defaults to the centre";
    EXPECT_TRUE(panel->IsSliced());
    EXPECT_EQ(panel->borderLeft, 4);
    EXPECT_EQ(panel->borderTop, 7);

    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_EQ(atlas->GetSprite("HAT_01"), nullptr) << "names are case-sensitive";
}

TEST_F(SpriteAtlasTest, RejectsMalformedIndicesWithAReason)
{
    // Wraps the given fields as the one sprite of an otherwise valid index, so each row built with
    // it differs only in its sprite's fields.
    auto sprite = [](const std::string& fields) { return R"({"sprites":[{)" + fields + "}]}"; };
    // reasonPart is a fragment of the expected message. It shows that the index was refused for
    // the intended reason, while leaving the rest of the wording free to change.
    struct Case { const char* why; std::string index; const char* reasonPart; };
    // Edge rows miss by one: 60 + 5 = 65 on a width of 64, 30 + 3 = 33 on a height of 32, and
    // borders of 5 + 4 = 9 on a sprite 8 wide. In the overflow row, x + w doesn't fit in a 32-bit
    // int, so the bounds check must not add them in that type; a wrapped negative sum would pass
    // as inside. The 20-digit number exceeds even 64 bits and the JSON library reads it as
    // floating point, hence the "integer" reason.
    const Case cases[] = {
        {"not JSON", "{\"sprites\":[", "not valid JSON"},
        {"a list at the top", "[]", "not a JSON object"},
        {"no sprites", "{}", "\"sprites\""},
        {"sprites is not a list", R"({"sprites":{}})", "\"sprites\""},
        {"a sprite that is not an object", R"({"sprites":[3]})", "not an object"},
        {"no name", sprite(R"("x":0,"y":0,"w":1,"h":1)"), "no name"},
        {"empty name", sprite(R"("name":"","x":0,"y":0,"w":1,"h":1)"), "no name"},
        {"x is text", sprite(R"("name":"a","x":"0","y":0,"w":1,"h":1)"), "integer"},
        {"w is fractional", sprite(R"("name":"a","x":0,"y":0,"w":1.5,"h":1)"), "integer"},
        {"h missing", sprite(R"("name":"a","x":0,"y":0,"w":1)"), "integer"},
        {"empty rectangle", sprite(R"("name":"a","x":0,"y":0,"w":0,"h":1)"), "empty"},
        {"negative x", sprite(R"("name":"a","x":-1,"y":0,"w":2,"h":1)"), "outside"},
        {"past the right edge", sprite(R"("name":"a","x":60,"y":0,"w":5,"h":1)"), "outside"},
        {"past the bottom edge", sprite(R"("name":"a","x":0,"y":30,"w":1,"h":3)"), "outside"},
        {"x + w overflows", sprite(R"("name":"a","x":2147483647,"y":0,"w":2147483647,"h":1)"), "outside"},
        {"huge number", sprite(R"("name":"a","x":99999999999999999999,"y":0,"w":1,"h":1)"), "integer"},
        {"pivot is text", sprite(R"("name":"a","x":0,"y":0,"w":1,"h":1,"pivotX":"mid")"), "pivot"},
        {"border of three", sprite(R"("name":"a","x":0,"y":0,"w":8,"h":8,"border":[1,1,1])"), "border"},
        {"negative border", sprite(R"("name":"a","x":0,"y":0,"w":8,"h":8,"border":[-1,0,0,0])"), "border"},
        {"borders wider than the sprite", sprite(R"("name":"a","x":0,"y":0,"w":8,"h":8,"border":[5,0,4,0])"), "border"},
        {"the same name twice",
         R"({"sprites":[{"name":"a","x":0,"y":0,"w":1,"h":1},{"name":"a","x":1,"y":0,"w":1,"h":1}]})", "twice"},
        {"width of another picture", R"({"width":128,"sprites":[]})", "width"},
        {"height of another picture", R"({"height":16,"sprites":[]})", "height"},
        {"zero pixels per unit", R"({"pixelsPerUnit":0,"sprites":[]})", "pixelsPerUnit"},
        {"pages not a list", R"({"pages":{},"sprites":[]})", "\"pages\""},
        {"two pages listed, one given",
         R"({"pages":[{"image":"a.png","width":64,"height":32},{"image":"b.png","width":8,"height":8}],"sprites":[]})",
         "lists 2 pages, 1 given"},
        {"a page of another size", R"({"pages":[{"image":"a.png","width":64,"height":30}],"sprites":[]})", "page 0"},
        {"a sprite on a page not listed", sprite(R"("name":"a","x":0,"y":0,"w":1,"h":1,"page":1)"), "does not list"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so an earlier reason can't satisfy the search below.
        std::string error;
        std::shared_ptr<SpriteAtlas> atlas;
        // The JSON library reports parse and type errors by throwing. FromIndex must turn these
        // into null plus a reason, because index files are data and a bad one must not unwind into
        // the caller. The atlas is declared outside the macro so that it can be checked
        // afterwards.
        EXPECT_NO_THROW(atlas = SpriteAtlas::FromIndex(c.index, picture, &error)) << c.why;
        EXPECT_EQ(atlas, nullptr) << c.why;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.why << ": got \"" << error << "\"";
    }
    // Also exercises a call without an error string: that argument is optional.
    EXPECT_EQ(SpriteAtlas::FromIndex(R"({"sprites":[]})", nullptr), nullptr) << "no picture, no atlas";
    auto empty = SpriteAtlas::FromIndex(R"({"sprites":[]})", picture);
    ASSERT_NE(empty, nullptr) << "an atlas without sprites is valid";
    EXPECT_EQ(empty->spriteCount(), 0u);
    EXPECT_TRUE(capture->Lines().empty()) << "FromIndex reports through its error text only";
}

TEST_F(SpriteAtlasTest, LoadsThroughTheStoreAndReportsBadFiles)
{
    files.Png("CosmeticsRes/hat.png", 64, 32);
    // The index names its picture; without "image" the picture is "P.png".
    files.Text("CosmeticsRes/hat.atlas.json",
               R"({"width":64,"height":32,"sprites":[{"name":"hat_01","x":0,"y":0,"w":20,"h":10}]})");
    files.Png("CosmeticsRes/atlas_rect_outside_picture.png", 64, 32);   // the name the fixture gives
    files.Text("CosmeticsRes/wide.atlas.json", *ReadFileToString(DATA / "atlas_rect_outside_picture.atlas.json"));
    // Gives no "image", so the store looks for nopicture.png, which isn't there. Once an index
    // exists, its missing picture is an error, whereas a missing index answers null silently.
    files.Text("CosmeticsRes/nopicture.atlas.json", R"({"sprites":[]})");
    fs::create_directories(files.root() / "elsewhere");
    files.Png("../elsewhere/stolen.png", 4, 4);
    // The parent segments in the name are enough to refuse this one; the target exists, so absence
    // can't be the cause.
    files.Text("CosmeticsRes/escape.atlas.json", R"({"image":"../../elsewhere/stolen.png","sprites":[]})");
    // The link carries the default picture name for linked.atlas.json. The name is therefore
    // acceptable, and only the place it resolves to reveals that it leaves the folder.
    fs::create_symlink(files.root() / "elsewhere" / "stolen.png", files.content() / "CosmeticsRes" / "linked.png");
    files.Text("CosmeticsRes/linked.atlas.json", R"({"sprites":[]})");

    ResourceStore store(files.content());
    auto atlas = store.LoadAtlas("CosmeticsRes/hat");
    ASSERT_NE(atlas, nullptr);
    auto hat = atlas->GetSprite("hat_01");
    ASSERT_NE(hat, nullptr);
    // Row 5, column 9, four bytes per pixel: the first byte is expected to equal the column. A
    // texture that was created but never filled would fail here.
    EXPECT_EQ(hat->texture->pixels()[5 * hat->texture->pitch() + 9 * 4], 9) << "the picture was read";
    EXPECT_EQ(store.LoadAtlas("CosmeticsRes/hat"), atlas);
    EXPECT_TRUE(capture->Lines().empty());

    struct Case { const char* why; const char* path; const char* line; };
    const Case bad[] = {
        {"a rectangle outside the picture", "CosmeticsRes/wide", "lies outside the 64x32 picture"},
        {"no picture beside the index", "CosmeticsRes/nopicture", "is missing"},
        {"a picture path out of the folder", "CosmeticsRes/escape", "\"image\" must be a file name"},
        {"a picture linked from outside", "CosmeticsRes/linked", "outside its folder"},
    };
    for (const auto& c : bad) {
        capture->Clear();
        EXPECT_EQ(store.LoadAtlas(c.path), nullptr) << c.why;
        // One failure gives one line, even though both an index and a picture are involved. ASSERT
        // also guards the Lines()[0] accesses that follow.
        ASSERT_EQ(capture->Lines().size(), 1u) << c.why;
        EXPECT_EQ(capture->Lines()[0].level, LogLevel::Error);
        EXPECT_NE(capture->Lines()[0].text.find(c.line), std::string::npos) << c.why << ": " << capture->Lines()[0].text;
        EXPECT_NE(capture->Lines()[0].text.find(c.path), std::string::npos) << "the line names the file";
    }
}

TEST_F(SpriteAtlasTest, APagedAtlasReadsEachPageOnlyWhenItIsFirstUsed)
{
    // The pages differ in both dimensions. Sprite bg_b ends at 2 + 28 = 30 and 3 + 13 = 16, which
    // fits page 1 exactly but not the 12x20 page 0, so each sprite must be checked against its own
    // page.
    files.Png("CosmeticsRes/background.png", 12, 20);
    files.Png("CosmeticsRes/background.page1.png", 30, 16);
    files.Text("CosmeticsRes/background.atlas.json",
               R"({"image":"background.png","width":12,"height":20,"pixelsPerUnit":50,)"
               R"("pages":[{"image":"background.png","width":12,"height":20},{"image":"background.page1.png","width":30,"height":16}],)"
               R"("sprites":[{"name":"bg_a","x":0,"y":0,"w":12,"h":20,"page":0},{"name":"bg_b","x":2,"y":3,"w":28,"h":13,"page":1}]})");
    ResourceStore store(files.content());
    int toldOfPictures = 0;
    // The callback announces a picture that is cached with its pixels. Counting the calls shows
    // that loading the index alone announces none.
    store.onPictureCached = [&](const std::shared_ptr<Texture>&) { ++toldOfPictures; };

    auto atlas = store.LoadAtlas("CosmeticsRes/background");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_TRUE(atlas->readsPagesOnUse());
    EXPECT_EQ(toldOfPictures, 0) << "no page is uploaded ahead: only the one shown is read";
    // hasPixels() only asks and doesn't cause a read, so it can be used to observe a page that is
    // still unread.
    for (const auto& page : atlas->pages()) EXPECT_FALSE(page->hasPixels()) << "nothing is read with the index";

    auto b = atlas->GetSprite("bg_b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->texture, atlas->pages()[1]);
    EXPECT_EQ(b->texture->width(), 30);
    EXPECT_EQ(b->pixelsPerUnit, 50.0f);
    // Asking for pixels needs the file's content, so by now page 1 must have been read. The offset
    // counts from the page's top left corner, not the sprite's.
    EXPECT_EQ(b->texture->pixels()[5 * b->texture->pitch() + 9 * 4], 9) << "the page's own pixels are read";
    EXPECT_TRUE(atlas->pages()[1]->hasPixels());
    EXPECT_FALSE(atlas->pages()[0]->hasPixels()) << "the other page stays unread";
    EXPECT_TRUE(atlas->pages()[1]->ReleasePixels()) << "a page can give its pixels up again once uploaded";
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(SpriteAtlasTest, AtlasesOfAReadOnUseFolderReadTheirPictureWhenFirstDrawnOrPrefetchedForIt)
{
    // Writes a 16x8 picture and an index that splits it into two 8x8 sprites. declaresSize decides
    // whether the index states the picture's size, which is what makes a deferred read possible.
    const auto sheet = [&](const std::string& path, bool declaresSize) {
        files.Png(path + ".png", 16, 8);
        files.Text(path + ".atlas.json", std::string(R"({"image":")") + fs::path(path).filename().string() + R"(.png",)" +
                                             (declaresSize ? R"("width":16,"height":8,)" : "") +
                                             R"("sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8},{"name":"b","x":8,"y":0,"w":8,"h":8}]})");
    };
    sheet("Sheets/tops", true);
    sheet("Sheets/shoes", true);
    sheet("Sheets/unsized", false);
    sheet("SheetsMore/tops", true);
    ResourceStore store(files.content());
    // Set before any atlas is loaded, because it decides during LoadAtlas whether the picture is
    // read. The folder must match as a whole path segment: "SheetsMore/tops" starts with the same
    // letters but isn't inside "Sheets".
    store.ReadAtlasPicturesOnUse("Sheets");
    std::vector<std::shared_ptr<Texture>> told;
    store.onPictureCached = [&](const std::shared_ptr<Texture>& picture) { told.push_back(picture); };

    struct Case {
        const char* path;
        bool readNow;
        const char* why;
    };
    // Without a declared size the store can't check rectangles or report a width until it has
    // opened the picture, so the unsized sheet is read at once even inside the folder.
    for (const Case& c : {Case{"Sheets/tops", false, "in the folder, with its size: read when drawn"},
                          Case{"Sheets/unsized", true, "no declared size: read now, as always"},
                          Case{"SheetsMore/tops", true, "another folder that only starts alike"}}) {
        told.clear();
        auto atlas = store.LoadAtlas(c.path);
        ASSERT_NE(atlas, nullptr) << c.why;
        EXPECT_EQ(atlas->texture()->hasPixels(), c.readNow) << c.why;
        EXPECT_EQ(atlas->readsPagesOnUse(), !c.readNow) << c.why;
        EXPECT_EQ(told.size(), c.readNow ? 1u : 0u) << c.why << ": only a read picture is uploaded ahead";
        // The width is right in all three rows; for the unread sheet it comes from the index.
        EXPECT_EQ(atlas->texture()->width(), 16) << c.why;
    }
    auto tops = store.LoadAtlas("Sheets/tops");
    // Column 9 of the sheet is the second column of sprite b, which starts at x = 8. Row 0 makes
    // the row stride irrelevant here.
    EXPECT_EQ(tops->GetSprite("b")->texture->pixels()[0 * 16 + 9 * 4], 9) << "the picture is read on first use";

    // A sheet a screen shows at once is decoded ahead on a worker, and then uploaded ahead.
    told.clear();
    store.PrefetchAtlasSprite("Sheets/shoes", "a");
    // Decoding runs on another thread. Without the wait, the checks below would depend on whether
    // the worker had finished.
    store.WaitForPrefetches();
    auto shoes = store.LoadAtlas("Sheets/shoes");
    ASSERT_NE(shoes, nullptr);
    EXPECT_TRUE(shoes->texture()->hasPixels());
    // The same folder rule applies to this sheet, so without the prefetch it would arrive unread
    // and unannounced, as Sheets/tops did.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], shoes->texture());
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(SpriteAtlasTest, APagedAtlasRefusesPagesItCannotUse)
{
    // Builds an index from a page list and a sprite list. The default sprite is small enough for
    // an 8x8 page, so rows that leave it alone can fail only because of their pages.
    const auto paged = [](const std::string& pages, const std::string& sprites = R"({"name":"a","x":0,"y":0,"w":4,"h":4})") {
        return R"({"pages":[)" + pages + R"(],"sprites":[)" + sprites + "]}";
    };
    files.Png("CosmeticsRes/p.png", 8, 8);
    files.Png("CosmeticsRes/p.page1.png", 8, 8);
    fs::create_directories(files.root() / "elsewhere");
    files.Png("../elsewhere/stolen.png", 8, 8);
    const std::string good0 = R"({"image":"p.png","width":8,"height":8})";
    const std::string good1 = R"({"image":"p.page1.png","width":8,"height":8})";
    struct Case { const char* why; std::string index; const char* line; };
    // Pages are read late but checked early: a missing file, a name that leaves the folder or an
    // absent size already refuses the atlas at load. Page numbers start at 0, so with two pages
    // listed, 2 is one too many. The last sprite ends at 6 + 4 = 10 on a page 8 wide.
    const Case bad[] = {
        {"a page that is not there", paged(good0 + R"(,{"image":"p.page2.png","width":8,"height":8})"), "is missing"},
        {"a page out of the folder", paged(good0 + R"(,{"image":"../../elsewhere/stolen.png","width":8,"height":8})"),
         "must be a file name"},
        {"a page without its size", paged(good0 + R"(,{"image":"p.page1.png"})"), "width and height"},
        {"a sprite on a page not listed", paged(good0 + "," + good1, R"({"name":"a","x":0,"y":0,"w":4,"h":4,"page":2})"),
         "does not list"},
        {"a sprite outside its page", paged(good0 + "," + good1, R"({"name":"a","x":6,"y":0,"w":4,"h":4,"page":1})"),
         "outside the 8x8 picture"},
    };
    ResourceStore store(files.content());
    int n = 0;
    for (const auto& c : bad) {
        // A separate path per row, bad0 to bad4, so the answer can't come from an earlier load.
        const std::string path = "CosmeticsRes/bad" + std::to_string(n++);
        files.Text(path + ".atlas.json", c.index);
        capture->Clear();
        EXPECT_EQ(store.LoadAtlas(path), nullptr) << c.why;
        ASSERT_EQ(capture->Lines().size(), 1u) << c.why;
        EXPECT_NE(capture->Lines()[0].text.find(c.line), std::string::npos) << c.why << ": " << capture->Lines()[0].text;
    }

    // A page whose file is not the size the index gives shows empty at that size, and says so when read.
    files.Png("CosmeticsRes/q.png", 8, 8);
    files.Png("CosmeticsRes/q.page1.png", 5, 5);
    // The sprite fills the declared 8x8, so the index is consistent in itself. The 5x5 file
    // contradicts it only once the page is opened, too late to refuse the atlas.
    files.Text("CosmeticsRes/q.atlas.json", R"({"pages":[{"image":"q.png","width":8,"height":8},)"
                                            R"({"image":"q.page1.png","width":8,"height":8}],)"
                                            R"("sprites":[{"name":"a","x":0,"y":0,"w":8,"h":8,"page":1}]})");
    capture->Clear();
    auto atlas = store.LoadAtlas("CosmeticsRes/q");
    ASSERT_NE(atlas, nullptr);
    const auto& page = atlas->GetSprite("a")->texture;
    // This first request for pixels triggers the read and must still give a usable buffer, since
    // sprites already refer to the page.
    ASSERT_NE(page->pixels(), nullptr);
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(page->pixels()[3], 0) << "transparent";
    EXPECT_EQ(page->width(), 8);
    // The mismatch is reported once, and the line names the page's file rather than just the
    // atlas.
    ASSERT_EQ(capture->Lines().size(), 1u);
    EXPECT_NE(capture->Lines()[0].text.find("q.page1.png"), std::string::npos) << capture->Lines()[0].text;
}
