/*
 * Runs the whole content pipeline twice over a private copy of the fixture tree and checks which
 * output files the second run touched. The fixture's set-up makes the first build and keeps a
 * snapshot of it; a test then edits sources, builds again into the same output and cache folders,
 * and compares a new snapshot with the kept one. The last two tests change pipeline.json instead
 * and look at the atlas indexes or the diagnostics text. Sources are edited as plain text, so
 * those edits depend on the exact wording of the fixture files.
 */
#include "ToolsTestSupport.h"

#include "tools/lib/AtlasFile.h"
#include "tools/lib/ContentFiles.h"

#include <algorithm>

#include <fstream>
#include <map>

namespace tools {
namespace {

// Equality needs both members to match, so a file written again with the same bytes still counts
// as changed through its time stamp.
struct FileState {
    std::filesystem::file_time_type time;
    std::string hash;
    bool operator==(const FileState&) const = default;
};

// Every output file with its time stamp and a hash of its bytes, by path relative to the output folder.
std::map<std::string, FileState> Snapshot(const std::filesystem::path& dir)
{
    // The map sorts by path, which hides the unspecified order of the directory walk and lets
    // tests compare whole lists.
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), dir).string()] = {
                entry.last_write_time(), ContentFiles::HashHex(*ContentFiles::Read(entry.path()))};
    return files;
}

// Lists new and altered files first in path order, then the missing ones with " (removed)"
// appended. Expected lists must follow that order, and comparison is by byte:
// "CollectionCosmeticsRes" comes before "CosmeticsRes", and the lower-case "database.db" after
// both.
std::vector<std::string> Changed(const std::map<std::string, FileState>& before,
                                 const std::map<std::string, FileState>& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, state] : after)
        if (!before.count(name) || !(before.at(name) == state))
            changed.push_back(name);
    for (const auto& [name, state] : before)
        if (!after.count(name))
            changed.push_back(name + " (removed)");
    return changed;
}

class IncrementalBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths = testing::CopyFixtureContent(scratch);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test compares
        // against a broken first build.
        const Diagnostics d = testing::BuildContent(paths);
        ASSERT_FALSE(d.HasErrors()) << d.FormatAll();
        before = Snapshot(paths.outputDir);
    }

    void Rebuild()
    {
        const Diagnostics d = testing::BuildContent(paths);
        ASSERT_FALSE(d.HasErrors()) << d.FormatAll();
    }

    testing::ScratchDir scratch;
    ContentPaths paths;
    // State after the first build only; Rebuild leaves it alone, so comparisons are always with
    // that build.
    std::map<std::string, FileState> before;
};

TEST_F(IncrementalBuild, RunningAgainChangesNothing)
{
    Rebuild();
    EXPECT_EQ(Changed(before, Snapshot(paths.outputDir)), std::vector<std::string>{});
}

