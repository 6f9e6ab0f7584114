// The remote-config and installations stand-ins: what a fetch reads and writes, when it fails, that
// activated values count at once and from the next start, that a kill during the write leaves a whole file, and that the
// installation ID is made once and handed over from the worker thread.
#include "sdk/analytics/Installations.h"
#include "sdk/analytics/RemoteConfig.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sdk {
namespace {

namespace fs = std::filesystem;

// `t` has to stay the first member: members are initialised in declaration order, and the
// initialiser of `serverFile` already asks `t` for its data folder.
struct ConfigWorld {
    engine::test::TestApp t;
    fs::path serverFile = t.dataDir() / "server.json";
    // Points the current RemoteConfig at this world's file again on every call, but touches just
    // the file and the latency. A test can therefore set `fetchFails` or `neverAnswers` through
    // one call and still find it in force when Fetch() calls config() again.
    RemoteConfig& config()
    {
        RemoteConfig& c = RemoteConfig::Get();
        c.SetServerValuesFile(serverFile);
        c.settings.fetchLatencySeconds = 0.5;
        return c;
    }
    /// Runs the fetch to its end: its latency, the worker, the frame that sees it.
    AnalyticsTask<bool> Fetch()
    {
        AnalyticsTask<bool> task = config().FetchAndActivateAsync();
        // 0.55 s is just past the 0.5 s latency. The clock has to move before WaitIdle: a fetch
        // that is not yet due gives the worker nothing to finish, so WaitIdle would return with
        // the task still open.
        t.AdvanceSeconds(0.55);
        config().WaitIdle();
        return task;
    }
};

TEST(RemoteConfigThread, AFetchActivatesTheServerValuesNowAndForTheNextStart)
{
    ConfigWorld w;
    // The first value is itself JSON packed in a string, so its escaped quotes must come out as
    // plain ones: the value read later is {"p":[]}, eight characters, and not a nested object.
    ASSERT_TRUE(engine::WriteFileAtomic(w.serverFile, R"({"ads_placement_config_2": "{\"p\":[]}", "other": "7"})"));
    RemoteConfig& config = w.config();
    // The default is an empty string, the same text an unknown key gives. Only `source` tells the
    // two apart, which is why it is checked here and again after the fetch.
    config.SetDefaultsAsync({{"ads_placement_config_2", ""}});
    EXPECT_EQ(config.GetValue("ads_placement_config_2").source, RemoteConfig::ValueSource::Default);
    EXPECT_EQ(config.GetValue("unknown").stringValue, "");

    AnalyticsTask<bool> task = config.FetchAndActivateAsync();
    // The two advances add up to 0.55 s and straddle the 0.5 s latency: 0.45 s is short of it, 0.1
    // s more is past it. WaitIdle follows both, so an open task here means the latency has not
    // passed, not that the worker was slow.
    w.t.AdvanceSeconds(0.45);
    config.WaitIdle();
    EXPECT_FALSE(task.IsCompleted()) << "not before its latency";
    EXPECT_EQ(config.GetValue("ads_placement_config_2").stringValue, "") << "nothing is active before it ends";
    w.t.AdvanceSeconds(0.1);
    config.WaitIdle();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(config.GetValue("ads_placement_config_2").stringValue, "{\"p\":[]}") << "active once the task has completed";
    EXPECT_EQ(config.GetValue("ads_placement_config_2").source, RemoteConfig::ValueSource::Remote);
    EXPECT_EQ(config.GetValue("other").stringValue, "7");

    // The next start of the same installation.
    const auto activated = engine::ReadFileToString(config.ActiveFile());
    // A new TestApp has a data folder of its own, so the next start is played by carrying the
    // activated file across by hand. It must be in place before `later` is asked for a value.
    // Nothing is fetched or set as default there, so a Remote value can come from that file alone.
    ASSERT_TRUE(activated);
    engine::test::TestApp next;
    ASSERT_TRUE(engine::WriteFileAtomic(next->services().privateFolder() / RemoteConfig::ACTIVE_FILE_NAME, *activated));
    RemoteConfig& later = RemoteConfig::Get();
    EXPECT_EQ(later.GetValue("ads_placement_config_2").stringValue, "{\"p\":[]}");
    EXPECT_EQ(later.GetValue("ads_placement_config_2").source, RemoteConfig::ValueSource::Remote);
    EXPECT_EQ(later.GetValue("other").stringValue, "7");
}

TEST(RemoteConfigThread, AFetchFailsOfflineWithoutAFileOrWithAMalformedOne)
{
    struct Case {
        const char* why;
        const char* server;   // null: no file
        bool offline;
        bool refused;
        const char* reason;   // the start of what()
    };
    // The first two cases have a well-formed server file, so their failure has to come from the
    // flag. The last three share one opening of the message, because there the file itself is at
    // fault: absent, unparsable, or holding a number where a string is required.
    const Case cases[] = {
        {"offline", "{}", true, false, "the network is unreachable"},
        {"the service refuses", "{}", false, true, "the remote-config service refused the fetch"},
        {"no server file", nullptr, false, false, "the server values file"},
        {"not JSON", "{x", false, false, "the server values file"},
        {"a value that is not a string", R"({"k": 3})", false, false, "the server values file"},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so that neither a flag nor an activated file from the case
        // before can decide the checks below.
        ConfigWorld w;
        if (c.server) {
            ASSERT_TRUE(engine::WriteFileAtomic(w.serverFile, c.server));
        }
        if (c.offline) w.t->services().SetNetworkReachable(false);
        w.config().settings.fetchFails = c.refused;
        AnalyticsTask<bool> task = w.Fetch();
        ASSERT_TRUE(task.IsCompleted()) << c.why;
        EXPECT_TRUE(task.IsFaulted()) << c.why;
        // Result() rethrows the failure of a faulted task. An exception of another type is not
        // caught here and fails the test.
        try {
            task.Result();
        } catch (const RemoteConfigFetchFailed& e) {
            // rfind with position 0 can match at index 0 only, so this is a "starts with" test.
            // The rest of the message is free to vary and is printed on a mismatch.
            EXPECT_EQ(std::string(e.what()).rfind(c.reason, 0), 0u) << c.why << ": " << e.what();
        }
        EXPECT_FALSE(fs::exists(w.config().ActiveFile())) << c.why << ": nothing is activated";
    }
}

TEST(RemoteConfigThread, TheTaskCompletesOnTheWorkerAndANeverAnsweringFetchNeverDoes)
{
    ConfigWorld w;
    ASSERT_TRUE(engine::WriteFileAtomic(w.serverFile, "{}"));
    // A default-constructed id stands for no thread. The first check below thus proves that the
    // continuation ran at all, the second that it did not run on the test's thread.
    std::thread::id completedOn;
    AnalyticsTask<bool> task = w.config().FetchAndActivateAsync();
    // Attached before the clock moves, while the task is still open; attached to a finished task
    // it would say nothing about where completion happens. The worker writes `completedOn`, so it
    // is read only after WaitIdle.
    task.ContinueWith([&](const AnalyticsTask<bool>&) {
        completedOn = std::this_thread::get_id();
        return true;
    });
    w.t.AdvanceSeconds(0.55);
    w.config().WaitIdle();
    EXPECT_NE(completedOn, std::thread::id());
    EXPECT_NE(completedOn, std::this_thread::get_id());

    w.config().settings.neverAnswers = true;
    AnalyticsTask<bool> never = w.config().FetchAndActivateAsync();
    // Ten times the latency, so an answer that was merely late would have arrived by now.
    w.t.AdvanceSeconds(5.0);
    w.config().WaitIdle();
    EXPECT_FALSE(never.IsCompleted());
}

TEST(RemoteConfigThread, AMalformedActivatedFileIsLoggedAndReadAsNone)
{
    engine::test::TestApp t;
    // Well-formed JSON whose value is an array, so it is the string-only rule that rejects it and
    // not the parser. The file has to exist before the values are first asked for.
    ASSERT_TRUE(engine::WriteFileAtomic(t->services().privateFolder() / RemoteConfig::ACTIVE_FILE_NAME, "{\"k\": [1]}"));
    RemoteConfig& config = RemoteConfig::Get();
    EXPECT_TRUE(config.activeValues().empty());
    EXPECT_EQ(t.log().CountContaining("is malformed (the value of \"k\" is not a string); no activated values"), 1u);
}

// Sparse files: far larger than any of the stand-ins' files may be, and no disk taken. Reading one whole would
// take its size in memory; each is refused by its size and answered with its default.
TEST(RemoteConfigThread, AFileAboveItsCapIsNotReadAndGivesItsDefault)
{
    // Writes a small valid file, then stretches it to 512 * 1048576 = 536870912 bytes, the number
    // the log lines below must show. The added length is a hole that takes no disk blocks where
    // the file system supports sparse files.
    auto oversized = [](const fs::path& file) {
        ASSERT_TRUE(engine::WriteFileAtomic(file, "{}"));
        fs::resize_file(file, 512ull << 20);
    };
    {
        engine::test::TestApp t;
        oversized(t->services().privateFolder() / RemoteConfig::ACTIVE_FILE_NAME);
        EXPECT_TRUE(RemoteConfig::Get().activeValues().empty());
        EXPECT_EQ(t.log().CountContaining(" is 536870912 bytes, more than the 1048576 a values file may hold; it is "
                                          "not read and no values are activated"),
                  1u);
    }
    {
        ConfigWorld w;
        oversized(w.serverFile);
        AnalyticsTask<bool> task = w.Fetch();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsFaulted()) << "a server file that large is refused like a malformed one";
        EXPECT_EQ(w.t.log().CountContaining("is larger than 1048576 bytes"), 1u);
    }
    {
        engine::test::TestApp t;
        // The oversized file must be there before the first GetIdAsync, which is the call that
        // would look for a stored ID.
        oversized(Installations::Get().IdFile());
        AnalyticsTask<std::string> made = Installations::Get().GetIdAsync();
        Installations::Get().WaitIdle();
        EXPECT_TRUE(Installations::IsValidId(made.Result()));
        EXPECT_EQ(t.log().CountContaining("is 536870912 bytes, too large to hold an ID; it is not read and a new ID is made"),
                  1u);
        // The file holds the ID followed by one newline, which also shows that the 512 MiB length
        // is gone and not just overwritten at its start.
        EXPECT_EQ(engine::ReadFileToString(Installations::Get().IdFile()), made.Result() + "\n") << "replaced by the new ID";
    }
}

// Not under the thread sanitizer (its filter takes *Thread*): the sanitizer cannot follow a fork.
TEST(RemoteConfigKill, AKillDuringTheWriteOfActivatedValuesLeavesAWholeFile)
{
    // A child fetches changing server values in a loop and is killed at random moments; the activated file
    // it leaves must always read as one whole set: every key carries the same generation number.
    engine::test::TestApp parent;
    // The folder belongs to the parent's app and is shared by the twelve trials, so a later child
    // starts on whatever its killed predecessor left behind.
    const fs::path dir = parent.dataDir() / "installation";
    fs::create_directories(dir);
    // The fixed seed repeats the same delays on each run; where in the write a kill lands still
    // depends on scheduling.
    std::mt19937 random(20240612);
    int checked = 0;
    for (int trial = 0; trial < 12; ++trial) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block. Its loop has no exit, so it ends by SIGKILL alone and
        // cannot fall through into the parent's checks or run the parent's destructors.
        if (child == 0) {
            engine::AppConfig config;
            config.dataDir = dir;
            config.manualClock = true;
            config.logToFile = false;
            engine::Log::SetStderrEnabled(false);
            engine::App app(config);
            RemoteConfig& rc = RemoteConfig::Get();
            // With no latency, the single 0.01 s step in the loop is enough to make each fetch
            // due.
            rc.settings.fetchLatencySeconds = 0.0;
            const fs::path server = dir / "server.json";
            rc.SetServerValuesFile(server);
            for (int n = 1;; ++n) {
                std::string doc = "{";
                // In generation 7 each of the 20 keys holds "7" followed by 200 x's. The padding
                // brings the file above 4000 bytes, which gives a kill more writing to interrupt,
                // and the leading number makes values of different generations unequal.
                for (int k = 0; k < 20; ++k) doc += (k ? "," : "") + ("\"key" + std::to_string(k) + "\": \"" + std::to_string(n) + std::string(200, 'x') + "\"");
                doc += "}";
                engine::WriteFileAtomic(server, doc);
                rc.FetchAndActivateAsync();
                app.Advance(0.01);
                app.Tick();
                // Lets one generation finish before the next server file is written, so that the
                // loop goes through activations one by one.
                rc.WaitIdle();
            }
        }
        // Between 5 and 44 ms, from start-up to well into the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
        ::kill(child, SIGKILL);
        // The wait reaps the child and also makes sure it is gone: only then is the file final and
        // fit to be examined.
        int status = 0;
        ::waitpid(child, &status, 0);

        const fs::path active = dir / "private" / RemoteConfig::ACTIVE_FILE_NAME;
        if (!fs::exists(active)) continue;   // killed before the first activation
        const auto text = engine::ReadFileToString(active);
        ASSERT_TRUE(text);
        std::string error;
        // Two separate things could go wrong: a truncated file would fail to parse here, while a
        // file mixing two generations would parse and be caught by the comparison with the first
        // value below.
        const auto values = RemoteConfig::ParseValues(*text, error);
        ASSERT_TRUE(values) << "trial " << trial << ": " << error;
        ASSERT_EQ(values->size(), 20u);
        const std::string generation = values->begin()->second;
        for (const auto& [key, value] : *values) EXPECT_EQ(value, generation) << "a torn mix of two fetches";
        ++checked;
    }
    // Trials without an activated file are skipped, so without this check the test could pass
    // having examined nothing.
    EXPECT_GT(checked, 0) << "no trial got as far as an activation";
}

