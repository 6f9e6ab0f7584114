#pragma once
#include "engine/core/RotatingLineFile.h"
#include "engine/core/Signal.h"
#include "engine/core/WorkerThread.h"
#include "sdk/analytics/AnalyticsDependencyStatus.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/AnalyticsTask.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class App;
}

namespace sdk {

/// How the stand-in's dependency check answers. Set before the check starts (AnalyticsSdk::settings).
struct AnalyticsCheckSettings {
    /// The status the check reports.
    AnalyticsDependencyStatus outcome = AnalyticsDependencyStatus::Available;
    /// Real seconds the worker takes before it answers. The desktop's check is local and answers as soon
    /// as it runs; a phone's takes a few tenths of a second, which a test sets to see the wait. 0 (and not
    /// held, nor never answering) answers on the calling thread, before CheckAndFixDependenciesAsync returns.
    double latencySeconds = 0.0;
    /// The check never answers (a phone stuck updating its services): its task never completes.
    bool neverAnswers = false;
    /// The check answers only once ReleaseHeldCheck() is called (after the latency): tests decide the
    /// moment the answer arrives.
    bool holdUntilReleased = false;
    /// The check fails with an exception (AnalyticsCheckFailed) instead of a status.
    bool fails = false;
};

/// The exception a failing dependency check completes with.
class AnalyticsCheckFailed final : public std::exception {
public:
    const char* what() const noexcept override { return "Analytics dependency check failed"; }
};

/// The handle of the SDK's default app, handed out once the dependencies are available.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

/// Desktop stand-in for the phone's analytics and crash-reporting SDK, one per App
/// (App::Slot<AnalyticsSdk>(), made on first use).
///
/// Dependency check: CheckAndFixDependenciesAsync has the SDK's worker thread wait settings.latencySeconds
/// of real time and complete the returned task with settings.outcome (or never, or with an exception, as the
/// settings say). Each check waits on its own clock; they share the one worker, where the task's continuations
/// run. With no latency and nothing holding the answer
/// (as a phone whose services are up to date) there is nothing to wait for: the task completes before the call
/// returns, on the caller's thread, so a game under test learns the outcome on the frame it asked. The worker is stopped and joined when the App
/// tears down; a check still waiting then never completes.
///
/// Reports (events, screen views, user properties, crash keys, crash log lines, non-fatal exceptions) are
/// appended, one JSON object per line, to "<private folder>/analytics.jsonl" and kept in memory (the last
/// RECENT_CAPACITY, for tests and the debug tools). Every line has "type" and a UTC "time"; the rest by type:
///   event         {"name", "params": {name: value, ... in the order given}}
///   screen_view   {"screen_name", "screen_class"}
///   user_property {"name", "value"}
///   crash_key     {"key", "value"}
///   crash_log     {"message"}
///   non_fatal     {"exception", "message"}
/// Names and values go through unchanged; text that is not valid UTF-8 is written with U+FFFD in place of the
/// bad bytes. Each line reaches the file whole or not at all as it is reported (a crash keeps what was
/// reported, a full disk never leaves half a line), nothing is appended while the disk is below the
/// free-space floor kept for saves, and the file never grows past MAX_FILE_BYTES: the full file becomes
/// "analytics.1.jsonl" (the one before that is dropped) and a new one starts (engine::RotatingLineFile).
/// Nothing is ever sent anywhere.
///
/// The local file can be switched off (the "Setting" screen does it): the choice is the int preference
/// "ANALYTICS_LOCAL_FILE" (1 on, 0 off; on when missing), and switching off deletes both files at once.
/// Reports are then kept in memory only.
///
/// Reports are main-thread calls; the check's worker touches only its task.
class AnalyticsSdk {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* PREVIOUS_FILE_NAME = "analytics.1.jsonl";
    static constexpr const char* PREF_LOCAL_FILE = "ANALYTICS_LOCAL_FILE";
    static constexpr uintmax_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr size_t RECENT_CAPACITY = 512;

    AnalyticsSdk();
    ~AnalyticsSdk();   ///< stops and joins the worker, closes the file
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    /// The running App's SDK (made on first use). Asserts when no App runs.
    static AnalyticsSdk& Get();
    /// The running App's SDK if one has been made, else null.
    static AnalyticsSdk* Find();

