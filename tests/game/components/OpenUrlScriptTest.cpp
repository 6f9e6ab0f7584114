// The link opener: the app link first, the web page after a second of real time unless an app took the
// link (the game lost its focus), the store's own links, and the link settings.
#include "game/components/OpenUrlMyStore.h"
#include "game/components/OpenUrlScript.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppServices.h"
#include "game/components/LinkFallbackRunner.h"
#include "game/components/LinkSettings.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace game {
namespace {

using engine::GameObject;
using engine::test::TestApp;
using Urls = std::vector<std::string>;

// Clicks link openers in a hand-stepped app and reads back the ordered list of links that the app
// services recorded. With an app link set, a click hands over that link first and starts a wait of
// one second in real time; the web page follows if the game has the focus when the wait ends.
// Without one, the web page opens at once. The wait does not depend on the opener staying alive.
// Separate cases cover a desktop window, the store's own links and the checks on link settings.
constexpr const char* WEB = "https://example.org/poppet";
constexpr const char* APP = "market://details?id=example";

OpenUrlScript* MakeOpener(TestApp& t, const char* appUrl)
{
    auto* opener = GameObject::Create("Link")->AddComponent<OpenUrlScript>();
    // Adding the component has already filled in the default links, so the test's own are written
    // afterwards, and before the first frame.
    opener->url = WEB;
    opener->appUrl = appUrl;
    t.Frame();
    return opener;
}

TEST(OpenUrlScript, TheWebPageFollowsTheAppLinkUnlessAnAppTookIt)
{
    struct Case {
        const char* why;
        const char* appUrl;
        bool loseFocus;
        bool regainFocus;
        // Both lists hold everything opened so far, not just what was added, so a link opened
        // twice would also fail.
        Urls atOnce;
        Urls afterASecond;
    };
    const Case cases[] = {
        {"no app link: the web page at once", "", false, false, {WEB}, {WEB}},
        {"nothing took the app link: the web page after a second", APP, false, false, {APP}, {APP, WEB}},
        {"an app took it (focus lost): no web page", APP, true, false, {APP}, {APP}},
        {"back within the second: the web page still opens", APP, true, true, {APP}, {APP, WEB}},
    };
    for (const auto& c : cases) {
        TestApp t;
        OpenUrlScript* opener = MakeOpener(t, c.appUrl);
        opener->OpenUrl();
        EXPECT_EQ(t->services().openedUrls(), c.atOnce) << c.why;
        t->time().SetTimeScale(0.0f);   // the wait is real time: a paused game waits the same second
        if (c.loseFocus) t->SetFocus(false);
        t.AdvanceSeconds(0.5);
        if (c.regainFocus) t->SetFocus(true);
        // 0.5 + 0.4 = 0.9 s, still inside the wait; the 0.15 s further down brings it to 1.05 s,
        // just past the end. In the last row the focus returns at 0.5 s, so the web page opens
        // after all.
        t.AdvanceSeconds(0.4);
        EXPECT_EQ(t->services().openedUrls(), c.atOnce) << c.why << ": not before the second is up";
        t.AdvanceSeconds(0.15);
        EXPECT_EQ(t->services().openedUrls(), c.afterASecond) << c.why;
        EXPECT_EQ(opener->clicked, c.appUrl[0] == '\0') << c.why << ": the sequence clears it, a web-only click keeps it";
        // Must be false even in the row where the focus never came back, so that an old departure
        // cannot suppress the web page of a later click.
        EXPECT_FALSE(opener->leftApp) << c.why;
    }
}

TEST(OpenUrlScript, TheWebPageStillOpensWhenTheOpenersScreenClosesDuringTheWait)
{
    TestApp t;
    OpenUrlScript* opener = MakeOpener(t, APP);
    opener->OpenUrl();
    // About 0.17 s, so the wait is still running when the opener is destroyed.
    t.Frames(10);
    GameObject::Destroy(opener->gameObject());   // the rating popup closes right after opening the store
    t.AdvanceSeconds(1.0);
    EXPECT_EQ(t->services().openedUrls(), (Urls{APP, WEB}));
    // The waiting entry must be gone once the page has opened, or it would pile up with each
    // click.
    EXPECT_EQ(LinkFallbackRunner::ActiveCount(), 0u);
}

TEST(OpenUrlScript, FocusChangesOutsideAClickAreIgnored)
{
    TestApp t;
    OpenUrlScript* opener = MakeOpener(t, APP);
    // Without a click, losing the focus must not be remembered, or the next click would be taken
    // as one that an app had answered. The focus is given back before the click, so the web page
    // is due again.
    t->SetFocus(false);
    t->SetFocus(true);
    t->SetFocus(false);
    EXPECT_FALSE(opener->leftApp);
    t->SetFocus(true);
    opener->OpenUrl();
    t.AdvanceSeconds(1.05);
    EXPECT_EQ(t->services().openedUrls(), (Urls{APP, WEB}));
}

TEST(OpenUrlScript, ADesktopWindowHandsNoAppLinkOverAndOpensTheWebPageAfterTheWait)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "poppet-openurl-window";
    // Removes what an interrupted earlier run may have left, so the app starts with an empty data
    // folder.
    std::filesystem::remove_all(dir);
    engine::AppConfig config;
    config.dataDir = dir;
    config.headless = false;   // a window run; nothing is launched: the service only records
    config.manualClock = true;
    config.fixedStep = TestApp::FRAME;
    config.logToFile = false;
    {
        // The app lives in an inner block so that it has shut down before its data folder is
        // deleted.
        engine::App app(config);
        // Has to come before the click, as this app is not headless and could otherwise start a
        // real browser.
        app.services().SetLaunchUrls(false);
        auto* opener = GameObject::Create("Store")->AddComponent<OpenUrlMyStore>();
        app.Tick();
        opener->OpenUrl();
        EXPECT_TRUE(app.services().openedUrls().empty()) << "market:// is not handed to a desktop opener";
        // 63 steps of 1/60 s are 1.05 s, just past the one-second wait. The wait runs even though
        // no app link was handed over.
        for (int i = 0; i < 63; ++i) app.Tick();
        EXPECT_EQ(app.services().openedUrls(), Urls{OpenUrlMyStore::PLAY_STORE_URL()});
    }
    std::filesystem::remove_all(dir);
}

