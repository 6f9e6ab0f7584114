// The UI probe: what it reports (rectangles in window points, top-left origin, on a high-density window;
// what is hidden, covered or culled), that the file it writes is always whole, and the launcher options.
#include "engine/launch/UiProbe.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Collider2D.h"
#include "engine/launch/Launcher.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;
using test::TestApp;

/// A fixed-size element with its lower-left corner at `pos` screen points from the canvas's lower-left.
RectTransform* Place(GameObject* go, Vec2 pos, Vec2 size)
{
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->Place({0, 0}, pos, size);
    // With the pivot at the lower-left corner, pos names that corner and not the middle: {100,
    // 200} with size {80, 40} covers x 100 to 180 and y 200 to 240.
    rt->pivot = {0, 0};
    return rt;
}

// Siblings made later lie on top of earlier ones, so the order of calls in a test decides what
// covers what.
GameObject* MakeImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size)
{
    GameObject* go = GameObject::Create(name, parent);
    Place(go, pos, size);
    go->AddComponent<Image>();
    return go;
}

// Returns the first entry of that name, or nullptr when the probe left it out. The pointer leads
// into doc, which must outlive it, and list must be a key that doc has.
const json* Find(const json& doc, const char* list, const std::string& name)
{
    for (const json& e : doc[list])
        if (e["name"] == name) return &e;
    return nullptr;
}

/// A 540 x 960 view shown in a window of 270 x 480 points (two pixels a point, as on a high-density
/// screen): window points are half the screen points, and y runs down from the top.
struct ProbeFixture : ::testing::Test {
    TestApp t;
    GameObject* canvas = nullptr;

    ProbeFixture()
    {
        t->Slot<GameView>().Update(270, 480, 540, 960);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
};

// Lays out elements that are tappable, covered, switched off, inactive, faded or a slider.
// Snapshot() returns the document directly, so the file is not read here.
TEST_F(ProbeFixture, ReportsVisibleElementsInWindowPointsAndWhatATapReaches)
{
    GameObject* ok = MakeImage(canvas, "OkButton", {100, 200}, {80, 40});
    ok->AddComponent<Button>();
    GameObject* label = GameObject::Create("Label", ok);
    Place(label, {0, 0}, {80, 40});
    label->AddComponent<Text>()->text = "OK";
    // With raycastTarget off the label takes no taps itself, so its reachable flag below can only
    // come from the button it lies on.
    label->GetComponent<Text>()->raycastTarget = false;

    // Spans x 300 to 400 and y 600 to 700, wholly inside the Cover made next (280 to 480, 580 to
    // 780), so no point of it can be tapped.
    GameObject* covered = MakeImage(canvas, "CoveredButton", {300, 600}, {100, 100});
    covered->AddComponent<Button>();
    // A later sibling draws on top of it.
    MakeImage(canvas, "Cover", {280, 580}, {200, 200})->GetComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 1.0f};

    GameObject* off = MakeImage(canvas, "OffButton", {10, 10}, {50, 50});
    off->AddComponent<Button>()->interactable = false;
    MakeImage(canvas, "Hidden", {0, 0}, {10, 10})->SetActive(false);
    GameObject* faded = MakeImage(canvas, "Faded", {0, 0}, {10, 10});
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;

    GameObject* slider = MakeImage(canvas, "Volume", {20, 800}, {200, 20});
    auto* s = slider->AddComponent<Slider>();
    s->maxValue = 10.0f;
    s->SetValue(4.0f);

    t.Frames(2);
    UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
    const json doc = probe.Snapshot();

    EXPECT_EQ(doc["window"], json({{"w", 270}, {"h", 480}}));
    EXPECT_EQ(doc["view"], json({{"x", 0}, {"y", 0}, {"w", 270}, {"h", 480}}));

