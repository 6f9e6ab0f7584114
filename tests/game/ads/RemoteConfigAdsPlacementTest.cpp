// The remote per-placement configuration: which placements show and in which network order, read from the
// values an earlier run activated as soon as remote config is ready and again when this run's fetch ends, and
// what happens when the analytics service is not ready or the value is not in its format.
#include "AdsTestSupport.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "game/ads/FirebaseRemoteConfigHelper.h"
#include "game/ads/RemoteConfigAdsPlacement.h"
#include "game/analytics/FirebaseManager.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/Installations.h"
#include "sdk/analytics/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace ads_test {
namespace {

using Quorvane::AdsMediation::AdNetworkList;
using Quorvane::AdsMediation::CustomMediation;
using Quorvane::AdsMediation::FirebaseRemoteConfigHelper;
using Quorvane::AdsMediation::RemoteConfigAdsPlacement;
using Quorvane::AdsMediation::RemoteConfigAdsPlacementData;

// Feeds placement settings to remote config through files and checks what the ads manager then
// does. ActivatedBefore writes the values an earlier run left, ServerHas supplies the ones this
// run's fetch brings, StartAds makes the manager with its remote-config component, and FinishFetch
// takes the fetch to its end. The files must be in place before the manager is made, because the
// component reads the active values as it starts. The outcome shows in the component's configData
// and in the manager's two hooks, for hiding placements and for ordering networks. The format
// tests call ParseConfig on its own.
constexpr const char* KEY = "ads_placement_config_2";
// The logged name has no "_2" at its end, unlike the key. The tests compare the text as it is
// logged, so the two constants are not meant to match.
constexpr const char* NULL_LINE = "RemoteConfigAdsPlacement: ads_placement_config is null";

/// As an earlier run of this installation left it: `value` activated for the placement key.
void ActivatedBefore(AdsWorld& w, const std::string& value)
{
    nlohmann::json doc = nlohmann::json::object();
    // The value is stored as one JSON string that itself holds JSON text, so it is parsed twice:
    // once as the file of active values and once as the placement settings.
    doc[KEY] = value;
    ASSERT_TRUE(engine::WriteFileAtomic(w.app().services().privateFolder() / sdk::RemoteConfig::ACTIVE_FILE_NAME, doc.dump()));
}

/// The server values this run's fetch brings: `value` for the placement key (none: the key is absent).
void ServerHas(AdsWorld& w, const std::optional<std::string>& value)
{
    nlohmann::json doc = nlohmann::json::object();
    // Without a value the file holds an empty object. The fetch then still succeeds, and what it
    // brings simply lacks the key.
    if (value) doc[KEY] = *value;
    const auto file = w.t.dataDir() / "server_values.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, doc.dump()));
    // Has to be set before the fetch begins, so call this ahead of making the ads manager.
    sdk::RemoteConfig::Get().SetServerValuesFile(file);
}

/// Runs this run's fetch-and-activate to its end: the installation ID, the fetch's latency, its worker.
void FinishFetch(AdsWorld& w)
{
    // The fetch starts only once the installation ID is there. The wait covers the work on the ID,
    // and the frames after it let the main thread act on the result.
    sdk::Installations::Get().WaitIdle();
    ASSERT_TRUE(w.RunUntil([&] { return w.t.log().Has(engine::LogLevel::Info, "Fetching data..."); }));
    // The extra 0.1 s takes the clock past the latency. Only then is there work to wait for, and
    // the last log line marks the moment this run's values are in use.
    w.Seconds(sdk::RemoteConfig::Get().settings.fetchLatencySeconds + 0.1);
    sdk::RemoteConfig::Get().WaitIdle();
    ASSERT_TRUE(w.RunUntil([&] { return w.t.log().Has(engine::LogLevel::Info, "Fetch async done"); }));
}

RemoteConfigAdsPlacement* Placement()
{
    // This instance() only looks and may give null, unlike Instance(), which makes the manager.
    // Asking for the component therefore never creates one by accident.
    AdsManager* manager = AdsManager::instance();
    return manager ? manager->GetComponent<RemoteConfigAdsPlacement>() : nullptr;
}

/// Makes the ads manager (and its remote-config components) and lets them read their configuration.
void StartAds(AdsWorld& w)
{
    w.Manager();
    w.Frames(3);
}

TEST(RemoteConfigAdsPlacement, HiddenPlacementsAreRefusedAndOrderedOnesUseTheirNetworks)
{
    AdsWorld w;
    // Placement 1 is hidden, placement 4 is shown through network 3, and placement 3 has no entry,
    // which gives the three situations tested below. The list is called "placements" here and "p"
    // elsewhere, as its name does not matter.
    ActivatedBefore(w, R"({"placements":[{"placementID":1,"show":false},{"placementID":4,"show":true,"priority":[3]}]})");
    StartAds(w);
    ASSERT_TRUE(Placement()->configData);
    EXPECT_EQ(Placement()->configData->size(), 2u);

    Answers banner;
    w.Manager().ShowBanner(AdPlacement::Banner, banner.Callback());
    // Compared with no frame run in between: a hidden placement is refused within the call itself.
    EXPECT_EQ(banner.values, std::vector<bool>{false}) << "banners are switched off remotely";

    // Cleared so that the count below covers this request alone.
    w.t.log().Clear();
    w.Manager().RequestInterstitialNoShow(AdPlacement::Inter_Splash, {}, false);
    EXPECT_EQ(w.WaitForLoad(Format::Interstitial), w.ads->LastLoad(Format::Interstitial)->id) << "from AdMob";
    EXPECT_EQ(w.t.log().CountContaining("Config for placement"), 0u) << "placement 4 is configured";

    w.t.log().Clear();
    Answers reward;
    w.ads->AnswerNextRewarded(ScriptedMobileAds::RewardAnswer::Finished);
    AdsManager::Reward(reward.Callback(), AdPlacement::Reward);
    // One request for a placement without an entry logs both wordings, the short one and the one
    // that points to the remote config. It is still not refused.
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "Config for placement 3 not found"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, "Config for placement 3 not found. Check Firebase remote config."));
    w.RunUntil([&] { return !reward.values.empty(); });
    EXPECT_EQ(reward.values, std::vector<bool>{true}) << "an unconfigured placement is shown, in the default order";
}

