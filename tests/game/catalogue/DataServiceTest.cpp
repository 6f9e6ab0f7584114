// The working copy of the catalogue: when it is copied, what the log says, and what happens when the
// package or the private folder lets the copy down. Each test starts the game (an App) over one data
// folder, as a device would, possibly several times.
#include "support/CatalogueFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game {
namespace {

using test::CatalogueApp;
using test::TempDir;
namespace fs = std::filesystem;

// Two folders stand for the installed package and the device's data. Building another CatalogueApp
// over the same pair is another start of the game, and the first one must be closed before its
// files are edited, hence the inner scopes in the tests.
class DataServiceTest : public ::testing::Test {
protected:
    void SetUp() override { test::WriteTestContent(m_content.path(), "package v1"); }

    fs::path WorkingCopy() const { return m_data.path() / "private" / "database.db"; }
    /// The catalogue version of application version `app` over the package as it is now.
    std::string Version(std::string_view app) const
    {
        // The package is read at the moment of the call, so a test that rewrites it must take the
        // old version beforehand and the new one afterwards. If the file is missing, the version
        // has no hash part.
        return DataService::CatalogueVersion(app, engine::ReadFileToString(m_content.path() / "database.db"));
    }
    std::string FinalPathLine() const { return "Final PATH: " + WorkingCopy().string(); }

    /// The category row whose display_name tells which build of the catalogue is read.
    static std::string CatalogueMarker()
    {
        // This is the row that the tests edit as id 7. As the first query of a run it also opens
        // the database, so it has to come before any look at the opening's log lines.
        auto row = SQLDatabaseWrapper::GetCosmeticCategoryData(CosmeticCategories::hat);
        return row ? row->display_name : "<no row>";
    }

