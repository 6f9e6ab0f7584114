// The whole game's start with damaged files: it must stop before it writes anything the player keeps.
#include "game/app/GameSetup.h"

#include "engine/core/AtomicFile.h"
#include "engine/launch/Launcher.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The launcher gets a C-style argument list whose pointers lead into the strings of words, so
// words must not change once argv is filled. The closing null is not counted: the seven words
// passed below become an argc of 8 and nine entries in argv.
int RunGame(std::vector<std::string> words)
{
    words.insert(words.begin(), "poppet");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return engine::RunLauncher(static_cast<int>(words.size()), argv.data(), &RegisterGame);
}

TEST(GameSetupTest, DamagedGameFilesStopAHeadlessRunBeforeThePlayersDataIsTouched)
{
    struct Case { const char* why; std::function<void(const fs::path&)> spoil; };
    const Case cases[] = {
        {"catalogue missing", [](const fs::path& f) { fs::remove(f); }},
        {"catalogue broken", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "not a database"; }},
        {"catalogue empty", [](const fs::path& f) { test::ExecSql(f, "DELETE FROM CosmeticItemData"); }},
    };
    for (const auto& c : cases) {
        TempDir content, data;
        test::WriteTestContent(content.path(), "package v1");
        // The damage is done to a complete, valid content folder, so each case differs from a good
        // installation in one respect only.
        c.spoil(content.path() / "database.db");
        // A player's data from an earlier, sound run.
        const fs::path prefs = data.path() / "private" / "prefs.json";
        fs::create_directories(prefs.parent_path());
        const std::string saved = R"({"strings":{"USER_DATA":"{\"version\":\"2\"}"}})";
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the game starts.
        std::ofstream(prefs, std::ios::binary) << saved;

        testing::internal::CaptureStderr();
        const int status = RunGame({"--headless", "--frames", "30", "--data-dir", data.path().string(), "--content-dir",
                                    content.path().string()});
        // Capturing ends before the first check, so that failure messages are not swallowed with
        // the game's output.
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, 1) << c.why;
        EXPECT_NE(err.find("poppet: the game's files are damaged"), std::string::npos) << c.why << ": " << err;
        EXPECT_NE(err.find("reinstall the game"), std::string::npos) << c.why << ": " << err;
        // A deleted file reads as an empty string here and fails the comparison just as a changed
        // one does.
        EXPECT_EQ(engine::ReadFileToString(prefs).value_or(""), saved) << c.why;
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(prefs.parent_path()))
            written.push_back(entry.path().filename().string());
        // The folder listing catches what the comparison above cannot, such as a working copy of
        // the catalogue or a temporary file left beside the preferences.
        EXPECT_EQ(written, std::vector<std::string>{"prefs.json"}) << c.why << ": nothing else was written";
    }
}

} // namespace
} // namespace game
