// The share-sheet stand-in: file addresses, the desktop opener reached through the open-address service
// (recorded in headless runs), text-only shares, failures, and the scriptable double.
#include "sdk/share/DesktopShareSheet.h"
#include "sdk/testing/ScriptedShareSheet.h"
#include "sdk/share/ShareSheet.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace sdk::share {
namespace {

namespace fs = std::filesystem;
using engine::test::TestApp;

// Shares through whatever sheet ShareSheet::Current() gives, so the same helper drives the desktop
// sheet and the installed double. An empty optional means no completion came within RunUntil's
// limit, which is why callers assert the result before dereferencing it.
std::optional<ShareResult> ShareAndWait(TestApp& t, ShareRequest request)
{
    std::optional<ShareResult> result;
    // True only while Share() itself is running. The callback captures it by reference, so a
    // completion fired from within that call still sees true and fails the test.
    bool inside = true;
    ShareSheet::Current().Share(std::move(request), [&](const ShareResult& r) {
        EXPECT_FALSE(inside) << "the completion must come in a later frame";
        result = r;
    });
    inside = false;
    t.RunUntil([&] { return result.has_value(); }, 10);
    return result;
}

TEST(ShareSheetFileUrl, PercentEncodesEverythingButPlainPathCharacters)
{
    struct Case { const char* path; const char* url; };
    // Encoding goes byte by byte: the two UTF-8 bytes of é become %C3%A9, and a literal % becomes
    // %25. Slashes stay, and dot segments are folded away first, so /tmp/./x/../y.png gives
    // /tmp/y.png.
    const Case cases[] = {
        {"/tmp/shared_img.png", "file:///tmp/shared_img.png"},
        {"/tmp/my pictures/it's.png", "file:///tmp/my%20pictures/it%27s.png"},
        {"/tmp/a\"b/#1?x=%.png", "file:///tmp/a%22b/%231%3Fx%3D%25.png"},
        {"/tmp/caf\xC3\xA9/a.png", "file:///tmp/caf%C3%A9/a.png"},
        {"/tmp/./x/../y.png", "file:///tmp/y.png"},
        {"/tmp/semi;colon&amp.png", "file:///tmp/semi%3Bcolon%26amp.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareSheet::FileUrl(c.path), c.url) << c.path;
    // A relative path is resolved against the working directory. The expected side is joined
    // without encoding, so the comparison presumes a working directory of plain path characters.
    EXPECT_EQ(ShareSheet::FileUrl("relative.png"), "file://" + (fs::current_path() / "relative.png").string());
}

TEST(DesktopShareSheet, HandsTheFirstFileToTheOpenerAsOneFileAddress)
{
    TestApp t;
    const fs::path file = t->services().cacheFolder() / "shared_img.png";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // share starts.
    std::ofstream(file) << "png";
    const fs::path other = t->services().cacheFolder() / "other.png";
    std::ofstream(other) << "png";

    const auto result = ShareAndWait(t, {.files = {file, other}, .subject = "Poppet", .text = "#Poppet #DressUp"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ShareOutcome::Opened);
    EXPECT_EQ(result->target, ShareSheet::FileUrl(file));
    // Comparing the whole list also rules out a second entry for other.png or a repeated opening
    // of the first file.
    EXPECT_EQ(t->services().openedUrls(), std::vector<std::string>{ShareSheet::FileUrl(file)})
        << "recorded, not launched, in a headless run";
}

TEST(DesktopShareSheet, AMissingFileOpensNothing)
{
    TestApp t;
    // gone.png is never created, and the failure still arrives through the completion callback.
    const auto result = ShareAndWait(t, {.files = {t->services().cacheFolder() / "gone.png"}, .subject = "Poppet"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ShareOutcome::Failed);
    EXPECT_FALSE(result->error.empty());
    EXPECT_TRUE(t->services().openedUrls().empty());
    EXPECT_EQ(t.log().CountContaining("Share: nothing was shared"), 1u);
}

TEST(DesktopShareSheet, ATextOnlyShareIsLogged)
{
    TestApp t;
    const auto result = ShareAndWait(t, {.subject = "Poppet", .title = "Poppet", .text = "#Poppet #DressUp"});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ShareOutcome::Logged);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Info, "Share: subject \"Poppet\", title \"Poppet\", text \"#Poppet #DressUp\""));
    EXPECT_TRUE(t->services().openedUrls().empty());
}

TEST(DesktopShareSheet, ADataFolderWithASpaceAndAQuoteReachesTheOpenerIntact)
{
    // mkdtemp overwrites the six X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "poppet-share-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    const fs::path dataDir = root / "Jo's dolls \"best\"";
    {
        // The app lives in its own block so that it is destroyed before its data folder is
        // removed. It is built by hand because the test has to choose that folder.
        engine::AppConfig config;
        config.dataDir = dataDir;
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        engine::App app(config);
        const fs::path file = app.services().cacheFolder() / "shared_img.png";
        std::ofstream(file) << "png";
        std::optional<ShareResult> result;
        ShareSheet::Current().Share({.files = {file}}, [&](const ShareResult& r) { result = r; });
        for (int i = 0; i < 3 && !result; ++i) app.Tick();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, ShareOutcome::Opened);
        const std::vector<std::string> urls = app.services().openedUrls();
        ASSERT_EQ(urls.size(), 1u);
        // Only the tail is compared, since the temporary folder's name differs on each run. The
        // quote becomes %27, spaces %20 and double quotes %22.
        EXPECT_NE(urls[0].find("Jo%27s%20dolls%20%22best%22/cache/shared_img.png"), std::string::npos) << urls[0];
        EXPECT_EQ(urls[0].find(' '), std::string::npos);
    }
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a failed cleanup does not fail
    // the test.
    fs::remove_all(root, ec);
}

TEST(ScriptedShareSheet, RecordsWhatTheFileHeldAndAnswersAsTold)
{
    TestApp t;
    // Must precede the shares, because ShareAndWait finds the double through
    // ShareSheet::Current().
    auto sheet = ScriptedShareSheet::Install(t.app());
    const fs::path file = t->services().cacheFolder() / "shared_img.png";
    std::ofstream(file) << "first";

    auto opened = ShareAndWait(t, {.files = {file}, .subject = "S", .text = "T"});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->outcome, ShareOutcome::Opened);
    // Reopening truncates the file, so "first" can only come from a copy taken before this line.
    std::ofstream(file) << "second";
    EXPECT_EQ(sheet->requests()[0].firstFileBytes, "first") << "the bytes at the moment of the share";

    sheet->FailAll("no target");
    auto failed = ShareAndWait(t, {.files = {file}});
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->outcome, ShareOutcome::Failed);
    EXPECT_EQ(failed->error, "no target");

    sheet->HoldAll();
    std::optional<ShareResult> late;
    // Called directly because a held request would not answer within ShareAndWait's wait.
    sheet->Share({.text = "hello"}, [&](const ShareResult& r) { late = r; });
    t.Frames(5);
    EXPECT_FALSE(late);
    // Requests count from zero: 0 was opened, 1 failed, and 2 is the held one.
    sheet->Open(2);
    t.Frame();
    ASSERT_TRUE(late);
    // Releasing a request without files gives Logged, the same outcome the desktop sheet reports
    // for text alone.
    EXPECT_EQ(late->outcome, ShareOutcome::Logged);
    EXPECT_TRUE(t->services().openedUrls().empty()) << "the double launches nothing";
}

} // namespace
} // namespace sdk::share
