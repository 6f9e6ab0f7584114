#include "engine/launch/Launcher.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/BuildVersion.h"
#include "engine/core/CommandLine.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/launch/ScriptDriver.h"
#include "engine/launch/StartupMarks.h"
#include "engine/launch/UiProbe.h"
#include "engine/platform/AppServices.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/ResourceStore.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__GLIBC__)
#endif

namespace engine {

namespace {

// Both limits are inclusive for each side given with --size; the minimum is also the floor for a
// window size worked out from the screen.
constexpr int MIN_SIZE = 64;
constexpr int MAX_SIZE = 8192;
/// Share of the usable display height a window takes when no --size is given.
constexpr float WINDOW_HEIGHT_SHARE = 0.85f;
// These two statuses are promised in the help text, so scripts may rely on them.
constexpr int EXIT_FAILURE_STATUS = 1;
constexpr int EXIT_NO_DISPLAY = 2;

const std::vector<CommandLineOption>& BuiltinOptions()
{
    static const std::vector<CommandLineOption> options = {
        {"--headless", "", "run without a window on a software surface, 1/60 s a frame"},
        {"--frames", "N", "quit after N frames"},
        {"--data-dir", "DIR", "keep the private, cache and gallery folders under DIR"},
        {"--size", "WxH", "window size (or headless surface) in pixels; default 540x960 headless, else 9:16 at 85% of the screen height"},
        {"--script", "FILE", "drive the game from an automation script (wait, tap, drag, key, type, shot, quit)"},
        {"--scene", "NAME", "start at the scene NAME instead of \"Main\" (development)"},
        {"--content-dir", "DIR", "read the game's content from DIR instead of the one beside the program"},
        {"--offline", "", "start with the network reported unreachable"},
        {"--probe", "FILE", "keep FILE up to date with what is on screen, in window points (for automation)"},
        {"--no-open-urls", "", "record the addresses the game opens instead of handing them to the desktop"},
        {"--timings", "", "log the start-up marks (process start to first frame and to the first screen)"},
        {"--version", "", "print the version and exit"},
        {"--help", "", "show this help and exit"},
    };
    return options;
}

std::vector<CommandLineOption> GameOptions(const LaunchSetup& setup)
{
    std::vector<CommandLineOption> out;
    for (const LaunchOption& o : setup.options) out.push_back({o.name, o.takesValue ? o.valueName : "", o.help});
    return out;
}

// Nothing may follow the digits: "10f" and "" give nullopt, as does a number that doesn't fit an
// int.
std::optional<int> ParseInt(std::string_view s)
{
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Splits at the first x of either case: "800x600" gives 800 and 600, while "1x2x3" fails because
// "2x3" is no number. `w` and `h` are written only on success, and their range is left to the
// caller.
bool ParseSize(std::string_view s, int& w, int& h)
{
    const size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto a = ParseInt(s.substr(0, x));
    auto b = ParseInt(s.substr(x + 1));
    if (!a || !b) return false;
    w = *a;
    h = *b;
    return true;
}

// A variable that is set but empty counts as absent.
bool HasDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // An explicit video driver (dummy, offscreen, kmsdrm...) is the user's choice; let SDL try it.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

} // namespace

std::optional<LaunchArgs> ParseLaunchArgs(int argc, char** argv, const LaunchSetup& setup, std::string& error,
                                          bool& helpRequested)
{
    LaunchArgs args;
    helpRequested = false;
    error.clear();
    // Help wins wherever it stands, also after a mistake: it is what someone who made one wants to read.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--help" || a == "-h") {
            helpRequested = true;
            return args;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--version") {
            args.versionRequested = true;
            return args;
        }
    }
    std::vector<CommandLineOption> options = BuiltinOptions();
    const std::vector<CommandLineOption> gameOptions = GameOptions(setup);
    options.insert(options.end(), gameOptions.begin(), gameOptions.end());
    const CommandLine line = ReadCommandLine(argc, argv, options, false);
    if (!line.error.empty()) {
        error = line.error;
        return std::nullopt;
    }
    for (const auto& [name, value] : line.given) {
        const std::string_view arg = name;
        if (arg == "--headless") args.headless = true;
        else if (arg == "--offline") args.offline = true;
        else if (arg == "--timings") args.timings = true;
        else if (arg == "--no-open-urls") args.openUrls = false;
        else if (arg == "--probe") args.probe = value;
        else if (arg == "--data-dir") args.dataDir = value;
        else if (arg == "--content-dir") args.contentDir = value;
        else if (arg == "--script") args.script = value;
        else if (arg == "--scene") args.scene = value;
        else if (arg == "--frames") {
            auto n = ParseInt(value);
            if (!n || *n < 1) {
                error = fmt::format("--frames needs a whole number of frames of at least 1, not '{}'", value);
                return std::nullopt;
            }
            args.frames = *n;
        } else if (arg == "--size") {
            int w = 0, h = 0;
            if (!ParseSize(value, w, h) || w < MIN_SIZE || h < MIN_SIZE || w > MAX_SIZE || h > MAX_SIZE) {
                error = fmt::format("--size needs WxH with each side {} to {} pixels, not '{}'", MIN_SIZE, MAX_SIZE, value);
                return std::nullopt;
            }
            args.width = w;
            args.height = h;
            args.sizeGiven = true;
        } else {
            // The game's own option; a flag reads "1" (a value option never reads empty).
            args.extra[name] = value.empty() ? "1" : value;
        }
    }
    if (args.headless && args.frames < 0 && args.script.empty()) {
        error = "--headless needs --frames N or --script FILE (the run would never end)";
        return std::nullopt;
    }
    return args;
}

