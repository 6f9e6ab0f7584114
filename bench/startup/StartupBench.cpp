// Whole-process start-up timings: starts the game binary (build it in Release for figures that mean
// something) ten times per case and reports, from just before each spawn, the time to the first presented
// frame and to the first screen that takes input, and the longest frame in between; medians and maxima.
//
//   bench_startup [--program PATH] [--runs N] [--headless-only]
//   bench_startup --seed-only DIR      writes the later starts' data folder to DIR and exits (for profiling
//                                      one start by hand: poppet --timings --data-dir DIR under perf)
//
// Windowed runs need a display (run it under Xvfb: xvfb-run -a -s "-screen 0 1280x1024x24" bench_startup);
// they are timed. Headless runs advance their clocks 1/60 s a frame, so from them only frame counts are
// reported. The game is started with --timings --quit-when-interactive and a data folder of its own per run:
//   first start     an empty folder
//   offline         a later start: 20 saved dolls, 6 of them placed, the network reported unreachable
//   ad in 0.2 s     the same later start, the start-up interstitial answering after 0.2 s
//   ad never        the same later start, the start-up interstitial never answering
// (Interactive is the showroom, or the policy agreement over it on a first start; a start-up interstitial
// shown over it is not waited for, so its own screen time is not counted.)
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/catalogue/GameDatabase.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/User.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* FIRST_FRAME_LINE = "Startup: first frame presented ";
constexpr const char* INTERACTIVE_LINE = "Startup: first screen interactive ";
constexpr const char* LONGEST_FRAME_LINE = "Startup: longest frame ";
constexpr double RUN_TIMEOUT_SECONDS = 30.0;
constexpr int HEADLESS_FRAME_LIMIT = 3600;   // a minute of game time: far past any start
constexpr int SAVED_DOLLS = 20;
constexpr int PLACED_DOLLS = 6;

struct Case {
    const char* name;
    bool firstStart;
    std::vector<std::string> args;
    double interactiveTarget;   ///< seconds (windowed medians)
};

struct RunResult {
    bool ok = false;
    std::string failure;
    std::optional<double> firstFrame;    ///< seconds from just before the spawn
    std::optional<double> interactive;
    std::optional<double> longestFrame;  ///< seconds, between the first frame and interactive
    std::optional<int> frames;
};

