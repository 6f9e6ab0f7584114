/*
 * Checks how ResourceStore turns package-relative paths into bytes, settings, textures and
 * sprites, and template names into objects. Tests on the fixture write their inputs into a content
 * folder, build a store over it, then look at both the returned value and the log lines caught by
 * the capture sink. Both are needed: an absent resource answers null in silence, while a refused
 * path or a damaged file also leaves a line. Asynchronous requests finish only in later
 * ProcessAsync passes, and templates live in a static registry rather than in one store.
 */
#include "engine/resources/ResourceStore.h"

#include "support/ResourceTestContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using engine::test::ResourceTestContent;
using engine::test::TestApp;
using engine::test::TestAppOptions;
namespace fs = std::filesystem;

namespace {

// Replaces stderr output with an in-memory sink while a test runs, so expected errors stay off the
// console but can still be asserted on.
class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        Log::AddSink(capture);
    }
    void TearDown() override
    {
        // Log is driven through static calls, so its sinks and stderr switch outlast the fixture
        // object. Without this undo, later tests in the same process would still feed this sink
        // and print nothing to stderr.
        Log::RemoveSink(capture);
        Log::SetStderrEnabled(true);
    }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    // GoogleTest constructs a new fixture object per test, with current_test_info() already set,
    // so an initializer can use the running test's name.
    ResourceTestContent files{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

} // namespace

