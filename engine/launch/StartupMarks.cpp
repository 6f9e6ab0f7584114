/*
 * Keeps one process-wide record of the start time and two later moments, both stored as seconds
 * counted from that start. The first call for a moment stores it and later calls change nothing
 * until the run marks are reset. Logging has to be switched on before a mark is made, because a
 * mark made earlier is not logged afterwards.
 */
#include "engine/launch/StartupMarks.h"

#include "engine/core/Log.h"

#include <chrono>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

struct Marks {
    Clock::time_point start = Clock::now();
    std::optional<double> firstFrame;
    std::optional<double> interactive;
    bool logging = false;
};

// Function-local, so whichever static initialiser calls first builds it and fixes the start time,
// whatever the order of the source files.
Marks& State()
{
    static Marks marks;
    return marks;
}

// Taken during static initialisation, before main runs.
const bool g_startTaken = (State(), true);
} // namespace

void StartupMarks::MarkProcessStart() { (void)g_startTaken; State(); }

double StartupMarks::Now() { return std::chrono::duration<double>(Clock::now() - State().start).count(); }

void StartupMarks::MarkFirstFrame()
{
    Marks& m = State();
    if (m.firstFrame) return;
    m.firstFrame = Now();
    if (m.logging) Log::Info("Startup: first frame presented {0:.1f} ms after process start", *m.firstFrame * 1000.0);
}

void StartupMarks::MarkInteractive()
{
    Marks& m = State();
    if (m.interactive) return;
    m.interactive = Now();
    if (m.logging) Log::Info("Startup: first screen interactive {0:.1f} ms after process start", *m.interactive * 1000.0);
}

void StartupMarks::SetLogging(bool enabled) { State().logging = enabled; }
std::optional<double> StartupMarks::firstFrame() { return State().firstFrame; }
std::optional<double> StartupMarks::interactive() { return State().interactive; }

// The start time and the logging switch stay, so marks of a second run still count from process
// start.
void StartupMarks::ResetRunMarks()
{
    State().firstFrame.reset();
    State().interactive.reset();
}

} // namespace engine
