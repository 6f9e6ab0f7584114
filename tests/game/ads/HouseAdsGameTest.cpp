// The house ads as the player meets them over a game screen: full-screen ads take every tap and the back
// key, pause the music, survive a scene load, and never appear in a picture the game takes, while the
// script's `shot` shows them. With POPPET_ADS_SHOTS_DIR set, the screenshots test writes its pictures there.
#include "AdsTestSupport.h"

#include "engine/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/render/GameView.h"
#include "engine/render/Png.h"
#include "game/screenflow/Manager.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ads_test {
namespace {

using engine::test::InputDriver;
using Quorvane::AdsMediation::AdPosition;
using Quorvane::AdsMediation::BannerTransform;
using sdk::ads::HouseAdScreen;
using sdk::ads::HouseAds;
using sdk::ads::HouseAdsConfig;

// Runs the real house ads over a screen that counts taps, and drives them with keys, taps and
// time. HouseGame installs the house ads in a world without the scripted SDK; its Open methods ask
// the ads manager for an ad and collect the answers in closed and rewarded. The tests then move
// time on, act through the input driver, and compare the tap count, the answers or captured
// pixels. An interstitial is loaded before it is shown, and a test that closes an ad first waits
// for its close button.
constexpr engine::Rgb SAMPLE_BACKGROUND{0xB8, 0xE0, 0xD2};
const engine::Vec2 CENTRE{270.0f, 480.0f};   // window points of the 540 x 960 view

HouseAdsConfig QuickConfig()
{
    HouseAdsConfig config;
    // The loop goes over pointers so that it changes config itself. The short, equal latency lets
    // a load end within a few frames; a test that needs another value changes the returned config.
    for (auto* format : {&config.banner, &config.interstitial, &config.rewarded, &config.rewardedInterstitial})
        format->latency = 0.3;
    return config;
}

/// A game screen with house ads over it, on a software-rendered 540 x 960 view.
struct HouseGame {
    explicit HouseGame(HouseAdsConfig config = QuickConfig(), bool reachable = true)
        : w(Options(reachable)), input(w.t)
    {
        house = HouseAds::Make(w.app(), config);
        // Installed before a test asks for its first ad, so that requests find this SDK.
        sdk::ads::MobileAds::Install(w.app(), house);
        w.ShowSampleScreen();
    }
    static AdsWorldOptions Options(bool reachable)
    {
        AdsWorldOptions o;
        // Leaves the place of the ads SDK free for the house ads that the constructor installs.
        o.scriptedAds = false;
        o.networkReachable = reachable;
        return o;
    }
    /// Loads an interstitial through the ads manager and shows it.
    void OpenInterstitial()
    {
        Answers loaded;
        w.Manager().RequestInterstitialNoShow(AdPlacement::Interstitial, loaded.Callback(), false);
        // Showing needs a finished load, so frames run until the load has answered, at most 300 of
        // them.
        ASSERT_TRUE(w.RunUntil([&] { return !loaded.values.empty(); }, 300));
        ASSERT_EQ(loaded.values, std::vector<bool>{true});
        // The answer to this call comes when the ad closes, long after this method has returned,
        // so it is collected in a member and not in a local.
        w.Manager().ShowInterstitial(AdPlacement::Interstitial, closed.Callback());
        ASSERT_NE(house->screen(), nullptr);
    }
    void OpenRewarded()
    {
        // One request both loads and shows the video. The wait is for the ad's screen, because the
        // answer comes only after the ad has ended.
        AdsManager::Reward(rewarded.Callback(), AdPlacement::Reward);
        ASSERT_TRUE(w.RunUntil([&] { return house->screen() != nullptr; }, 300));
    }
    engine::Rgb PixelAt(const engine::Picture& p, engine::Vec2 windowPoint) const
    {
        return InputDriver::Pixel(p, static_cast<int>(windowPoint.x), static_cast<int>(windowPoint.y));
    }
    /// Real time in a few long frames (each frame is drawn in software, so long waits take few of them).
    /// Game time advances at most 0.1 s a frame, which none of these waits relies on.
    void Jump(double seconds)
    {
        // Jump(1.0) runs 4 frames of 0.25 s; Jump(10.2) needs 40.8, so it runs 41 slightly shorter
        // ones. The lower limit of one frame keeps a wait of zero from dividing by zero.
        const int frames = std::max(1, static_cast<int>(std::ceil(seconds / 0.25)));
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so that the frame run next already sees the new time.
            w.app().Advance(seconds / frames);
            w.app().Tick();
        }
    }
    void TapScreenPoint(engine::Rect r) { input.TapScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f}); }
    engine::GameView& view() { return w.app().Slot<engine::GameView>(); }

    // Declared before input, which is built from w.t: members are made in the order they are
    // declared.
    AdsWorld w;
    InputDriver input;
    std::shared_ptr<HouseAds> house;
    Answers closed, rewarded;
};

