#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "sdk/analytics/AnalyticsParameter.h"

#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

namespace sdk {
struct AnalyticsApp;
}

namespace game {

/// The one entry point through which the game reports analytics (events, screen views, user properties) and
/// crash data (custom keys, log lines, non-fatal exceptions), over the analytics SDK (sdk::AnalyticsSdk).
///
/// Readiness: the SDK's dependency check runs once per run, started by the first FirebaseManager component
/// (the object is moved to the scene that survives loads; later components destroy their own object). Its
/// outcome is undecided until the check has answered, then true or false for the rest of the run. Every
/// reporting call goes through CheckInit() and is dropped, never queued, while the outcome is not true:
///   - the string forms of LogEvent, the parameter-list form, LogGameEvent and LogScreenView write the info
///     line "Firebase not ready"; the integer and double forms of LogEvent and the other calls drop silently;
///   - any reporting call before the outcome is decided also logs, once per run, the error
///     "Firebase ready hasn't been set. Check if a firebase instance existed." (also when no component exists).
/// Names and values go through unchanged. No call reports an error to its caller.
///
/// The check's answer arrives on the SDK's worker thread; the routine that waits for it resumes on the main
/// thread, records the outcome and only then calls handleOnReady, so registering (CheckWaitForReady) and
/// calling happen on one thread and a callback is never lost or called twice. A check that fails with an
/// exception records nothing: the engine logs the exception and the outcome stays undecided.
///
/// State lives in a slot of the running App (a new App is a new run). Main thread only.
class FirebaseManager final : public engine::Component {
public:
    /// (sender: always null, ready).
    using ReadyCallback = engine::Event<bool>::Callback;

    /// Name of the object CreateInstance makes.
    static constexpr const char* OBJECT_NAME = "FirebaseManager";
    static constexpr const char* GAME_EVENT_NAME = "game_event_release";

    /// The first component that was created; null before, or if it has been destroyed since.
    static FirebaseManager* instance();
    /// Makes a root object with the component unless one has been created this run; returns the instance.
    static FirebaseManager* CreateInstance();

    // ---- analytics ----
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view paramName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view paramName, int32_t value);
    static void LogEvent(std::string_view name, std::string_view paramName, double value);
    /// All parameters, in the order given.
    static void LogEvent(std::string_view name, const std::vector<sdk::AnalyticsParameter>& parameters);
    /// LogEvent("game_event_release", paramName, value).
    static void LogGameEvent(std::string_view paramName, std::string_view value);
    static void LogScreenView(std::string_view screenName, std::string_view screenClass);
    static void SetUserProperties(std::string_view name, std::string_view property);

    // ---- crash reporting ----
    static void SetCustomKey(std::string_view key, std::string_view value);
    static void LogCrashlytics(std::string_view message);
    static void LogException(const std::exception& exception);

    // ---- readiness ----
    /// Outcome known: `callback(nullptr, FirebaseReady())` now, before this returns, and not kept. Otherwise
    /// it is added to handleOnReady and called once when the outcome arrives, true or false.
    static void CheckWaitForReady(ReadyCallback callback);
    /// The same with `owner->*method` as the callback, held by `owner`: it is dropped if the owner goes first.
    template <class T>
    static void CheckWaitForReady(T* owner, void (T::*method)(engine::Object*, bool))
    {
        if (IsOutcomeKnown()) (owner->*method)(nullptr, FirebaseReady());
        else handleOnReady().Subscribe(owner, method).Release();
    }
    /// The outcome; false while undecided.
    static bool FirebaseReady();
    /// The outcome has been decided (true or false).
    static bool IsOutcomeKnown();
    /// The gate of every reporting call (see the class comment for its one-time error line).
    static bool CheckInit();
    /// Called once, in the order added, when the outcome becomes known. Never cleared; a callback added
    /// after that is never called (use CheckWaitForReady).
    static engine::Event<bool>& handleOnReady();
    /// The SDK's default app once the dependencies were found available; null otherwise.
    static const sdk::AnalyticsApp* app();

protected:
    void OnCreate() override;

private:
    void CheckGooglePlayService();
    engine::Routine CheckDependenciesAsync();
};

} // namespace game
