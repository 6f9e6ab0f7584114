#include "game/ads/FirebaseRemoteConfigHelper.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/AppServices.h"
#include "game/ads/RemoteConfigAdsPlacement.h"
#include "game/analytics/FirebaseManager.h"
#include "sdk/analytics/Installations.h"
#include "sdk/analytics/RemoteConfig.h"

namespace Quorvane::AdsMediation {

namespace {

struct RemoteConfigStatics {
    engine::ObjRef<FirebaseRemoteConfigHelper> instance;
    bool instanceTaken = false;
    std::optional<bool> initSuccess;
    FirebaseRemoteConfigHelper::FetchCallback onFetchComplete;
    FirebaseRemoteConfigHelper::FetchCallback onInitDecided;
};

RemoteConfigStatics& Statics() { return engine::App::Current().Slot<RemoteConfigStatics>(); }

// Calls the waiting listeners once and forgets them (a listener reads its configuration once per run).
void CallFetchListeners(bool success)
{
    FirebaseRemoteConfigHelper::FetchCallback listeners = std::move(Statics().onFetchComplete);
    Statics().onFetchComplete = {};
    if (listeners) listeners(nullptr, success);
}

void CallInitListeners()
{
    FirebaseRemoteConfigHelper::FetchCallback listeners = std::move(Statics().onInitDecided);
    Statics().onInitDecided = {};
    if (listeners) listeners(nullptr, FirebaseRemoteConfigHelper::InitSuccessValue());
}

// Readiness decided: the callback now. Undecided: it waits in `waiting`.
void NowOrWaitIn(FirebaseRemoteConfigHelper::FetchCallback& waiting, FirebaseRemoteConfigHelper::FetchCallback::Callback callback,
                 const engine::Object* owner)
{
    if (!callback) return;
    if (Statics().initSuccess.has_value()) {
        callback(nullptr, FirebaseRemoteConfigHelper::InitSuccessValue());
        return;
    }
    waiting.Add(std::move(callback), owner);
}

} // namespace

FirebaseRemoteConfigHelper* FirebaseRemoteConfigHelper::instance()
{
    engine::App* app = engine::App::TryCurrent();
    RemoteConfigStatics* s = app ? app->FindSlot<RemoteConfigStatics>() : nullptr;
    return s ? s->instance.Get() : nullptr;
}

std::optional<bool> FirebaseRemoteConfigHelper::initSuccess() { return Statics().initSuccess; }

FirebaseRemoteConfigHelper::FetchCallback& FirebaseRemoteConfigHelper::onFetchComplete() { return Statics().onFetchComplete; }

FirebaseRemoteConfigHelper::FetchCallback& FirebaseRemoteConfigHelper::onInitDecided() { return Statics().onInitDecided; }

void FirebaseRemoteConfigHelper::OnCreate()
{
    RemoteConfigStatics& s = Statics();
    if (s.instanceTaken) {
        // One helper per run. It shares its object with the ads manager, so only the component goes.
        engine::GameObject::Destroy(this);
        return;
    }
    s.instanceTaken = true;
    s.instance = this;
    m_registered = true;
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine::GameObject::DontDestroyOnLoad(root);
    game::FirebaseManager::CheckWaitForReady(this, &FirebaseRemoteConfigHelper::OnFirebaseReady);
}

void FirebaseRemoteConfigHelper::OnFirebaseReady(engine::Object*, bool isReady)
{
    Statics().initSuccess = isReady;
    // Before anything else: the ads asked for next must already see the earlier run's switches.
    CallInitListeners();
    if (isReady) StartRoutine(Init());
    else CallFetchListeners(false);   // they read nothing and say so; ads run on their defaults
}

void FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(FetchCallback::Callback callback, const engine::Object* owner)
{
    NowOrWaitIn(Statics().onFetchComplete, std::move(callback), owner);
}

void FirebaseRemoteConfigHelper::CheckAndHandleInit(FetchCallback::Callback callback, const engine::Object* owner)
{
    NowOrWaitIn(Statics().onInitDecided, std::move(callback), owner);
}

bool FirebaseRemoteConfigHelper::InitSuccessValue()
{
    if (Statics().initSuccess == true) return true;
    engine::Log::Info("Firebase Remote: init not success");
    return false;
}

std::optional<std::string> FirebaseRemoteConfigHelper::GetString(std::string_view key, std::optional<std::string> defaultValue)
{
    if (!InitSuccessValue()) return defaultValue;
    return sdk::RemoteConfig::Get().GetValue(key).stringValue;
}

sdk::AnalyticsTask<std::optional<std::string>> FirebaseRemoteConfigHelper::GetFirebaseInstanceId()
{
    if (!game::FirebaseManager::FirebaseReady()) {
        sdk::AnalyticsTaskSource<std::optional<std::string>> none;
        none.SetResult(std::nullopt);
        return none.Task();
    }
    // Runs on the worker that completes the request; the log is safe from any thread.
    return sdk::Installations::Get().GetIdAsync().ContinueWith(
        [](const sdk::AnalyticsTask<std::string>& done) -> std::optional<std::string> {
            if (done.IsFaulted()) return std::nullopt;
            std::string id = done.Result();
            engine::Log::Info("Instance ID Token {0}", id);
            return id;
        });
}

engine::Routine FirebaseRemoteConfigHelper::Init()
{
    sdk::AnalyticsTask<std::optional<std::string>> idTask = GetFirebaseInstanceId();
    // Polled once a frame (a lock and a flag read), so the answer is picked up on the main thread.
    while (!idTask.IsCompleted()) co_await engine::NextFrame();
    const std::optional<std::string> id = idTask.IsFaulted() ? std::nullopt : idTask.Result();
    engine::App& app = engine::App::Current();
    if (app.services().isDevelopmentBuild() && showFirebaseInstanceId && id) app.services().SetClipboardText(*id);

    if (!game::FirebaseManager::FirebaseReady()) co_return;
    engine::Log::Info("Firebase ready: {0}", "True");
    sdk::RemoteConfig& config = sdk::RemoteConfig::Get();
    config.SetDefaultsAsync({{RemoteConfigAdsPlacement::RMCF_ADS_PLACEMENT_CONFIG, ""}});
    Statics().initSuccess = true;

    engine::Log::Info("Fetching data...");
    sdk::AnalyticsTask<bool> fetch = config.FetchAndActivateAsync();
    while (!fetch.IsCompleted()) co_await engine::NextFrame();
    // However it ended: a failed fetch leaves the values active before it.
    engine::Log::Info("Fetch async done");
    CallFetchListeners(true);
}

} // namespace Quorvane::AdsMediation
