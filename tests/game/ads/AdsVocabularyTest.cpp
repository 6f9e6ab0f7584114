// The shared vocabulary of the ads layer: placements, networks, ad units, the settings records and the
// delegates.
#include "AdsTestSupport.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdMobConst.h"
#include "game/ads/AdNetworkSetting.h"
#include "game/ads/HandleAdsManagerMessage.h"
#include "engine/resources/ResourceStore.h"
#include "game/ads/CustomMediation.h"
#include "game/ads/RewardResult.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace ads_test {
namespace {

namespace fs = std::filesystem;
using namespace Quorvane::AdsMediation;

// Checks the values, shipped settings and callbacks that ad requests carry. Parsing and formatting
// functions are called directly where they need nothing else; other tests build an AdsWorld, so
// that settings come from a package folder and requests pass through the ads manager to the
// scripted SDK. In those, hooks and scripted answers are set first, then the request is made,
// frames run until it answers, and the answers and log lines are compared. The current ad network
// is one value shared by CustomMediation and AdsManager.
TEST(AdsVocabulary, PlacementsAreIntegersAndPrintAsTheirNumber)
{
    EXPECT_EQ(static_cast<int32_t>(AdPlacement::Inter_Splash), 4);
    EXPECT_EQ(AdPlacement::Inter_Splash.ToString(), "4");
    EXPECT_EQ(engine::Log::Format("Placement {0}", AdPlacement::Reward), "Placement 3");
    // A number with no named placement is still a valid Type and prints as its digits, so callers
    // may pass placements that are not named here.
    const AdPlacement::Type seven = 7;
    EXPECT_EQ(seven.ToString(), "7");
    EXPECT_EQ(ToString(CustomMediation::AD_NETWORK::GoogleAdmob), "GoogleAdmob");
    EXPECT_EQ(ToString(static_cast<CustomMediation::AD_NETWORK>(9)), "9") << "a number without a name";
    // A result nobody has filled in must read as a failed load. Its message is absent, which is
    // not the same as an empty text.
    const RewardResult fresh;
    EXPECT_EQ(fresh.type, RewardResult::Type::LoadFailed);
    EXPECT_FALSE(fresh.message.has_value());
}

// A placement's own entry wins over the default the caller passes, and a number without an entry
// gets that default. The last two rows try both ends: 7 is just past the six named placements and
// -1 is below the first.
TEST(AdsVocabulary, EachPlacementHasItsOwnAdUnitAndOthersGetTheDefault)
{
    AdsWorld w;
    struct Case {
        AdPlacement::Type placement;
        const char* unit;
    };
    const Case cases[] = {
        {AdPlacement::Banner, "ca-app-pub-0000000000000000/0000000101"},
        {AdPlacement::Interstitial, "ca-app-pub-0000000000000000/0000000102"},
        {AdPlacement::Reward, "ca-app-pub-0000000000000000/0000000103"},
        {AdPlacement::Inter_Splash, "ca-app-pub-0000000000000000/0000000104"},
        {AdPlacement::ClickButtonSave_Interstitial, "ca-app-pub-0000000000000000/0000000105"},
        {AdPlacement::Shop_Watchvideo_Unlockitem, "ca-app-pub-0000000000000000/0000000106"},
        {7, "the-default"},
        {-1, "the-default"},
    };
    // Six placement units plus "the-default" make seven. If two placements shared a unit the set
    // would shrink to six, and two places in the game would be counted as one in AdMob.
    std::set<std::string> units;
    for (const Case& c : cases) {
        EXPECT_EQ(CustomMediation::GetAdmobID(c.placement, "the-default"), c.unit) << c.placement.ToString();
        units.insert(c.unit);
    }
    EXPECT_EQ(units.size(), 7u) << "six distinct placement units";
    // The general banner ID is passed as the default here, so getting something else back proves
    // that the placement's own entry was used.
    EXPECT_NE(CustomMediation::GetAdmobID(AdPlacement::Banner, AdMobConst::BANNER_ID()), AdMobConst::BANNER_ID());
    // This has to come before the next lookup, which logs an error on purpose. It also shows that
    // falling back to a non-empty default, as 7 and -1 did, logs nothing.
    EXPECT_TRUE(w.t.log().Lines().empty()) << "the shipped records are complete and well formed";

    // With an empty default there is nothing to fall back on: the empty text is returned as it is,
    // and the error is logged.
    EXPECT_EQ(CustomMediation::GetAdmobID(8, ""), "");
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "Admob: Placement 8's ID is not provided."));
}

