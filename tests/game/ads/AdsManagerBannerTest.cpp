// Banners: one load serves a banner shown, hidden and shown again; the manager's flag follows the banner.
#include "AdsTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace ads_test {
namespace {

using Quorvane::AdsMediation::AdPosition;
using Quorvane::AdsMediation::BannerTransform;

// Plays banner requests against a scripted ads SDK whose loads end only when a test says so. A
// test asks the manager for a banner, takes the id of the resulting load, ends that load by hand
// with success or failure, and lets frames run so that the outcome reaches the caller. Three
// records must then agree: the answers collected by the callback, the manager's isShowingBanner
// flag and the state of the SDK view. Each test, or each case of a table, builds its own AdsWorld,
// so no banner carries over.
constexpr const char* BANNER_UNIT = "ca-app-pub-0000000000000000/0000000101";

TEST(AdsManagerBanner, ShownHiddenAndShownAgainWithOneLoad)
{
    AdsWorld w;
    Answers answers;
    w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), answers.Callback());
    const int load = w.WaitForLoad(Format::Banner);
    auto view = w.ads->lastBanner();
    EXPECT_EQ(view->adUnitId(), BANNER_UNIT);
    EXPECT_EQ(view->position(), sdk::ads::AdPosition::Top);
    EXPECT_EQ(view->size(), sdk::ads::AdSize::CurrentOrientationAnchoredAdaptive()) << "anchored adaptive, full width";
    w.ads->Complete(load);
    // The answer is read only after time has run, not straight after Complete.
    w.Seconds(0.4);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_TRUE(w.Manager().isShowingBanner);

    w.Manager().HideBanner();
    EXPECT_FALSE(w.Manager().isShowingBanner);
    // This is the view taken before the hide. Checking the same object again after the second show
    // proves that it was raised again and not replaced.
    EXPECT_FALSE(view->shown);

    Answers again;
    w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), again.Callback());
    // No frame runs between the call and this check, so a banner that is already loaded answers
    // inside ShowBanner itself.
    EXPECT_EQ(again.values, std::vector<bool>{true}) << "told at once";
    EXPECT_TRUE(w.Manager().isShowingBanner);
    EXPECT_TRUE(view->shown);
    EXPECT_EQ(w.ads->CountOf(Format::Banner, "Load"), 1u) << "one load in total";

    w.Manager().ShowBanner(AdPlacement::Banner, std::nullopt);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "AdsManager: A banner is already being shown"));
}

TEST(AdsManagerBanner, HiddenBeforeItsLoadEndsItStaysDownUntilShownAgain)
{
    AdsWorld w;
    w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), {});
    const int load = w.WaitForLoad(Format::Banner);
    w.Manager().HideBanner();   // the showroom takes a picture before the banner has loaded
    // The load succeeds although the banner is hidden, so success alone must not raise the flag or
    // the view.
    w.ads->Complete(load);
    w.Seconds(0.4);
    EXPECT_FALSE(w.Manager().isShowingBanner) << "a load after HideBanner does not raise the flag";
    EXPECT_FALSE(w.ads->lastBanner()->shown);

    Answers answers;
    // No load is completed after this call, so the true answer can only come from the one that
    // ended while the banner was hidden.
    w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), answers.Callback());
    EXPECT_EQ(answers.values, std::vector<bool>{true}) << "the later ShowBanner is not refused";
    EXPECT_TRUE(w.Manager().isShowingBanner);
    EXPECT_TRUE(w.ads->lastBanner()->shown);
}

TEST(AdsManagerBanner, ALaterFailureOfTheCurrentBannerClearsTheFlag)
{
    AdsWorld w;
    w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), {});
    const int load = w.WaitForLoad(Format::Banner);
    w.ads->Complete(load);
    w.Seconds(0.4);
    ASSERT_TRUE(w.Manager().isShowingBanner);

    // The id has already completed once, so this failure hits a banner that is up. The view is
    // destroyed, not kept for reuse, which is why the next ShowBanner has to load again.
    w.ads->Fail(load, "No fill.");   // a refresh of the same view fails
    w.Frames(2);
    EXPECT_FALSE(w.Manager().isShowingBanner);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "ad load failed, message: No fill."));
    EXPECT_TRUE(w.ads->lastBanner()->IsDestroyed());

    w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), {});
    EXPECT_EQ(w.ads->CountOf(Format::Banner, "Load"), 2u) << "a new banner is loaded";
}

TEST(AdsManagerBanner, TheDelegateHearsEveryLaterLoadOfItsBanner)
{
    AdsWorld w;
    Answers answers;
    w.Manager().ShowBanner(AdPlacement::Banner, answers.Callback());
    const int load = w.WaitForLoad(Format::Banner);
    w.ads->Complete(load);
    w.Seconds(0.4);
    // Ending the same id twice takes the answers from one true to two, so the callback must stay
    // attached after its first use.
    w.ads->Complete(load);   // refreshed
    w.Frames(2);
    EXPECT_EQ(answers.values, (std::vector<bool>{true, true}));
    EXPECT_TRUE(w.Manager().isShowingBanner);
}

TEST(AdsManagerBanner, AMissingRecordOrUnsetPositionPlacesTheBannerAtTheBottom)
{
    struct Case {
        const char* why;
        std::optional<BannerTransform> transform;
        sdk::ads::AdPosition expected;
    };
    // The first three rows reach Bottom by different routes: no transform at all, a default one,
    // and an explicit Unset. The last two show that a set position is passed through.
    const Case cases[] = {
        {"no record", std::nullopt, sdk::ads::AdPosition::Bottom},
        {"a record left at its default", BannerTransform(), sdk::ads::AdPosition::Bottom},
        {"Unset", BannerTransform(AdPosition::Unset), sdk::ads::AdPosition::Bottom},
        {"TopRight", BannerTransform(AdPosition::TopRight), sdk::ads::AdPosition::TopRight},
        {"Center", BannerTransform(AdPosition::Center), sdk::ads::AdPosition::Center},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the previous banner from being reused with its old
        // position. The position is read while the load is still open.
        AdsWorld w;
        w.Manager().ShowBanner(AdPlacement::Banner, c.transform, {});
        w.WaitForLoad(Format::Banner);
        EXPECT_EQ(w.ads->lastBanner()->position(), c.expected) << c.why;
    }
}

TEST(AdsManagerBanner, TwoRequestsInOneFrameBothStartAndTheThirdIsRefusedOnceOneSucceeded)
{
    AdsWorld w;
    Answers first, second;
    w.Manager().ShowBanner(AdPlacement::Banner, first.Callback());
    // No frame runs between the two calls and nothing has loaded, so the flag is still down and
    // cannot refuse the second request.
    w.Manager().ShowBanner(AdPlacement::Banner, second.Callback());
    EXPECT_EQ(w.ads->CountOf(Format::Banner, "Create"), 1u) << "the second asks the helper too, which reuses the view";
    w.ads->Complete(w.WaitForLoad(Format::Banner));
    w.Seconds(0.4);
    EXPECT_EQ(second.values, std::vector<bool>{true}) << "the newer request hears the load";
    EXPECT_TRUE(w.Manager().isShowingBanner);
    // The same kind of request is refused now because the completed load has raised the flag.
    w.Manager().ShowBanner(AdPlacement::Banner, std::nullopt);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "AdsManager: A banner is already being shown"));
}

} // namespace
} // namespace ads_test
