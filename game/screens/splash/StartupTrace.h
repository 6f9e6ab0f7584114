#pragma once
#include "engine/core/Signal.h"

#include <cstdint>
#include <optional>

namespace engine {
class App;
}

namespace game {

/// Watches the start-up from the first frame to the moment the game takes input, for the `--timings`
/// marks and `--quit-when-interactive`.
///
/// Interactive is the first presented frame on which the screen manager runs, its top screen is not the
/// splash and has had OnShown, and neither the host object's shield nor the loading overlay is up. (The
/// top screen has had OnShown exactly when no shield is up: a stacked screen keeps the plain shield until
/// its show has ended, a main screen the fade until its OnShown.) On a first start that screen is the
/// policy agreement over the showroom. Then the engine's "interactive" mark is set (logged with
/// `--timings`, after the first-frame mark), followed by the line
///   "Startup: longest frame 16.9 ms between first frame and interactive (41 frames)"
/// and with `--quit-when-interactive` the run ends after that frame.
///
/// It reads the manager without ever setting it up (Manager::Object() first), so watching does not change
/// what the splash relies on. One per run (a slot of the App); main thread; a few comparisons a frame.
class StartupTrace {
public:
    struct Options {
        bool quitWhenInteractive = false;
        /// Write the longest-frame line (the `--timings` option).
        bool log = false;
    };

    /// Hooks the App's present phase. Installing again replaces the options.
    static StartupTrace& Install(engine::App& app, Options options);
    /// The running App's trace, or null.
    static StartupTrace* Find();

    /// The condition above, as it stands now.
    static bool IsInteractive();

    bool interactive() const { return m_interactive; }
    /// Frames presented after the first one up to and including the interactive one.
    int framesToInteractive() const { return m_frames; }
    /// Longest interval between two presents after the first frame, seconds (0 before the second frame).
    double longestFrameSeconds() const { return m_longest; }

    StartupTrace() = default;
    StartupTrace(const StartupTrace&) = delete;
    StartupTrace& operator=(const StartupTrace&) = delete;

private:
    void OnPresent();

    engine::App* m_app = nullptr;
    Options m_options;
    engine::Connection m_subscription;
    engine::Connection m_wakeSource;
    bool m_interactive = false;
    std::optional<double> m_lastPresent;
    int m_frames = 0;
    double m_longest = 0.0;
};

} // namespace game
