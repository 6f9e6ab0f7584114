#pragma once
#include <optional>

namespace engine {

/// Start-up timings: process start, the first frame presented, and the moment the game's first screen
/// takes input. With `--timings` each mark is written to the log once, as
///   "Startup: first frame presented 42.0 ms after process start"
///   "Startup: first screen interactive 310.5 ms after process start"
/// so a benchmark can time a whole start from outside. Process start is taken when the program's static
/// objects are made, a few milliseconds after exec at most. Main thread.
class StartupMarks {
public:
    /// The launcher calls it first thing; earlier static initialisation has already set it.
    static void MarkProcessStart();
    /// The launcher, after the first present.
    static void MarkFirstFrame();
    /// The game, when its first screen is shown and takes input. Only the first call counts.
    static void MarkInteractive();

    /// Whether marks are logged (the `--timings` option).
    static void SetLogging(bool enabled);

    /// Seconds since process start.
    static double Now();
    static std::optional<double> firstFrame();
    static std::optional<double> interactive();
    /// Forgets the first-frame and interactive marks (a second run in one process: tests).
    static void ResetRunMarks();
};

} // namespace engine