TEST(HouseAdsGame, TheBackKeyClosesTheAdAndNeverTheScreenBeneath)
{
    HouseGame g;
    g.OpenInterstitial();
    // Pressed right after the ad opens, while its close button is still hidden.
    g.input.PressKey(engine::Key::Back);
    EXPECT_NE(g.house->screen(), nullptr) << "before its close button shows, the back key does nothing";
    g.Jump(1.0);
    g.input.PressKey(engine::Key::Back);
    // The closed ad may already be gone or may still be there, marked as closed. Both are
    // accepted, and the null check has to come first.
    EXPECT_TRUE(g.house->screen() == nullptr || g.house->screen()->closed());
    g.w.Seconds(0.2);
    EXPECT_EQ(g.closed.values, std::vector<bool>{true});
    EXPECT_EQ(g.w.sampleTaps(), 0) << "the screen beneath heard no back key";

    g.input.PressKey(engine::Key::Back);
    // The sample screen counts a back key as 1000 and a tap as 1, so the total tells which of them
    // got through.
    EXPECT_EQ(g.w.sampleTaps(), 1000) << "with the ad gone, the back key reaches the screen again";
}

TEST(HouseAdsGame, TapsNeverReachTheGameWhileAFullScreenAdIsUp)
{
    HouseGame g;
    // A tap before the ad shows that the button works. Without it, a count that stays the same
    // later would prove nothing.
    g.input.Tap(CENTRE);
    ASSERT_EQ(g.w.sampleTaps(), 1) << "the sample screen counts taps";
    g.OpenInterstitial();
    // The centre and two opposite corners, followed by a drag, so that a full-screen ad with a gap
    // at an edge would be caught. The count must stay at 1.
    for (engine::Vec2 p : {CENTRE, engine::Vec2{10.0f, 10.0f}, engine::Vec2{530.0f, 950.0f}}) g.input.Tap(p);
    g.input.Drag({100.0f, 500.0f}, {400.0f, 500.0f}, 5);
    EXPECT_EQ(g.w.sampleTaps(), 1);
    g.Jump(1.0);
    g.TapScreenPoint(g.house->screen()->CloseButtonRect(g.view()));
    g.w.Seconds(0.2);
    EXPECT_EQ(g.closed.values, std::vector<bool>{true}) << "the close button closes it";
    g.input.Tap(CENTRE);
    EXPECT_EQ(g.w.sampleTaps(), 2);
}

TEST(HouseAdsGame, ABannerTakesTapsInsideItsStripOnly)
{
    HouseGame g;
    Answers shown;
    g.w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), shown.Callback());
    ASSERT_TRUE(g.w.RunUntil([&] { return !shown.values.empty(); }, 120));
    // TapScreen measures y from the bottom, so 10 less than the height lies just under the top
    // edge, where the banner is. Tap takes window points, which are measured from the top.
    g.input.TapScreen({270.0f, static_cast<float>(g.view().height()) - 10.0f});   // on the strip
    EXPECT_EQ(g.w.sampleTaps(), 0) << "a banner opens nothing, and the game does not hear the tap";
    g.input.Tap(CENTRE);
    EXPECT_EQ(g.w.sampleTaps(), 1);
}

