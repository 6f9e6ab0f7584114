// Rewarded interstitials (offered by the ads manager, unused by the game's screens): load, show, reward,
// dismissal, failure to present, and stale events of an ad already dismissed.
#include "AdsTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

using ScriptedRewarded = ScriptedMobileAds::RewardedInterstitial;

/// Loads one through the manager; the loaded ad.
std::shared_ptr<ScriptedRewarded> LoadOne(AdsWorld& w, RewardAnswers& loaded)
{
    w.Manager().RequestInterstitialRewardedNoShow(AdPlacement::Reward, loaded.Callback(), true);
    w.ads->Complete(w.WaitForLoad(Format::RewardedInterstitial));
    // The loaded event needs frames to travel back to the manager and its callback; 0.2 s covers
    // that.
    w.Seconds(0.2);
    // Returns the newest ad, or null when none was made, so callers assert on it first. Shared
    // ownership lets a test go on raising events on an ad that the ads layer has finished with.
    return w.ads->rewardedInterstitials().empty() ? nullptr : w.ads->rewardedInterstitials().back();
}

TEST(AdsManagerRewardedInterstitial, LoadedShownAndRewardedAnswersFinishedOnceEvenWhenDismissedAfter)
{
    AdsWorld w;
    RewardAnswers loaded, closed;
    auto ad = LoadOne(w, loaded);
    ASSERT_TRUE(ad);
    ASSERT_EQ(loaded.values.size(), 1u);
    // For a request that only loads, Finished means that the ad is ready. The reward is reported
    // separately, through the callback given to ShowInterstitialRewarded.
    EXPECT_EQ(loaded.values[0].type, RewardResult::Type::Finished);
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_EQ(w.ads->LastLoad(Format::RewardedInterstitial)->adUnitId, "ca-app-pub-0000000000000000/0000000103");

    w.Manager().ShowInterstitialRewarded(AdPlacement::Reward, closed.Callback());
    EXPECT_TRUE(ad->shown);
    // Paid, reward and dismissal are raised in a row on another thread, with no frame between
    // them. The reward comes before the dismissal, so the answer is Finished, and the dismissal
    // leaves only its log line.
    ScriptedMobileAds::OnOtherThread([&] {
        ad->OnPaidEvent.Raise(sdk::ads::AdValue{});
        ad->EarnReward();
        ad->OnAdDidDismissFullScreenContent.Raise();
    });
    w.Frames(2);
    ASSERT_EQ(closed.values.size(), 1u) << "the dismissal after the reward tells nobody";
    EXPECT_EQ(closed.values[0].type, RewardResult::Type::Finished);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Rewarded Interstitial show userEarnedReward callback"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Rewarded Interstitial Ads was dismissed"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Rewarded interstitial ad has received a paid event."));
}

TEST(AdsManagerRewardedInterstitial, DismissedBeforeTheRewardIsCanceledAndAFailedPresentIsLoadFailed)
{
    // The flag picks which event ends the ad, and expected holds both the result type and the
    // exact text the caller gets.
    struct Case {
        const char* why;
        bool dismiss;
        RewardResult expected;
    };
    const Case cases[] = {
        {"dismissed first", true, RewardResult(RewardResult::Type::Canceled, std::string("Rewarded Interstitial Ads was dismissed"))},
        {"failed to present", false,
         RewardResult(RewardResult::Type::LoadFailed, std::string("Rewarded interstitial ad has failed to present."))},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        RewardAnswers loaded, closed;
        auto ad = LoadOne(w, loaded);
        ASSERT_TRUE(ad);
        w.Manager().ShowInterstitialRewarded(AdPlacement::Reward, closed.Callback());
        // Whichever event is raised here decides the answer. The "busy" text given to the failure
        // event does not reach the caller, who gets the fixed sentence from the table.
        if (c.dismiss) ad->OnAdDidDismissFullScreenContent.Raise();
        else ad->OnAdFailedToPresentFullScreenContent.Raise("busy");
        // No frame has run since the event above, so this also checks that a reward raised right
        // behind it cannot change the answer.
        ad->EarnReward();   // too late, or never shown: ignored either way
        w.Frames(2);
        ASSERT_EQ(closed.values.size(), 1u) << c.why;
        EXPECT_EQ(closed.values[0], c.expected) << c.why;
    }
}

