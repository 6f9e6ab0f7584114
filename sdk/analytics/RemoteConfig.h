#pragma once
#include "engine/core/Signal.h"
#include "engine/core/WorkerThread.h"
#include "sdk/analytics/AnalyticsTask.h"

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class App; }

namespace sdk {

/// How the stand-in's fetch answers. Set before FetchAndActivateAsync.
struct RemoteConfigSettings {
    /// Seconds of the App's real clock before the fetch is carried out (a phone takes a few tenths).
    double fetchLatencySeconds = 0.5;
    /// The service fails the fetch (as a phone whose request the server refused).
    bool fetchFails = false;
    /// The fetch never answers: its task never completes.
    bool neverAnswers = false;
};

/// The exception a failed fetch completes with; what() says why.
class RemoteConfigFetchFailed final : public std::exception {
public:
    explicit RemoteConfigFetchFailed(std::string why) : m_why(std::move(why)) {}
    const char* what() const noexcept override { return m_why.c_str(); }

private:
    std::string m_why;
};

/// Desktop stand-in for the phone's remote-config service, one per App (App::Slot<RemoteConfig>(), made
/// on first use).
///
/// - Server values: a JSON object of string values, the packaged file "RemoteConfigServerValues.json"
///   (content/settings) unless SetServerValuesFile named another (the --remote-config option).
/// - Fetch-and-activate: after settings.fetchLatencySeconds of the App's real clock, the worker thread reads
///   the server values and writes them atomically to "<private folder>/remote_config.json". The task
///   completes there, on the worker, with true; it fails (RemoteConfigFetchFailed) when the network is
///   unreachable, the file is missing or malformed, the write fails, or settings say so.
/// - Activated values are active at once and kept for the next start, as the phone's service does: until a
///   fetch of this run has completed, reads give what the file held when the stand-in was made (first use:
///   what an earlier run activated), over the local defaults; from the moment a successful fetch's task
///   has completed, they give the values it fetched. So the first run reads the empty local default until
///   its fetch ends.
/// - Bad files never throw out of here: a malformed file of activated values is logged and read as none.
///
/// Calls are main-thread; only the tasks complete on the worker. The worker stops and joins at App teardown.
class RemoteConfig {
public:
    static constexpr const char* ACTIVE_FILE_NAME = "remote_config.json";
    static constexpr const char* SERVER_VALUES_RESOURCE = "RemoteConfigServerValues";

    enum class ValueSource { Static, Default, Remote };
    struct ConfigValue {
        std::string stringValue;
        ValueSource source = ValueSource::Static;
    };

    RemoteConfig();
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    /// The running App's stand-in (made on first use). Asserts when no App runs.
    static RemoteConfig& Get();
    static RemoteConfig* Find();

    RemoteConfigSettings settings;

    /// Reads server values from `file` instead of the packaged file.
    void SetServerValuesFile(std::filesystem::path file) { m_serverFile = std::move(file); }
    /// The file a fetch reads now (empty when the packaged one is missing).
    std::filesystem::path ServerValuesFile() const;
    std::filesystem::path ActiveFile() const;

    /// Installs the local defaults; completes at once (true).
    AnalyticsTask<bool> SetDefaultsAsync(std::map<std::string, std::string> defaults);
    AnalyticsTask<bool> FetchAndActivateAsync();
    /// The active value of `key`: activated (by this run's completed fetch, else at an earlier start), else
    /// the local default, else "" (Static).
    ConfigValue GetValue(std::string_view key) const;
    const std::map<std::string, std::string>& activeValues() const;
    /// Fetches started so far.
    int fetchCount() const { return m_fetches; }

    /// A values file's contents: a JSON object whose every member is a string; nothing, with `error`
    /// saying why, otherwise. Never throws.
    static std::optional<std::map<std::string, std::string>> ParseValues(std::string_view text, std::string& error);
    /// Blocks until the worker has finished what it was given (tests).
    void WaitIdle() { m_worker.WaitIdle(); }

private:
    struct PendingFetch {
        double due;
        AnalyticsTaskSource<bool> source;
    };
    // Values a fetch activated on the worker, handed to the main thread. The worker stores them before it
    // completes the fetch's task, so a main-thread read that follows the task's completion sees them.
    struct Activation {
        std::mutex mutex;
        std::optional<std::map<std::string, std::string>> values;
    };
    void OnFrame();
    void Stop();
    void TakeActivated() const;

    engine::App& m_app;
    std::filesystem::path m_serverFile;
    mutable std::map<std::string, std::string> m_active;   // activated at an earlier start, or by this run
    std::shared_ptr<Activation> m_activation = std::make_shared<Activation>();
    std::map<std::string, std::string> m_defaults;
    std::vector<PendingFetch> m_pending;
    int m_fetches = 0;
    bool m_stopped = false;
    engine::Connection m_frameSub, m_teardownSub, m_wakeSource;
    engine::WorkerThread m_worker{"a remote-config job"};   // last: joined first
};

} // namespace sdk
