#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class App;
class AppServices;

/// The parsed command line of one run.
///   poppet [--headless] [--frames N] [--data-dir DIR] [--size WxH] [--script FILE] [--scene NAME]
///          [--timings] [--offline] [--content-dir DIR] [--probe FILE] [--no-open-urls] [--version] [--help]
///          plus the game's own options
struct LaunchArgs {
    bool headless = false;
    int frames = -1;                      ///< quit after N frames; -1: run until quit
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    int width = 540;                      ///< game view size in pixels (window or headless surface)
    int height = 960;
    bool sizeGiven = false;
    std::filesystem::path script;
    std::string scene = "Main";
    bool timings = false;                 ///< log the start-up marks
    bool offline = false;                 ///< network reachability off
    /// Where the UI probe writes what is on screen (UiProbe); empty: no probe, no cost.
    std::filesystem::path probe;
    /// False with --no-open-urls: addresses the game opens are only recorded, never handed to the desktop.
    bool openUrls = true;
    bool developmentBuild = false;        ///< the App's development flag (set by the game's onArgs)
    bool versionRequested = false;        ///< --version: print the version and exit
    /// Values of the game's own options by name ("--ads-config" -> "file.json"; flags map to "1").
    std::map<std::string, std::string> extra;

    bool Has(const std::string& option) const { return extra.count(option) != 0; }
    std::string Get(const std::string& option, const std::string& fallback = {}) const
    {
        auto it = extra.find(option);
        return it == extra.end() ? fallback : it->second;
    }
};

/// An option the game adds to the command line (shown by --help).
struct LaunchOption {
    std::string name;        ///< with the dashes, e.g. "--ads-config"
    bool takesValue = false;
    std::string valueName;   ///< e.g. "FILE"
    std::string help;
};

/// What the game hands the launcher: its options, and a call once the App (and the renderer, input and
/// audio) exist and before the first scene loads. Scenes and templates are registered there or before.
struct LaunchSetup {
    std::string title = "Poppet";
    std::vector<LaunchOption> options;
    std::function<void(App&, const LaunchArgs&)> onStart;
    /// Called once the command line is parsed, before the App is made: the game may change the run (its
    /// first scene, its data folder, the development flag) or refuse it by returning false with `error`
    /// set (printed; exit status 1). May be empty.
    std::function<bool(LaunchArgs& args, std::string& error)> onArgs;
    /// Called before the App is made, once the content and data folders are known to be usable: the game
    /// checks its own files (its catalogue). Answers empty when they are sound; else the one line that tells
    /// the player what is wrong and what to do, and the run stops with status 1 (a window shows the line in
    /// a message box first) before anything is written to the data folder. May be empty.
    std::function<std::string(const AppServices& folders, const LaunchArgs& args)> checkFiles;
    /// Called every frame at frame stage 3.7 (Game, after the engine's stages) (the game's own per-run checks), may be empty.
    std::function<void(App&)> onFrame;
    /// With --probe: called at each probe snapshot to add the game's own state (its screen stack, ...) to
    /// the document. Main thread; keep them cheap, they run every few frames.
    std::vector<std::function<void(nlohmann::json&)>> probeWriters;
};

/// Parses argv. On a bad option or value: nullopt and `error` says which. `--help` sets helpRequested.
std::optional<LaunchArgs> ParseLaunchArgs(int argc, char** argv, const LaunchSetup& setup, std::string& error,
                                          bool& helpRequested);
std::string LaunchHelpText(const LaunchSetup& setup);

/// The whole program, in these steps (each a function in Launcher.cpp; a step that fails ends the run):
///   1. ParseCommandLine  argv, --help and --version, the game's onArgs
///   2. ReadScript        the --script file, parsed whole
///   3. StartSdl          SDL's subsystems (dummy drivers headless)
///   4. MakeApp           the folder and game-file checks, the App's configuration, the App
///   5. OpenView          the window and its renderer, or the headless surface; the render system
///   6. WireInput         the script driver, the window's events, audio, the game's frame hook
///   7. StartGame         setup.onStart, the probe, the first scene
///   8. RunFrames         the frame loop: fixed 1/60 s steps headless; in a window paced to the target frame
///                        rate and asleep while nothing moves (App.h, the idle rule)
///   9. FinishRun         shots still being encoded, the screenshot tallies, a clean quit
/// Without a display and without --headless it says so and returns non-zero. A content folder that cannot
/// be read, a data folder that cannot be written, or game files that setup.checkFiles finds damaged stop the
/// run before the App is made, with one line on stderr (and, in a window, a message box) and status 1.
/// Returns the exit status.
int RunLauncher(int argc, char** argv, void (*registerGame)(LaunchSetup& setup));

} // namespace engine