TEST(HouseAdsGame, MusicPausesWhileTheAdIsUpAndResumesAfter)
{
    HouseGame g;
    engine::AudioManager& audio = engine::AudioManager::Get();
    g.OpenRewarded();
    EXPECT_TRUE(audio.paused());
    // The video lasts 10 s, so 10.2 s takes it just past the end. These 41 frames add at most 4.1
    // s of game time, so the countdown has to follow real time.
    g.Jump(10.2);
    EXPECT_EQ(g.house->screen()->StatusText(), HouseAdScreen::REWARD_EARNED_TEXT);
    // Once the reward is earned, the back key closes the ad without asking first.
    g.input.PressKey(engine::Key::Back);
    g.w.Seconds(0.5);
    EXPECT_EQ(g.rewarded.values, std::vector<bool>{true});
    EXPECT_FALSE(audio.paused());
}

TEST(HouseAdsGame, TheAdStaysUpThroughASceneLoad)
{
    HouseGame g;
    g.OpenInterstitial();
    // Loads a new main screen under the open ad. The ad must not belong to the old screen, or it
    // would be destroyed along with it.
    Kiln::View::Manager::Load(SAMPLE_SCREEN);
    g.Jump(1.0);
    ASSERT_NE(g.house->screen(), nullptr);
    EXPECT_FALSE(g.house->screen()->closed());
    EXPECT_EQ(g.w.sampleTaps(), 0);
}

TEST(HouseAdsGame, AnAdIsNeverInAPictureTheGameTakesButIsInAShot)
{
    HouseGame g;
    Answers shown;
    g.w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), shown.Callback());
    ASSERT_TRUE(g.w.RunUntil([&] { return !shown.values.empty(); }, 120));
    // A window point 30 below the top edge, inside the banner's strip.
    const engine::Vec2 onStrip{270.0f, 30.0f};
    // False captures the picture the game itself would take, without the ads; true captures the
    // frame as presented, ads included.
    engine::PicturePtr game = g.input.CaptureFrame(false);
    engine::PicturePtr shot = g.input.CaptureFrame(true);
    ASSERT_TRUE(game && shot);
    // An exact match works because the sample screen is one flat colour at the points that are
    // read.
    EXPECT_EQ(g.PixelAt(*game, onStrip), SAMPLE_BACKGROUND) << "the game's picture shows the screen beneath";
    EXPECT_NE(g.PixelAt(*shot, onStrip), SAMPLE_BACKGROUND) << "the presented frame shows the banner";

    // The banner is still up, so the centre is compared this time: it lies outside the strip and
    // only the full-screen ad can change it.
    g.OpenInterstitial();
    game = g.input.CaptureFrame(false);
    shot = g.input.CaptureFrame(true);
    EXPECT_EQ(g.PixelAt(*game, CENTRE), SAMPLE_BACKGROUND);
    EXPECT_NE(g.PixelAt(*shot, CENTRE), SAMPLE_BACKGROUND);
}

TEST(HouseAdsGame, GoingOfflineDuringALoadFailsItAtThatMoment)
{
    HouseAdsConfig config = QuickConfig();
    // Far longer than the test's waits: the connection goes after 1 s and the answer is due within
    // another 0.5 s, so a failure at 1.5 s cannot come from the latency running out.
    config.rewarded.latency = 5.0;
    HouseGame g(config);
    AdsManager::Reward(g.rewarded.Callback(), AdPlacement::Reward);
    g.Jump(1.0);
    // Still unanswered here, which ties the failure below to the lost connection.
    EXPECT_TRUE(g.rewarded.values.empty());
    g.w.app().services().SetNetworkReachable(false);
    g.w.Seconds(0.5);
    EXPECT_EQ(g.rewarded.values, std::vector<bool>{false}) << "long before the 5 s latency";
    EXPECT_EQ(g.w.WaitForPopups(1),
              std::vector<std::string>{"There was a problem displaying this ads. The connection was lost. Please try again later."});
}