TEST(AdsVocabulary, TheShippedRecordsUseThePublishedFormatsAndSetGoogleAdmob)
{
    AdsWorld w;
    EXPECT_TRUE(AdMobConst::IsAppIdFormat(AdMobConst::ADMOB_APP_ID()));
    for (const std::string& unit : {AdMobConst::BANNER_ID(), AdMobConst::INTERSTITIAL(), AdMobConst::REWARD_ID()})
        EXPECT_TRUE(AdMobConst::IsAdUnitFormat(unit)) << unit;
    EXPECT_EQ(AdNetworkSetting::AdNetworks(), AdNetworkList{CustomMediation::AD_NETWORK::GoogleAdmob});
    EXPECT_EQ(CustomMediation::CurrentAdNetwork(), CustomMediation::AD_NETWORK::GoogleAdmob);
    EXPECT_EQ(AdsManager::CurrentAdNetwork(), CustomMediation::AD_NETWORK::GoogleAdmob);
    // Written through one class and read through the other. If each kept its own copy, the read
    // would still give GoogleAdmob.
    AdsManager::SetCurrentAdNetwork(CustomMediation::AD_NETWORK::FAN);
    EXPECT_EQ(CustomMediation::CurrentAdNetwork(), CustomMediation::AD_NETWORK::FAN) << "one value behind both";

    struct Case {
        const char* id;
        bool app, unit;
    };
    // The two formats differ only in the separator: "~" for an app ID, "/" for an ad unit, between
    // 16 digits and 10 digits. The third row has 15 digits before the separator, the fourth has a
    // letter among the last ten, and the fifth lacks the "ca-app-" start. No row is true for both.
    const Case formats[] = {
        {"ca-app-pub-1234567890123456~1234567890", true, false},
        {"ca-app-pub-1234567890123456/1234567890", false, true},
        {"ca-app-pub-123456789012345/1234567890", false, false},
        {"ca-app-pub-1234567890123456/12345678a0", false, false},
        {"pub-1234567890123456/1234567890", false, false},
        {"", false, false},
    };
    for (const Case& c : formats) {
        EXPECT_EQ(AdMobConst::IsAppIdFormat(c.id), c.app) << c.id;
        EXPECT_EQ(AdMobConst::IsAdUnitFormat(c.id), c.unit) << c.id;
    }
}

// A package folder like the shipped one, with "AdNetworkSetting.json" replaced (or removed: nullptr).
fs::path ContentWithNetworkSetting(const char* name, const char* text)
{
    // The case name keeps the cases apart and the process number keeps test processes that run
    // side by side out of each other's folder. The folder is then emptied in case an earlier
    // process with the same number left one.
    const fs::path dir = fs::temp_directory_path() / ("poppet-ads-network-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(AdsContentDir()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    // Removed in every case, since the copy loop has just brought in the shipped record. A null
    // text then leaves no record at all, while an empty text would still write an empty file.
    fs::remove(dir / "AdNetworkSetting.json");
    if (text) engine::WriteFileAtomic(dir / "AdNetworkSetting.json", text);
    return dir;
}

TEST(AdsVocabulary, AMissingOrUnusableNetworkSettingIsLoggedAndLeavesTheNetworkNone)
{
    struct Case {
        const char* name;
        const char* text;   // null: no record at all
        const char* error;
    };
    // A missing record has its own wording; the other four share one sentence with the reason in
    // the middle. In the last row 99999999999 is valid JSON but above 2147483647, so it is refused
    // and not cut down to 32 bits.
    const Case cases[] = {
        {"missing", nullptr, "AdNetworkSetting not found in Resources; no ad network is set"},
        {"empty", R"({"adNetworks": []})", "AdNetworkSetting is not usable: adNetworks is empty; no ad network is set"},
        {"unknown", R"({"adNetworks": ["MoPub"]})",
         "AdNetworkSetting is not usable: unknown ad network \"MoPub\"; no ad network is set"},
        {"wrongtype", R"({"adNetworks": "GoogleAdmob"})",
         "AdNetworkSetting is not usable: adNetworks is missing or not a list; no ad network is set"},
        {"huge", R"({"adNetworks": [99999999999]})",
         "AdNetworkSetting is not usable: an entry of adNetworks is neither a network name nor a 32-bit number; no ad network is set"},
    };
    for (const Case& c : cases) {
        const fs::path dir = ContentWithNetworkSetting(c.name, c.text);
        {
            AdsWorldOptions options;
            options.contentDir = dir;
            // The world lives in the inner block so that it has ended before its package folder is
            // deleted below.
            AdsWorld w(options);
            EXPECT_EQ(CustomMediation::CurrentAdNetwork(), CustomMediation::AD_NETWORK::None) << c.name;
            EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, c.error)) << c.name;
            // The ads still answer: the ad units are there, only the current network is unset.
            Answers answers;
            // Set before the request, so that the answer is waiting when the load reaches the test
            // double.
            w.ads->AnswerNextRewarded(ScriptedMobileAds::RewardAnswer::Finished);
            AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
            // The result of the wait is not looked at: if it runs out, the answers are empty and
            // the next comparison fails.
            w.RunUntil([&] { return !answers.values.empty(); });
            EXPECT_EQ(answers.values, std::vector<bool>{true}) << c.name;
        }
        fs::remove_all(dir);
    }
}

