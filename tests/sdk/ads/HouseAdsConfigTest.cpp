// The --ads-config file: what it may say, and that anything malformed is refused whole with a reason.
#include "sdk/ads/HouseAdsConfig.h"

#include "engine/core/AtomicFile.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace sdk::ads {
namespace {

// Checks how house-ads settings are read from JSON. ParseJson gives a HouseAdsConfig, or nothing
// and a reason in the error string; LoadFileOrDefaults takes a path instead, logs what went wrong
// and goes on with the defaults. The tests move from a text with many settings to an empty object,
// then through a table of malformed texts with their exact reasons, and end with a malformed and a
// missing file. Reasons about a setting inside a format start with that format's name, as in
// "banner: latency is not a number".
TEST(HouseAdsConfig, ReadsEverySetting)
{
    std::string error;
    const auto config = HouseAdsConfig::ParseJson(R"({
        "banner": {"latency": 0.2, "outcome": "noFill"},
        "interstitial": {"outcome": "error", "errorText": "Internal error."},
        "rewarded": {"latency": 3, "outcome": "random", "failureRate": 0.25, "seed": 9},
        "rewardedInterstitial": {"outcome": "never"},
        "videoLength": 5, "closeDelay": 0.5, "bannerRefresh": 30})", error);
    ASSERT_TRUE(config) << error;
    EXPECT_DOUBLE_EQ(config->banner.latency, 0.2);
    EXPECT_EQ(config->banner.outcome, HouseAdsConfig::Outcome::NoFill);
    EXPECT_DOUBLE_EQ(config->interstitial.latency, HouseAdsConfig::DEFAULT_LATENCY) << "unset: the default";
    EXPECT_EQ(config->interstitial.errorText, "Internal error.");
    EXPECT_EQ(config->rewarded.outcome, HouseAdsConfig::Outcome::Random);
    EXPECT_DOUBLE_EQ(config->rewarded.failureRate, 0.25);
    EXPECT_EQ(config->rewarded.seed, 9u);
    EXPECT_EQ(config->rewardedInterstitial.outcome, HouseAdsConfig::Outcome::Never);
    // Written as the integer 5 in the text and read as a double; whole numbers are accepted where
    // a fraction could stand.
    EXPECT_DOUBLE_EQ(config->videoLength, 5.0);
    EXPECT_DOUBLE_EQ(config->closeDelay, 0.5);
    EXPECT_DOUBLE_EQ(config->bannerRefresh, 30.0);
}

TEST(HouseAdsConfig, DefaultsAreAnAtOnceFillingNetworkWithATenSecondVideo)
{
    std::string error;
    // An empty object is valid, so a file needs to name only the settings it changes.
    const auto config = HouseAdsConfig::ParseJson("{}", error);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->rewarded.outcome, HouseAdsConfig::Outcome::Fill);
    EXPECT_DOUBLE_EQ(config->rewarded.latency, 0.0) << "the house ads are on the player's disk";
    EXPECT_DOUBLE_EQ(config->videoLength, 10.0);
    EXPECT_DOUBLE_EQ(config->closeDelay, 1.0);
    EXPECT_DOUBLE_EQ(config->bannerRefresh, 0.0) << "refresh is off";
}

TEST(HouseAdsConfig, MalformedFilesAreRefusedWithAReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text holds one fault, because the whole reason is compared. The range cases lie on both
    // sides, -1 below 0 and 1e300 above 86400, and a misspelt member such as latncy is refused, so
    // a typing error cannot quietly leave a default in force.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"banner\": ", "not valid JSON"},
        {"[1, 2]", "the top level is not an object"},
        {R"({"banner": 3})", "banner is not an object"},
        {R"({"banner": {"latency": "fast"}})", "banner: latency is not a number"},
        {R"({"banner": {"latency": -1}})", "banner: latency is out of range (0 to 86400 seconds)"},
        {R"({"videoLength": 1e300})", "videoLength is out of range (0 to 86400 seconds)"},
        {R"({"rewarded": {"outcome": "sometimes"}})", "rewarded: unknown outcome \"sometimes\""},
        {R"({"rewarded": {"failureRate": 1.5}})", "rewarded: failureRate is not a number from 0 to 1"},
        {R"({"rewarded": {"seed": -4}})", "rewarded: seed is not an integer from 0 to 4294967295"},
        {R"({"interstitial": {"errorText": 7}})", "interstitial: errorText is not a string"},
        {R"({"banners": {}})", "unknown member \"banners\""},
        {R"({"banner": {"latncy": 1}})", "banner: unknown member \"latncy\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the one before cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(HouseAdsConfig::ParseJson(c.text, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

TEST(HouseAdsConfig, AnUnreadableOrMalformedFileIsLoggedAndTheDefaultsStay)
{
    engine::test::TestApp t;
    const auto bad = t.dataDir() / "ads.json";
    // This is valid JSON with a value of the wrong type, so the reason in the log comes from the
    // settings check and not from the JSON parser.
    ASSERT_TRUE(engine::WriteFileAtomic(bad, "{\"videoLength\": \"long\"}"));
    const HouseAdsConfig fromBad = HouseAdsConfig::LoadFileOrDefaults(bad);
    EXPECT_DOUBLE_EQ(fromBad.videoLength, 10.0);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Error, "Ads settings " + bad.string() +
                                                         " are malformed (videoLength is not a number); the default settings are used"));
    const HouseAdsConfig fromMissing = HouseAdsConfig::LoadFileOrDefaults(t.dataDir() / "missing.json");
    EXPECT_EQ(fromMissing.banner.outcome, HouseAdsConfig::Outcome::Fill);
    // A missing file is logged in other words than a malformed one; the count of one shows that
    // the malformed file did not cause this line too.
    EXPECT_EQ(t.log().CountContaining("could not be read"), 1u);
}

} // namespace
} // namespace sdk::ads
