/*
 * Exercises whole-file replacement and the reads and clean-up that go with it, on real files in a
 * temporary folder. Most tests write through the API, read the bytes back and then list the
 * folder, since a leftover temporary file would show up there. The fixture also captures the log,
 * because WriteFileAtomic reports its failures there while TryWriteFileAtomic hands the text to
 * its caller. Threads and a forked child stand in for competing and dead writers.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and a log sink of its own. The alias below the namespace lets
// the suite run under the name AtomicFile.
class AtomicFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        Log::AddSink(capture);
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() /
              ("poppet-atomic-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so an earlier run that was cut short may have left a folder of
        // the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The log is global to the process: the sink and the stderr switch have to be put back for
        // the tests that follow.
        Log::RemoveSink(capture);
        Log::SetStderrEnabled(true);
        fs::remove_all(dir);
    }
    // Every entry of the folder except the ones named.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        // Not recursive: a subfolder counts as one name and its contents are not listed.
        for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    fs::path dir;
};

} // namespace

using AtomicFile = AtomicFileFixture;

TEST_F(AtomicFile, WritesReplacesAndLeavesNoTemporaryFile)
{
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    EXPECT_EQ(ReadFileToString(file), "first");
    // The length is given because a plain literal would end at the NUL: 6 + 1 + 10 = 17 bytes.
    ASSERT_TRUE(WriteFileAtomic(file, std::string("second\0with a NUL", 17)));
    EXPECT_EQ(ReadFileToString(file), std::string("second\0with a NUL", 17)) << "bytes are written as they are";
    ASSERT_TRUE(WriteFileAtomic(file, ""));
    EXPECT_EQ(ReadFileToString(file), "") << "an empty file is a valid content";
    EXPECT_EQ(Entries(), std::set<std::string>{"prefs.json"});
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(AtomicFile, CreatesMissingFolders)
{
    const auto file = dir / "a" / "b" / "shared_img.png";
    ASSERT_TRUE(WriteFileAtomic(file, "png"));
    EXPECT_EQ(ReadFileToString(file), "png");
}

// Each failure leaves the old file (or the place) as it was, reports false and says why.
TEST_F(AtomicFile, FailureLeavesTheOldFileAndIsReported)
{
    const auto blocker = dir / "plain-file";
    ASSERT_TRUE(WriteFileAtomic(blocker, "old"));
    const auto folderTarget = dir / "folder";
    // The inner folder makes the target non-empty, and a rename cannot replace a non-empty folder.
    fs::create_directories(folderTarget / "inside");

    struct Case { const char* why; fs::path target; };
    const Case cases[] = {
        {"the parent is a file, not a folder", blocker / "child.json"},
        {"the target is a non-empty folder (rename cannot replace it)", folderTarget},
        {"no file name at all", dir / ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that an earlier failure's log line cannot satisfy this one.
        capture->Clear();
        EXPECT_FALSE(WriteFileAtomic(c.target, "new")) << c.why;
        EXPECT_FALSE(capture->Lines().empty()) << c.why << ": the failure must be logged";
    }
    EXPECT_EQ(ReadFileToString(blocker), "old");
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    EXPECT_EQ(Entries(), (std::set<std::string>{"plain-file", "folder"})) << "no temporary file is left behind";
}

TEST_F(AtomicFile, ReadsNothingFromMissingFilesAndFolders)
{
    EXPECT_EQ(ReadFileToString(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileToString(dir), std::nullopt) << "a folder is not a file";
}

// Writers on several threads replace the same file: every read sees one whole content, and the end state
// is one of them; distinct temporary names mean no writer clobbers another's half-written file.
TEST_F(AtomicFile, ConcurrentWritersNeverTearTheFile)
{
    const auto file = dir / "shared.txt";
    // The file must exist before the reader starts, as the reader treats a missing file as a
    // failure.
    ASSERT_TRUE(WriteFileAtomic(file, std::string(4096, 'x')));
    constexpr int WRITERS = 4;
    constexpr int ROUNDS = 40;
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < WRITERS; ++w)
        threads.emplace_back([&, w] {
            // Each writer fills the file with one letter of its own, 'a' to 'd', at the same
            // length as the first content. A mix of two writes then shows up as a second letter,
            // and a partial one as a wrong size.
            const std::string content(4096, static_cast<char>('a' + w));
            for (int i = 0; i < ROUNDS; ++i)
                if (!WriteFileAtomic(file, content)) ++failures;
        });
    std::thread reader([&] {
        while (!done.load()) {
            auto text = ReadFileToString(file);
            // A failed ASSERT returns from this lambda only, so the thread still ends and can be
            // joined.
            ASSERT_TRUE(text.has_value()) << "the file never goes missing";
            ASSERT_EQ(text->size(), 4096u);
            // Passes when all characters equal the first; the size check above guarantees that
            // there is a first one.
            ASSERT_EQ(text->find_first_not_of(text->front()), std::string::npos) << "torn content";
        }
    });
    for (auto& t : threads) t.join();
    // Set only after all writers are joined, so the reader goes on until the last replacement is
    // done.
    done = true;
    reader.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Entries(), std::set<std::string>{"shared.txt"});
}

TEST_F(AtomicFile, RemovesOnlyTemporaryFilesOfDeadProcesses)
{
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, "{}"));
    // A process that has ended (and been reaped) stands for one killed in the middle of a write.
    std::fflush(nullptr);   // the child must not write out a copy of buffered output
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stdio flushing that the child inherited from the test
    // program.
    if (child == 0) ::_exit(0);
    // Guards the wait below: with -1 from a failed fork, waitpid would wait for any child. Once
    // reaped, the id no longer belongs to a process.
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // Temporary names are built as dot, target name, ".tmp-", writer's process id, dash, counter.
    const std::string dead = ".prefs.json.tmp-" + std::to_string(child) + "-0";
    const std::string live = ".prefs.json.tmp-" + std::to_string(::getpid()) + "-99";
    const std::string unrelated = ".other.json.tmp-" + std::to_string(child) + "-0";
    for (const auto& name : {dead, live, unrelated}) ASSERT_TRUE(WriteFileAtomic(dir / name, "half"));

    // Only `dead` meets both conditions: `live` carries the id of this running process, and
    // `unrelated` has a dead writer but belongs to another target.
    EXPECT_EQ(RemoveStaleAtomicTemps(file), 1u);
    EXPECT_EQ(Entries(), (std::set<std::string>{"prefs.json", live, unrelated}));
}

// The id is what stands between the prefix and the dash before the counter: ".poppet-123-4.part"
// leaves "123-4", which gives 123. A result of 0 means that the name is not one of ours, so no
// process may be looked up for it.
TEST(TempFileOwner, ReadsTheWritersProcessIdOnlyFromItsOwnNames)
{
    const TempFileName part{".poppet-", ".part"};
    // With an empty suffix the counter runs to the end of the name.
    const TempFileName bare{".prefs.json.tmp-", ""};
    struct Case {
        const char* name;
        const TempFileName& naming;
        long pid;
    } cases[] = {
        {".poppet-123-4.part", part, 123},
        {".poppet-123-.part", part, 123},
        {".poppet-123.part", part, 0},        // no counter
        {".poppet--4.part", part, 0},         // no process id
        {".poppet-12a-4.part", part, 0},
        {".poppet-123-4.png", part, 0},       // a finished picture
        {"poppet-123-4.part", part, 0},
        {".poppet-.part", part, 0},
        {".poppet-999999999999-1.part", part, 0},   // no process has such an id
        {".prefs.json.tmp-77-0", bare, 77},
        {".prefs.json.tmp-77", bare, 0},
        {".prefs.json.tmp-", bare, 0},
        {".other.json.tmp-77-0", bare, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TempFileOwner(c.name, c.naming), c.pid) << c.name;
}

TEST_F(AtomicFile, AWriteThatNeedNotSurviveAPowerCutStillReplacesWholeAndCanRefuseMissingFolders)
{
    const auto file = dir / "probe.json";
    std::string error;
    ASSERT_TRUE(TryWriteFileAtomic(file, "one", {.durable = false}, error)) << error;
    ASSERT_TRUE(TryWriteFileAtomic(file, "two", {.durable = false}, error)) << error;
    EXPECT_EQ(ReadFileToString(file), "two");
    EXPECT_EQ(Entries(), (std::set<std::string>{"probe.json"}));

    // With createFolders off, a missing parent is an error and must stay missing; the default
    // would create it, as CreatesMissingFolders shows.
    EXPECT_FALSE(TryWriteFileAtomic(dir / "gone" / "probe.json", "x", {.createFolders = false}, error));
    EXPECT_NE(error.find("gone"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_EQ(capture->CountContaining("gone"), 0u) << "the caller reports it";
}

TEST_F(AtomicFile, ALimitedReadRefusesAFileAboveTheCapWithoutReadingIt)
{
    using S = LimitedRead::Status;
    ASSERT_TRUE(WriteFileAtomic(dir / "ten", "0123456789"));
    // A sparse 512 MiB file takes no disk: reading it whole would take the memory.
    const fs::path huge = dir / "huge";
    ASSERT_TRUE(WriteFileAtomic(huge, ""));
    // Extends the empty file to 536,870,912 bytes without writing them.
    fs::resize_file(huge, 512ull << 20);
    struct Case { const char* why; fs::path file; uint64_t cap; S status; uint64_t size; const char* text; };
    // The cap is inclusive: 10 bytes pass at a cap of 10 and are refused at 9. A refused file
    // still reports its real size, with empty text, while a missing file and a folder report size
    // 0 and differ in status.
    const Case cases[] = {
        {"under the cap", dir / "ten", 11, S::Read, 10, "0123456789"},
        {"exactly the cap", dir / "ten", 10, S::Read, 10, "0123456789"},
        {"one byte over", dir / "ten", 9, S::TooLarge, 10, ""},
        {"far over", huge, 16 << 20, S::TooLarge, 512ull << 20, ""},
        {"no file", dir / "missing", 10, S::Missing, 0, ""},
        {"a folder", dir, 10, S::Failed, 0, ""},
    };
    for (const Case& c : cases) {
        const LimitedRead read = ReadFileLimited(c.file, c.cap);
        EXPECT_EQ(read.status, c.status) << c.why;
        EXPECT_EQ(read.size, c.size) << c.why;
        EXPECT_EQ(read.text, c.text) << c.why;
    }
}