TEST(ResourcePaths, OnlyPlainRelativePathsAreSafe)
{
    // The path is a std::string, not a const char*, so that the NUL row can hold all 6 bytes of
    // "UI/a\0b"; a C string would end after "UI/a" and look like a plain path.
    struct Case { const char* why; std::string path; bool safe; };
    const Case cases[] = {
        {"a plain path", "CosmeticsRes/hat", true},
        {"one segment", "database.db", true},
        {"dots inside a name", "UI/btn.close_v2", true},
        {"spaces and unicode", "UI/pou pée", true},
        {"empty", "", false},
        {"parent folder", "../secret", false},
        {"parent folder in the middle", "CosmeticsRes/../../secret", false},
        {"parent folder at the end", "CosmeticsRes/..", false},
        {"current folder segment", "./CosmeticsRes/hat", false},
        {"absolute", "/etc/passwd", false},
        {"backslash", "CosmeticsRes\\hat", false},
        {"backslash parent", "..\\secret", false},
        {"drive letter", "C:/Windows/win.ini", false},
        {"drive letter, relative form", "c:secret", false},
        {"empty segment", "CosmeticsRes//hat", false},
        {"trailing slash", "CosmeticsRes/", false},
        {"NUL byte", std::string("UI/a\0b", 6), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceStore::IsSafeRelativePath(c.path), c.safe) << c.why;
}

// The targets really exist, so a null answer can't be mistaken for a missing file; the logged
// refusal confirms which of the two happened. The content folder lies directly under root(), which
// is why "../secret" would reach secret.json.
TEST_F(ResourceStoreTest, RefusedPathsAreLoggedAndAnswerNull)
{
    files.Text("inside.json", "{}");
    fs::create_directories(files.root() / "outside");
    ASSERT_TRUE(WriteFileAtomic(files.root() / "outside" / "secret.json", R"({"secret":1})"));
    ASSERT_TRUE(WriteFileAtomic(files.root() / "secret.json", R"({"secret":2})"));
    // Links out of the package: to a file, and to a folder that holds one.
    fs::create_symlink(files.root() / "secret.json", files.content() / "link.json");
    fs::create_symlink(files.root() / "outside", files.content() / "linkedFolder");
    // A link that stays inside is fine.
    fs::create_symlink(files.content() / "inside.json", files.content() / "alias.json");

    ResourceStore store(files.content());
    struct Case { const char* why; std::string path; };
    // LoadSettings adds ".json" itself, so the paths carry no extension: "link" stands for
    // link.json. The two link rows contain no suspicious segment, so only looking at where the
    // link leads can refuse them.
    const Case refused[] = {
        {"parent folder", "../secret"},
        {"absolute path to an existing file", (files.root() / "secret").string()},
        {"link to a file outside", "link"},
        {"link to a folder outside", "linkedFolder/secret"},
        {"backslash", "..\\secret"},
    };
    for (const auto& c : refused) {
        // Cleared per row, so the check below sees only lines from this load.
        capture->Clear();
        EXPECT_EQ(store.LoadSettings(c.path), nullptr) << c.why;
        EXPECT_TRUE(capture->Has(LogLevel::Error, "Refused resource path " + c.path)) << c.why;
    }
    // ReadBytes takes the complete file name, extension included, and has to apply the same two
    // rules: no parent segments and no links that lead out.
    EXPECT_EQ(store.ReadBytes("../secret.json"), std::nullopt);
    EXPECT_EQ(store.ReadBytes("link.json"), std::nullopt);

    // Drops the refusals above, so the final emptiness check covers just the two permitted loads.
    capture->Clear();
    EXPECT_NE(store.LoadSettings("alias"), nullptr) << "a link that stays in the package is followed";
    EXPECT_NE(store.LoadSettings("inside"), nullptr);
    EXPECT_TRUE(capture->Lines().empty());
}

// The package folder itself may be reached through a link (a build tree pointing at its content).
TEST_F(ResourceStoreTest, PackageFolderReachedThroughALinkStillWorks)
{
    files.Text("AdNetworkSetting.json", R"({"appId":"x"})");
    const auto link = files.root() / "content-link";
    // Here the root itself is a link. Comparing a fully resolved file with an unresolved root
    // would make this file seem to lie outside the package, so both sides need resolving.
    fs::create_directory_symlink(files.content(), link);
    ResourceStore store(link);
    auto settings = store.LoadSettings("AdNetworkSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ((*settings)["appId"], "x");
    EXPECT_TRUE(capture->Lines().empty());
}

// Absence is an ordinary answer that callers may probe for, so it must not log; the empty capture
// at the end covers all the loads in this test.
TEST_F(ResourceStoreTest, MissingResourcesAnswerNullWithoutALine)
{
    ResourceStore store(files.content());
    EXPECT_EQ(store.LoadTexture("CosmeticsRes/none"), nullptr);
    EXPECT_EQ(store.LoadSprite("CosmeticsRes/none"), nullptr);
    EXPECT_EQ(store.LoadAtlas("CosmeticsRes/none"), nullptr);
    EXPECT_EQ(store.LoadSettings("none"), nullptr);
    EXPECT_EQ(store.ReadBytes("database.db"), std::nullopt);
    // A directory called folder.json passes a bare existence check, so the store must also ask for
    // a regular file.
    fs::create_directories(files.content() / "folder.json");
    EXPECT_EQ(store.LoadSettings("folder"), nullptr) << "a folder is not a settings file";
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(ResourceStoreTest, ReadsPackagedBytes)
{
    // The explicit length keeps the embedded zero: 15 characters, one NUL and "rest" make 20
    // bytes. Built from the literal alone, the string would stop at 15, and truncation at a NUL
    // would go unnoticed.
    files.Text("database.db", std::string("SQLite format 3\0rest", 20));
    ResourceStore store(files.content());
    EXPECT_EQ(store.ReadBytes("database.db"), std::string("SQLite format 3\0rest", 20));
    // Resolve answers the canonical path, so the expected side is made canonical too; the test
    // folder may itself be reached through links.
    EXPECT_EQ(store.Resolve("database", ".db"), fs::canonical(files.content() / "database.db"));
}

TEST_F(ResourceStoreTest, SettingsAreParsedAndBadOnesReported)
{
    files.Text("AdNetworkSetting.json", R"({"appId":"ca-app","units":[1,2]})");
    // The file exists but its JSON breaks off after the colon, so unlike a missing file it has to
    // be reported.
    files.Text("Broken.json", R"({"appId":)");
    ResourceStore store(files.content());
    auto good = store.LoadSettings("AdNetworkSetting");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->at("units").size(), 2u);
    // Compares pointers, not contents: the second load must hand out the same parsed object.
    EXPECT_EQ(store.LoadSettings("AdNetworkSetting"), good) << "cached and shared";
    EXPECT_EQ(store.LoadSettings("Broken"), nullptr);
    EXPECT_TRUE(capture->Has(LogLevel::Error, "Settings Broken are not valid JSON"));
}

TEST_F(ResourceStoreTest, SpriteFromAPictureWithAndWithoutSettings)
{
    files.Png("CategoriesIcons/hat.png", 40, 20);
    files.Png("UI/panel.png", 64, 64);
    // The border order is left, bottom, right, top, as the four checks below show. Distinct values
    // make a swapped pair fail.
    files.Text("UI/panel.sprite.json", R"({"pixelsPerUnit":50,"pivotX":0.25,"pivotY":1,"border":[8,9,10,11]})");
    files.Png("UI/bad.png", 10, 10);
    // Two separate faults: a negative scale, and a left border of 20 on a picture 10 pixels wide.
    // Hence the two log lines expected at the end.
    files.Text("UI/bad.sprite.json", R"({"pixelsPerUnit":-1,"border":[20,0,0,0]})");
    ResourceStore store(files.content());

    auto icon = store.LoadSprite("CategoriesIcons/hat");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "hat");
    EXPECT_EQ(icon->rect, (RectInt{0, 0, 40, 20}));
    EXPECT_EQ(icon->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(icon->pixelsPerUnit, 100.0f);
    EXPECT_FALSE(icon->IsSliced());
    // Addresses row 5, column 3 at four bytes per pixel. Rows are stepped by pitch() instead of
    // width * 4, because a row may carry padding. The first byte there is expected to equal the
    // column, 3.
    EXPECT_EQ(icon->texture->pixels()[(5 * icon->texture->pitch()) + 3 * 4], 3) << "pixels are the picture's";

    auto panel = store.LoadSprite("UI/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pixelsPerUnit, 50.0f);
    EXPECT_EQ(panel->pivot, (Vec2{0.25f, 1.0f}));
    EXPECT_EQ(panel->borderLeft, 8);
    EXPECT_EQ(panel->borderBottom, 9);
    EXPECT_EQ(panel->borderRight, 10);
    EXPECT_EQ(panel->borderTop, 11);
    EXPECT_TRUE(capture->Lines().empty());

    auto bad = store.LoadSprite("UI/bad");
    ASSERT_NE(bad, nullptr) << "bad settings fall back to defaults; the picture is still usable";
    EXPECT_EQ(bad->pixelsPerUnit, 100.0f);
    EXPECT_FALSE(bad->IsSliced());
    EXPECT_EQ(capture->CountContaining("Sprite settings UI/bad"), 2u);
}

TEST_F(ResourceStoreTest, CacheSharesAndUnloadUnusedReleasesWhatNobodyHolds)
{
    files.Png("UI/a.png", 4, 4);
    files.Png("UI/b.png", 4, 4);
    ResourceStore store(files.content());
    auto sprite = store.LoadSprite("UI/a");
    EXPECT_EQ(store.LoadSprite("UI/a"), sprite);
    EXPECT_EQ(store.LoadTexture("UI/a"), sprite->texture) << "a sprite and a texture of one path share the picture";
    // The returned pointer is dropped at once, leaving the cache as sole owner. The count of 3 is
    // then the sprite and texture of UI/a plus this texture.
    store.LoadTexture("UI/b");
    EXPECT_EQ(store.cachedCount(), 3u);

    EXPECT_EQ(store.UnloadUnused(), 1u) << "only UI/b's texture is unused";
    // A weak pointer watches the sprite without keeping it alive; a second shared one would stop
    // the unload being tested.
    std::weak_ptr<const Sprite> weak = sprite;
    sprite.reset();
    // The texture becomes unused only once its sprite is gone, so a single call must release
    // sprites before textures or repeat until nothing changes. One plain pass in the wrong order
    // would return 1.
    EXPECT_EQ(store.UnloadUnused(), 2u) << "the sprite goes, and then the texture it held";
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(store.cachedCount(), 0u);
    EXPECT_NE(store.LoadSprite("UI/a"), nullptr) << "a released resource loads again";
}

TEST_F(ResourceStoreTest, BrokenPictureIsReportedAndNotCached)
{
    files.Text("UI/corrupt.png", "not a png at all");
    ResourceStore store(files.content());
    EXPECT_EQ(store.LoadSprite("UI/corrupt"), nullptr);
    // Exactly one line, although the sprite load depends on a picture load: the failure is not
    // reported again at the outer level.
    EXPECT_EQ(capture->CountContaining("Could not read the picture"), 1u);
    EXPECT_EQ(store.cachedCount(), 0u);
}

// Stand-alone store (no App): each ProcessAsync is one frame.
TEST_F(ResourceStoreTest, AsyncLoadsCompleteOnLaterPassesOneAtATime)
{
    files.Png("UI/a.png", 4, 4);
    files.Text("Config.json", "[1]");
    ResourceStore store(files.content());
    auto texture = store.LoadAsync<Texture>("UI/a");
    auto sprite = store.LoadAsync<const Sprite>("UI/a");
    auto settings = store.LoadAsync<const nlohmann::json>("Config");
    // A request for something absent still takes its place in the queue and uses up a pass.
    auto missing = store.LoadAsync<Texture>("UI/none");
    EXPECT_FALSE(texture->isDone) << "nothing completes at request time";
    EXPECT_EQ(store.pendingAsyncCount(), 4u);

    EXPECT_TRUE(store.ProcessAsync());
    EXPECT_TRUE(texture->isDone);
    EXPECT_FALSE(sprite->isDone) << "one load a frame";
    // Four requests at one per pass need four passes. These are the second to fourth, so the fifth
    // finds nothing to do and returns false.
    store.ProcessAsync();
    store.ProcessAsync();
    store.ProcessAsync();
    EXPECT_FALSE(store.ProcessAsync());
    ASSERT_TRUE(sprite->isDone && settings->isDone && missing->isDone);
    EXPECT_EQ(sprite->result->texture, texture->result);
    EXPECT_EQ(settings->result->size(), 1u);
    EXPECT_EQ(missing->result, nullptr) << "a missing resource completes with null";
}

// Inside the App, a request made during a frame completes in the begin-frame phase of the next one.
TEST_F(ResourceStoreTest, AsyncLoadCompletesOnTheNextFrameOfTheApp)
{
    files.Png("UI/a.png", 4, 4);
    TestAppOptions options;
    options.contentDir = files.content();
    TestApp t(options);
    // Runs one frame first, so that the request below belongs to a frame already begun and has to
    // wait for the next.
    t.Frame();
    auto request = t->resources().LoadAsync<Texture>("UI/a");
    t->resources().ProcessAsync();   // a second pass in the same frame must not complete it
    EXPECT_FALSE(request->isDone);
    t.Frame();
    ASSERT_TRUE(request->isDone);
    EXPECT_NE(request->result, nullptr);
}

TEST_F(ResourceStoreTest, TemplatesAreBuiltByPathAndPlaced)
{
    TestAppOptions options;
    options.contentDir = files.content();
    TestApp t(options);
    int built = 0;
    // The builder gets the parent and returns the root of what it made. It captures the local
    // counter by reference, so it must not be called after this test returns.
    ResourceStore::RegisterTemplate("Tests/Cell", [&](GameObject* parent) {
        ++built;
        auto* root = GameObject::Create("Cell", parent);
        GameObject::Create("Icon", root);
        return root;
    });
    EXPECT_TRUE(ResourceStore::HasTemplate("Tests/Cell"));

    auto* parent = GameObject::Create("Grid");
    parent->transform().SetLocalPosition({10, 0, 0});
    // The position is in world space. With the parent at x = 10, a world x of 3 becomes a local x
    // of 3 - 10 = -7.
    auto* cell = t->resources().Instantiate("Tests/Cell", parent, Vec3{3, 4, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(cell->parent(), parent);
    EXPECT_EQ(cell->transform().position(), (Vec3{3, 4, 0})) << "placed at the world position";
    EXPECT_EQ(cell->transform().localPosition(), (Vec3{-7, 4, 0}));
    EXPECT_NE(cell->FindChild("Icon"), nullptr);

    auto* plain = GameObject::Instantiate("Tests/Cell", parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->transform().localPosition(), (Vec3{0, 0, 0})) << "without a position the builder's stays";

    // Unlike a missing file, an unknown template is an error. The line is looked up in the app's
    // log, not in the fixture's sink.
    EXPECT_EQ(t->resources().Instantiate("Tests/Nothing"), nullptr);
    EXPECT_TRUE(t.log().Has(LogLevel::Error, "Template Tests/Nothing not found"));

    // The registry is static and would otherwise keep a builder that refers to a dead local.
    ResourceStore::RegisterTemplate("Tests/Cell", nullptr);   // unregisters
    EXPECT_FALSE(ResourceStore::HasTemplate("Tests/Cell"));
}