    /// How the next check answers.
    AnalyticsCheckSettings settings;

    // ---- start-up ----
    /// Starts the dependency check on a worker thread (or answers it at once, see settings.latencySeconds). Each
    /// call starts a check of its own.
    AnalyticsTask<AnalyticsDependencyStatus> CheckAndFixDependenciesAsync();
    /// Lets a check held by settings.holdUntilReleased answer (now, or once its latency has passed). Any
    /// thread; nothing when no check is held.
    void ReleaseHeldCheck();
    /// Blocks the caller, for at most `seconds` of wall-clock time, until no check is on its way to an answer:
    /// each started so far has answered (its continuations have run), or never answers, or is held and not
    /// released. True when so. The hand-over for tests: release a held check, wait here, and the frame after
    /// sees the answer, however long the worker took to be scheduled. Main thread.
    bool WaitForAnswers(double seconds);
    /// Checks started so far.
    int checkCount() const { return m_checkCount; }
    /// The default app. Valid for the App's life.
    const AnalyticsApp& DefaultApp() const { return m_app; }

    // ---- analytics ----
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
    void LogScreenView(std::string_view screenName, std::string_view screenClass);
    void SetUserProperty(std::string_view name, std::string_view value);

    // ---- crash reporting ----
    void SetCustomKey(std::string_view key, std::string_view value);
    void Log(std::string_view message);
    /// Records a non-fatal exception: its type's name and what().
    void RecordException(const std::exception& exception);
    /// Crash keys set so far (the last value of each).
    const nlohmann::ordered_json& customKeys() const { return m_customKeys; }

    // ---- the local file ----
    bool localFileEnabled() const { return m_fileEnabled; }
    /// Turns the local file on or off, stores the choice and writes the preference file at once (a privacy
    /// choice must hold even if the game does not quit cleanly). Off deletes both files.
    void SetLocalFileEnabled(bool enabled);
    /// The file reports are appended to.
    std::filesystem::path filePath() const;
    std::filesystem::path previousFilePath() const;

    /// The last reports, oldest first (also while the file is off).
    const std::deque<nlohmann::ordered_json>& recent() const { return m_recent; }

private:
    void Record(nlohmann::ordered_json record);
    void WriteLine(const std::string& line);
    void CloseFile();
    void Stop();
    void LatencyPassed(AnalyticsTaskSource<AnalyticsDependencyStatus> source, AnalyticsCheckSettings check);
    void AnswerOnWorker(AnalyticsTaskSource<AnalyticsDependencyStatus> source, const AnalyticsCheckSettings& check);
    static void Answer(AnalyticsTaskSource<AnalyticsDependencyStatus>& source, const AnalyticsCheckSettings& check);

    engine::App& m_engineApp;
    std::filesystem::path m_folder;
    AnalyticsApp m_app;
    bool m_fileEnabled = true;
    std::unique_ptr<engine::RotatingLineFile> m_file;   // the reports' file, made with the SDK
    bool m_fileFailed = false;     // one error line per failure streak, not one per report
    bool m_fileLowSpace = false;   // the same for a streak of a nearly full disk
    std::deque<nlohmann::ordered_json> m_recent;
    nlohmann::ordered_json m_customKeys = nlohmann::ordered_json::object();
    int m_checkCount = 0;
    engine::Connection m_teardownSub;

    // Shared with the worker, under m_mutex.
    std::mutex m_mutex;
    bool m_stopping = false;
    bool m_released = false;
    int m_onTheWay = 0;       // checks that will answer and have not yet
    int m_heldOnTheWay = 0;   // of those, the ones started held
    std::condition_variable m_answered;
    // Held checks whose latency has passed, oldest first, waiting for ReleaseHeldCheck.
    std::vector<std::pair<AnalyticsTaskSource<AnalyticsDependencyStatus>, AnalyticsCheckSettings>> m_held;
    // The checks' waits and answers; declared last, so it is stopped and joined before the members its jobs
    // reach are destroyed.
    engine::WorkerThread m_worker{"an analytics check"};
};

} // namespace sdk
