// Process start to first frame: starts the real program headless (`poppet --headless --frames 1
// --timings`) and times, from just before the spawn, the moment its log says the first frame was presented
// and the moment it exits. The program's own mark (from its static initialisation) is reported too.
//   bench_startup_firstframe --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const char* FIRST_FRAME_LINE = "Startup: first frame presented ";

/// The content the real game ships, or (when the build made none) a folder with just its title font.
fs::path ContentDir(const fs::path& scratch)
{
    const fs::path built = POPPET_CONTENT_DIR;
    if (fs::exists(built / "Fonts" / "Quicksand-Bold.ttf")) return built;
    const fs::path font = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    fs::create_directories(scratch / "content" / "Fonts");
    std::error_code ec;
    fs::copy_file(font, scratch / "content" / "Fonts" / "Quicksand-Bold.ttf", fs::copy_options::overwrite_existing, ec);
    return scratch / "content";
}

void BM_ProcessStartToFirstFrame(benchmark::State& state)
{
    const fs::path program = fs::path(POPPET_BINARY_DIR) / "poppet";
    const fs::path scratch = fs::temp_directory_path() / ("poppet-bench-startup-" + std::to_string(::getpid()));
    const fs::path content = ContentDir(scratch);
    double exitSum = 0.0, markSum = 0.0;
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> args = {program.string(), "--headless", "--frames", "1", "--timings",
                                         "--data-dir", (scratch / "data").string(), "--content-dir", content.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        const auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start poppet (build the poppet target first)");
            break;
        }
        close(pipeFds[1]);
        posix_spawn_file_actions_destroy(&actions);

        // Read the log until the first-frame line; time it on arrival.
        std::string buffer;
        double firstFrame = -1.0, mark = -1.0;
        char chunk[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0) {
            buffer.append(chunk, static_cast<size_t>(n));
            const size_t at = buffer.find(FIRST_FRAME_LINE);
            if (firstFrame < 0 && at != std::string::npos && buffer.find('\n', at) != std::string::npos) {
                firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
                mark = std::atof(buffer.c_str() + at + std::strlen(FIRST_FRAME_LINE)) / 1000.0;
            }
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const double exited = std::chrono::duration<double>(Clock::now() - start).count();
        if (firstFrame < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("poppet did not report a first frame");
            break;
        }
        state.SetIterationTime(firstFrame);
        exitSum += exited;
        markSum += mark;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["exit_ms"] = runs > 0 ? exitSum * 1000.0 / runs : 0.0;
    state.counters["own_mark_ms"] = runs > 0 ? markSum * 1000.0 / runs : 0.0;
    std::error_code ec;
    fs::remove_all(scratch, ec);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