    struct Case {
        const char* name;
        json rect;   // window points: screen (x, y) -> (x / 2, (960 - y - h) / 2)
        bool interactable;
        bool reachable;
    };
    // For CoveredButton: x = 300 / 2 = 150, y = (960 - 600 - 100) / 2 = 130, and both sides 100 /
    // 2 = 50. It stays interactable, because being covered changes only whether a tap gets
    // through.
    const Case cases[] = {
        {"OkButton", {{"x", 50}, {"y", 360}, {"w", 40}, {"h", 20}}, true, true},
        {"CoveredButton", {{"x", 150}, {"y", 130}, {"w", 50}, {"h", 50}}, true, false},
        {"OffButton", {{"x", 5}, {"y", 450}, {"w", 25}, {"h", 25}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json* e = Find(doc, "ui", c.name);
        ASSERT_NE(e, nullptr);
        // Json numbers compare by value, so the whole numbers here match floating-point ones in
        // the snapshot.
        EXPECT_EQ((*e)["rect"], c.rect);
        EXPECT_EQ((*e)["kind"], "button");
        EXPECT_EQ((*e)["interactable"], c.interactable);
        EXPECT_EQ((*e)["reachable"], c.reachable);
        EXPECT_EQ((*e)["path"], std::string("Canvas/") + c.name);
    }
    const json* text = Find(doc, "ui", "Label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"], "OK");
    EXPECT_EQ((*text)["path"], "Canvas/OkButton/Label");
    EXPECT_EQ((*text)["reachable"], true) << "a tap on a button's label reaches the button";
    EXPECT_EQ((*Find(doc, "ui", "Cover"))["reachable"], true);
    // Json compares doubles exactly, and 0.2f widened to a double is not 0.2, so this holds only
    // while the probe rounds the colour channels it writes.
    EXPECT_EQ((*Find(doc, "ui", "Cover"))["color"], json({0.2, 0.4, 0.6, 1.0}));
    const json* volume = Find(doc, "ui", "Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ((*volume)["kind"], "slider");
    EXPECT_FLOAT_EQ((*volume)["value"].get<float>(), 4.0f);
    EXPECT_FLOAT_EQ((*volume)["max"].get<float>(), 10.0f);
    EXPECT_EQ(Find(doc, "ui", "Hidden"), nullptr) << "an inactive element is not on screen";
    EXPECT_EQ(Find(doc, "ui", "Faded"), nullptr) << "a fully transparent element is not on screen";
}

// Both labels share font size and overflow settings, so only the fit can tell them apart: 3
// letters in a box 200 wide against 38 characters in one 60 wide.
TEST_F(ProbeFixture, SaysWhichTextsAreCutInTheirBoxes)
{
    struct Case {
        const char* name;
        const char* text;
        Vec2 size;
        bool truncated;
    };
    const Case cases[] = {
        {"Fits", "Bow", {200, 60}, false},
        {"Cut", "A name far too long for its little box", {60, 40}, true},
    };
    for (const Case& c : cases) {
        GameObject* label = GameObject::Create(c.name, canvas);
        Place(label, {10, 10}, c.size);
        auto* text = label->AddComponent<Text>();
        text->text = c.text;
        text->fontSize = 24.0f;
        text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        text->ellipsis = true;
    }
    t.Frames(2);
    UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
    const json doc = probe.Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json* e = Find(doc, "ui", c.name);
        ASSERT_NE(e, nullptr);
        // A missing flag counts as not truncated, so the probe may leave it out for texts that
        // fit.
        EXPECT_EQ(e->value("truncated", false), c.truncated);
    }
}

TEST_F(ProbeFixture, ReportsWhetherReadAloudIsOn)
{
    t.Frames(1);
    UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
    // The fallback is the opposite of the expected value in both checks, so a missing readAloud
    // key fails the test instead of passing by luck. The same probe is asked twice, which shows
    // that the setting is read afresh for the second snapshot.
    EXPECT_EQ(probe.Snapshot().value("readAloud", true), false);
    ReadAloud::Current().SetEnabled(true);
    EXPECT_EQ(probe.Snapshot().value("readAloud", false), true);
}

TEST_F(ProbeFixture, ProjectsTouchableWorldObjectsThroughTheirCamera)
{
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform().SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->isMainCamera = true;
    // The size is half the height of the view: 2 x 4.8 = 9.6 units over 960 points. With the
    // camera at x = y = 0, the world origin falls on screen point (270, 480).
    cam->orthographicSize = 4.8f;   // 960 screen points high: 100 points a unit
    GameObject* doll = GameObject::Create("Doll");
    doll->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    doll->AddComponent<BoxCollider2D>()->size = {2.0f, 4.0f};
    GameObject::Create("Scenery");   // nothing to touch: not listed

    t.Frames(2);
    UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
    const json doc = probe.Snapshot();
    const json* e = Find(doc, "world", "Doll");
    ASSERT_NE(e, nullptr);
    // Centre (1, 2) -> screen (370, 680) -> window (185, 140); the box is 200 x 400 screen points.
    EXPECT_EQ((*e)["center"], json({{"x", 185}, {"y", 140}}));
    // The box's left edge is 370 - 100 = 270, so 135 in the window; its top edge is 680 + 200 =
    // 880, and (960 - 880) / 2 = 40.
    EXPECT_EQ((*e)["rect"], json({{"x", 135}, {"y", 40}, {"w", 100}, {"h", 200}}));
    EXPECT_EQ((*e)["kinds"], json::array({"collider"}));
    EXPECT_EQ((*e)["reachable"], true);
    EXPECT_EQ(Find(doc, "world", "Scenery"), nullptr);
}

TEST_F(ProbeFixture, WritesAWholeFileThatFollowsTheScreenAndAddsTheGamesPart)
{
    GameObject* title = MakeImage(canvas, "Title", {0, 0}, {100, 50});
    auto* text = title->AddComponent<Text>();
    text->text = "Before";
    const std::filesystem::path file = t.dataDir() / "probe.json";
    int calls = 0;
    // The callback adds the game's own part to the document. It holds calls by reference, so calls
    // is declared first and outlives the probe.
    UiProbe probe(t.app(), file, {[&calls](json& doc) { doc["screens"] = json::array({"Showroom"}), ++calls; }});

    // Gives a null value when the file cannot be read and a discarded one when it does not parse.
    // is_object() is false for both, so a half-written file fails the test without an exception.
    auto read = [&file] {
        auto body = ReadFileToString(file);
        return body ? json::parse(*body, nullptr, /*allow_exceptions=*/false) : json();
    };
    t.Frames(UiProbe::SNAPSHOT_EVERY);
    json doc = read();
    ASSERT_TRUE(doc.is_object()) << "a snapshot is written on the first due frame";
    EXPECT_EQ(doc["screens"], json::array({"Showroom"}));
    EXPECT_GT(calls, 0);
    EXPECT_LE(doc["frame"].get<uint64_t>(), t->time().frameCount());
    EXPECT_EQ((*Find(doc, "ui", "Title"))["text"], "Before");

    // A change is written within a snapshot period; bytes that are not UTF-8 (a label cut mid-character)
    // are written as replacement characters instead of stopping the game.
    text->text = "After \xE2\x9C";
    t.Frames(UiProbe::SNAPSHOT_EVERY);
    doc = read();
    ASSERT_TRUE(doc.is_object());
    // 0xE2 0x9C are the first two bytes of a three-byte character; together they become one
    // U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ((*Find(doc, "ui", "Title"))["text"], "After \xEF\xBF\xBD");

    // A new scene is written on the frame it is loaded, without waiting for the snapshot period.
    SceneManager::RegisterScene("ProbeTestScene", [](Scene&) { GameObject::Create("Fresh"); });
    t.Frames(UiProbe::SNAPSHOT_EVERY);   // past any regular snapshot due now
    const uint64_t before = t->time().frameCount();
    ASSERT_NE(t.LoadSceneAndWait("ProbeTestScene", LoadSceneMode::Additive), nullptr);
    t.Frame();
    // Gives the next read its meaning: if loading had taken half a period or more, a regular
    // snapshot might have brought the new scene into the file.
    ASSERT_LT(t->time().frameCount(), before + UiProbe::SNAPSHOT_EVERY / 2);
    doc = read();
    ASSERT_TRUE(doc.is_object());
    EXPECT_NE(std::find(doc["scenes"].begin(), doc["scenes"].end(), "ProbeTestScene"), doc["scenes"].end());

    // Only the file itself stays in the folder: the temporary file of each write was renamed over it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(t.dataDir()))
        if (entry.path().filename().string().rfind("probe", 0) == 0) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"probe.json"});
}

