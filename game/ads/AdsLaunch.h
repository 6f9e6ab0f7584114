#pragma once

namespace engine {
class App;
struct LaunchArgs;
struct LaunchSetup;
} // namespace engine

namespace Quorvane::AdsMediation {

// How a run of the game sets up its ads layer. Called by the game's registration (game::RegisterGame):
//
//     RegisterAdsTemplates();                 // at registration, before any scene loads
//     RegisterAdsLaunchOptions(setup);        // adds --ads-config FILE and --remote-config FILE
//     setup.onStart = [](App& app, const LaunchArgs& args) { StartAds(app, args); ... };

/// Registers the templates "AdsManager" (AdsManager, HandleAdsManagerMessage, FirebaseRemoteConfigHelper,
/// RemoteConfigAdsPlacement) and "AdmobManager" (AdMobManager). The paths "FacebookAudienceNetworkHelper"
/// and "EngineAdsHelper" stay unregistered. Registering again replaces them.
void RegisterAdsTemplates();

/// Adds the command-line options "--ads-config FILE" (house-ads latency, outcomes, video length, close
/// delay, banner refresh) and "--remote-config FILE" (the remote-config server values to fetch).
void RegisterAdsLaunchOptions(engine::LaunchSetup& setup);

/// Chooses the run's ads SDK: house ads with the --ads-config settings (a malformed or unreadable file is
/// logged and the defaults are used), and points the remote-config stand-in at the --remote-config file.
/// --offline needs nothing here: house ads and remote config read the engine's reachability.
void StartAds(engine::App& app, const engine::LaunchArgs& args);

} // namespace Quorvane::AdsMediation