std::string LaunchHelpText(const LaunchSetup& setup)
{
    std::string out = "Usage: poppet [options]\n\nOptions:\n" + CommandLineHelp(BuiltinOptions());
    if (!setup.options.empty()) out += "\nGame options:\n" + CommandLineHelp(GameOptions(setup));
    out += "\nWithout a display, run with --headless (with --frames N, or a --script: the run ends with it).\n"
           "Exit status: 0 on success, 1 on a bad command line, script or start (a content folder that cannot be\n"
           "read, a data folder that cannot be written, damaged game files), 2 when no display can be opened.\n";
    out += "\nFiles:\n"
           "  Save data, settings, the catalogue copy and analytics: $XDG_DATA_HOME/poppet (else\n"
           "  ~/.local/share/poppet). The log: $XDG_STATE_HOME/poppet/poppet.log (else ~/.local/state/poppet),\n"
           "  at most 1 MiB, the one before kept as poppet.log.1. Cache: $XDG_CACHE_HOME/poppet (else\n"
           "  ~/.cache/poppet). Pictures: the pictures folder (xdg-user-dir PICTURES, else ~/Pictures), album\n"
           "  PhotoAlbum. With --data-dir DIR: DIR/private (save data and log), DIR/cache and DIR/gallery.\n";
    out += "\nScript commands:\n"
           "  One a line in the --script FILE; coordinates are window points from the top left; # starts a\n"
           "  comment. An example ships as examples/tour.txt (installed in /usr/share/doc/poppet/examples).\n"
           "  wait F                  let F frames pass\n"
           "  tap X Y                 press at (X, Y), release on the next frame\n"
           "  drag X1 Y1 X2 Y2 F      press at (X1, Y1), move to (X2, Y2) over F frames, then release\n"
           "  key NAME                press and release a key (back, escape, return, a, ...)\n"
           "  type TEXT               type the rest of the line as text\n"
           "  shot PATH               write the finished frame as a PNG file\n"
           "  quit                    end the run\n";
    return out;
}

namespace {

/// The window, its renderer and the App of one run, torn down in the right order.
struct Run {
    // Owned as a raw pointer and destroyed in the destructor; stays null in a headless run.
    SDL_Window* window = nullptr;
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<UiProbe> probe;
    // Set only after SDL_Init succeeded, so a run that failed there doesn't call SDL_Quit.
    bool sdlStarted = false;

