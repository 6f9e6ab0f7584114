#include "game/screens/splash/MainController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/Const.h"
#include "engine/render/Camera.h"
#include "game/screenflow/CameraDestroyer.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screens/splash/LoadingController.h"
#include "game/screens/splash/StartupWarmup.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace game {

namespace {
using Kiln::View::Manager;
using Kiln::View::ManagerObject;
using Quorvane::AdsMediation::AdPlacement;
using Quorvane::AdsMediation::AdsManager;

double RealNow() { return engine::App::Current().time().realtimeSinceStartup(); }
} // namespace

void MainController::OnStart()
{
    StartRoutine(StartUp());
}

float MainController::BarValue() const
{
    const engine::Slider* bar = loadProgress.Get();
    return bar ? bar->value() : loadingValue;
}

void MainController::SetBarValue(float value)
{
    if (engine::Slider* bar = loadProgress.Get()) bar->SetValue(value);
}

void MainController::SetLoadingValue(float value)
{
    loadingValue = value;
    SetBarValue(value);
}

void MainController::OnLateUpdate()
{
    engine::Text* label = loadProgressLabel.Get();
    if (!label) return;
    // Whole percent, rounded down, so "100%" shows only once the bar is full. A new raster only on change.
    const int percent = static_cast<int>(std::floor(BarValue() * 100.0f + 1e-3f));
    if (percent == m_labelPercent) return;
    m_labelPercent = percent;
    label->text = fmt::format(fmt::runtime(LOADING_LABEL_FORMAT), percent);
}

engine::Routine MainController::StartUp()
{
    // Steps 1 to 3. This is the screen manager's first use (see the class comment).
    AdsManager::TIME_BETWEEN_ADS() = TIME_BETWEEN_ADS;
    Manager::SetLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
    Manager::SetShieldColor(SHIELD_COLOR);
    // The host object's background camera would draw the splash's world a second time, at its own size: off
    // while the splash's camera lives, as the manager does for a main screen with a camera of its own.
    if (engine::Camera* camera = Camera()) {
        if (ManagerObject* host = Manager::Object()) host->ActivateBackgroundCamera(false);
        if (!camera->gameObject()->GetComponent<Kiln::View::CameraDestroyer>())
            camera->gameObject()->AddComponent<Kiln::View::CameraDestroyer>();
    }

    // Step 4, then a frame for the splash to be seen before any real work begins.
    StartRoutine(LoadingBar());
    if (StartupWarmup* w = warmup.Get()) m_warmupRoutine = w->StartRoutine(w->Run());
    co_await engine::NextFrame();

    // Step 5. The callback may run inside this call (the outcome is known already) or frames later, after the
    // splash is gone: it holds a weak handle, and the splash analytics are sent whenever it comes.
    engine::ObjRef<MainController> self(this);
    FirebaseManager::CheckWaitForReady([self](engine::Object* sender, bool isReady) {
        if (MainController* splash = self.Get()) splash->OnFirebaseReady(sender, isReady);
        else SendSplashAnalytics();
    });

    // Step 6.
    CheckShowOpenAds(nullptr, FirebaseManager::FirebaseReady());

    // Step 7: a bounded wait for the analytics service; none at all if the callback has run. Readiness is
    // also when remote config can give the placement switches an earlier run activated, so the start-up ad
    // is asked for only after this wait: asked for sooner, it would ignore a switch that turns it off.
    for (int i = 0; i < ANALYTICS_WAIT_STEPS && !firebaseCallbackSuccess; ++i) {
        co_await engine::RealSeconds(ANALYTICS_WAIT_STEP);
        ++m_analyticsWaits;
    }
    RequestOpenAds();

    // Step 8 sets the target only: the bar runs up to it on its own routine.
    loadingValue = LOADING_TARGET;

    // Step 9: the ad decision, within its limit.
    while (!doneLoadAds.has_value()) {
        if (RealNow() - m_adRequestTime >= START_AD_WAIT_LIMIT) {
            engine::Log::Warning("The start-up ad did not answer within {0} s: the game goes on without it",
                                 START_AD_WAIT_LIMIT);
            m_adWaitExpired = true;
            doneLoadAds = false;
            break;
        }
        co_await engine::RealSeconds(AD_DECISION_POLL);
    }
    // The warm-up normally finished long before; the showroom's build relies on what it loaded. (Polled with
    // plain frame waits: a wait condition holding a routine handle would be a temporary with a non-trivial
    // destructor inside co_await, which g++ 12 destroys twice.)
    for (;;) {
        StartupWarmup* w = warmup.Get();
        if (!w || w->done() || !m_warmupRoutine.IsRunning()) break;
        co_await engine::NextFrame();
    }

    // Steps 10 and 11.
    SetLoadingValue(1.0f);
    if (doneLoadAds.value_or(false))
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(AdPlacement::Inter_Splash);

    // Step 12, once the manager accepts it: a Load during a main screen's fade-in is dropped, and this is the
    // splash's only Load. A fade-in ends within one fade, so the wait is bounded.
    if (ManagerObject* host = Manager::Object(); host && host->GetState() == ManagerObject::State::SHIELD_FADE_IN) {
        const double until = RealNow() + Manager::SceneFadeDuration();
        for (;;) {
            const ManagerObject* now = Manager::Object();
            if (!now || now->GetState() != ManagerObject::State::SHIELD_FADE_IN || RealNow() >= until) break;
            co_await engine::NextFrame();
        }
    }
    m_showroomRequested = true;
    Manager::Load(NEXT_SCENE_NAME);
}

