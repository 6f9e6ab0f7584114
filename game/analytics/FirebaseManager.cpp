#include "game/analytics/FirebaseManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "sdk/analytics/AnalyticsSdk.h"

#include <optional>

namespace game {

namespace {

constexpr const char* NOT_READY = "Firebase not ready";
constexpr const char* READY_NOT_SET = "Firebase ready hasn't been set. Check if a firebase instance existed.";

// The facade's state for one run, in a slot of the current App.
struct FirebaseState {
    engine::ObjRef<FirebaseManager> instance;
    bool instanceCreated = false;             // never cleared: no second check in one run
    std::optional<sdk::AnalyticsApp> app;
    std::optional<bool> firebaseReady;        // empty: undecided
    bool hasReportedReadyError = false;
    engine::Event<bool> handleOnReady;
};

FirebaseState& State() { return engine::App::Current().Slot<FirebaseState>(); }

sdk::AnalyticsSdk& Sdk() { return sdk::AnalyticsSdk::Get(); }

// The gate, with the "not ready" line for the calls that write it.
bool Ready(bool logWhenNotReady)
{
    if (FirebaseManager::CheckInit()) return true;
    if (logWhenNotReady) engine::Log::Info(NOT_READY);
    return false;
}

} // namespace

FirebaseManager* FirebaseManager::instance() { return State().instance.Get(); }

FirebaseManager* FirebaseManager::CreateInstance()
{
    FirebaseState& s = State();
    if (!s.instanceCreated) engine::GameObject::Create(OBJECT_NAME)->AddComponent<FirebaseManager>();
    return s.instance.Get();
}

void FirebaseManager::OnCreate()
{
    FirebaseState& s = State();
    if (s.instanceCreated) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    s.instanceCreated = true;
    s.instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    CheckGooglePlayService();
}

void FirebaseManager::CheckGooglePlayService()
{
    StartRoutine(CheckDependenciesAsync());
}

engine::Routine FirebaseManager::CheckDependenciesAsync()
{
    using Status = sdk::AnalyticsDependencyStatus;
    sdk::AnalyticsTask<Status> check = Sdk().CheckAndFixDependenciesAsync();
    // Runs where the check completes, on the SDK's worker thread: it reads only the task, and logs (the log
    // takes lines from any thread). A failed check throws from Result() and the fault travels on.
    sdk::AnalyticsTask<bool> outcome = check.ContinueWith([](const sdk::AnalyticsTask<Status>& task) {
        const Status status = task.Result();
        if (status == Status::Available) return true;
        engine::Log::Error("Could not resolve all Firebase dependencies: {0}", sdk::ToString(status));
        return false;
    });
    // Polled once a frame (a lock and a flag read), so the answer is picked up on the main thread.
    while (!outcome.IsCompleted()) co_await engine::NextFrame();

    // Main thread from here. A failed check rethrows: the routine ends, the engine logs the exception, and
    // the outcome stays undecided with nobody called back.
    const bool ready = outcome.Result();
    FirebaseState& s = State();
    if (ready) s.app = Sdk().DefaultApp();
    s.firebaseReady = ready;
    if (!s.handleOnReady.Empty()) s.handleOnReady.Raise(nullptr, FirebaseReady());
}

// ---- readiness ----

bool FirebaseManager::CheckInit()
{
    FirebaseState& s = State();
    if (!s.firebaseReady.has_value() && !s.hasReportedReadyError) {
        engine::Log::Error(READY_NOT_SET);
        s.hasReportedReadyError = true;
    }
    return s.firebaseReady.value_or(false);
}

bool FirebaseManager::FirebaseReady() { return State().firebaseReady.value_or(false); }

bool FirebaseManager::IsOutcomeKnown() { return State().firebaseReady.has_value(); }

void FirebaseManager::CheckWaitForReady(ReadyCallback callback)
{
    if (!callback) return;
    FirebaseState& s = State();
    if (s.firebaseReady.has_value()) {
        callback(nullptr, FirebaseReady());
        return;
    }
    s.handleOnReady.Subscribe(std::move(callback)).Release();
}

engine::Event<bool>& FirebaseManager::handleOnReady() { return State().handleOnReady; }

const sdk::AnalyticsApp* FirebaseManager::app()
{
    FirebaseState& s = State();
    return s.app ? &*s.app : nullptr;
}

// ---- analytics ----

void FirebaseManager::LogEvent(std::string_view name)
{
    if (Ready(true)) Sdk().LogEvent(name);
}

void FirebaseManager::LogEvent(std::string_view name, std::string_view paramName, std::string_view value)
{
    if (Ready(true)) Sdk().LogEvent(name, {{paramName, value}});
}

void FirebaseManager::LogEvent(std::string_view name, std::string_view paramName, int32_t value)
{
    if (Ready(false)) Sdk().LogEvent(name, {{paramName, value}});
}

void FirebaseManager::LogEvent(std::string_view name, std::string_view paramName, double value)
{
    if (Ready(false)) Sdk().LogEvent(name, {{paramName, value}});
}

void FirebaseManager::LogEvent(std::string_view name, const std::vector<sdk::AnalyticsParameter>& parameters)
{
    if (Ready(true)) Sdk().LogEvent(name, parameters);
}

void FirebaseManager::LogGameEvent(std::string_view paramName, std::string_view value)
{
    LogEvent(GAME_EVENT_NAME, paramName, value);
}

void FirebaseManager::LogScreenView(std::string_view screenName, std::string_view screenClass)
{
    if (Ready(true)) Sdk().LogScreenView(screenName, screenClass);
}

void FirebaseManager::SetUserProperties(std::string_view name, std::string_view property)
{
    if (Ready(false)) Sdk().SetUserProperty(name, property);
}

// ---- crash reporting ----

void FirebaseManager::SetCustomKey(std::string_view key, std::string_view value)
{
    if (Ready(false)) Sdk().SetCustomKey(key, value);
}

void FirebaseManager::LogCrashlytics(std::string_view message)
{
    if (Ready(false)) Sdk().Log(message);
}

void FirebaseManager::LogException(const std::exception& exception)
{
    if (Ready(false)) Sdk().RecordException(exception);
}

} // namespace game