    ~Run()
    {
        // The driver's destructor unsubscribes from an event of the App, so the App must still
        // exist then. The probe was made with the App as well and goes first.
        probe.reset();
        driver.reset();
        app.reset();   // the renderer (in the App's slots) goes before its window
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }
};

void WindowSize(const LaunchArgs& args, int& w, int& h)
{
    if (args.sizeGiven) {
        w = args.width;
        h = args.height;
        return;
    }
    // Stands in when SDL can't tell the usable area of the first display.
    SDL_Rect usable{0, 0, 540, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 540, 960};
    // With a usable height of 1080, h is 918 and w is 918 * 9 / 16 = 516, rounded down. The width
    // follows from the height alone; the usable width isn't looked at.
    h = std::max(MIN_SIZE, static_cast<int>(usable.h * WINDOW_HEIGHT_SHARE));
    w = std::max(MIN_SIZE, h * 9 / 16);
}

/// One line on stderr and, when the run would have had a window, the same in a message box, so a player
/// who started the game from a menu sees why nothing opens.
void ReportStartProblem(const std::string& title, const std::string& problem, bool windowed)
{
    std::fprintf(stderr, "poppet: %s\n", problem.c_str());
    if (!windowed) return;
    // Some message boxes (X11's own) break lines only where the text does: wrap at word boundaries.
    constexpr size_t LINE_CHARACTERS = 60;
    std::string text;
    size_t lineStart = 0;
    size_t i = 0;
    while (i < problem.size()) {
        size_t end = problem.find(' ', i);
        if (end == std::string::npos) end = problem.size();
        if (text.size() > lineStart && text.size() - lineStart + 1 + (end - i) > LINE_CHARACTERS) {
            text += '\n';
            lineStart = text.size();
        } else if (text.size() > lineStart) {
            text += ' ';
        }
        text.append(problem, i, end - i);
        i = end + 1;
    }
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += '.';
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

/// The frame loop's idle sleep (App.h, the idle rule): waits for the first event (input, a window change, a
/// dispatcher post) or until `seconds` after `from` have passed, whichever comes first, and tells the App how
/// long it slept. SDL_WaitEventTimeout leaves the event in the queue for the next frame's input phase.
void WaitIdle(App& app, double seconds, std::chrono::steady_clock::time_point from)
{
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const bool forever = !std::isfinite(seconds);
    const auto due = from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(forever ? 0.0 : seconds));
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) break;
        if (forever) {
            SDL_WaitEvent(nullptr);
            continue;
        }
        const auto now = Clock::now();
        if (now >= due) break;
        // Rounded up: waking a millisecond early would only mean a second, empty wait.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max())));
    }
    app.NoteIdle(std::chrono::duration<double>(Clock::now() - begin).count());
}

/// Wakes the frame loop from an idle sleep when another thread posts to the main thread: one SDL event per
/// sleep is enough, so posts between two frames push only the first.
class DispatcherWake {
public:
    DispatcherWake() : m_type(SDL_RegisterEvents(1)) {}
    void Post()
    {
        if (m_type == static_cast<Uint32>(-1) || m_posted.exchange(true)) return;
        SDL_Event e{};
        e.type = m_type;
        SDL_PushEvent(&e);
    }
    /// The loop is about to run a frame, which takes every queued post.
    void Rearm() { m_posted.store(false); }

private:
    Uint32 m_type;
    std::atomic<bool> m_posted{false};
};

// The view keeps the DPI it has when there is no window, when its display is unknown or when SDL
// reports no positive value.
void UpdateDpi(SDL_Window* window, GameView& view)
{
    float ddpi = 0.0f;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) view.SetDpi(ddpi);
}

// The steps of RunLauncher, in the order it takes them (listed where it is declared). A step that ends the
// run answers its exit status; nullopt goes on to the next.
using StepResult = std::optional<int>;

/// 1. The command line: --help and --version answer here; a bad option, or the game refusing the run,
/// ends it with status 1.
StepResult ParseCommandLine(int argc, char** argv, const LaunchSetup& setup, std::optional<LaunchArgs>& out)
{
    std::string error;
    bool help = false;
    auto parsed = ParseLaunchArgs(argc, argv, setup, error, help);
    if (help) {
        std::fputs(LaunchHelpText(setup).c_str(), stdout);
        return 0;
    }
    if (parsed && parsed->versionRequested) {
        std::printf("%s %s\n", setup.title.c_str(), BuildVersion());
        return 0;
    }
    if (!parsed) {
        std::fprintf(stderr, "poppet: %s\nTry 'poppet --help'.\n", error.c_str());
        return EXIT_FAILURE_STATUS;
    }
    if (setup.onArgs && !setup.onArgs(*parsed, error)) {
        std::fprintf(stderr, "poppet: %s\n", error.c_str());
        return EXIT_FAILURE_STATUS;
    }
    out = std::move(parsed);
    return std::nullopt;
}