TEST_F(IncrementalBuild, EditingOneSvgRemakesOnlyItsAtlasAndThumbnails)
{
    // hat_01 is free: its sprite atlas and the hat thumbnails change; the collection hats and every other
    // category stay as they were. Its position moves, so the database changes too.
    std::ofstream(paths.ItemArtDir() / "hat" / "hat_01.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="1000" viewBox="0 0 800 1000">)"
           R"(<rect x="300" y="100" width="200" height="120" fill="#d9b36c"/></svg>)";
    Rebuild();
    EXPECT_EQ(Changed(before, Snapshot(paths.outputDir)),
              (std::vector<std::string>{"CosmeticsRes/hat.atlas.json", "CosmeticsRes/hat.png",
                                        "CosmeticsThumbnailRes/hat.atlas.json", "CosmeticsThumbnailRes/hat.png",
                                        "database.db"}));
}

TEST_F(IncrementalBuild, MovingAnItemToACollectionRemakesBothAtlases)
{
    // items.csv: hat_02 (reward) joins collection 3; collections.csv lists it.
    auto items = *ContentFiles::Read(paths.CatalogueDir() / "items.csv");
    // The start of the CSV row up to the collection column, the fifth field. Quotes inside a
    // quoted CSV field are doubled, and each is escaped once more for C++.
    const std::string from = "21,hat_02,7,\"The \"\"Reward\"\" hat\",2,";
    // Without a match, replace would get npos as its position and throw std::out_of_range instead
    // of reporting a plain failure.
    ASSERT_NE(items.find(from), std::string::npos);
    items.replace(items.find(from), from.size(), "21,hat_02,7,\"The \"\"Reward\"\" hat\",3,");
    ASSERT_TRUE(ContentFiles::WriteIfChanged(paths.CatalogueDir() / "items.csv", items));
    auto collections = *ContentFiles::Read(paths.CatalogueDir() / "collections.csv");
    // 7 is the length of "22,23" with its two quotes; the quotes keep the commas of the list
    // inside one CSV field.
    collections.replace(collections.find("\"22,23\""), 7, "\"21,22,23\"");
    ASSERT_TRUE(ContentFiles::WriteIfChanged(paths.CatalogueDir() / "collections.csv", collections));

    Rebuild();
    EXPECT_EQ(Changed(before, Snapshot(paths.outputDir)),
              (std::vector<std::string>{"CollectionCosmeticsRes/hat.atlas.json", "CollectionCosmeticsRes/hat.png",
                                        "CosmeticsRes/hat.atlas.json", "CosmeticsRes/hat.png", "database.db"}))
        << "the thumbnails do not depend on the collection";
}

TEST_F(IncrementalBuild, AnAtlasThatLosesAllItsSpritesIsRemoved)
{
    auto items = *ContentFiles::Read(paths.CatalogueDir() / "items.csv");
    const std::string coat = "23,coat_01,24,Tea coat,3,";
    // Collection 3 becomes 0, and the list below drops 23 to agree with the row.
    items.replace(items.find(coat), coat.size(), "23,coat_01,24,Tea coat,0,");
    ASSERT_TRUE(ContentFiles::WriteIfChanged(paths.CatalogueDir() / "items.csv", items));
    auto collections = *ContentFiles::Read(paths.CatalogueDir() / "collections.csv");
    collections.replace(collections.find("\"22,23\""), 7, "\"22\"");
    ASSERT_TRUE(ContentFiles::WriteIfChanged(paths.CatalogueDir() / "collections.csv", collections));

    Rebuild();
    const auto after = Snapshot(paths.outputDir);
    EXPECT_FALSE(after.count("CollectionCosmeticsRes/coat.png"));
    EXPECT_FALSE(after.count("CollectionCosmeticsRes/coat.atlas.json"));
    // The coat's sprite has moved to the atlas for items outside collections, so the category
    // itself still has output.
    EXPECT_TRUE(after.count("CosmeticsRes/coat.png"));
}

// A category with a pageSize smaller than its sprites gets pages grown to its largest sprite (no larger), each
// sprite inside its page, without the warning of a catalogue outgrowing one page; its thumbnails keep one page.
TEST_F(IncrementalBuild, ACategoryWithAPageSizeIsPackedOnPagesItsSpritesFit)
{
    auto settings = *ContentFiles::Read(paths.PipelineFile());
    const std::string categories = "\"categories\": {";
    ASSERT_NE(settings.find(categories), std::string::npos);
    // Goes in right after the opening brace as the first entry; its trailing comma is valid JSON
    // only because another entry follows.
    settings.insert(settings.find(categories) + categories.size(), "\n    \"hat\": {\"pageSize\": 64},");
    ASSERT_TRUE(ContentFiles::WriteIfChanged(paths.PipelineFile(), settings));

    // Builds directly rather than through Rebuild, which keeps its diagnostics to itself, because
    // the message text is checked below.
    const Diagnostics d = testing::BuildContent(paths);
    ASSERT_FALSE(d.HasErrors()) << d.FormatAll();
    EXPECT_EQ(d.FormatAll().find("atlas pages"), std::string::npos) << d.FormatAll();
    const auto atlas = AtlasFile::Load(paths.outputDir / "CosmeticsRes" / "hat.atlas.json");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->sprites.size(), 2u);
    EXPECT_EQ(atlas->pages.size(), 1u) << "the page grew to the 202-pixel hat, and the small hat fits beside it";
    // The longest side of any sprite, width or height, is the limit for both sides of every page,
    // although the configured 64 is smaller.
    int largest = 0;
    for (const AtlasFile::Sprite& s : atlas->sprites) largest = std::max({largest, s.w, s.h});
    for (const AtlasFile::Page& page : atlas->pages) {
        EXPECT_LE(std::max(page.width, page.height), largest) << page.image;
        EXPECT_TRUE(std::filesystem::exists(paths.outputDir / "CosmeticsRes" / page.image)) << page.image;
    }
    for (const AtlasFile::Sprite& s : atlas->sprites) {
        // at() throws on a page index out of range, so a bad index fails the test instead of
        // reading past the vector.
        const AtlasFile::Page& page = atlas->pages.at(static_cast<size_t>(s.page));
        EXPECT_LE(s.x + s.w, page.width) << s.name;
        EXPECT_LE(s.y + s.h, page.height) << s.name;
    }
    const auto thumbnails = AtlasFile::Load(paths.outputDir / "CosmeticsThumbnailRes" / "hat.atlas.json");
    ASSERT_TRUE(thumbnails);
    EXPECT_EQ(thumbnails->pages.size(), 1u);
}