    /// The lines of the opening, in order (the first query of a run opens the database).
    static std::vector<std::string> OpeningLines(CatalogueApp& game)
    {
        // Lines are picked by how they begin, and case matters: "database:" is the version line,
        // "Database" the copy steps. "The " and "Cannot " bring in the failure messages, so an
        // exact match of the list also proves that none was written.
        std::vector<std::string> lines;
        for (const auto& line : game.log().Texts())
            if (line.rfind("database:", 0) == 0 || line.rfind("Database", 0) == 0 || line.rfind("Final PATH", 0) == 0 ||
                line.rfind("The ", 0) == 0 || line.rfind("Cannot ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    TempDir m_content;
    TempDir m_data;
};

TEST_F(DataServiceTest, FirstLaunchCopiesThePackageAndStoresTheVersion)
{
    // Nothing is stored on a first launch, so the log line has an empty version after "database:",
    // and that differs from the application's version and gives update:True.
    const std::string v1 = Version("1.0.0");
    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    EXPECT_EQ(CatalogueMarker(), "package v1");
    EXPECT_EQ(OpeningLines(game), (std::vector<std::string>{"database: app:" + v1 + " update:True",
                                                            "Database not in Persistent path", "Database written",
                                                            FinalPathLine()}));
    EXPECT_EQ(game.app().prefs().GetString("GameDatabaseVersion"), v1);
    EXPECT_TRUE(fs::is_regular_file(WorkingCopy()));
    // Flushed to disk with the copy, not only held in memory.
    engine::PreferenceStore onDisk(m_data.path() / "private" / "prefs.json");
    // A second store reads the file while the game is still running, so the version cannot have
    // been left for the shutdown to save.
    EXPECT_EQ(onDisk.GetString("GameDatabaseVersion"), v1);
}

TEST_F(DataServiceTest, TheCatalogueVersionIsTheApplicationVersionAndAHashOfThePackage)
{
    const std::string a = DataService::CatalogueVersion("1.0.0", std::string("catalogue a"));
    EXPECT_EQ(a.rfind("1.0.0+", 0), 0u) << a;
    // The prefix has 6 characters and the hash 16, so the whole version is 22 long.
    EXPECT_EQ(a.size(), std::string("1.0.0+").size() + 16) << a;
    // Equal input must give an equal version, because the stored text is compared with a newly
    // computed one at the next start. An unstable hash would copy the catalogue each time.
    EXPECT_EQ(a, DataService::CatalogueVersion("1.0.0", std::string("catalogue a")));
    EXPECT_NE(a, DataService::CatalogueVersion("1.0.0", std::string("catalogue b")));
    EXPECT_NE(a, DataService::CatalogueVersion("1.0.1", std::string("catalogue a")));
    // With no package to hash, the bare application version is used, without the plus sign.
    EXPECT_EQ(DataService::CatalogueVersion("1.0.0", std::nullopt), "1.0.0");
}

TEST_F(DataServiceTest, TheSameBuildWithTheFilePresentCopiesNothing)
{
    { CatalogueApp first(m_content.path(), m_data.path(), "1.0.0"); CatalogueMarker(); }
    // The edit is made in the working copy alone, so the marker tells which file is read: "edited"
    // means the copy was left in place, "package v1" would mean it was replaced.
    test::ExecSql(WorkingCopy(), "UPDATE CosmeticCategoryData SET display_name = 'edited' WHERE id = 7");

    const std::string v1 = Version("1.0.0");
    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    EXPECT_EQ(CatalogueMarker(), "edited");   // still the working copy
    EXPECT_EQ(OpeningLines(game), (std::vector<std::string>{"database:" + v1 + " app:" + v1 + " update:False",
                                                            FinalPathLine()}));
}

TEST_F(DataServiceTest, AnUpgradeWithAChangedCatalogueReplacesTheCopyUnderTheSameVersionNumber)
{
    // Taken before the package is rewritten; afterwards the same call gives the hash of the new
    // file.
    const std::string v1 = Version("1.0.0");
    { CatalogueApp first(m_content.path(), m_data.path(), "1.0.0"); CatalogueMarker(); }
    test::WriteCatalogueDatabase(m_content.path() / "database.db", "package v2");

    const std::string v2 = Version("1.0.0");
    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    EXPECT_EQ(CatalogueMarker(), "package v2");
    // Both versions begin with 1.0.0 and differ only in the hash, which is enough for an update.
    // "Database not in Persistent path" is logged although an old copy was there, so on an update
    // that line does not mean the player had no copy.
    EXPECT_EQ(OpeningLines(game), (std::vector<std::string>{"database:" + v1 + " app:" + v2 + " update:True",
                                                            "Database not in Persistent path", "Database written",
                                                            FinalPathLine()}));
    EXPECT_EQ(game.app().prefs().GetString("GameDatabaseVersion"), v2);
}

TEST_F(DataServiceTest, SameVersionWithTheCopyDeletedCopiesAgain)
{
    { CatalogueApp first(m_content.path(), m_data.path(), "1.0.0"); CatalogueMarker(); }
    // The package is edited and the game started once more, so the stored version already matches
    // it. Deleting the copy is then the one thing left that can cause copying.
    test::ExecSql(m_content.path() / "database.db", "UPDATE CosmeticCategoryData SET display_name = 'x' WHERE id = 7");
    { CatalogueApp second(m_content.path(), m_data.path(), "1.0.0"); CatalogueMarker(); }
    fs::remove(WorkingCopy());

    const std::string v = Version("1.0.0");
    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    EXPECT_EQ(CatalogueMarker(), "x");
    // update:False and "Database written" appear together: the versions agree, but a missing file
    // is reason enough to copy.
    EXPECT_EQ(OpeningLines(game), (std::vector<std::string>{"database:" + v + " app:" + v + " update:False",
                                                            "Database not in Persistent path", "Database written",
                                                            FinalPathLine()}));
}

TEST_F(DataServiceTest, ANewApplicationVersionReplacesTheCopy)
{
    const std::string v1 = Version("1.0.0");
    { CatalogueApp first(m_content.path(), m_data.path(), "1.0.0"); CatalogueMarker(); }
    // A stale rollback journal of the old file must not be applied to the new one.
    std::ofstream(WorkingCopy().string() + "-journal") << "stale";
    test::WriteCatalogueDatabase(m_content.path() / "database.db", "package v2");

    // Here the application version and the package's contents both change, so the prefix and the
    // hash differ from the stored version.
    const std::string v2 = Version("1.1.0");
    CatalogueApp game(m_content.path(), m_data.path(), "1.1.0");
    EXPECT_EQ(CatalogueMarker(), "package v2");
    EXPECT_EQ(OpeningLines(game), (std::vector<std::string>{"database:" + v1 + " app:" + v2 + " update:True",
                                                            "Database not in Persistent path", "Database written",
                                                            FinalPathLine()}));
    EXPECT_EQ(game.app().prefs().GetString("GameDatabaseVersion"), v2);
    // SQLite finds a rollback journal by the database's file name, so one left behind would be
    // taken to belong to the new copy.
    EXPECT_FALSE(fs::exists(WorkingCopy().string() + "-journal"));
}

TEST_F(DataServiceTest, AWorkingCopyThatIsNoCatalogueIsCopiedAgain)
{
    struct Case { const char* why; std::function<void(const fs::path&)> spoil; };
    const Case cases[] = {
        {"torn file", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "SQLite format 3"; }},
        {"empty file", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
        {"a database without the item table", [](const fs::path& f) { test::ExecSql(f, "DROP TABLE CosmeticItemData"); }},
    };
    for (const auto& c : cases) {
        // A data folder per case keeps one case's repaired copy from hiding the next one's damage.
        TempDir data;
        { CatalogueApp first(m_content.path(), data.path(), "1.0.0"); CatalogueMarker(); }
        const fs::path copy = data.path() / "private" / "database.db";
        // The stored version is still the current one after this, so the version check sees no
        // need to copy. Only a check of the file itself can notice the damage, and in the last
        // case the file is still a valid database that merely lacks a table.
        c.spoil(copy);

        CatalogueApp game(m_content.path(), data.path(), "1.0.0");
        EXPECT_EQ(CatalogueMarker(), "package v1") << c.why;
        EXPECT_TRUE(game.log().Has(engine::LogLevel::Warning, "The working copy " + copy.string() +
                                                                  " is not a readable catalogue; copying it again"))
            << c.why;
        EXPECT_TRUE(game.log().Has("Database written")) << c.why;
        EXPECT_TRUE(game.log().Has("database:" + Version("1.0.0") + " app:" + Version("1.0.0") + " update:False"))
            << c.why;
    }
}

TEST_F(DataServiceTest, AnUnreadablePackageKeepsAnOlderCopy)
{
    const std::string v1 = Version("1.0.0");
    { CatalogueApp first(m_content.path(), m_data.path(), "1.0.0"); CatalogueMarker(); }
    std::ofstream(m_content.path() / "database.db", std::ios::binary | std::ios::trunc) << "not a database";

    // The new application version asks for an update, but the package cannot supply one. An
    // outdated catalogue is preferred to an empty one.
    CatalogueApp game(m_content.path(), m_data.path(), "1.1.0");
    EXPECT_EQ(CatalogueMarker(), "package v1");
    EXPECT_TRUE(game.log().Has(engine::LogLevel::Error, "The packaged database.db is missing or unreadable; keeping "
                                                        "the working copy of version \"" + v1 + "\""));
    // The old copy must still be there when the package turns out to be unusable, so the package
    // has to be checked before the copy is replaced.
    EXPECT_FALSE(game.log().Has("Database written"));
    // The version stays old, so the next start tries the copy again.
    EXPECT_EQ(game.app().prefs().GetString("GameDatabaseVersion"), v1);
}

TEST_F(DataServiceTest, NoReadableCatalogueAnywhereGivesAnEmptyCatalogue)
{
    fs::remove(m_content.path() / "database.db");

    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    // With no catalogue, queries still answer: a single item comes back as nothing and lists come
    // back empty, so callers need no separate check for this state.
    EXPECT_FALSE(SQLDatabaseWrapper::GetCosmeticItemData(1));
    EXPECT_TRUE(SQLDatabaseWrapper::GetCosmeticCategories().empty());
    EXPECT_TRUE(SQLDatabaseWrapper::GetAllCollectionsInShop().empty());
    EXPECT_TRUE(game.log().Has(engine::LogLevel::Error,
                               "The packaged database.db is missing or unreadable; the catalogue is empty this run"));
    EXPECT_TRUE(game.log().Has(engine::LogLevel::Error, "Item 1 data not found"));
    EXPECT_EQ(GameDatabase::Service()->source(), DataService::Source::Empty);
    // No version is stored for a run without a catalogue; otherwise a later start would take the
    // missing copy for an up-to-date one.
    EXPECT_EQ(game.app().prefs().GetString("GameDatabaseVersion"), "");
}

TEST_F(DataServiceTest, AnUnwritablePrivateFolderReadsThePackageFromMemory)
{
    fs::create_directories(WorkingCopy());   // a folder where the file should go: the copy cannot be renamed there

    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    EXPECT_EQ(CatalogueMarker(), "package v1");
    EXPECT_TRUE(game.log().Has(engine::LogLevel::Error, "Cannot write " + WorkingCopy().string() +
                                                            "; the catalogue is read from memory this run"));
    EXPECT_EQ(GameDatabase::Service()->source(), DataService::Source::PackageInMemory);
    // The version is stored only together with a copy on disk. Left empty, it differs from the
    // application's version at the next start, which then tries to copy again.
    EXPECT_EQ(game.app().prefs().GetString("GameDatabaseVersion"), "");
}

TEST_F(DataServiceTest, APackagedCatalogueTheGameCannotRunOnIsReportedAsDamagedFiles)
{
    struct Case { const char* why; std::function<void(const fs::path&)> spoil; const char* says; };
    // Cutting the file to 4096 bytes keeps its beginning, so it still looks like a database at
    // first sight. An empty category table is reported with the same words as an empty item table.
    const Case cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, "is missing"},
        {"not a database", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "garbage"; }, "cannot be read"},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, 4096); }, "cannot be read"},
        {"no item table", [](const fs::path& f) { test::ExecSql(f, "DROP TABLE CosmeticItemData"); }, "cannot be read"},
        {"no items", [](const fs::path& f) { test::ExecSql(f, "DELETE FROM CosmeticItemData"); }, "holds no items"},
        {"no categories", [](const fs::path& f) { test::ExecSql(f, "DELETE FROM CosmeticCategoryData"); }, "holds no items"},
    };
    // An empty string means that no problem was found. Checking the sound package first shows that
    // the messages below come from the damage and not from the test content.
    EXPECT_EQ(DataService::CheckPackagedCatalogue(m_content.path(), "database.db"), "");
    for (const auto& c : cases) {
        // Each case damages its own content folder, leaving the fixture's package whole.
        TempDir content;
        test::WriteTestContent(content.path(), "package v1");
        c.spoil(content.path() / "database.db");
        const std::string problem = DataService::CheckPackagedCatalogue(content.path(), "database.db");
        EXPECT_NE(problem.find("the game's files are damaged"), std::string::npos) << c.why << ": " << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.why << ": " << problem;
        EXPECT_NE(problem.find("reinstall the game"), std::string::npos) << c.why << ": " << problem;
    }
}

