/*
 * Drives an App by hand for tests, over a folder made for it alone and deleted with it. Frames,
 * AdvanceSeconds, RunUntil and LoadSceneAndWait all step through Frame, which moves the manual
 * clock and then ticks. RunUntilWallClock ticks without moving that clock and measures its bound
 * on the steady clock.
 */
#include "support/TestApp.h"

#include "engine/core/SceneManager.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace engine::test {

namespace {

// Frames LoadSceneAndWait allows: the build happens on the next frame, so this is generous.
constexpr int LOAD_WAIT_FRAMES = 10;

std::filesystem::path MakeTempDir()
{
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the created folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "poppet-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("TestApp: cannot create a temporary folder");
    return pattern;
}

} // namespace

TestApp::TestApp(TestAppOptions options) : m_dataDir(MakeTempDir()), m_log(std::make_shared<CaptureLogSink>())
{
    Log::SetStderrEnabled(std::getenv("POPPET_TEST_VERBOSE") != nullptr);
    // Added before the App exists, so that lines logged while it is constructed are captured too.
    Log::AddSink(m_log);
    AppConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = m_dataDir;
    config.headless = true;
    config.manualClock = true;
    config.fixedStep = FRAME;
    config.logToFile = options.logToFile;
    config.networkReachable = options.networkReachable;
    config.developmentBuild = options.developmentBuild;
    m_app = std::make_unique<App>(std::move(config));
}

TestApp::~TestApp()
{
    // The App goes first, while its log sink and data folder still exist for anything its shutdown
    // logs or writes.
    m_app.reset();
    Log::RemoveSink(m_log);
    Log::SetStderrEnabled(true);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_dataDir, ec);
}

void TestApp::Frame()
{
    m_app->Advance(FRAME);
    m_app->Tick();
}

void TestApp::Frames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

void TestApp::AdvanceSeconds(double seconds)
{
    // The small tolerance keeps 0.5 s at 30 frames instead of 31 when 0.5 * 60 rounds up to 30.000001.
    const int frames = static_cast<int>(std::ceil(seconds / FRAME - 1e-6));
    Frames(frames);
}

bool TestApp::RunUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    // Checked once more, so a condition met by the very last frame still counts.
    return done();
}

bool TestApp::RunUntilWallClock(const std::function<bool()>& done, WallSeconds bound)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound.seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        m_app->Advance(0.0);
        m_app->Tick();
        if (done()) return true;
        // A frame of a headless App renders in software: back to back they would take the core the awaited
        // thread needs.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

Scene* TestApp::LoadSceneAndWait(std::string_view name, LoadSceneMode mode)
{
    auto op = m_app->scenes().LoadScene(name, mode);
    if (!RunUntil([&] { return op->isDone; }, LOAD_WAIT_FRAMES)) return nullptr;
    // A load can finish and still have failed, so completion alone does not yield a scene.
    return op->failed ? nullptr : op->scene;
}

} // namespace engine::test