TEST(RemoteConfigAdsPlacement, EntriesReadAsTheFormatSays)
{
    struct Case {
        const char* why;
        const char* value;
        // The keys are placement numbers written as text, as in the parsed map. The optional keeps
        // "no order given" apart from "an order with nothing in it".
        std::map<std::string, std::pair<bool, std::optional<std::vector<int32_t>>>> expected;   // show, priority
    };
    // Missing parts have fixed readings: no show means hidden, no placementID means 0, and no
    // priority means no order. In the first row the member "a" is dropped completely, so only
    // placement 2 is left. The network numbers in the last row belong to no known network, yet
    // they are kept as written.
    const Case cases[] = {
        {"only the last member counts", R"({"a":[{"placementID":1,"show":true}],"b":[{"placementID":2,"show":true,"priority":[3]}]})",
         {{"2", {true, std::vector<int32_t>{3}}}}},
        {"an entry without show hides its placement", R"({"p":[{"placementID":5,"priority":[3]}]})",
         {{"5", {false, std::vector<int32_t>{3}}}}},
        {"an entry without priority keeps its show and has no order", R"({"p":[{"placementID":6,"show":true}]})",
         {{"6", {true, std::nullopt}}}},
        {"an explicit empty order", R"({"p":[{"placementID":2,"show":true,"priority":[]}]})",
         {{"2", {true, std::vector<int32_t>{}}}}},
        {"an entry without placementID is placement 0", R"({"p":[{"show":true}]})", {{"0", {true, std::nullopt}}}},
        {"unknown members are ignored", R"({"p":[{"placementID":3,"show":true,"note":"x"}]})", {{"3", {true, std::nullopt}}}},
        {"no entries at all", R"({"p":[]})", {}},
        {"any network number is kept", R"({"p":[{"placementID":1,"show":true,"priority":[7,-2,2147483647]}]})",
         {{"1", {true, std::vector<int32_t>{7, -2, 2147483647}}}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto config = RemoteConfigAdsPlacementData::ParseConfig(c.value, error);
        ASSERT_TRUE(config) << c.why << ": " << error;
        // The sizes are compared first, because the loop below looks only for the expected entries
        // and would not notice an extra one.
        ASSERT_EQ(config->size(), c.expected.size()) << c.why;
        for (const auto& [key, want] : c.expected) {
            ASSERT_TRUE(config->count(key)) << c.why << ": " << key;
            EXPECT_EQ(config->at(key).show, want.first) << c.why;
            EXPECT_EQ(config->at(key).priority, want.second) << c.why;
        }
    }
}

TEST(RemoteConfigAdsPlacement, ValuesNotInTheFormatAreTreatedAsAbsent)
{
    struct Case {
        const char* value;
        const char* reason;
    };
    // One bad entry rejects the whole value, and the reason names the first problem. 2147483648
    // and -2147483649 are each one step outside the 32-bit range. 4294967299 is 2 to the power 32
    // plus 3, so cutting it to 32 bits would turn it into network 3. The last row repeats a name,
    // which a plain JSON map would hide by keeping just one of the two.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{}", "the object has no members"},
        {R"({"p":{"placementID":1}})", "the last member is not an array"},
        {R"({"p":[1]})", "an entry is not an object"},
        {R"({"p":[{"placementID":"1"}]})", "placementID is not a 32-bit integer"},
        {R"({"p":[{"placementID":1.5}]})", "placementID is not a 32-bit integer"},
        {R"({"p":[{"placementID":2147483648}]})", "placementID is not a 32-bit integer"},
        {R"({"p":[{"placementID":-2147483649}]})", "placementID is not a 32-bit integer"},
        {R"({"p":[{"placementID":1,"show":1}]})", "show is not true or false"},
        {R"({"p":[{"placementID":1,"priority":3}]})", "priority is not an array"},
        {R"({"p":[{"placementID":1,"priority":["GoogleAdmob"]}]})", "priority holds something other than a 32-bit integer"},
        {R"({"p":[{"placementID":1,"priority":[4294967299]}]})", "priority holds something other than a 32-bit integer"},
        {R"({"p":[{"placementID":1},{"placementID":1}]})", "placementID 1 is given twice"},
        {R"({"p":[],"p":[{"placementID":1}]})", "a top-level member name is repeated"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RemoteConfigAdsPlacementData::ParseConfig(c.value, error)) << c.value;
        EXPECT_EQ(error, c.reason) << c.value;
    }

    // Through the whole road: one error line, nothing installed, the ads on their defaults.
    AdsWorld w;
    ActivatedBefore(w, R"({"p":[{"placementID":1,"show":"no"}]})");
    StartAds(w);
    // Counted by the start of the line, so a second complaint from the component in other words
    // would fail this too.
    EXPECT_EQ(w.t.log().CountContaining("RemoteConfigAdsPlacement:"), 1u);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error,
                              "RemoteConfigAdsPlacement: ads_placement_config is not valid (show is not true or false); it is ignored"));
    EXPECT_FALSE(Placement()->configData);
    // Neither hook is installed, so the manager has nobody to ask and works as it does without
    // remote config.
    EXPECT_FALSE(w.Manager().configPlacementHideAds.IsSet());
    EXPECT_FALSE(w.Manager().configPlacementAdsNetworkPriority.IsSet());
}

