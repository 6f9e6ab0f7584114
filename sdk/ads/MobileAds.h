#pragma once
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InitializationStatus.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardBasedVideoAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"

#include <functional>
#include <memory>
#include <string>

namespace engine { class App; }

namespace sdk::ads {

/// The mobile ads SDK as the game talks to it. Two implementations exist: house ads drawn by the game
/// itself (HouseAds, what a desktop run uses) and a scriptable test double (ScriptedMobileAds, in the
/// sdk_testing library the tests link; the game never does). One is
/// chosen per App with Install, before the ads layer first asks for it; without one, Current() makes house
/// ads with the default settings.
///
/// Rules every implementation keeps:
/// - Calls come from the main thread.
/// - Events are raised on the SDK's own thread, in the order they happen; their timing follows the App's
///   clocks (real time), so a manual clock drives them exactly.
/// - Requests made before start-up has completed wait, and are served after it.
/// - No event of an object starts after its Destroy returns.
/// - The SDK's threads stop and are joined at App teardown (App::onTeardown), before the game's objects go;
///   events still queued then are dropped.
class MobileAds {
public:
    virtual ~MobileAds() = default;

    /// Starts the SDK; `onComplete` is called once, on the SDK's thread, with the status report.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual bool initialized() const = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    /// The one rewarded video of the app.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    /// Loads a rewarded interstitial; `onComplete` is called once, on the SDK's thread.
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            RewardedInterstitialLoadCallback onComplete) = 0;

    /// The running App's SDK: the installed one, else house ads with default settings (made now). Asserts
    /// when no App runs. Main thread.
    static MobileAds& Current();
    /// The installed SDK, or null (nothing made).
    static MobileAds* Find();
    /// Chooses the SDK of `app` (replacing one installed earlier, which is shut down).
    static void Install(engine::App& app, std::shared_ptr<MobileAds> ads);
};

} // namespace sdk::ads