TEST(AdsManagerRewardedInterstitial, ASecondLoadAnswersAtOnceAndShowWithoutOneFails)
{
    AdsWorld w;
    RewardAnswers first, second, closed;
    ASSERT_TRUE(LoadOne(w, first));
    // This call goes straight to the AdMob helper while the ad loaded through the manager is still
    // unused. The helper answers Finished without a frame and asks the SDK for nothing, so the
    // load count stays at 1.
    w.AdMob().RequestInterstitialRewardedNoShow(AdPlacement::Reward, second.Callback());
    ASSERT_EQ(second.values.size(), 1u) << "answered at once";
    EXPECT_EQ(second.values[0].type, RewardResult::Type::Finished);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Admob Reward Inter: An ads has already been loaded"));
    EXPECT_EQ(w.ads->CountOf(Format::RewardedInterstitial, "Load"), 1u);

    // Showing uses up the loaded ad. The empty callback is enough, since this call only sets up
    // the next one.
    w.Manager().ShowInterstitialRewarded(AdPlacement::Reward, {});
    w.AdMob().ShowInterstitialRewarded(AdPlacement::Reward, closed.Callback());   // nothing loaded any more
    ASSERT_EQ(closed.values.size(), 1u);
    EXPECT_EQ(closed.values[0].type, RewardResult::Type::LoadFailed);
    EXPECT_EQ(closed.values[0].MessageOrEmpty(), AdMobManager::NO_LOADED_REWARDED_INTER_TEXT);
}

TEST(AdsManagerRewardedInterstitial, AFailedLoadPassesTheNetworksTextAndAHiddenPlacementIsDisabled)
{
    {
        AdsWorld w;
        RewardAnswers loaded;
        w.Manager().RequestInterstitialRewardedNoShow(AdPlacement::Reward, loaded.Callback(), false);
        // The network's own text must arrive unchanged in the result, unlike a failed
        // presentation, where a fixed sentence is used.
        w.ads->Fail(w.WaitForLoad(Format::RewardedInterstitial), "No fill.");
        w.Seconds(0.2);
        ASSERT_EQ(loaded.values.size(), 1u);
        EXPECT_EQ(loaded.values[0], RewardResult(RewardResult::Type::LoadFailed, std::string("No fill.")));
        RewardAnswers closed;
        w.Manager().ShowInterstitialRewarded(AdPlacement::Reward, closed.Callback());
        // The failed load left the manager without a current helper, so the show fails in the
        // manager. The caller gets LoadFailed with an empty text and not the earlier "No fill.".
        EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "currentRewardInterAdsHelper is null due to all ads failed to load"));
        ASSERT_EQ(closed.values.size(), 1u);
        EXPECT_EQ(closed.values[0], RewardResult(RewardResult::Type::LoadFailed, std::string()));
    }
    {
        AdsWorld w;
        // The predicate returns true for whatever placement it is given, so it hides them all.
        w.Manager().configPlacementHideAds.Add([](AdPlacement::Type) { return true; });
        RewardAnswers loaded;
        w.Manager().RequestInterstitialRewardedNoShow(AdPlacement::Reward, loaded.Callback(), true);
        // No frame has run since the request, so a hidden placement has to be answered inside the
        // call, and the overlay must not stay up.
        ASSERT_EQ(loaded.values.size(), 1u);
        EXPECT_EQ(loaded.values[0], RewardResult(RewardResult::Type::LoadFailed, std::string("This Ads has been disabled")));
        EXPECT_FALSE(w.LoadingShown());
        Answers reward;
        // The rewarded video uses the same placement that was just refused, which shows that the
        // hide rule stops the interstitial and not the video.
        w.ads->AnswerNextRewarded(ScriptedMobileAds::RewardAnswer::Finished);
        AdsManager::Reward(reward.Callback(), AdPlacement::Reward);
        w.RunUntil([&] { return !reward.values.empty(); });
        EXPECT_EQ(reward.values, std::vector<bool>{true}) << "rewarded videos are still served";
    }
}

} // namespace
} // namespace ads_test