engine::Routine MainController::LoadingBar()
{
    for (;;) {
        if (!loadProgress || BarValue() >= BAR_STOP) co_return;
        // Fast steps follow each other without the stop check; the slow step after them is checked.
        while (loadProgress && BarValue() < loadingValue) {
            SetBarValue(BarValue() + BAR_FAST_STEP);
            co_await engine::NextFrame();
        }
        if (!loadProgress) co_return;
        SetBarValue(BarValue() + BAR_SLOW_STEP);
        co_await engine::NextFrame();
    }
}

void MainController::SendSplashAnalytics()
{
    FirebaseManager::LogEvent(SPLASH_SHOW_EVENT);
    FirebaseManager::LogScreenView(SPLASH_SCREEN_NAME, SPLASH_SCREEN_CLASS);
    FirebaseManager::SetUserProperties(VERSION_CODE_PROPERTY, std::to_string(Const::BUILD_VERSION_CODE));
}

void MainController::OnFirebaseReady(engine::Object* /*sender*/, bool /*isReady*/)
{
    SendSplashAnalytics();
    firebaseCallbackSuccess = true;
}

void MainController::CheckShowOpenAds(engine::Object* /*sender*/, bool /*firebaseSuccess*/)
{
    engine::PreferenceStore& prefs = engine::App::Current().prefs();
    const int count = prefs.GetInt(Const::PREF_OPEN_COUNT, 0);
    showOpenAds = count != 0;
    // The first use of the ads manager makes it and starts the ads SDK, so it is ready by the time the
    // request goes out (RequestOpenAds, after the analytics wait).
    AdsManager::Instance();
    prefs.SetInt(Const::PREF_OPEN_COUNT, count + 1);
    if (!prefs.Save()) engine::Log::Error("The launch count could not be written");
}

void MainController::RequestOpenAds()
{
    if (!showOpenAds.has_value()) return;   // CheckShowOpenAds has not decided
    m_adRequestTime = RealNow();
    // Without an ads manager (its template missing, logged there) there is no start-up ad.
    AdsManager* ads = AdsManager::instance();
    if (*showOpenAds) {
        // The answer may come inside this call (ads not allowed, offline): it sets doneLoadAds, and nothing
        // here overwrites it afterwards.
        engine::ObjRef<MainController> self(this);
        if (ads) {
            ads->RequestInterstitialNoShow(
                AdPlacement::Inter_Splash,
                [self](bool success) {
                    if (MainController* splash = self.Get()) splash->OnFinishLoadAds(success);
                },
                false);
        } else {
            OnFinishLoadAds(false);
        }
    } else {
        if (ads) ads->RequestInterstitialNoShow(AdPlacement::Interstitial, {}, false);
        doneLoadAds = false;
    }
}

void MainController::OnFinishLoadAds(bool success)
{
    if (m_adWaitExpired) {
        engine::Log::Info("The start-up ad answered after the splash stopped waiting; it is not shown");
        return;
    }
    if (doneLoadAds.has_value()) return;   // one answer per request
    doneLoadAds = success;
}

} // namespace game