TEST(RemoteConfigAdsPlacement, TheNetworkOrderIsBuiltOnceAndKept)
{
    std::string error;
    auto config = RemoteConfigAdsPlacementData::ParseConfig(R"({"p":[{"placementID":1,"show":true,"priority":[3,2]}]})", error);
    ASSERT_TRUE(config);
    // A reference into the map and not a copy: the list built below is kept in this entry, and the
    // test has to change the same entry.
    RemoteConfigAdsPlacementData& data = config->at("1");
    const auto& first = data.GetAdNetworkPriority();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (AdNetworkList{CustomMediation::AD_NETWORK::GoogleAdmob, CustomMediation::AD_NETWORK::FAN}));
    // Changing the source after the first read has no effect. The same object comes back, still
    // with the two networks of [3,2] and not the single one of [1]. A new order therefore needs a
    // newly parsed entry.
    data.priority = std::vector<int32_t>{1};
    EXPECT_EQ(&data.GetAdNetworkPriority(), &first);
    EXPECT_EQ(data.GetAdNetworkPriority()->size(), 2u) << "later changes are not seen";
}

TEST(RemoteConfigAdsPlacement, TheEarlierRunsSwitchesHoldFromTheFirstRequestAndThisRunsFetchReplacesThemWhenItEnds)
{
    // The two values are opposites: the first hides placement 1 and shows 4, the second shows 1
    // and hides 4. Looking at both placements tells which value is in force, or that none is.
    const std::string bannerOff = R"({"p":[{"placementID":1,"show":false},{"placementID":4,"show":true}]})";
    const std::string bannerOn = R"({"p":[{"placementID":1,"show":true},{"placementID":4,"show":false}]})";
    struct Case {
        const char* why;
        std::optional<std::string> earlier;   // activated by an earlier run; none: nothing was
        std::optional<std::string> server;    // what this run's fetch brings; none: the key is absent
        bool bannerHiddenAtFirst;             // in the very call that made the ads manager
        bool bannerHiddenAfterFetch;
    };
    const Case cases[] = {
        {"the earlier run turned banners off, this run's fetch turns them on", bannerOff, bannerOn, true, false},
        {"a first run obeys its own fetch once it has ended", std::nullopt, bannerOff, false, true},
        {"a fetch without the value takes the switches away", bannerOff, std::nullopt, true, false},
        {"a fetch that brings the same value changes nothing", bannerOff, bannerOff, true, true},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        if (c.earlier) ActivatedBefore(w, *c.earlier);
        // Given before the manager exists, as making it can already lead to the fetch.
        ServerHas(w, c.server);
        // The manager is made and asked in one expression, with no frame between. The earlier
        // run's values must therefore be in force by the time Manager() returns, or the first
        // banner of a run could slip through.
        EXPECT_EQ(w.Manager().DoNotShowAds(AdPlacement::Banner), c.bannerHiddenAtFirst) << c.why;
        FinishFetch(w);
        EXPECT_EQ(w.Manager().DoNotShowAds(AdPlacement::Banner), c.bannerHiddenAfterFetch) << c.why;
        // Only bannerOn hides placement 4, so this is true in the first row alone. An absent
        // server value compares as unequal to any text and so expects the placement to be shown,
        // which also proves that the earlier value is gone.
        EXPECT_EQ(w.Manager().DoNotShowAds(AdPlacement::Inter_Splash), c.server == bannerOn) << c.why;
    }
}