// Numbers and names may be mixed in one list, and the written order is kept because it is the
// order of the networks: 3, "FAN", 1 reads as GoogleAdmob, FAN, EngineAds.
TEST(AdsVocabulary, NetworksMayBeWrittenByNumber)
{
    std::string error;
    const auto setting = AdNetworkSetting::FromJson(nlohmann::json::parse(R"({"adNetworks": [3, "FAN", 1]})"), error);
    ASSERT_TRUE(setting) << error;
    EXPECT_EQ(setting->adNetworks, (AdNetworkList{CustomMediation::AD_NETWORK::GoogleAdmob, CustomMediation::AD_NETWORK::FAN,
                                                  CustomMediation::AD_NETWORK::EngineAds}));
}

TEST(AdsVocabulary, AdMobIdentifierProblemsAreEachReportedAndReadAsEmpty)
{
    // The two lists mark two outcomes: a value reported as an error is read as empty, while one
    // reported as a warning is kept and used.
    std::vector<std::string> errors, warnings;
    const auto values = AdMobConst::FromJson(nlohmann::json::parse(R"({
        "appId": "ca-app-pub-0000000000000000/0000000000",
        "bannerId": 5,
        "interstitialId": "",
        "placements": {"Banner": "ca-app-pub-0000000000000000/0000000101"}})"), errors, warnings);
    EXPECT_EQ(values.appId, "ca-app-pub-0000000000000000/0000000000") << "a value in the wrong format is kept";
    EXPECT_EQ(values.bannerId, "");
    // Banner is placement 1 and is stored at index 0, so the list is indexed by the placement
    // number less one.
    EXPECT_EQ(values.placements[0], "ca-app-pub-0000000000000000/0000000101");
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "appId \"ca-app-pub-0000000000000000/0000000000\" is not in AdMob's app ID format"});
    // bannerId is a number, interstitialId is empty and rewardId is absent, which makes three.
    // Only Banner of the six placements is given, which makes five more. appId is not among them,
    // as it only caused the warning.
    EXPECT_EQ(errors.size(), 8u) << "bannerId, interstitialId, rewardId and five placements";
}

// The delegate kinds combine their targets differently: BoolDelegate runs them in turn,
// ConfigPlacementHideAds gives the last answer, and NoAdsDelegate stops at the first true.
TEST(AdsVocabulary, DelegatesCallEveryTargetInOrderAndAnswerWithTheLast)
{
    AdsWorld w;
    std::vector<int> order;
    BoolDelegate d = [&](bool) { order.push_back(1); };
    d.Add([&](bool) { order.push_back(2); });
    d(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    ConfigPlacementHideAds hide;
    EXPECT_FALSE(hide.Invoke(1).has_value()) << "no target: no answer";
    hide.Add([](AdPlacement::Type) { return true; });
    hide.Add([](AdPlacement::Type) { return false; });
    EXPECT_EQ(hide.Invoke(1), std::optional<bool>(false)) << "the last target's answer";

    // The counter shows how far the asking went: the first target says false, the second true, and
    // the third is not reached, so it ends at 2.
    int asked = 0;
    NoAdsDelegate noAds;
    noAds.Add([&] { ++asked; return false; });
    noAds.Add([&] { ++asked; return true; });
    noAds.Add([&] { ++asked; return false; });
    EXPECT_TRUE(noAds.AnyTrue());
    EXPECT_EQ(asked, 2) << "asked until one says true";

    engine::GameObject* owner = engine::GameObject::Create("Owner");
    // The component serves here only as the owner of a delegate target.
    auto* component = owner->AddComponent<Quorvane::AdsMediation::HandleAdsManagerMessage>();
    int ownerCalls = 0;
    BoolDelegate owned = BoolDelegate::For(component, [&](bool) { ++ownerCalls; });
    owned(true);
    // Destroyed at once and not at the end of the frame, so the second call, made with no frame
    // between, already finds the owner gone.
    engine::GameObject::DestroyImmediate(owner);
    owned(true);
    EXPECT_EQ(ownerCalls, 1) << "nothing once its component has gone";
    EXPECT_FALSE(owned.IsSet());

    // Calling an empty std::function throws, so the delegate must drop it when it is assigned. The
    // last call passes by doing nothing.
    BoolDelegate empty = std::function<void(bool)>();
    EXPECT_FALSE(empty.IsSet()) << "an empty function is an empty delegate";
    empty(true);
}

TEST(AdsVocabulary, ADelegateTargetSubscribedWithAConnectionEndsWithIt)
{
    AdsWorld w;
    std::vector<std::string> calls;
    BoolDelegate d = [&](bool) { calls.push_back("kept"); };
    // The connection must be kept in a variable for as long as the target should be called; the
    // end of this test shows that letting it go ends the target.
    engine::Connection leaving = d.Subscribe(nullptr, [&](bool) { calls.push_back("leaving"); });
    const BoolDelegate copy = d;   // copies share nothing: ending the original's target leaves the copy's
    d(true);
    leaving.Disconnect();
    d(true);
    copy(true);
    // The first call of d gives "kept" and "leaving", the second only "kept", and the copy still
    // gives both: five entries in all.
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "leaving", "kept", "kept", "leaving"}));
    EXPECT_EQ(d.Count(), 1u);

    // The move takes the one target left. The connection made in the block below ends with the
    // block, before the next call.
    BoolDelegate moved = std::move(d);
    { engine::Connection again = moved.Subscribe(nullptr, [&](bool) { calls.push_back("scoped"); }); }
    calls.clear();
    moved(true);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"}) << "a connection that goes ends its target";
}