// The database step holds the built atlases to the picture budget: over it, the build fails naming the figure
// (and the largest page); within it, or without a budget, nothing is said.
TEST_F(IncrementalBuild, AtlasesOverThePictureBudgetFailTheDatabaseStep)
{
    // Each call starts from this untouched text, so budgets replace one another instead of piling
    // up as duplicate keys.
    const std::string original = *ContentFiles::Read(paths.PipelineFile());
    const auto withBudget = [&](const std::string& budget) {
        // The last closing brace ends the root object: the text is cut there, the new member added
        // after a comma, and the object closed again. So {"a": 1} becomes {"a": 1,
        // "pictureBudget": ...}.
        const std::string settings = original.substr(0, original.rfind('}')) + ",\n  \"pictureBudget\": " + budget + "\n}\n";
        // EXPECT, not ASSERT: a fatal assertion returns void, which a lambda returning a string
        // cannot do.
        EXPECT_TRUE(ContentFiles::WriteIfChanged(paths.PipelineFile(), settings));
        return testing::BuildContent(paths).FormatAll();
    };
    // 0.001 MiB is about 1049 bytes and shows as 0.00 at two decimals, hence the figure in the
    // expected message.
    const std::string overPage = withBudget(R"({"pageMiB": 0.001})");
    EXPECT_NE(overPage.find("more than the 0.00 MiB a page may take"), std::string::npos) << overPage;
    EXPECT_NE(overPage.find(".png takes"), std::string::npos) << "names the page: " << overPage;
    const std::string overWhole = withBudget(R"({"catalogueMiB": 0.001})");
    EXPECT_NE(overWhole.find("the catalogue's atlases take"), std::string::npos) << overWhole;
    EXPECT_EQ(withBudget(R"({"catalogueMiB": 500, "pageMiB": 64})").find("MiB"), std::string::npos);
    // A negative limit and an unknown key together: both must be named in one run, so the first
    // must not hide the second.
    const std::string bad = withBudget(R"({"pageMiB": -1, "pages": 3})");
    EXPECT_NE(bad.find("pictureBudget.pageMiB"), std::string::npos) << bad;
    EXPECT_NE(bad.find("pictureBudget.pages"), std::string::npos) << bad;
}

} // namespace
} // namespace tools