TEST(RemoteConfigAdsPlacement, TheFirstRunReadsTheEmptyDefaultAndTheSecondRunReadsWhatTheFirstActivated)
{
    // Carries the active values out of the first world, because the second one reads its own
    // private folder.
    std::string activated;
    {
        AdsWorld first;
        // Shortened before the ads start, so that the 0.2 s waited below is enough for the fetch.
        sdk::RemoteConfig::Get().settings.fetchLatencySeconds = 0.1;
        StartAds(first);
        EXPECT_TRUE(first.t.log().Has(engine::LogLevel::Error, NULL_LINE)) << "nothing was activated before";
        EXPECT_FALSE(first.Manager().configPlacementHideAds.IsSet());
        // Waiting for idle only ends the work on the ID; the two frames after it are needed before
        // the log lines appear.
        sdk::Installations::Get().WaitIdle();   // the installation ID comes first
        first.Frames(2);
        EXPECT_TRUE(first.t.log().Has(engine::LogLevel::Info, "Firebase ready: True"));
        EXPECT_TRUE(first.t.log().Has(engine::LogLevel::Info, "Fetching data..."));
        first.Seconds(0.2);
        sdk::RemoteConfig::Get().WaitIdle();
        first.Frames(2);
        EXPECT_TRUE(first.t.log().Has(engine::LogLevel::Info, "Fetch async done"));
        // The fetch makes the component read its settings a second time. By then there is a value,
        // so the line from the first read must remain the only one.
        EXPECT_EQ(first.t.log().CountContaining(NULL_LINE), 1u) << "the empty default is reported once";
        EXPECT_TRUE(first.Manager().configPlacementHideAds.IsSet()) << "this run's fetch applies when it ends";
        const auto file = engine::ReadFileToString(first.app().services().privateFolder() / sdk::RemoteConfig::ACTIVE_FILE_NAME);
        ASSERT_TRUE(file);
        activated = *file;
    }
    AdsWorld second;
    // Written before StartAds, so that this run starts as one that follows a finished first run.
    ASSERT_TRUE(engine::WriteFileAtomic(second.app().services().privateFolder() / sdk::RemoteConfig::ACTIVE_FILE_NAME, activated));
    StartAds(second);
    EXPECT_FALSE(second.t.log().Has(engine::LogLevel::Error, NULL_LINE));
    ASSERT_TRUE(Placement()->configData);
    EXPECT_EQ(Placement()->configData->size(), 6u) << "the shipped values: every placement";
    // Placements are numbered from 1 to 6, and each has to be shown with GoogleAdmob as its only
    // network.
    for (int p = 1; p <= 6; ++p) {
        EXPECT_FALSE(Placement()->CheckHideAds(p)) << p;
        EXPECT_EQ(Placement()->GetAdsNetworkPriority(p), AdNetworkList{CustomMediation::AD_NETWORK::GoogleAdmob}) << p;
    }
    // Every placement asked about had an entry, so neither lookup has reported a missing one.
    EXPECT_EQ(second.t.log().CountContaining("Config for placement"), 0u);
}