/// A later start's private folder: the catalogue copied by a first start, 20 saved dolls wearing real
/// items, 6 placed, the policy accepted, "OPEN_COUNT" 1.
void SeedLaterStart(const fs::path& contentDir, const fs::path& dataDir)
{
    engine::Log::SetStderrEnabled(false);   // the seeding run's own lines are not the benchmark's
    engine::AppConfig config;
    config.contentDir = contentDir;
    config.dataDir = dataDir;
    config.headless = true;
    config.manualClock = true;
    config.logToFile = false;
    engine::App app(config);
    using game::CosmeticCategories;
    const CosmeticCategories worn[] = {CosmeticCategories::hair_1, CosmeticCategories::hair_2, CosmeticCategories::eyes,
                                       CosmeticCategories::brows,  CosmeticCategories::lip,    CosmeticCategories::tshirt,
                                       CosmeticCategories::pants,  CosmeticCategories::shoe,   CosmeticCategories::hat,
                                       CosmeticCategories::sock};
    game::GameDatabase::Service();
    for (int i = 0; i < SAVED_DOLLS; ++i) {
        auto doll = game::User::CreateCharacter();
        for (CosmeticCategories category : worn) {
            std::vector<game::CosmeticItemData> items;
            for (auto& item : game::SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
                if (!game::CosmeticItemData::IsEmptySlot(item.filename)) items.push_back(item);
            if (!items.empty()) doll->GetEquipSlot(category).SetEquipItem(items[static_cast<size_t>(i * 7 + 3) % items.size()]);
        }
    }
    int placed = 0;
    for (const auto& [key, doll] : game::User::data().characterSaves) {
        if (placed == PLACED_DOLLS) break;
        auto p = game::User::AddShowroomCharacter(doll->id);
        p->SetPosition({-2.5f + static_cast<float>(placed), -1.5f + 0.3f * static_cast<float>(placed % 2)});
        ++placed;
    }
    game::User::Save();
    app.prefs().SetInt("OPEN_COUNT", 1);
    app.prefs().SetInt("HasAcceptedPolicy", 1);
    app.prefs().Save();
    engine::Log::SetStderrEnabled(true);
}

std::optional<double> NumberAfter(const std::string& text, const char* marker)
{
    const size_t at = text.find(marker);
    if (at == std::string::npos) return std::nullopt;
    return std::atof(text.c_str() + at + std::strlen(marker));
}

RunResult RunOnce(const fs::path& program, const fs::path& dataDir, const std::vector<std::string>& caseArgs, bool headless)
{
    RunResult r;
    std::vector<std::string> args = {program.string(), "--timings", "--quit-when-interactive", "--data-dir", dataDir.string()};
    if (headless) args.insert(args.end(), {"--headless", "--frames", std::to_string(HEADLESS_FRAME_LIMIT)});
    args.insert(args.end(), caseArgs.begin(), caseArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) {
        r.failure = "pipe failed";
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);

    const auto start = Clock::now();   // process start, as the player sees it
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        r.failure = "cannot start " + program.string();
        return r;
    }

    // Each line is timed on arrival: the log is written line by line.
    std::string output;
    char chunk[4096];
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    for (;;) {
        const double left = RUN_TIMEOUT_SECONDS - since();
        if (left <= 0.0) {
            kill(pid, SIGKILL);
            r.failure = "timed out";
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left * 1000.0) + 1) <= 0) continue;
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        output.append(chunk, static_cast<size_t>(n));
        if (!r.firstFrame && output.find(FIRST_FRAME_LINE) != std::string::npos) r.firstFrame = since();
        if (!r.interactive && output.find(INTERACTIVE_LINE) != std::string::npos) r.interactive = since();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (auto longest = NumberAfter(output, LONGEST_FRAME_LINE)) {
        r.longestFrame = *longest / 1000.0;
        const size_t at = output.find(LONGEST_FRAME_LINE);
        const size_t paren = output.find('(', at);
        if (paren != std::string::npos) r.frames = std::atoi(output.c_str() + paren + 1);
    }
    if (r.failure.empty() && !r.interactive) r.failure = "never interactive";
    if (r.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) r.failure = "exited with failure";
    r.ok = r.failure.empty();
    if (!r.ok) {
        std::fprintf(stderr, "  run failed (%s); last output:\n", r.failure.c_str());
        const size_t from = output.size() > 2000 ? output.size() - 2000 : 0;
        std::fprintf(stderr, "%s\n", output.c_str() + from);
    }
    return r;
}

struct Stat {
    double median = 0.0;
    double max = 0.0;
    int count = 0;
};
Stat Summarise(std::vector<double> v)
{
    Stat s;
    s.count = static_cast<int>(v.size());
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    s.max = v.back();
    return s;
}

void CopyTree(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    if (fs::exists(from)) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

} // namespace

