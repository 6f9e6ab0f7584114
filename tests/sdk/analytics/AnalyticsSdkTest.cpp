// The analytics SDK stand-in: the dependency check on its worker thread (answers, held answers, no answer,
// failures, teardown), and the JSON lines every report appends to the private folder.
#include "sdk/analytics/AnalyticsSdk.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TestApp.h"

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace sdk {
namespace {

using engine::test::TestApp;
using Json = nlohmann::ordered_json;
using Status = AnalyticsDependencyStatus;

// Parses each line on its own. Json::parse throws on a torn or blank line, so reading the file
// also checks that it holds only whole records; a file that cannot be opened gives an empty list.
std::vector<Json> FileLines(const std::filesystem::path& path)
{
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// A record without its time stamp, which differs on every run.
Json WithoutTime(Json record)
{
    // The record is passed by value, so the caller's copy keeps its stamp. A missing stamp fails
    // the test here but does not stop it.
    EXPECT_TRUE(record.contains("time")) << record.dump();
    record.erase("time");
    return record;
}

TEST(AnalyticsSdkThread, CheckAnswersOnTheWorkerWithTheConfiguredOutcome)
{
    struct Case { const char* why; Status outcome; bool fails; };
    const Case cases[] = {
        {"the default outcome lets the services run", Status::Available, false},
        {"a missing platform service is reported as such", Status::UnavailableMissing, false},
        {"a failing check completes with its exception", Status::Available, true},
    };
    for (const auto& c : cases) {
        TestApp t;
        AnalyticsSdk& analytics = AnalyticsSdk::Get();
        analytics.settings.outcome = c.outcome;
        analytics.settings.fails = c.fails;
        // With no latency and no hold the check would be answered on the caller before
        // ContinueWith was reached. Holding it moves the answer to the worker, which is what the
        // thread comparison below needs.
        analytics.settings.latencySeconds = 0.0;
        analytics.settings.holdUntilReleased = true;   // the continuation is attached before the answer
        const auto mainThread = std::this_thread::get_id();
        auto check = analytics.CheckAndFixDependenciesAsync();
        // The continuation runs where the check completes; its result is read here on the main thread.
        auto where = check.ContinueWith([](const AnalyticsTask<Status>&) { return std::this_thread::get_id(); });
        analytics.ReleaseHeldCheck();
        // Waits for the continuation and not for the check: the continuation can only complete
        // after the check, so both can be read from here on.
        ASSERT_TRUE(t.RunUntilWallClock([&] { return where.IsCompleted(); })) << c.why;
        EXPECT_NE(where.Result(), mainThread) << c.why;
        EXPECT_EQ(check.IsFaulted(), c.fails) << c.why;
        if (c.fails) {
            // Result rethrows what made the check fail, while IsFaulted tells of it without
            // throwing.
            EXPECT_THROW(check.Result(), AnalyticsCheckFailed) << c.why;
        } else {
            EXPECT_EQ(check.Result(), c.outcome) << c.why;
        }
        // Each round's TestApp brings a new SDK, so the count starts from zero in every case.
        EXPECT_EQ(analytics.checkCount(), 1) << c.why;
    }
}

TEST(AnalyticsSdkThread, OnlyACheckWithNothingToWaitForAnswersOnTheCaller)
{
    struct Case { const char* why; double latency; bool held; bool never; bool answersAtOnce; };
    const Case cases[] = {
        {"no latency: the outcome is there when the call returns", 0.0, false, false, true},
        {"a latency goes to the worker", 0.05, false, false, false},
        {"a held check waits for its release on the worker", 0.0, true, false, false},
        {"a check that never answers stays open", 0.0, false, true, false},
    };
    for (const auto& c : cases) {
        TestApp t;
        AnalyticsSdk& analytics = AnalyticsSdk::Get();
        analytics.settings.latencySeconds = c.latency;
        analytics.settings.holdUntilReleased = c.held;
        analytics.settings.neverAnswers = c.never;
        auto check = analytics.CheckAndFixDependenciesAsync();
        // Read straight after the call, with no wait, so only an answer given on the caller can be
        // there already.
        EXPECT_EQ(check.IsCompleted(), c.answersAtOnce) << c.why;
        // The other cases have no answer yet, so Result is asked for only where one is expected.
        if (c.answersAtOnce) {
            EXPECT_EQ(check.Result(), Status::Available) << c.why;
        }
    }
}

TEST(AnalyticsSdkThread, FaultsTravelThroughContinuations)
{
    TestApp t;
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    analytics.settings.latencySeconds = 0.0;
    auto check = analytics.CheckAndFixDependenciesAsync();
    // The return type is written out because a body that only throws would be deduced as void, and
    // the next step takes an AnalyticsTask<int>.
    auto failing = check.ContinueWith([](const AnalyticsTask<Status>&) -> int { throw std::runtime_error("step"); });
    // Result rethrows the first step's error inside this continuation, so the addition never
    // happens and the same error ends up in after.
    auto after = failing.ContinueWith([](const AnalyticsTask<int>& t) { return t.Result() + 1; });
    ASSERT_TRUE(t.RunUntilWallClock([&] { return after.IsCompleted(); }));
    EXPECT_THROW(after.Result(), std::runtime_error);
    // Attached once complete: runs at once, on the caller's thread.
    const auto mainThread = std::this_thread::get_id();
    auto late = check.ContinueWith([](const AnalyticsTask<Status>&) { return std::this_thread::get_id(); });
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), mainThread);
}

TEST(AnalyticsSdkThread, HeldCheckAnswersOnlyOnceReleased)
{
    TestApp t;
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    analytics.settings.holdUntilReleased = true;
    analytics.settings.latencySeconds = 0.0;
    auto check = analytics.CheckAndFixDependenciesAsync();
    // A held check is not on its way: nothing to wait for, and still no answer.
    EXPECT_TRUE(analytics.WaitForAnswers(0.0));
    EXPECT_FALSE(check.IsCompleted());
    // Puts the check on its way, so the wait that follows has something to wait for, unlike the
    // one above.
    analytics.ReleaseHeldCheck();
    ASSERT_TRUE(analytics.WaitForAnswers(TestApp::DEFAULT_WALL_WAIT));
    ASSERT_TRUE(check.IsCompleted()) << "answered, continuations run, before the wait returns";
    EXPECT_EQ(check.Result(), Status::Available);
}

TEST(AnalyticsSdkThread, WaitForAnswersReturnsOnceEveryAnsweringCheckHasAnswered)
{
    TestApp t;
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    analytics.settings.latencySeconds = 0.05;
    auto slow = analytics.CheckAndFixDependenciesAsync();
    // Written by the continuation and read only after WaitForAnswers has returned.
    bool continued = false;
    slow.ContinueWith([&](const AnalyticsTask<Status>&) { continued = true; return 0; });
    // A check goes by the settings in force when it is started: changing them here leaves the slow
    // one to answer as before.
    analytics.settings.latencySeconds = 0.0;
    analytics.settings.neverAnswers = true;
    auto never = analytics.CheckAndFixDependenciesAsync();
    ASSERT_TRUE(analytics.WaitForAnswers(TestApp::DEFAULT_WALL_WAIT)) << "a check that never answers is not waited for";
    EXPECT_TRUE(slow.IsCompleted());
    EXPECT_TRUE(continued) << "its continuation ran before the wait returned";
    EXPECT_FALSE(never.IsCompleted());
    // Clears neverAnswers as well; otherwise the 60 s check would count as one that never answers
    // and the wait would not be held up by it.
    analytics.settings = {};
    analytics.settings.latencySeconds = 60.0;
    analytics.CheckAndFixDependenciesAsync();
    EXPECT_FALSE(analytics.WaitForAnswers(0.05)) << "a check on its way keeps the wait going until its bound";
}

TEST(AnalyticsSdkThread, TeardownDoesNotWaitForACheckThatNeverAnswers)
{
    const auto start = std::chrono::steady_clock::now();
    // Declared outside the scope so that the tasks outlive the app and can still be asked for
    // their state after it has gone.
    AnalyticsTask<Status> never, slow;
    {
        TestApp t;
        AnalyticsSdk& analytics = AnalyticsSdk::Get();
        analytics.settings.neverAnswers = true;
        never = analytics.CheckAndFixDependenciesAsync();
        analytics.settings = {};
        analytics.settings.latencySeconds = 60.0;
        slow = analytics.CheckAndFixDependenciesAsync();
        t.Frames(3);
        EXPECT_FALSE(never.IsCompleted());
    }
    // Both workers were stopped and joined by the teardown, not waited out; their tasks never complete.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(never.IsCompleted());
    EXPECT_FALSE(slow.IsCompleted());
}

TEST(AnalyticsSdk, EveryReportIsOneJsonLineInThePrivateFolder)
{
    TestApp t;
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    analytics.LogEvent("Plain");
    // Covers a text, a small integer, a fraction and 2 to the power of 40, which would not survive
    // being cut to 32 bits.
    analytics.LogEvent("Mixed", {{"text", "pink"}, {"count", 3}, {"ratio", 0.25}, {"big", int64_t{1} << 40}});
    analytics.LogScreenView("DressRoom", "Main");
    analytics.SetUserProperty("Skin", "12");
    analytics.SetCustomKey("scene", "Showroom");
    analytics.Log("opened the shop");
    // The record is expected to name the exception's own type, std::invalid_argument, beside its
    // message.
    analytics.RecordException(std::invalid_argument("bad colour"));

    EXPECT_EQ(analytics.filePath(), t->services().privateFolder() / "analytics.jsonl");
    const std::vector<Json> lines = FileLines(analytics.filePath());
    // One record for each call above, in the order of the calls; an event without parameters still
    // has an empty params object.
    const Json expected[] = {
        {{"type", "event"}, {"name", "Plain"}, {"params", Json::object()}},
        {{"type", "event"},
         {"name", "Mixed"},
         {"params", {{"text", "pink"}, {"count", 3}, {"ratio", 0.25}, {"big", int64_t{1} << 40}}}},
        {{"type", "screen_view"}, {"screen_name", "DressRoom"}, {"screen_class", "Main"}},
        {{"type", "user_property"}, {"name", "Skin"}, {"value", "12"}},
        {{"type", "crash_key"}, {"key", "scene"}, {"value", "Showroom"}},
        {{"type", "crash_log"}, {"message", "opened the shop"}},
        {{"type", "non_fatal"}, {"exception", "std::invalid_argument"}, {"message", "bad colour"}},
    };
    // Must stop the test on a mismatch, because the loop uses the line index on expected as well.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first key can be checked because ordered_json keeps members in the order they were
        // written.
        EXPECT_EQ(lines[i].begin().key(), "time") << "the time stamp leads every line";
        EXPECT_EQ(WithoutTime(lines[i]), expected[i]) << "line " << i;
        // Parameters keep the order they were given in.
        if (i == 1) {
            EXPECT_EQ(lines[i]["params"].begin().key(), "text");
        }
        // The records kept in memory must match the file, entry for entry.
        EXPECT_EQ(WithoutTime(analytics.recent()[i]), expected[i]) << "memory record " << i;
    }
    EXPECT_EQ(analytics.customKeys(), Json({{"scene", "Showroom"}}));
}

