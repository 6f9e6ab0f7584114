// The whole program in-process: a headless run driven by a script, a bad script, and no display.
#include "engine/launch/Launcher.h"

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Collider2D.h"
#include "engine/input/PointerEvent.h"
#include "engine/launch/StartupMarks.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace engine {
namespace {

// Runs RunLauncher inside the test process and judges it from outside: by exit status, printed
// text, files left behind and the number of frames run. RegisterTestGame supplies a red scene with
// a button that turns it green, and a white overlay band, so single pixels of a screenshot show
// what happened. The fixture gives each test a scratch folder, and Run turns words into an argv.
// The hooks and the tests share g_frames and g_terminateAtFrame; onStart resets the first, but a
// test that sets the second has to put it back.
constexpr const char* TEST_SCENE = "LaunchTestScene";

/// Turns its camera green when its collider is tapped.
struct TapToGreen final : Component, IPointerHandler {
    // Set by the scene builder and not owned; OnPointerUp uses it unchecked, so it has to be set
    // before a tap arrives.
    Camera* camera = nullptr;
    void OnPointerUp(const PointerEvent&) override { camera->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f}; }
};

/// A white band over the top 50 pixels, like a banner ad.
struct Banner final : IOverlayLayer {
    void DrawOverlay(Painter& painter, const GameView& view) override
    {
        // View y grows upwards, so the top band starts at height minus 50: on a 480-high view it
        // covers 430 to 480, which are rows 0 to 49 of a screenshot.
        painter.FillRect({0.0f, view.size().y - 50.0f, view.size().x, 50.0f}, Color::White());
    }
};
// At file scope because onStart hands its address to the render system, so it must outlive the
// run.
Banner g_banner;

int g_frames = 0;
int g_terminateAtFrame = -1;   // the frame whose hook sends the process SIGTERM; -1: none

void RegisterTestGame(LaunchSetup& setup)
{
    setup.title = "Launch test";
    // Only registers a builder under the name; the objects are made when a run loads the scene
    // through --scene.
    SceneManager::RegisterScene(TEST_SCENE, [](Scene&) {
        GameObject* camGo = GameObject::Create("Camera");
        camGo->transform().SetLocalPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->isMainCamera = true;
        cam->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
        GameObject* button = GameObject::Create("Button");
        // The button has a collider but no renderer, so it never covers the background colour the
        // tests sample. It keeps the default position, which the tap script expects at the middle
        // of the view.
        button->AddComponent<BoxCollider2D>();
        button->AddComponent<TapToGreen>()->camera = cam;
    });
    setup.onStart = [](App&, const LaunchArgs&) {
        g_frames = 0;
        RenderSystem::Current()->AddOverlay(&g_banner);
    };
    setup.onFrame = [](App&) {
        // Counts before comparing, so a value of 5 raises the signal in the fifth call, and -1
        // never matches.
        if (++g_frames == g_terminateAtFrame) std::raise(SIGTERM);
    };
}

class RunLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders;
        // tests within one process reuse the name after TearDown has emptied it.
        dir = std::filesystem::temp_directory_path() / ("poppet-launch-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    int Run(std::vector<std::string> words)
    {
        // Inserted before the pointers are collected, because it moves the strings they point
        // into.
        words.insert(words.begin(), "poppet");
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        return RunLauncher(static_cast<int>(words.size()), argv.data(), &RegisterTestGame);
    }
    std::filesystem::path Script(const std::string& text)
    {
        const auto file = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the launcher opens the file. A second call in the same test overwrites the first script.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir;
};

/// The pixel at (x, y) of a PNG file, top row first; nullopt if it cannot be read.
std::optional<std::array<int, 3>> PixelOf(const std::filesystem::path& png, int x, int y, int* w = nullptr, int* h = nullptr)
{
    SDL_Surface* s = IMG_Load(png.string().c_str());
    if (!s) return std::nullopt;
    // Converts to three bytes a pixel in red, green, blue order, so the lookup below works
    // whatever pixel format the PNG loaded as.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return std::nullopt;
    if (w) *w = rgb->w;
    if (h) *h = rgb->h;
    // Rows are pitch bytes apart, which can be more than width * 3. Pixel (135, 300) is at 300 *
    // pitch + 405. The caller must keep x and y inside the image; they aren't checked.
    const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
    std::array<int, 3> out{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return out;
}

TEST_F(RunLauncherTest, AHeadlessScriptTapsAndWritesThePresentedFrame)
{
    const auto before = dir / "before.png";
    // Nobody here creates "shots", so the shot command has to make the folder itself.
    const auto after = dir / "shots" / "after.png";
    // The tap at (135, 240) is the centre of the 270x480 view, where the button is. The waits let
    // a frame run before each shot.
    const auto script = Script("wait 1\nshot " + before.string() + "\ntap 135 240\nwait 1\nshot " + after.string() + "\nquit\n");
    const int status = Run({"--headless", "--size", "270x480", "--data-dir", (dir / "data").string(), "--content-dir",
                            dir.string(), "--scene", TEST_SCENE, "--script", script.string(), "--timings"});
    ASSERT_EQ(status, 0);
    int w = 0, h = 0;
    // Row 300 is well below the overlay's 50 rows, so it shows the camera's background.
    auto red = PixelOf(before, 135, 300, &w, &h);
    ASSERT_TRUE(red) << "the first shot was written";
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(*red, (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(*PixelOf(after, 135, 300), (std::array<int, 3>{0, 255, 0})) << "the tap reached the button";
    // Row 10 lies inside the band, which stays white whatever the background is.
    EXPECT_EQ(*PixelOf(after, 135, 10), (std::array<int, 3>{255, 255, 255})) << "a shot includes the overlay";
    EXPECT_TRUE(StartupMarks::firstFrame().has_value());
}

TEST_F(RunLauncherTest, FramesCountsExactlyAndAnUnknownSceneFails)
{
    EXPECT_EQ(Run({"--headless", "--frames", "7", "--data-dir", (dir / "data").string(), "--content-dir", dir.string(),
                   "--scene", TEST_SCENE}), 0);
    EXPECT_EQ(g_frames, 7);
    // The same command line with a scene nobody registered, so the status of 1 comes from the
    // scene name.
    EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", (dir / "data").string(), "--content-dir", dir.string(),
                   "--scene", "NoSuchScene"}), 1);
}

TEST_F(RunLauncherTest, SigtermEndsAHeadlessRunCleanlyWithThePreferencesSaved)
{
    g_terminateAtFrame = 5;
    // The frame count is far beyond what the test waits for, so only the signal can end the run
    // early.
    const int status = Run({"--headless", "--frames", "100000", "--data-dir", (dir / "data").string(), "--content-dir",
                            dir.string(), "--scene", TEST_SCENE});
    // Reset for the tests that follow, whose runs use the same hook.
    g_terminateAtFrame = -1;
    EXPECT_EQ(status, 0);
    // Allows a few frames after the fifth, as the signal need not stop the run within the frame
    // that raised it.
    EXPECT_LT(g_frames, 10);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "private" / "prefs.json"));
}

