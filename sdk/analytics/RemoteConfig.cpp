#include "sdk/analytics/RemoteConfig.h"
#include "sdk/analytics/RemoteConfigValues.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/resources/ResourceStore.h"


namespace sdk {

RemoteConfig::RemoteConfig() : m_app(engine::App::Current())
{
    // This run's values: what an earlier run activated.
    const std::filesystem::path file = ActiveFile();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string error;
        const engine::LimitedRead read = engine::ReadFileLimited(file, RemoteConfigValues::MAX_FILE_BYTES);
        if (read.status == engine::LimitedRead::Status::TooLarge)
            engine::Log::Error("Remote config: {0} is {1} bytes, more than the {2} a values file may hold; it is not "
                               "read and no values are activated",
                               file.string(), read.size, RemoteConfigValues::MAX_FILE_BYTES);
        else if (read.status != engine::LimitedRead::Status::Read)
            engine::Log::Error("Remote config: {0} could not be read; no activated values", file.string());
        else if (auto values = ParseValues(read.text, error)) m_active = std::move(*values);
        else engine::Log::Error("Remote config: {0} is malformed ({1}); no activated values", file.string(), error);
    }
    m_frameSub = m_app.onBeginFrame.Subscribe(engine::FrameStage::Sdk, [this] { OnFrame(); });
    m_wakeSource = m_app.AddWakeSource([this] {
        engine::FrameDemand demand = engine::FrameDemand::None();
        for (const PendingFetch& p : m_pending) demand = demand.Earliest(engine::FrameDemand::At(p.due));
        return demand;
    });
    m_teardownSub = m_app.onTeardown.Subscribe([this] { Stop(); });
}

RemoteConfig::~RemoteConfig()
{
    Stop();
}

void RemoteConfig::Stop()
{
    // Teardown and the destructor both come here; the flag makes the second call do nothing and
    // also keeps later fetches out of m_pending.
    if (m_stopped) return;
    m_stopped = true;
    m_worker.Stop();
    m_pending.clear();   // never complete
}

RemoteConfig& RemoteConfig::Get() { return engine::App::Current().Slot<RemoteConfig>(); }

RemoteConfig* RemoteConfig::Find()
{
    engine::App* app = engine::App::TryCurrent();
    return app ? app->FindSlot<RemoteConfig>() : nullptr;
}

std::filesystem::path RemoteConfig::ActiveFile() const { return m_app.services().privateFolder() / ACTIVE_FILE_NAME; }

std::filesystem::path RemoteConfig::ServerValuesFile() const
{
    if (!m_serverFile.empty()) return m_serverFile;
    return m_app.resources().Resolve(SERVER_VALUES_RESOURCE, ".json").value_or(std::filesystem::path());
}

std::optional<std::map<std::string, std::string>> RemoteConfig::ParseValues(std::string_view text, std::string& error)
{
    return RemoteConfigValues::Parse(text, error);
}

AnalyticsTask<bool> RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults)
{
    m_defaults = std::move(defaults);
    AnalyticsTaskSource<bool> source;
    source.SetResult(true);
    return source.Task();
}

void RemoteConfig::TakeActivated() const
{
    std::lock_guard lock(m_activation->mutex);
    if (!m_activation->values) return;
    m_active = std::move(*m_activation->values);
    m_activation->values.reset();
}

const std::map<std::string, std::string>& RemoteConfig::activeValues() const
{
    TakeActivated();
    return m_active;
}

RemoteConfig::ConfigValue RemoteConfig::GetValue(std::string_view key) const
{
    TakeActivated();
    const std::string k(key);
    if (auto it = m_active.find(k); it != m_active.end()) return {it->second, ValueSource::Remote};
    if (auto it = m_defaults.find(k); it != m_defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

AnalyticsTask<bool> RemoteConfig::FetchAndActivateAsync()
{
    ++m_fetches;
    AnalyticsTaskSource<bool> source;
    AnalyticsTask<bool> task = source.Task();
    // The fetch has been counted by now, but its source is dropped without a result.
    if (settings.neverAnswers || m_stopped) return task;
    // Asked for at 10.0 s with a latency of 0.5, the fetch is due at 10.5 and goes out on the
    // first frame at or after that time.
    m_pending.push_back({m_app.time().realtimeSinceStartup() + settings.fetchLatencySeconds, std::move(source)});
    return task;
}

void RemoteConfig::OnFrame()
{
    if (m_pending.empty()) return;
    const double now = m_app.time().realtimeSinceStartup();
    std::vector<PendingFetch> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingFetch& fetch : due) {
        // Decided here, on the main thread; the worker gets plain values.
        std::string refusal;
        if (settings.fetchFails) refusal = "the remote-config service refused the fetch";
        else if (!m_app.services().isNetworkReachable()) refusal = "the network is unreachable";
        const std::filesystem::path serverFile = ServerValuesFile();
        if (refusal.empty() && serverFile.empty()) refusal = "no server values file";
        const std::filesystem::path activeFile = ActiveFile();
        m_worker.Post([source = fetch.source, refusal, serverFile, activeFile, activation = m_activation]() mutable {
            auto fail = [&](const std::string& why) {
                engine::Log::Warning("Remote config: the fetch failed: {0}", why);
                source.SetException(std::make_exception_ptr(RemoteConfigFetchFailed(why)));
            };
            if (!refusal.empty()) return fail(refusal);
            const engine::LimitedRead read = engine::ReadFileLimited(serverFile, RemoteConfigValues::MAX_FILE_BYTES);
            if (read.status == engine::LimitedRead::Status::TooLarge)
                return fail("the server values file " + serverFile.string() + " is larger than " +
                            std::to_string(RemoteConfigValues::MAX_FILE_BYTES) + " bytes");
            if (read.status != engine::LimitedRead::Status::Read)
                return fail("the server values file " + serverFile.string() + " cannot be read");
            std::string error;
            const auto values = ParseValues(read.text, error);
            if (!values) return fail("the server values file " + serverFile.string() + " is malformed (" + error + ")");
            if (!engine::WriteFileAtomic(activeFile, RemoteConfigValues::Write(*values))) return fail("the activated values could not be written");
            {
                std::lock_guard lock(activation->mutex);
                activation->values = *values;
            }
            source.SetResult(true);
        });
    }
}

} // namespace sdk