TEST(AnalyticsSdk, TextThatIsNotUtf8IsWrittenWithReplacementCharacters)
{
    TestApp t;
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that is cut off here.
    // Each is expected back as one U+FFFD, the bytes ef bf bd.
    analytics.LogEvent("Name\xff", {{"p", std::string("a\xc3")}});
    const std::vector<Json> lines = FileLines(analytics.filePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "Name\xef\xbf\xbd");
    EXPECT_EQ(lines[0]["params"]["p"], "a\xef\xbf\xbd");
}

TEST(AnalyticsSdk, SwitchingTheLocalFileOffDeletesItAndLastsAcrossRuns)
{
    TestApp t;
    // A pointer and not a reference, because it has to be set to the new SDK after the slot is
    // removed.
    AnalyticsSdk* analytics = &AnalyticsSdk::Get();
    EXPECT_TRUE(analytics->localFileEnabled()) << "on when the player never chose";
    analytics->LogEvent("Before");
    ASSERT_TRUE(std::filesystem::exists(analytics->filePath()));

    analytics->SetLocalFileEnabled(false);
    EXPECT_FALSE(std::filesystem::exists(analytics->filePath()));
    analytics->LogEvent("While off");
    EXPECT_FALSE(std::filesystem::exists(analytics->filePath())) << "nothing is written while off";
    EXPECT_EQ(analytics->recent().back()["name"], "While off") << "still kept in memory";
    // A second store is opened on the same file, so the value comes from disk and not from the
    // app's memory. The fallback is 1, so a key that was not saved would fail the check for 0.
    EXPECT_EQ(engine::PreferenceStore(t->prefs().file()).GetInt(AnalyticsSdk::PREF_LOCAL_FILE, 1), 0)
        << "the choice is on disk at once";

    // The next run's SDK reads the choice back.
    t->RemoveSlot<AnalyticsSdk>();
    analytics = &AnalyticsSdk::Get();
    EXPECT_FALSE(analytics->localFileEnabled());
    analytics->SetLocalFileEnabled(true);
    analytics->LogEvent("After");
    // Only "After" is in the file: what was logged while the file was off stays out when it is
    // switched on again.
    ASSERT_EQ(FileLines(analytics->filePath()).size(), 1u);
}