// The parent folder is missing, so the attempts fail: two direct ones, then those that come due
// over two periods. WriteNow() reports the failure by its result, writes() stays at 0, and the log
// gets one line for them all.
TEST_F(ProbeFixture, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn)
{
    UiProbe probe(t.app(), t.dataDir() / "no-such-folder" / "probe.json", {});
    EXPECT_FALSE(probe.WriteNow());
    EXPECT_FALSE(probe.WriteNow());
    t.Frames(UiProbe::SNAPSHOT_EVERY * 2);
    EXPECT_EQ(probe.writes(), 0);
    EXPECT_EQ(t.log().CountContaining("The probe file"), 1u);
}

TEST(UiProbeOptions, ProbeAndNoOpenUrlsAreParsed)
{
    struct Case {
        std::vector<const char*> argv;
        std::string probe;
        bool openUrls;
    };
    // Without options the probe path is empty and addresses are opened; the value of --probe is
    // accepted as the next argument or after an equals sign.
    const Case cases[] = {
        {{"poppet"}, "", true},
        {{"poppet", "--probe", "/tmp/p.json"}, "/tmp/p.json", true},
        {{"poppet", "--probe=/tmp/q.json", "--no-open-urls"}, "/tmp/q.json", false},
    };
    LaunchSetup setup;
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
        std::string error;
        bool help = false;
        auto args = ParseLaunchArgs(static_cast<int>(argv.size()), argv.data(), setup, error, help);
        ASSERT_TRUE(args) << error;
        EXPECT_EQ(args->probe.string(), c.probe);
        EXPECT_EQ(args->openUrls, c.openUrls);
    }
    // --probe comes last here, with nothing after it to serve as its value, so parsing must fail
    // and name the option in error.
    std::vector<char*> bad{const_cast<char*>("poppet"), const_cast<char*>("--probe")};
    std::string error;
    bool help = false;
    EXPECT_FALSE(ParseLaunchArgs(2, bad.data(), setup, error, help));
    EXPECT_NE(error.find("--probe needs a value"), std::string::npos) << error;
    EXPECT_NE(LaunchHelpText(setup).find("--no-open-urls"), std::string::npos);
}

} // namespace
} // namespace engine