TEST_F(RunLauncherTest, AMalformedScriptStopsTheRunBeforeItStarts)
{
    const auto script = Script("wait 1\ntap here\nquit\n");
    testing::internal::CaptureStderr();
    const int status = Run({"--headless", "--data-dir", (dir / "data").string(), "--content-dir", dir.string(),
                            "--scene", TEST_SCENE, "--script", script.string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("line 2: tap needs two coordinates (tap X Y)"), std::string::npos) << err;
    EXPECT_EQ(Run({"--headless", "--script", (dir / "missing.txt").string()}), 1);
    EXPECT_EQ(Run({"--frames", "abc"}), 1);
}

TEST_F(RunLauncherTest, VersionPrintsTheProjectVersionAndStartsNothing)
{
    testing::internal::CaptureStdout();
    const int status = Run({"--version", "--data-dir", (dir / "data").string()});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // The title comes from RegisterTestGame, so the launcher has to call it before it answers
    // --version.
    EXPECT_EQ(out, std::string("Launch test ") + POPPET_PROJECT_VERSION + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

TEST_F(RunLauncherTest, FoldersThatCannotServeStopTheRunWithOneLineSayingWhatToDo)
{
    // An ordinary file, used below where a folder is expected: as the content folder and as the
    // data folder.
    std::ofstream(dir / "a-file") << "not a folder";
    struct Case {
        const char* why;
        std::string contentDir, dataDir;
        const char* says;
        const char* fix;
    };
    const Case cases[] = {
        {"no content folder", (dir / "missing").string(), (dir / "data").string(), "content folder", "reinstall"},
        {"content is a file", (dir / "a-file").string(), (dir / "data").string(), "content folder", "reinstall"},
        {"data folder under a file", dir.string(), (dir / "a-file").string(), "cannot be written", "--data-dir"},
    };
    for (const Case& c : cases) {
        // A refused start never reaches onStart, so the count left by an earlier run has to be
        // cleared by hand.
        g_frames = 0;
        testing::internal::CaptureStderr();
        const int status = Run({"--headless", "--frames", "3", "--content-dir", c.contentDir, "--data-dir", c.dataDir,
                                "--scene", TEST_SCENE});
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.why;
        EXPECT_EQ(g_frames, 0) << c.why << ": no frame ran";
        // Exactly one newline means exactly one line of output, so any extra log line on stderr
        // fails the test.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.why << ": " << err;
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(err.rfind("poppet: ", 0), 0u) << c.why << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.why << ": " << err;
        EXPECT_NE(err.find(c.fix), std::string::npos) << c.why << ": " << err;
    }
}

TEST_F(RunLauncherTest, GameFilesTheGameFindsDamagedStopTheRunBeforeTheDataFolderIsMade)
{
    auto damaged = [](LaunchSetup& setup) {
        RegisterTestGame(setup);
        // A non-empty string is the refusal, and the launcher prints it after its own prefix.
        setup.checkFiles = [](const AppServices&, const LaunchArgs&) { return std::string("the game's files are damaged"); };
    };
    // Builds argv by hand because Run always passes RegisterTestGame.
    std::vector<std::string> words = {"poppet", "--headless", "--frames", "3", "--content-dir", dir.string(),
                                      "--data-dir", (dir / "data").string(), "--scene", TEST_SCENE};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    // The unary plus turns the lambda into a plain function pointer, which works only while it
    // captures nothing.
    const int status = RunLauncher(static_cast<int>(words.size()), argv.data(), +damaged);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "poppet: the game's files are damaged\n");
    // The folder check made the private folder (it had to write there), but nothing of a run is in it.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data" / "private"));
}

TEST_F(RunLauncherTest, WithoutADisplayAWindowedRunSaysSoAndExitsWithTwo)
{
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<SavedEnv> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        // Copies the value before unsetenv, which may invalidate getenv's pointer. nullopt records
        // that the variable was not set, as opposed to set but empty.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(name);
    }
    testing::internal::CaptureStderr();
    // Leaving out --headless asks for a window, which can't open with all three variables gone.
    const int status = Run({"--frames", "1", "--data-dir", (dir / "data").string()});
    const std::string err = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so it is restored before the checks, for the
    // tests that follow.
    for (const SavedEnv& e : saved)
        if (e.value) setenv(e.name, e.value->c_str(), 1);
    // 2 sets a missing display apart from the 1 that the other refused starts return.
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

} // namespace
} // namespace engine
