/*
 * Connects the ads code to the program's start-up in three steps. Template registration supplies
 * the builders that assemble the ads manager and the AdMob helper as game objects. Option
 * registration declares two file arguments, and StartAds later reads them from the parsed command
 * line to install the house ads as the SDK and, if asked, to redirect remote config.
 */
#include "game/ads/AdsLaunch.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/launch/Launcher.h"
#include "engine/resources/ResourceStore.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FirebaseRemoteConfigHelper.h"
#include "game/ads/HandleAdsManagerMessage.h"
#include "game/ads/RemoteConfigAdsPlacement.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/analytics/RemoteConfig.h"

#include <filesystem>

namespace Quorvane::AdsMediation {

namespace {
// Shared by registration and lookup, so the declared name and the one StartAds asks for cannot
// drift apart.
constexpr const char* ADS_CONFIG_OPTION = "--ads-config";
constexpr const char* REMOTE_CONFIG_OPTION = "--remote-config";
} // namespace

void RegisterAdsTemplates()
{
    engine::ResourceStore::RegisterTemplate(AdsManager::TEMPLATE_PATH, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(AdsManager::TEMPLATE_PATH, parent);
        root->AddComponent<AdsManager>();   // first: it makes the network helpers in its OnCreate
        root->AddComponent<HandleAdsManagerMessage>();
        root->AddComponent<FirebaseRemoteConfigHelper>()->showFirebaseInstanceId = true;
        root->AddComponent<RemoteConfigAdsPlacement>();
        return root;
    });
    engine::ResourceStore::RegisterTemplate(AdsManager::ADMOB_TEMPLATE_PATH, [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create(AdsManager::ADMOB_TEMPLATE_PATH, parent);
        // The flag is set once AddComponent has returned, so code running inside that call still
        // sees the member's default.
        root->AddComponent<AdMobManager>()->cacheInterstitial = false;
        return root;
    });
}

void RegisterAdsLaunchOptions(engine::LaunchSetup& setup)
{
    setup.options.push_back({ADS_CONFIG_OPTION, true, "FILE",
                             "house-ads settings: load latency and outcome per format, video length, close delay, "
                             "banner refresh (JSON)"});
    setup.options.push_back({REMOTE_CONFIG_OPTION, true, "FILE",
                             "remote-config server values to fetch instead of the packaged ones (JSON of strings)"});
}

void StartAds(engine::App& app, const engine::LaunchArgs& args)
{
    sdk::ads::HouseAdsConfig config;
    if (args.Has(ADS_CONFIG_OPTION)) config = sdk::ads::HouseAdsConfig::LoadFileOrDefaults(args.Get(ADS_CONFIG_OPTION));
    // Runs with or without the option; lacking it, the default-constructed config is used. The
    // config is moved from here and must not be read afterwards.
    sdk::ads::MobileAds::Install(app, sdk::ads::HouseAds::Make(app, std::move(config)));
    if (args.Has(REMOTE_CONFIG_OPTION)) {
        const std::filesystem::path file = args.Get(REMOTE_CONFIG_OPTION);
        std::error_code ec;
        // The error_code overload reports an inaccessible path as false instead of throwing, so a
        // bad path costs only a warning.
        if (!std::filesystem::is_regular_file(file, ec))
            engine::Log::Warning("Remote config: {0} is not a file; fetches will fail", file.string());
        // Set even after the warning, so a mistyped path shows up as failing fetches rather than
        // as packaged values that look like the requested ones.
        sdk::RemoteConfig::Get().SetServerValuesFile(file);
    }
}

} // namespace Quorvane::AdsMediation
