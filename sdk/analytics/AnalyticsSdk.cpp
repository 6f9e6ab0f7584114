/*
 * Dependency checks and reports take separate paths here. A check is answered on the caller's
 * thread when nothing delays it; otherwise it goes to the worker, which completes its task once
 * the latency has passed and any hold is released. The counters, the held list and the stop flag
 * are shared between threads and guarded by m_mutex, while tasks are completed outside that lock
 * because their continuations may call back in. Reports are built as JSON on the main thread and
 * funnel through Record, which stamps them, appends them to the local file when it is on, and
 * keeps the latest in memory.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/RotatingLineFile.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"

#include <cxxabi.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <typeinfo>

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;

// UTC wall-clock time with milliseconds, "2024-05-01T12:34:56.789Z".
std::string UtcTimestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part of a second that strftime cannot print: 1714566896789 ms since the
    // epoch leaves 789, printed after the dot as three digits.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", buffer, static_cast<int>(millis));
}

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates the result with malloc, so it is copied into a string and then
    // freed. On failure the raw type name is used, and free accepts the null pointer.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

Json ParameterValue(const AnalyticsParameter::Value& value)
{
    // The JSON value keeps the variant's type, so 3 is written as 3, 41.5 as 41.5 and text as a
    // string.
    return std::visit([](const auto& v) { return Json(v); }, value);
}

void AssertMainThread([[maybe_unused]] const engine::App& app)
{
    assert(app.isMainThread() && "AnalyticsSdk: reports and the file switch are main-thread calls");
}

} // namespace

AnalyticsSdk::AnalyticsSdk() : m_engineApp(engine::App::Current())
{
    m_folder = m_engineApp.services().privateFolder();
    // Needs m_folder set first, since both paths are built from it.
    m_file = std::make_unique<engine::RotatingLineFile>(filePath(), previousFilePath(), MAX_FILE_BYTES);
    m_fileEnabled = m_engineApp.prefs().GetInt(PREF_LOCAL_FILE, 1) != 0;
    // The workers must be gone before the objects their continuations might reach are.
    m_teardownSub = m_engineApp.onTeardown.Subscribe([this] { Stop(); });
}

AnalyticsSdk::~AnalyticsSdk()
{
    Stop();
    CloseFile();
}

AnalyticsSdk& AnalyticsSdk::Get()
{
    return engine::App::Current().Slot<AnalyticsSdk>();
}

AnalyticsSdk* AnalyticsSdk::Find()
{
    engine::App* app = engine::App::TryCurrent();
    return app ? app->FindSlot<AnalyticsSdk>() : nullptr;
}

// ---- start-up ----

AnalyticsTask<AnalyticsDependencyStatus> AnalyticsSdk::CheckAndFixDependenciesAsync()
{
    AnalyticsTaskSource<AnalyticsDependencyStatus> source;
    AnalyticsTask<AnalyticsDependencyStatus> task = source.Task();
    ++m_checkCount;
    {
        std::lock_guard lock(m_mutex);
        // Tested under the lock in which Stop sets the flag, so a check is either posted before
        // the worker is stopped or not posted at all.
        if (m_stopping) return task;   // torn down: the check never answers
        const bool waits = settings.latencySeconds > 0.0 || settings.holdUntilReleased || settings.neverAnswers;
        if (waits) {
            if (settings.holdUntilReleased) m_released = false;
            // A check that never answers takes no place on the worker: its task is simply never completed.
            if (settings.neverAnswers) return task;
            // Counted before the job is posted, so WaitForAnswers cannot miss a check that is
            // already queued.
            ++m_onTheWay;
            if (settings.holdUntilReleased) ++m_heldOnTheWay;
            const auto latency = std::chrono::duration<double>(settings.latencySeconds > 0.0 ? settings.latencySeconds : 0.0);
            // The job carries its own copy of the settings, so changing them for the next check
            // leaves this one as it was started.
            m_worker.PostAfter(std::chrono::duration_cast<engine::WorkerThread::Clock::duration>(latency),
                               [this, source, copy = settings] { LatencyPassed(source, copy); });
            return task;
        }
    }
    // Nothing to wait for. Outside the lock: the continuations may call back into the SDK.
    Answer(source, settings);
    return task;
}

void AnalyticsSdk::Answer(AnalyticsTaskSource<AnalyticsDependencyStatus>& source, const AnalyticsCheckSettings& check)
{
    if (check.fails) source.SetException(std::make_exception_ptr(AnalyticsCheckFailed{}));
    else source.SetResult(check.outcome);
}

void AnalyticsSdk::ReleaseHeldCheck()
{
    std::vector<std::pair<AnalyticsTaskSource<AnalyticsDependencyStatus>, AnalyticsCheckSettings>> held;
    {
        // Setting the flag and taking the list form one step under the lock. A check whose latency
        // ends at the same moment is either in the list taken here or sees the flag and answers by
        // itself.
        std::lock_guard lock(m_mutex);
        m_released = true;
        held.swap(m_held);
    }
    // The ones whose latency has passed answer now, on the worker, in the order they were started.
    for (auto& [source, check] : held)
        m_worker.Post([this, source, check] { AnswerOnWorker(source, check); });
}

void AnalyticsSdk::LatencyPassed(AnalyticsTaskSource<AnalyticsDependencyStatus> source, AnalyticsCheckSettings check)
{
    {
        std::lock_guard lock(m_mutex);
        if (check.holdUntilReleased && !m_released) {
            m_held.emplace_back(std::move(source), std::move(check));   // answered by ReleaseHeldCheck
            return;
        }
    }
    AnswerOnWorker(source, check);
}

void AnalyticsSdk::AnswerOnWorker(AnalyticsTaskSource<AnalyticsDependencyStatus> source, const AnalyticsCheckSettings& check)
{
    // Continuations run here, on the worker, outside the lock.
    Answer(source, check);
    {
        // Counted down only after Answer has returned, so a caller woken in WaitForAnswers knows
        // the continuations have run.
        std::lock_guard lock(m_mutex);
        --m_onTheWay;
        if (check.holdUntilReleased) --m_heldOnTheWay;
    }
    m_answered.notify_all();
}

bool AnalyticsSdk::WaitForAnswers(double seconds)
{
    std::unique_lock lock(m_mutex);
    // Checks held and not released are left out. With three on the way, two of them held, 3 - 2 =
    // 1 keeps waiting until the free one answers; after a release the full count must reach 0. On
    // timeout the result is the condition's value at that moment.
    return m_answered.wait_for(lock, std::chrono::duration<double>(seconds),
                               [this] { return m_onTheWay - (m_released ? 0 : m_heldOnTheWay) <= 0; });
}

void AnalyticsSdk::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Called without the lock: a job still running needs m_mutex to finish, so joining while
    // holding it would deadlock.
    m_worker.Stop();   // checks still waiting are dropped and never answer
    std::vector<std::pair<AnalyticsTaskSource<AnalyticsDependencyStatus>, AnalyticsCheckSettings>> held;
    {
        std::lock_guard lock(m_mutex);
        held.swap(m_held);
    }
    // The held checks never answer either; their sources go here, outside the lock.
}

// ---- analytics ----

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters)
{
    AssertMainThread(m_engineApp);
    Json params = Json::object();
    // A name given twice keeps its first place in the order but takes the last value.
    for (const auto& p : parameters) params[p.name] = ParameterValue(p.value);
    Record({{"type", "event"}, {"name", name}, {"params", std::move(params)}});
}

void AnalyticsSdk::LogScreenView(std::string_view screenName, std::string_view screenClass)
{
    AssertMainThread(m_engineApp);
    Record({{"type", "screen_view"}, {"screen_name", screenName}, {"screen_class", screenClass}});
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value)
{
    AssertMainThread(m_engineApp);
    Record({{"type", "user_property"}, {"name", name}, {"value", value}});
}

// ---- crash reporting ----

void AnalyticsSdk::SetCustomKey(std::string_view key, std::string_view value)
{
    AssertMainThread(m_engineApp);
    // Only the latest value per key stays here, while the record below logs each change.
    m_customKeys[std::string(key)] = value;
    Record({{"type", "crash_key"}, {"key", key}, {"value", value}});
}

void AnalyticsSdk::Log(std::string_view message)
{
    AssertMainThread(m_engineApp);
    Record({{"type", "crash_log"}, {"message", message}});
}

void AnalyticsSdk::RecordException(const std::exception& exception)
{
    AssertMainThread(m_engineApp);
    // typeid on a reference to a polymorphic class gives the thrown object's real type, so a
    // std::runtime_error is not reported as std::exception.
    Record({{"type", "non_fatal"}, {"exception", TypeName(typeid(exception))}, {"message", exception.what()}});
}

// ---- records and the local file ----

void AnalyticsSdk::Record(Json record)
{
    Json line = {{"time", UtcTimestamp()}};
    line.update(record);   // "time" first, then the record's own fields in order
    // Indent -1 puts the object on a single line, and line breaks inside strings are escaped,
    // which keeps one record per line. The replace handler stops invalid UTF-8 from throwing.
    if (m_fileEnabled) WriteLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
    m_recent.push_back(std::move(line));
    // At most one record is added per call, so dropping one is enough: the 513th pushes out the
    // oldest.
    if (m_recent.size() > RECENT_CAPACITY) m_recent.pop_front();
}

std::filesystem::path AnalyticsSdk::filePath() const { return m_folder / FILE_NAME; }
std::filesystem::path AnalyticsSdk::previousFilePath() const { return m_folder / PREVIOUS_FILE_NAME; }

void AnalyticsSdk::WriteLine(const std::string& line)
{
    // One error line per streak of failures (and one per streak of low disk), not one per report.
    switch (m_file->Append(line)) {
    case engine::RotatingLineFile::Result::Written:
        // Only a successful write ends a streak, after which the next failure or low disk is
        // logged again.
        m_fileFailed = false;
        m_fileLowSpace = false;
        break;
    case engine::RotatingLineFile::Result::LowSpace:
        if (!m_fileLowSpace)
            engine::Log::Warning("The disk is almost full: analytics reports are not written to {0} until there is room",
                                 filePath().string());
        m_fileLowSpace = true;
        break;
    case engine::RotatingLineFile::Result::Failed:
        if (!m_fileFailed) engine::Log::Error("Could not write the analytics file {0}: {1}", filePath().string(), std::strerror(errno));
        m_fileFailed = true;
        m_file->Close();   // reopened (and measured again) with the next report
        break;
    }
}

void AnalyticsSdk::CloseFile() { m_file->Close(); }

void AnalyticsSdk::SetLocalFileEnabled(bool enabled)
{
    AssertMainThread(m_engineApp);
    if (!enabled) {
        // Closed before the removal, because an open handle would keep the deleted file's contents
        // alive.
        CloseFile();
        std::error_code ec;
        std::filesystem::remove(filePath(), ec);
        std::filesystem::remove(previousFilePath(), ec);
    }
    m_fileEnabled = enabled;
    m_engineApp.prefs().SetInt(PREF_LOCAL_FILE, enabled ? 1 : 0);
    m_engineApp.prefs().Save();
}

} // namespace sdk