TEST_F(DataServiceTest, TheHostObjectIsSingleAndClosesTheConnectionAtQuit)
{
    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    GameDatabase* host = GameDatabase::Instance();
    EXPECT_EQ(GameDatabase::Instance(), host);
    // The scene is empty, because loading it matters only for what it unloads: a host object
    // living in an ordinary scene would be destroyed with it.
    engine::SceneManager::RegisterScene("GameDatabaseTestScene", [](engine::Scene&) {});
    game.app().scenes().LoadScene("GameDatabaseTestScene");
    game.Frames(3);
    ASSERT_EQ(GameDatabase::Instance(), host);   // survives a single scene load
    // The path is logged once per opening, so a count of one means that the scene load did not
    // open the database again.
    EXPECT_EQ(game.log().CountContaining("Final PATH: "), 1u);

    // A second host object destroys itself at its start-up and opens nothing.
    game.app().resources().Instantiate(GameDatabase::TEMPLATE_PATH);
    game.Frame();
    EXPECT_EQ(GameDatabase::Instance(), host);
    EXPECT_EQ(game.log().CountContaining("Final PATH: "), 1u);

    // Shutting down by hand, while the game object still exists, lets the test read the log and
    // query the state after the quit.
    game.app().Shutdown();
    EXPECT_TRUE(game.log().Has("Closing connection"));
    EXPECT_EQ(GameDatabase::Service(), nullptr);
    // A query after the connection has closed returns no row, so code that runs late during the
    // quit gets an empty answer.
    EXPECT_FALSE(SQLDatabaseWrapper::GetCosmeticCategoryData(CosmeticCategories::hat));
}

TEST_F(DataServiceTest, EditModeServiceIsRefusedInPlayModeButStillOpens)
{
    CatalogueApp game(m_content.path(), m_data.path(), "1.0.0");
    // The caller owns this service, and its connection closes with it. The error in the log is a
    // warning to the programmer and does not stop the call, so the result can be used without a
    // null check.
    std::unique_ptr<DataService> service = GameDatabase::GetDataServiceInEditMode();
    EXPECT_TRUE(game.log().Has(engine::LogLevel::Error, "Do not call this in play mode"));
    EXPECT_TRUE(service->Connection().IsOpen());
}

} // namespace
} // namespace game
