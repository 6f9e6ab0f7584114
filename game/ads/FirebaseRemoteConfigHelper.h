#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/MulticastDelegate.h"
#include "sdk/analytics/AnalyticsTask.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::AdsMediation {

/// Starts remote configuration once the analytics service is ready: installs the local default, fetches and
/// activates the remote values, and tells its listeners when that is done. Sits on the template
/// "AdsManager"; the first one made is the instance (a later one removes itself).
///
/// Readiness comes through FirebaseManager::CheckWaitForReady, so an outcome decided before this helper
/// existed still reaches it. Not ready: remote config is never read (every read answers its default), and
/// the listeners waiting in onInitDecided and onFetchComplete are called once with false, so they install
/// nothing and say so.
///
/// Two moments for a reader: from readiness on (onInitDecided, CheckAndHandleInit) the values activated by
/// an earlier run can be read, which is what the first ad requests of a run must see; once this run's
/// fetch-and-activate has ended (onFetchComplete), the values it brought.
///
/// Static state (instance, initSuccess, onFetchComplete) lives in a slot of the current App. All calls and
/// callbacks run on the main thread: the SDK's tasks complete on its worker and are picked up by a routine
/// that polls them once a frame.
class FirebaseRemoteConfigHelper final : public engine::Component {
public:
    /// (sender: always null, success).
    using FetchCallback = MulticastDelegate<void(engine::Object*, bool)>;

    /// In a development build, copy the installation ID to the clipboard.
    bool showFirebaseInstanceId = false;

    static FirebaseRemoteConfigHelper* instance();
    /// Undecided (nothing) until readiness is known.
    static std::optional<bool> initSuccess();
    static FetchCallback& onFetchComplete();

    /// Called once, with InitSuccessValue(), when readiness has been decided; then forgotten.
    static FetchCallback& onInitDecided();

    /// Decided: callback(null, InitSuccessValue()) now. Undecided: the callback waits in onFetchComplete
    /// (held weakly by `owner` when given).
    static void CheckAndHandleFetchConfig(FetchCallback::Callback callback, const engine::Object* owner = nullptr);
    /// Decided: callback(null, InitSuccessValue()) now. Undecided: the callback waits in onInitDecided (held
    /// weakly by `owner` when given), so it runs as soon as the earlier run's values are readable.
    static void CheckAndHandleInit(FetchCallback::Callback callback, const engine::Object* owner = nullptr);
    /// True when initSuccess is true; otherwise the info line "Firebase Remote: init not success" and false.
    static bool InitSuccessValue();
    /// Not initialised: defaultValue. Otherwise the active value of `key` (its local default, or "", when
    /// nothing was activated for it).
    static std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue);

    /// The installation ID when the analytics service is ready and the request succeeded; nothing otherwise.
    /// The task completes on the SDK's worker thread.
    sdk::AnalyticsTask<std::optional<std::string>> GetFirebaseInstanceId();

    void OnFirebaseReady(engine::Object* sender, bool isReady);

protected:
    void OnCreate() override;

private:
    engine::Routine Init();
    bool m_registered = false;
};

} // namespace Quorvane::AdsMediation