TEST(OpenUrlMyStore, FillsTheStoreLinksOfThisGame)
{
    TestApp t;
    auto* store = GameObject::Create("Store")->AddComponent<OpenUrlMyStore>();
    store->OpenUrl();   // before its first frame: the links are filled first all the same
    EXPECT_EQ(store->appUrl, "market://details?id=com.poppet.dressup");
    EXPECT_EQ(store->url, "https://play.google.com/store/apps/details?id=com.poppet.dressup");
    t.AdvanceSeconds(1.05);
    EXPECT_EQ(t->services().openedUrls(), (Urls{store->appUrl, store->url}));
}

TEST(LinkSettings, TakesValidValuesAndKeepsTheBuiltInOnesForBadOnes)
{
    TestApp t;
    EXPECT_EQ(LinkSettings::Current().storeWebHost, "play.google.com") << "no record in the package";
    auto* plain = GameObject::Create("Plain")->AddComponent<OpenUrlScript>();
    EXPECT_EQ(plain->url, LinkSettings::Current().defaultUrl) << "a plain opener defaults to the maker's page";
    // Compared with the current settings and not with fixed text, so the case holds when the
    // built-in links change.
    EXPECT_EQ(plain->appUrl, LinkSettings::Current().defaultAppUrl);

    struct Case { const char* why; nlohmann::json record; bool ok; std::string host; std::string url; };
    // A refused record leaves the built-in value in place, so the bad rows expect the defaults
    // again. Rows that set one field also show that the other keeps its default.
    const Case cases[] = {
        {"all valid", {{"storeWebHost", "store.example"}, {"defaultUrl", "https://example.org/me"}}, true,
         "store.example", "https://example.org/me"},
        {"a host with a path could redirect the store page", {{"storeWebHost", "evil.example/x?"}}, false,
         "play.google.com", LinkSettings{}.defaultUrl},
        {"a link without a scheme", {{"defaultUrl", "www.example.org"}}, false, "play.google.com",
         LinkSettings{}.defaultUrl},
        {"a link with a space", {{"defaultUrl", "https://example.org/a b"}}, false, "play.google.com",
         LinkSettings{}.defaultUrl},
        {"not an object", nlohmann::json::array(), false, "play.google.com", LinkSettings{}.defaultUrl},
    };
    for (const auto& c : cases) {
        // New settings for each row, so the values accepted in the first row cannot carry over
        // into the refused ones.
        LinkSettings s;
        // The last check of the row looks at the whole log, so lines from earlier rows have to go
        // first.
        t.log().Clear();
        EXPECT_EQ(s.Apply(c.record), c.ok) << c.why;
        EXPECT_EQ(s.storeWebHost, c.host) << c.why;
        EXPECT_EQ(s.defaultUrl, c.url) << c.why;
        EXPECT_EQ(t.log().Lines().empty(), c.ok) << c.why << ": a refusal is logged";
    }
}

} // namespace
} // namespace game