/// 2. The --script file, read and parsed whole before anything starts, so a typo costs no start.
StepResult ReadScript(const LaunchArgs& args, std::vector<ScriptCommand>& script)
{
    if (args.script.empty()) return std::nullopt;
    auto text = ReadFileToString(args.script);
    if (!text) {
        std::fprintf(stderr, "poppet: the script %s cannot be read\n", args.script.string().c_str());
        return EXIT_FAILURE_STATUS;
    }
    ParsedScript ps = ParseScript(*text);
    if (!ps.errors.empty()) {
        for (const std::string& e : ps.errors)
            std::fprintf(stderr, "poppet: script %s %s\n", args.script.string().c_str(), e.c_str());
        return EXIT_FAILURE_STATUS;
    }
    script = std::move(ps.commands);
    return std::nullopt;
}

/// 3. SDL: events only and dummy drivers headless; video too in a window (no display: status 2).
StepResult StartSdl(const LaunchArgs& args, Run& run)
{
    if (args.headless) {
        // No display is needed or wanted: the dummy drivers keep SDL from probing Wayland, X11 or sound
        // servers (and printing about them). An audio driver the user set is kept.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "poppet: SDL could not start: %s\n", SDL_GetError());
            return EXIT_FAILURE_STATUS;
        }
    } else {
        if (!HasDisplay()) {
            std::fprintf(stderr,
                         "poppet: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                         "Run with --headless --frames N, or under a display server (xvfb-run -a poppet).\n");
            return EXIT_NO_DISPLAY;
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "poppet: no display could be opened: %s\nRun with --headless --frames N.\n",
                         SDL_GetError());
            return EXIT_NO_DISPLAY;
        }
    }
    run.sdlStarted = true;
    return std::nullopt;
}

/// 4. The App: the folders and the game's files are checked first (a problem: status 1, nothing written),
/// then the run's configuration (a manual 1/60 s clock headless) and the App itself.
StepResult MakeApp(const LaunchArgs& args, const LaunchSetup& setup, DispatcherWake& wake, Run& run)
{
    AppConfig config;
    config.contentDir = args.contentDir;
    config.dataDir = args.dataDir;
    config.headless = args.headless;
    {
        const AppServices folders(config);
        std::string problem = folders.CheckFolders();
        if (problem.empty() && setup.checkFiles) problem = setup.checkFiles(folders, args);
        if (!problem.empty()) {
            ReportStartProblem(setup.title, problem, !args.headless);
            return EXIT_FAILURE_STATUS;
        }
    }
    config.manualClock = args.headless;
    config.fixedStep = args.headless ? 1.0 / 60.0 : 0.0;
    config.networkReachable = !args.offline;
    config.developmentBuild = args.developmentBuild;
    run.app = std::make_unique<App>(config);
    run.app->services().SetLaunchUrls(!args.headless && args.openUrls);
    if (!args.headless) run.app->dispatcher().SetWakeHandler([&wake] { wake.Post(); });
    return std::nullopt;
}

/// 5. Where frames are drawn: the window and its renderer, or the headless surface; the render system.
StepResult OpenView(const LaunchArgs& args, const LaunchSetup& setup, Run& run)
{
    App& app = *run.app;
    std::unique_ptr<Renderer> backend;
    if (args.headless) {
        backend = SoftwareRenderer::Create(args.width, args.height);
    } else {
        int w = 0, h = 0;
        WindowSize(args, w, h);
        run.window = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SdlRenderer::WindowFlags());
        if (!run.window) {
            Log::Error("The window could not be opened: {0}", SDL_GetError());
            return EXIT_NO_DISPLAY;
        }
        backend = SdlRenderer::CreateForWindow(run.window);
    }
    if (!backend) return EXIT_FAILURE_STATUS;   // logged by the back end
    RenderSystem& render = RenderSystem::Install(app, std::move(backend));
    if (run.window) {
        render.SetWindow(run.window);
        UpdateDpi(run.window, render.view());
        if (auto icon = app.resources().LoadTexture("UI/app_icon")) SDL_SetWindowIcon(run.window, icon->surface());
    }
    return std::nullopt;
}