TEST(AnalyticsSdk, AFullFileBecomesThePreviousOneAndANewOneStarts)
{
    TestApp t;
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    const std::string chunk(100 * 1024, 'x');
    // Twelve lines of a little over 100 KiB come to about 1.2 MB, enough to fill one file. That
    // all twelve are still found, with i = 0 at the head of the older file, holds only if the
    // switch happened just once.
    for (int i = 0; i < 12; ++i) analytics.LogEvent("Big", {{"i", i}, {"chunk", chunk}});

    const auto current = std::filesystem::file_size(analytics.filePath());
    const auto previous = std::filesystem::file_size(analytics.previousFilePath());
    EXPECT_LE(current, AnalyticsSdk::MAX_FILE_BYTES);
    EXPECT_LE(previous, AnalyticsSdk::MAX_FILE_BYTES);
    const std::vector<Json> older = FileLines(analytics.previousFilePath());
    const std::vector<Json> newer = FileLines(analytics.filePath());
    EXPECT_EQ(older.size() + newer.size(), 12u) << "nothing lost across the switch";
    EXPECT_EQ(newer.back()["params"]["i"], 11);
    EXPECT_EQ(older.front()["params"]["i"], 0);
}

TEST(AnalyticsSdk, ADiskThatFillsUpLeavesOnlyWholeLines)
{
    TestApp t;
    auto capture = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(capture);
    AnalyticsSdk& analytics = AnalyticsSdk::Get();
    analytics.LogEvent("Before");
    // Measured after the first report, so the limit below can be set just beyond the end of that
    // line.
    const auto size = std::filesystem::file_size(analytics.filePath());
    {
        test::FileSizeLimit limit(size + 30);   // each report is longer: the first one runs into the limit
        ASSERT_TRUE(limit.ok());
        for (int i = 0; i < 3; ++i) analytics.LogEvent("WhileFull", {{"i", i}});
    }
    analytics.LogEvent("After");
    engine::Log::RemoveSink(capture);

    const std::vector<Json> lines = FileLines(analytics.filePath());   // fails on a torn line
    // None of the three reports made under the limit may leave a trace. Up to 30 bytes of one
    // could still have fitted, and such a remnant would spoil the line of "After".
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Before");
    EXPECT_EQ(lines[1]["name"], "After");
    // Three reports failed in a row, but the log tells of it once.
    EXPECT_EQ(capture->CountContaining("Could not write the analytics file"), 1u) << "one line for the streak";
}

} // namespace
} // namespace sdk