int main(int argc, char** argv)
{
    fs::path program = fs::path(POPPET_BINARY_DIR) / "poppet";
    int runs = 10;
    bool headlessOnly = false;
    fs::path seedOnly;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed-only" && i + 1 < argc) seedOnly = argv[++i];
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--headless-only") headlessOnly = true;
        else {
            std::fprintf(stderr, "usage: bench_startup [--program PATH] [--runs N] [--headless-only] | --seed-only DIR\n");
            return 1;
        }
    }
    if (!seedOnly.empty()) {
        SeedLaterStart(POPPET_CONTENT_DIR, seedOnly);
        std::printf("bench_startup: the later starts' data folder is in %s\n", seedOnly.c_str());
        return 0;
    }
    if (!fs::exists(program)) {
        std::fprintf(stderr, "bench_startup: %s does not exist (build the poppet target)\n", program.c_str());
        return 1;
    }
    // Sanitizer builds under X report the display libraries' own leaks at exit; they are not the game's.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    // No sound card to probe for on a benchmark machine: the dummy driver, unless the caller chose one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* display = std::getenv("DISPLAY");
    const bool windowed = !headlessOnly && display && *display;

    const fs::path scratch = fs::temp_directory_path() / ("poppet-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const fs::path seed = scratch / "seed";
    SeedLaterStart(POPPET_CONTENT_DIR, seed);
    const fs::path adFast = scratch / "ad_fast.json";
    const fs::path adNever = scratch / "ad_never.json";
    std::ofstream(adFast) << R"({"interstitial": {"latency": 0.2, "outcome": "fill"}})";
    std::ofstream(adNever) << R"({"interstitial": {"outcome": "never"}})";

    const Case cases[] = {
        {"first start", true, {}, 1.0},
        {"later start, 20 dolls (6 placed), offline", false, {"--offline"}, 0.5},
        {"later start, start-up ad in 0.2 s", false, {"--ads-config", adFast.string()}, 0.5},
        {"later start, start-up ad never answers", false, {"--ads-config", adNever.string()}, 5.0 + 0.6},
    };

    std::printf("bench_startup: %s, %d runs per case, %s\n", program.c_str(), runs,
                windowed ? "windowed (timed) and headless (frame counts)" : "headless only (frame counts; no display)");
    bool allMet = true;
    int index = 0;
    for (const Case& c : cases) {
        std::vector<double> firstFrame, interactive, longest, frames, headlessFrames;
        int failures = 0;
        for (int mode = windowed ? 0 : 1; mode < 2; ++mode) {
            const bool headless = mode == 1;
            for (int run = 0; run < runs; ++run) {
                const fs::path dir = scratch / ("run-" + std::to_string(index++));
                if (!c.firstStart) CopyTree(seed, dir);
                const RunResult r = RunOnce(program, dir, c.args, headless);
                fs::remove_all(dir);
                if (!r.ok) {
                    ++failures;
                    continue;
                }
                if (headless) {
                    if (r.frames) headlessFrames.push_back(*r.frames);
                    continue;
                }
                if (r.firstFrame) firstFrame.push_back(*r.firstFrame);
                if (r.interactive) interactive.push_back(*r.interactive);
                if (r.longestFrame) longest.push_back(*r.longestFrame);
                if (r.frames) frames.push_back(*r.frames);
            }
        }
        std::printf("\n%s%s\n", c.name, failures ? (" (" + std::to_string(failures) + " failed runs)").c_str() : "");
        if (windowed) {
            const Stat ff = Summarise(firstFrame), in = Summarise(interactive), lf = Summarise(longest), fr = Summarise(frames);
            std::printf("  process start -> first frame   median %7.1f ms   max %7.1f ms   (target <= 100 ms)\n",
                        ff.median * 1e3, ff.max * 1e3);
            std::printf("  process start -> interactive   median %7.1f ms   max %7.1f ms   (target <= %.0f ms)\n",
                        in.median * 1e3, in.max * 1e3, c.interactiveTarget * 1e3);
            std::printf("  longest frame in between       median %7.1f ms   max %7.1f ms   (target <= 50 ms)\n",
                        lf.median * 1e3, lf.max * 1e3);
            std::printf("  frames in between              median %7.0f      max %7.0f\n", fr.median, fr.max);
            const bool met = ff.count > 0 && ff.median <= 0.100 && in.median <= c.interactiveTarget && lf.max <= 0.050;
            std::printf("  targets: %s\n", met ? "met" : "NOT met");
            allMet = allMet && met;
        }
        const Stat hf = Summarise(headlessFrames);
        std::printf("  headless: frames from first frame to interactive   median %.0f   max %.0f   (%d runs)\n", hf.median,
                    hf.max, hf.count);
    }
    fs::remove_all(scratch);
    return windowed && !allMet ? 2 : 0;
}