TEST(RemoteConfigAdsPlacement, InstallationIdIsLoggedOnceReady)
{
    AdsWorld w;
    StartAds(w);
    sdk::Installations::Get().WaitIdle();
    w.Frames(2);
    bool logged = false;
    // The ID differs from one installation to the next, so there is no fixed text to compare. The
    // start of the line is matched and the rest is checked for the form of a valid ID.
    for (const std::string& line : w.t.log().Texts())
        if (line.rfind("Instance ID Token ", 0) == 0 &&
            sdk::Installations::IsValidId(line.substr(std::string("Instance ID Token ").size())))
            logged = true;
    EXPECT_TRUE(logged);
}

TEST(RemoteConfigAdsPlacement, NotReadyDecidedBeforeTheHelperExistsStillReachesIt)
{
    AdsWorldOptions options;
    // Leaves the analytics service undecided, so that the test can choose the outcome and the
    // moment it becomes known.
    options.analyticsReady = false;
    AdsWorld w(options);
    sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
    sdk::AnalyticsSdk::Get().settings.outcome = sdk::AnalyticsDependencyStatus::UnavailableMissing;
    game::FirebaseManager::CreateInstance();
    // The outcome is settled before the ads manager is made. The helper then gets no notice of it
    // later and has to ask for it when it starts.
    ASSERT_TRUE(w.RunUntil([] { return game::FirebaseManager::IsOutcomeKnown(); }, 2000));
    w.t.log().Clear();

    StartAds(w);
    // The optional has three states: empty while undecided, then true or false. Here it must hold
    // false and not be empty.
    EXPECT_EQ(FirebaseRemoteConfigHelper::initSuccess(), std::optional<bool>(false));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Firebase Remote: init not success"));
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Error, NULL_LINE));
    EXPECT_FALSE(w.Manager().configPlacementHideAds.IsSet());
    // Find may give null when remote config was never made; either that or a count of zero shows
    // that nothing was fetched.
    EXPECT_TRUE(sdk::RemoteConfig::Find() == nullptr || sdk::RemoteConfig::Find()->fetchCount() == 0) << "no fetch";
    // With remote config unavailable, a lookup gives back the caller's own default and not an
    // empty answer.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString(KEY, std::string("fallback")), std::optional<std::string>("fallback"));
}

