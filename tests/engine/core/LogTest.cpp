/*
 * Sends lines through the logger and reads them back, either from a sink that keeps them in memory
 * or from files in a temporary folder. The logger is static state shared by the whole process, so
 * the fixture installs its capture sink before each test and restores the level and stderr
 * afterwards. The capture tests cover formatting, filtering, changes to the set of sinks and
 * logging from several threads. The file tests work without the fixture and look at appending,
 * flushing, the size limit and a path that cannot be opened.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace engine;

namespace {

// Installs a capture sink for one test and keeps stderr quiet meanwhile.
class LogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        // Set explicitly so that Info lines get through whatever level was in force before.
        Log::SetMinimumLevel(LogLevel::Info);
        Log::AddSink(capture);
    }
    void TearDown() override
    {
        Log::RemoveSink(capture);
        // Needed by the test that raises the level to Warning and leaves it there; later tests
        // would otherwise lose their Info lines.
        Log::SetMinimumLevel(LogLevel::Info);
        Log::SetStderrEnabled(true);
    }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
};

// Returns an existing, empty folder that the caller removes when done. The process id keeps test
// processes running side by side apart, and remove_all clears what an earlier process with the
// same id may have left. A file system error throws and so fails the test.
std::filesystem::path FreshFolder(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("poppet-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

using LogCapture = LogFixture;

TEST_F(LogCapture, FormatsPlaceholdersAndKeepsLevels)
{
    struct Case { const char* why; std::string line; LogLevel level; };
    Log::Error("Item {0} data not found", 9999);
    Log::Info("database:{0} app:{1} update:{2}", "", "1.0.0", "True");
    // Argument 0 is "second" and argument 1 is "first", so the line reads "first before second".
    Log::Warning("{1} before {0}", "second", "first");
    Log::Info("Closing connection");
    // Listed in the order of the four calls above, since line i is compared with entry i.
    const Case expected[] = {
        {"an error with one placeholder", "Item 9999 data not found", LogLevel::Error},
        {"an empty argument stays empty", "database: app:1.0.0 update:True", LogLevel::Info},
        {"placeholders are positional", "first before second", LogLevel::Warning},
        {"a fixed text without arguments", "Closing connection", LogLevel::Info},
    };
    const auto lines = capture->Lines();
    // Must be an ASSERT: the loop runs over the captured lines, and with more of them than entries
    // it would read past the end of expected.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].line) << expected[i].why;
        EXPECT_EQ(lines[i].level, expected[i].level) << expected[i].why;
    }
    EXPECT_TRUE(capture->Has("Closing connection"));
    EXPECT_TRUE(capture->Has(LogLevel::Error, "Item 9999 data not found"));
    EXPECT_FALSE(capture->Has(LogLevel::Info, "Item 9999 data not found")) << "the level must match when given";
    EXPECT_EQ(capture->CountContaining("before"), 1u);
}

TEST_F(LogCapture, BadFormatIsWrittenAsIsInsteadOfThrowing)
{
    // One argument was passed, so {1} refers to nothing; the next line has a placeholder that
    // never closes. In both cases the unformatted text is kept and marked, so the message is not
    // lost.
    EXPECT_NO_THROW(Log::Error("Missing {1} argument", 5));
    EXPECT_NO_THROW(Log::Info("Unclosed {0", 5));
    EXPECT_TRUE(capture->Has(LogLevel::Error, "Missing {1} argument [bad log format]"));
    EXPECT_TRUE(capture->Has("Unclosed {0 [bad log format]"));
    // Braces in a text without arguments are not placeholders at all.
    Log::Info("{literal}");
    EXPECT_TRUE(capture->Has("{literal}"));
}

TEST_F(LogCapture, MinimumLevelDropsLowerLines)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept warning");
    Log::Error("kept error");
    // The threshold itself passes: Warning is kept at minimum level Warning. Comparing the whole
    // list also shows that the Info line left no trace.
    EXPECT_EQ(capture->Texts(), (std::vector<std::string>{"kept warning", "kept error"}));
    capture->Clear();
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(LogCapture, RemovedSinkGetsNothingAndSinksAreNotAddedTwice)
{
    auto other = std::make_shared<CaptureLogSink>();
    Log::AddSink(other);
    // Were the sink added twice, it would hold "both" two times, and a single RemoveSink might
    // leave one entry that still receives "first only".
    Log::AddSink(other);
    Log::Info("both");
    Log::RemoveSink(other);
    Log::Info("first only");
    EXPECT_EQ(other->Texts(), std::vector<std::string>{"both"});
    EXPECT_EQ(capture->Texts(), (std::vector<std::string>{"both", "first only"}));
}

// A sink that logs from inside Write would deadlock on the log lock; such lines are dropped instead.
TEST_F(LogCapture, SinkThatLogsDoesNotDeadlock)
{
    struct Echo final : ILogSink {
        void Write(LogLevel, std::string_view line) override { Log::Info("echo of {0}", line); }
    };
    auto echo = std::make_shared<Echo>();
    Log::AddSink(echo);
    Log::Info("hello");
    Log::RemoveSink(echo);
    // If the nested line got through, capture would also hold "echo of hello", and that line would
    // be echoed in turn without end.
    EXPECT_EQ(capture->Texts(), std::vector<std::string>{"hello"});
}

// Several threads log at once: every line arrives whole, and each thread's lines keep their order.
TEST_F(LogCapture, ThreadsWriteWholeLinesInTheirOwnOrder)
{
    // The pattern below reads the thread number as a single digit, so THREADS must not go above
    // 10.
    constexpr int THREADS = 6;
    constexpr int LINES = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t] {
            // Each thread fills its tail with its own letter, for example 32 times 'c' for thread
            // 2, so a line mixed from two threads fails the pattern or the tail comparison.
            for (int i = 0; i < LINES; ++i) Log::Info("thread {0} line {1} {2}", t, i, std::string(32, 'a' + t));
        });
    for (auto& th : threads) th.join();

    const auto lines = capture->Texts();
    // All 6 * 400 = 2400 lines must be there before their order is looked at.
    ASSERT_EQ(lines.size(), static_cast<size_t>(THREADS * LINES));
    // Holds the line number due next from each thread. Threads may interleave freely; only the
    // order within one thread is checked.
    std::vector<int> next(THREADS, 0);
    const std::regex pattern(R"(thread (\d) line (\d+) ([a-z]{32}))");
    for (const auto& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, pattern)) << "torn line: " << line;
        const int t = std::stoi(m[1]);
        EXPECT_EQ(std::stoi(m[2]), next[t]++) << "lines of thread " << t << " out of order";
        EXPECT_EQ(m[3].str(), std::string(32, 'a' + t));
    }
}

// Lines logged while another thread adds and removes sinks and reads captured lines.
TEST_F(LogCapture, SinksChangeWhileOtherThreadsLog)
{
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&] {
            while (!stop.load()) {
                Log::Warning("busy");
                ++written;
            }
        });
    // The writers must really be running while the sinks change, or the test proves nothing.
    while (written.load() < 50) std::this_thread::yield();
    for (int i = 0; i < 200; ++i) {
        auto sink = std::make_shared<CaptureLogSink>();
        Log::AddSink(sink);
        (void)sink->CountContaining("busy");   // reading while the writers append
        Log::RemoveSink(sink);
        // A sink may have been installed too briefly to receive a line, so only the content is
        // checked here, not the count.
        for (const auto& line : sink->Lines()) ASSERT_EQ(line.text, "busy");
    }
    // The writers loop until they see this flag, so it has to be set before the joins.
    stop = true;
    for (auto& w : writers) w.join();
    EXPECT_GT(capture->CountContaining("busy"), 0u);
}

TEST(LogFileSink, AppendsStampedLinesAndCreatesTheFolder)
{
    const auto dir = FreshFolder("logfile");
    // The "logs" folder does not exist yet; the sink has to create it.
    const auto file = dir / "logs" / "poppet.log";
    Log::SetStderrEnabled(false);
    {
        auto sink = std::make_shared<FileLogSink>(file);
        ASSERT_TRUE(sink->IsOpen());
        Log::AddSink(sink);
        Log::Info("first {0}", 1);
        // The order matters for the early read: this Error comes last and is flushed at once,
        // while the sink is still open.
        Log::Error("second");
        // Warnings and errors are flushed at once: readable before the sink closes.
        std::ifstream early(file);
        std::stringstream text;
        text << early.rdbuf();
        EXPECT_NE(text.str().find("[E] second"), std::string::npos) << text.str();
        Log::RemoveSink(sink);
    }
    {
        auto sink = std::make_shared<FileLogSink>(file);   // a second run appends
        Log::AddSink(sink);
        Log::Warning("third");
        Log::RemoveSink(sink);
    }
    Log::SetStderrEnabled(true);

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two lines from the first sink and one from the second; a sink that emptied the file on
    // opening would leave only "third".
    ASSERT_EQ(lines.size(), 3u);
    // Group 1 is the level letter and group 2 the text after it, so a line ending in "[I] first 1"
    // gives "I" and "first 1".
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[([IWE])\] (.*))");
    const char* expected[][2] = {{"I", "first 1"}, {"E", "second"}, {"W", "third"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, stamp)) << lines[i];
        EXPECT_EQ(m[1].str(), expected[i][0]);
        EXPECT_EQ(m[2].str(), expected[i][1]);
    }
    std::filesystem::remove_all(dir);
}

TEST(LogFileSink, AFullLogBecomesTheOneBeforeWithTheNumberOne)
{
    const auto dir = FreshFolder("logfile-full");
    const auto file = dir / "poppet.log";
    {
        FileLogSink sink(file, /*maxBytes=*/300, /*freeSpaceFloor=*/0);
        // With its stamp and line end each line takes 65 or 66 bytes, so 12 lines make 782 bytes.
        // That is more than two files of 300 can hold, so the log has to be changed over more than
        // once and an existing poppet.log.1 must not get in the way. The sink is closed at the end
        // of this scope, before the sizes are read.
        for (int i = 0; i < 12; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i) + std::string(30, '.'));
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "poppet.log.1"));
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    EXPECT_LE(std::filesystem::file_size(dir / "poppet.log.1"), 300u);
    std::ifstream in(file);
    std::string last;
    // Runs to the end of the file so that last keeps the final line.
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_NE(last.find("[I] line 11"), std::string::npos) << "the newest line is in poppet.log: " << last;
    std::filesystem::remove_all(dir);
}

// The constructor must not throw; the failure shows only in IsOpen, and Write has to cope with a
// sink that never opened.
TEST(LogFileSink, UnwritablePlaceIsReportedNotFatal)
{
    const auto dir = FreshFolder("logfile-bad");
    // The "file" is a folder: it cannot be opened for appending.
    FileLogSink sink(dir);
    EXPECT_FALSE(sink.IsOpen());
    sink.Write(LogLevel::Error, "goes nowhere");   // must not crash
    std::filesystem::remove_all(dir);
}

TEST(LogLevelNames, AreReadable)
{
    // STREQ compares the characters, not the pointers, so the names may live anywhere.
    EXPECT_STREQ(ToString(LogLevel::Info), "Info");
    EXPECT_STREQ(ToString(LogLevel::Warning), "Warning");
    EXPECT_STREQ(ToString(LogLevel::Error), "Error");
}