/// 6. Input and the frame hooks: the script's events (frame stage 3.1) ahead of Input's routing (3.2); the
/// window's own events (quit, size, display, focus); audio; the game's per-frame hook (3.7).
void WireInput(const LaunchArgs& args, const LaunchSetup& setup, std::vector<ScriptCommand> script, Run& run)
{
    App& app = *run.app;
    RenderSystem& render = *RenderSystem::Current();
    if (!script.empty()) run.driver = std::make_unique<ScriptDriver>(app, std::move(script));
    Input& input = Input::Get();
    input.pollSystemEvents = !args.headless;
    SDL_Window* window = run.window;
    input.onSystemEvent.Subscribe([&app, &render, &input, window](const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            app.Quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                render.RefreshViewSize();
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                UpdateDpi(window, render.view());
                render.RefreshViewSize();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.CancelAllPointers();
                app.SetFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                app.SetFocus(true);
                break;
            default:
                break;
            }
        } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            render.backend().TargetsLost(e.type == SDL_RENDER_DEVICE_RESET);   // cached pictures compose again
        }
    }).Release();   // the app's and the window's for the whole run
    AudioManager::Get();
    if (setup.onFrame) app.onBeginFrame.Subscribe(FrameStage::Game, [&app, &setup] { setup.onFrame(app); }).Release();
    render.onFramePresented.Subscribe([] { StartupMarks::MarkFirstFrame(); }).Release();
}

/// 7. The game: its onStart, the probe, and the first scene's load (an unknown scene: status 1).
StepResult StartGame(const LaunchArgs& args, const LaunchSetup& setup, Run& run)
{
    App& app = *run.app;
    if (setup.onStart) setup.onStart(app, args);
    if (!args.probe.empty()) run.probe = std::make_unique<UiProbe>(app, args.probe, setup.probeWriters);
    if (!SceneManager::IsSceneRegistered(args.scene)) {
        Log::Error("Scene {0} is not registered", args.scene);
        return EXIT_FAILURE_STATUS;
    }
    app.scenes().LoadScene(args.scene);
    return std::nullopt;
}

/// 8. The frame loop until a quit: fixed steps as fast as they go headless; in a window paced to the target
/// frame rate, and asleep while nothing moves (App.h, the idle rule).
void RunFrames(const LaunchArgs& args, DispatcherWake& wake, Run& run)
{
    App& app = *run.app;
    using Clock = std::chrono::steady_clock;
    int frames = 0;
    while (!app.quitRequested()) {
        const auto started = Clock::now();
        if (args.headless) {
            // Headless runs read no system events, but SIGTERM and SIGINT (SDL turns them into a quit
            // event) still end the run the clean way, with the preferences saved.
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) app.Quit();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            if (app.quitRequested()) break;
        }
        wake.Rearm();
        app.Tick();
        const auto afterTick = Clock::now();
        ++frames;
        if (args.frames > 0 && frames >= args.frames) app.Quit();
        if (run.driver && run.driver->finished() && args.headless && args.frames < 0) app.Quit();
        if (args.headless || app.quitRequested()) continue;
        const double idle = app.SecondsUntilNextFrame();
        const int fps = app.time().targetFrameRate();
        if (fps > 0)
            std::this_thread::sleep_until(started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        if (idle > 0.0) WaitIdle(app, idle, afterTick);
    }
}

/// 9. The end: shots still being encoded finish and are tallied (one missing: status 1), then a clean quit.
int FinishRun(Run& run)
{
    App& app = *run.app;
    app.jobs().WaitIdle();
    app.dispatcher().RunPending();
    int status = 0;
    if (run.driver) {
        const int failed = run.driver->shotsFailed() + (run.driver->shotsRequested() - run.driver->shotsWritten() -
                                                        run.driver->shotsFailed());
        if (failed > 0) {
            Log::Error("{0} of {1} screenshots could not be written", failed, run.driver->shotsRequested());
            status = EXIT_FAILURE_STATUS;
        }
    }
    app.Shutdown();
    return status;
}

} // namespace

int RunLauncher(int argc, char** argv, void (*registerGame)(LaunchSetup& setup))
{
    StartupMarks::MarkProcessStart();
    StartupMarks::ResetRunMarks();
    LaunchSetup setup;
    if (registerGame) registerGame(setup);

    std::optional<LaunchArgs> parsed;
    if (StepResult done = ParseCommandLine(argc, argv, setup, parsed)) return *done;
    const LaunchArgs& args = *parsed;
    StartupMarks::SetLogging(args.timings);
    std::vector<ScriptCommand> script;
    if (StepResult done = ReadScript(args, script)) return *done;

    DispatcherWake wake;   // outlives the App, whose dispatcher calls it
    Run run;
    if (StepResult done = StartSdl(args, run)) return *done;
    if (StepResult done = MakeApp(args, setup, wake, run)) return *done;
    if (StepResult done = OpenView(args, setup, run)) return *done;
    WireInput(args, setup, std::move(script), run);
    if (StepResult done = StartGame(args, setup, run)) return *done;
    RunFrames(args, wake, run);
    return FinishRun(run);
}

} // namespace engine
