#pragma once
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine::test {

/// The package folder the tests read by default: the build's content folder (POPPET_CONTENT_DIR, defined
/// for every test target), or empty when the including target does not define it.
inline std::filesystem::path DefaultContentDir()
{
#ifdef POPPET_CONTENT_DIR
    return POPPET_CONTENT_DIR;
#else
    return {};
#endif
}

struct TestAppOptions {
    /// Package folder; defaults to the build's content folder.
    std::filesystem::path contentDir = DefaultContentDir();
    /// Also write "poppet.log" in the private folder (off: tests read the capture sink instead).
    bool logToFile = false;
    bool networkReachable = true;
    bool developmentBuild = false;
};

/// A bound in wall-clock seconds (not the App's clocks, which are manual in tests), for waits on another
/// thread (TestApp::RunUntilWallClock). Generous: a worker on a busy two-core machine can wait well over a
/// second to be scheduled, and a passing test never waits the bound out.
struct WallSeconds {
    double seconds;
};

/// A headless App for tests: manual clock, no window, a fresh temporary data folder (removed afterwards),
/// and a capture sink holding every log line written while it lives. The stderr sink is off unless the
/// environment sets POPPET_TEST_VERBOSE. Frames advance exactly 1/60 s unless a test says otherwise.
///
///     TestApp t;
///     t.LoadSceneAndWait("Showroom");
///     t.AdvanceSeconds(0.5);
///     EXPECT_TRUE(t.log().Has(LogLevel::Warning, "..."));
///
/// Other test helpers (input, capture) take a TestApp& and drive app() directly.
class TestApp {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr double DEFAULT_WALL_WAIT = 30.0;

    explicit TestApp(TestAppOptions options = {});
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    App& app() { return *m_app; }
    App* operator->() { return m_app.get(); }
    /// The lines logged since construction (or the last log().Clear()).
    CaptureLogSink& log() { return *m_log; }
    /// The temporary folder holding the private, cache and gallery folders.
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    /// One frame of 1/60 s.
    void Frame();
    void Frames(int count);
    /// Frames of 1/60 s until at least `seconds` have passed (a whole number of frames, rounded up).
    void AdvanceSeconds(double seconds);
    /// Runs frames until `done` holds (checked before each frame); false if it still does not after
    /// `maxFrames` frames. Only for work the frames themselves do on the game clock (routines, tweens, scene
    /// loads, stand-ins that answer during a frame): the manual clock makes frames take microseconds of wall
    /// time, so a bound in frames says nothing about how long another thread had (600 frames: about 11 ms).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    /// Runs frames until `done` holds, for work another thread does (a worker's answer, a job's result, the
    /// house ads' events): false if it still does not after `bound` of wall-clock time. These frames advance
    /// no game or real clock of the App (the dispatcher, routines polling a task and frame-count steps still
    /// run), so timeouts on the App's clocks do not fire however long the thread takes to be scheduled, and the
    /// test reads the same game time on a loaded machine as on an idle one. Between frames that did not bring
    /// `done` the CPU is handed back for a moment, so the thread being waited for can run on a small machine.
    bool RunUntilWallClock(const std::function<bool()>& done, WallSeconds bound = WallSeconds{DEFAULT_WALL_WAIT});
    /// Requests a load and runs frames until it completes; the scene, or null when the load failed or did
    /// not complete within a few frames.
    Scene* LoadSceneAndWait(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

private:
    std::filesystem::path m_dataDir;
    std::shared_ptr<CaptureLogSink> m_log;
    std::unique_ptr<App> m_app;
};

} // namespace engine::test