TEST(RemoteConfigThread, TheInstallationIdIsMadeOnceStoredAndHandedOverFromTheWorker)
{
    engine::test::TestApp t;
    Installations& installations = Installations::Get();
    std::thread::id completedOn;
    AnalyticsTask<std::string> first = installations.GetIdAsync();
    first.ContinueWith([&](const AnalyticsTask<std::string>&) {
        completedOn = std::this_thread::get_id();
        return 0;
    });
    installations.WaitIdle();
    ASSERT_TRUE(first.IsCompleted());
    const std::string id = first.Result();
    EXPECT_TRUE(Installations::IsValidId(id)) << id;
    EXPECT_NE(completedOn, std::this_thread::get_id());
    // The second request must give the stored ID again; a new random one would differ.
    AnalyticsTask<std::string> second = installations.GetIdAsync();
    installations.WaitIdle();
    EXPECT_EQ(second.Result(), id);

    const auto stored = engine::ReadFileToString(installations.IdFile());
    ASSERT_TRUE(stored);
    engine::test::TestApp next;
    // As with the config values, the file is carried into the new app's own folder, and before its
    // first GetIdAsync, to play a later run.
    ASSERT_TRUE(engine::WriteFileAtomic(Installations::Get().IdFile(), *stored));
    AnalyticsTask<std::string> again = Installations::Get().GetIdAsync();
    Installations::Get().WaitIdle();
    EXPECT_EQ(again.Result(), id) << "read back on a later run";

    ASSERT_TRUE(engine::WriteFileAtomic(Installations::Get().IdFile(), "garbage"));
    engine::test::TestApp third;
    // The third app starts with text that is not an ID. The outcome wanted is a fresh valid ID and
    // one log line, not a failed task.
    ASSERT_TRUE(engine::WriteFileAtomic(Installations::Get().IdFile(), "not an id\n"));
    AnalyticsTask<std::string> made = Installations::Get().GetIdAsync();
    Installations::Get().WaitIdle();
    EXPECT_TRUE(Installations::IsValidId(made.Result()));
    EXPECT_EQ(third.log().CountContaining("does not hold a valid ID"), 1u);
}

TEST(RemoteConfigThread, IdsLookLikeThePhonesAndDiffer)
{
    // Seeded, so the same 200 IDs are made on each run and the uniqueness check cannot fail by
    // chance.
    std::mt19937_64 random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Installations::MakeId(random);
        EXPECT_TRUE(Installations::IsValidId(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    // The rejected forms are, in order: nothing, too few characters, a wrong first letter, a
    // character outside the alphabet, and one character too many.
    for (const char* bad : {"", "abc", "aAAAAAAAAAAAAAAAAAAAAA", "cAAAAAAAAAAAAAAAAAAAA!", "cAAAAAAAAAAAAAAAAAAAAAA"})
        EXPECT_FALSE(Installations::IsValidId(bad)) << bad;
}

} // namespace
} // namespace sdk