TEST(AdsVocabulary, AnEmptyNetworkOrderTriesNothing)
{
    AdsWorld w;
    // An optional that holds an empty list is an answer, "try no network", and differs from an
    // empty optional, which gives no order at all.
    w.Manager().configPlacementAdsNetworkPriority.Add([](AdPlacement::Type) { return std::optional<AdNetworkList>(AdNetworkList{}); });
    Answers reward, interstitial, banner;
    AdsManager::Reward(reward.Callback(), AdPlacement::Reward);
    w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, interstitial.Callback(), true);
    w.Manager().ShowBanner(AdPlacement::Banner, banner.Callback());
    // Time for late answers and loads to turn up, so that the checks for nothing below mean
    // something.
    w.Seconds(0.5);
    EXPECT_EQ(reward.values, std::vector<bool>{false});
    EXPECT_EQ(interstitial.values, std::vector<bool>{false});
    EXPECT_TRUE(banner.values.empty()) << "a banner request that tried nothing tells nobody";
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_TRUE(w.ads->Loads().empty());
    // The reason normally stands between the two full stops. No network was tried, so it is empty.
    // Only one dialog is open although two requests answered false.
    EXPECT_EQ(w.WaitForPopups(1),
              std::vector<std::string>{"There was a problem displaying this ads. . Please try again later."});
}

TEST(AdsVocabulary, AnOrderNamingANetworkWithoutAHelperLogsAndTriesTheNext)
{
    AdsWorld w;
    // FAN has a name but no helper, and 42 has neither, so it is logged by number. Both must be
    // passed over for the request to reach GoogleAdmob, the third.
    w.Manager().configPlacementAdsNetworkPriority.Add([](AdPlacement::Type) {
        return std::optional<AdNetworkList>(
            AdNetworkList{CustomMediation::AD_NETWORK::FAN, static_cast<CustomMediation::AD_NETWORK>(42),
                          CustomMediation::AD_NETWORK::GoogleAdmob});
    });
    w.ads->AnswerNextRewarded(ScriptedMobileAds::RewardAnswer::Finished);
    Answers answers;
    AdsManager::Reward(answers.Callback(), AdPlacement::Reward);
    w.RunUntil([&] { return !answers.values.empty(); });
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "Reference to ads Helper of FAN is null"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "Reference to ads Helper of 42 is null"));
}

TEST(AdsVocabulary, ASecondManagerOrHelperRemovesItself)
{
    AdsWorld w;
    // Both pointers are taken before the extra copies are made, so that the comparison at the end
    // can tell whether a copy took the first one's place.
    AdsManager* first = &w.Manager();
    AdMobManager* helper = &w.AdMob();
    engine::GameObject* extra = w.app().resources().Instantiate(AdsManager::TEMPLATE_PATH);
    engine::GameObject* extraHelper = w.app().resources().Instantiate(AdsManager::ADMOB_TEMPLATE_PATH);
    // The copies are already marked for destruction when Instantiate returns. The frame that
    // follows lets them go, and the shared pointers must come through that unchanged.
    EXPECT_TRUE(extra->IsDestroyRequested());
    EXPECT_TRUE(extraHelper->IsDestroyRequested());
    w.Frame();
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(AdMobManager::instance(), helper);
    EXPECT_EQ(first->defaultAdsNetworkPriority, AdNetworkList{CustomMediation::AD_NETWORK::GoogleAdmob});
}

} // namespace
} // namespace ads_test