TEST(RemoteConfigAdsPlacement, NotReadyDecidedAfterTheHelperExistsCallsTheWaitingListenersOnceWithFalse)
{
    AdsWorldOptions options;
    options.analyticsReady = false;
    AdsWorld w(options);
    sdk::AnalyticsSdk::Get().settings.latencySeconds = 0.0;
    // Holds the check back so that the ads manager and the listener below both exist before there
    // is an outcome.
    sdk::AnalyticsSdk::Get().settings.holdUntilReleased = true;
    sdk::AnalyticsSdk::Get().settings.outcome = sdk::AnalyticsDependencyStatus::UnavailableUpdaterequired;
    game::FirebaseManager::CreateInstance();
    StartAds(w);
    EXPECT_FALSE(FirebaseRemoteConfigHelper::initSuccess().has_value()) << "undecided";
    // While the outcome is open the component must not report a missing value, as one could still
    // arrive.
    EXPECT_FALSE(w.t.log().Has(engine::LogLevel::Error, NULL_LINE)) << "the component waits";
    int calls = 0;
    // Added while the outcome is open, so it is kept and called later. On failure it gets false
    // and a null sender, so a listener may not use the sender without checking it.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Object* sender, bool ok) {
        ++calls;
        EXPECT_EQ(sender, nullptr);
        EXPECT_FALSE(ok);
    });

    // Three steps bring the outcome through: the held check is released, its answer is waited for,
    // and frames run until the manager knows it. The three further frames would show a second call
    // to the listeners.
    sdk::AnalyticsSdk::Get().ReleaseHeldCheck();
    ASSERT_TRUE(sdk::AnalyticsSdk::Get().WaitForAnswers(engine::test::TestApp::DEFAULT_WALL_WAIT));
    ASSERT_TRUE(w.RunUntil([] { return game::FirebaseManager::IsOutcomeKnown(); }, 2000));
    w.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.t.log().CountContaining(NULL_LINE), 1u);
    EXPECT_TRUE(w.t.log().Has(engine::LogLevel::Info, "Firebase Remote: init not success"));
    EXPECT_FALSE(w.Manager().configPlacementHideAds.IsSet());
    // The list of waiting listeners is empty after the one call, so a later event cannot call them
    // again.
    EXPECT_EQ(FirebaseRemoteConfigHelper::onFetchComplete().Count(), 0u);

    Answers banner;
    w.ads->AnswerBanners(true);
    w.Manager().ShowBanner(AdPlacement::Banner, banner.Callback());
    w.Seconds(0.5);
    // Shown because no hook hides it: a failed start of remote config must not stop the ads.
    EXPECT_EQ(banner.values, std::vector<bool>{true}) << "ads behave as without remote config";
}

TEST(RemoteConfigAdsPlacement, ItsHooksGoWithIt)
{
    AdsWorld w;
    ActivatedBefore(w, R"({"p":[{"placementID":1,"show":false}]})");
    StartAds(w);
    // Makes sure that the hook was there, or the checks after the removal would pass for nothing.
    ASSERT_TRUE(w.Manager().configPlacementHideAds.IsSet());
    // Destroy takes effect only when a frame runs, so the hooks are looked at after the next one.
    engine::GameObject::Destroy(Placement());
    w.Frame();
    EXPECT_FALSE(w.Manager().configPlacementHideAds.IsSet());
    EXPECT_FALSE(w.Manager().configPlacementAdsNetworkPriority.IsSet());
    // The banner was hidden by the settings. With the hook gone nobody answers the question, and
    // no answer means the placement is shown.
    EXPECT_FALSE(w.Manager().DoNotShowAds(AdPlacement::Banner));
}

} // namespace
} // namespace ads_test