TEST(HouseAdsGame, AFailedVideoIsExplainedInThePlayersWordsWithOneFullStop)
{
    struct Case {
        const char* why;
        HouseAdsConfig::Outcome outcome;
        bool reachable;
        const char* dialog;
    };
    // The dialog puts a full stop after whatever reason it is given. A reason without one
    // therefore reads correctly, and one that brings its own ends up with two.
    const Case cases[] = {
        {"no ad for the request", HouseAdsConfig::Outcome::NoFill, true,
         "There was a problem displaying this ads. No video is available right now. Please try again later."},
        {"an error without a text of its own", HouseAdsConfig::Outcome::Error, true,
         "There was a problem displaying this ads. Something went wrong with the video. Please try again later."},
        // The phone system's own text keeps its full stop, so this one dialog reads two.
        {"offline from the start", HouseAdsConfig::Outcome::Fill, false,
         "There was a problem displaying this ads. No internet connection.. Please try again later."},
    };
    for (const Case& c : cases) {
        HouseAdsConfig config = QuickConfig();
        config.rewarded.outcome = c.outcome;
        // A new game for each case, so that a dialog left open by the last case is not counted in
        // this one.
        HouseGame g(config, c.reachable);
        AdsManager::Reward(g.rewarded.Callback(), AdPlacement::Reward);
        EXPECT_EQ(g.w.WaitForPopups(1), std::vector<std::string>{c.dialog}) << c.why;
        EXPECT_EQ(g.rewarded.values, std::vector<bool>{false}) << c.why;
    }
}

// The pictures the note on the ads refers to. Each is checked for what it must show; with
// POPPET_ADS_SHOTS_DIR set they are also written there as PNG files.
TEST(HouseAdsGame, Screenshots)
{
    // Null when the variable is not set. The pictures are then still captured and checked but not
    // written.
    const char* dir = std::getenv("POPPET_ADS_SHOTS_DIR");
    auto keep = [&](const engine::PicturePtr& picture, const char* name) {
        ASSERT_TRUE(picture);
        if (dir) {
            EXPECT_TRUE(engine::Png::Write(*picture, std::filesystem::path(dir) / name)) << name;
        }
    };
    {
        HouseGame g;
        Answers shown;
        g.w.Manager().ShowBanner(AdPlacement::Banner, BannerTransform(AdPosition::Top), shown.Callback());
        ASSERT_TRUE(g.w.RunUntil([&] { return !shown.values.empty(); }, 120));
        keep(g.input.CaptureFrame(true), "ads_banner_top.png");

        g.OpenInterstitial();
        g.Jump(1.1);
        ASSERT_TRUE(g.house->screen()->closeButtonShown());
        keep(g.input.CaptureFrame(true), "ads_interstitial.png");
        // The interstitial has to be gone before the rewarded ad can have the screen.
        g.house->screen()->PressClose();
        g.w.Seconds(0.5);

        g.OpenRewarded();
        // After 3.2 s of 10, 6.8 s are left, and the countdown rounds up to 7.
        g.Jump(3.2);
        ASSERT_EQ(g.house->screen()->StatusText(), "Reward in 7 s");
        keep(g.input.CaptureFrame(true), "ads_rewarded_countdown.png");
        // Closing before the reward is earned brings up a question instead of ending the ad, and
        // Resume goes back to playing.
        g.TapScreenPoint(g.house->screen()->CloseButtonRect(g.view()));
        ASSERT_EQ(g.house->screen()->state(), HouseAdScreen::State::Asking);
        keep(g.input.CaptureFrame(true), "ads_rewarded_close_question.png");
        g.TapScreenPoint(g.house->screen()->ResumeButtonRect(g.view()));
        ASSERT_EQ(g.house->screen()->state(), HouseAdScreen::State::Playing);
        // With the 3.2 s played before the question this makes 10.4 s, just past the end of the
        // video.
        g.Jump(7.2);
        ASSERT_EQ(g.house->screen()->StatusText(), HouseAdScreen::REWARD_EARNED_TEXT);
        keep(g.input.CaptureFrame(true), "ads_rewarded_earned.png");
    }
    {
        // A second game, because this picture needs the network to be gone from the start.
        HouseGame g(QuickConfig(), /*reachable=*/false);
        // Nobody listens for the answer here; the dialog must open all the same.
        AdsManager::Reward({}, AdPlacement::Reward);
        ASSERT_EQ(g.w.WaitForPopups(1).size(), 1u);
        g.Jump(1.0);   // the dialog's show transition
        keep(g.input.CaptureFrame(true), "ads_error_dialog_offline.png");
    }
}

} // namespace
} // namespace ads_test
