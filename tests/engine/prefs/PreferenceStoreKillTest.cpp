// A child process saves changing states in a loop and is killed (SIGKILL) at random moments; after each
// kill a fresh store must read one whole state: the last one the child saw saved, or the one it was
// writing. Never a torn mix, never an empty or missing file.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int KEYS = 12;
constexpr int TRIALS = 100;
constexpr uint32_t SEED = 20240611;

// Every key of state n carries n, so a mix of two states is visible at once. The document is kept small so
// that the writes and fsyncs, not the JSON work, fill most of a save: more kills land inside a write.
void WriteState(PreferenceStore& store, int n)
{
    for (int k = 0; k < KEYS; ++k) {
        store.SetInt("int" + std::to_string(k), n);
        store.SetFloat("float" + std::to_string(k), static_cast<float>(n) + 0.25f);
    }
    store.SetString("USER_DATA", "{\"state\":" + std::to_string(n) + ",\"pad\":\"" + std::string(1024, 'p') +
                                     "\",\"end\":" + std::to_string(n) + "}");
}

// The state number a store holds, or -1 (with a failure message) when its keys disagree.
int ReadState(const PreferenceStore& store)
{
    const int n = store.GetInt("int0", -1);
    for (int k = 0; k < KEYS; ++k) {
        EXPECT_EQ(store.GetInt("int" + std::to_string(k), -2), n) << "key int" << k << " torn";
        EXPECT_EQ(store.GetFloat("float" + std::to_string(k), -2.0f), static_cast<float>(n) + 0.25f);
    }
    const std::string doc = store.GetString("USER_DATA");
    EXPECT_EQ(doc.rfind("{\"state\":" + std::to_string(n) + ",", 0), 0u);
    const std::string end = "\"end\":" + std::to_string(n) + "}";
    EXPECT_TRUE(doc.size() >= end.size() && doc.compare(doc.size() - end.size(), end.size(), end) == 0)
        << "the save document is cut short";
    return n;
}

[[noreturn]] void ChildLoop(const fs::path& file, int ackFd)
{
    PreferenceStore store(file);
    for (int n = store.GetInt("int0", 0) + 1;; ++n) {
        WriteState(store, n);
        if (store.Save()) {
            // Tells the parent that state n is on disk.
            if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
}

} // namespace

TEST(PreferenceStoreKill, KillDuringSaveLeavesTheOldOrTheNewState)
{
    Log::SetStderrEnabled(false);
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(capture);
    const fs::path dir = fs::temp_directory_path() / ("poppet-prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";

    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int lastAcked = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        std::fflush(nullptr);   // the child must not write out a copy of buffered output
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            ChildLoop(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Wait (bounded) for the first save of this run, then kill at a random moment after it.
        pollfd p{pipeFds[0], POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the child never saved";
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        // Everything the child reported as saved.
        for (int n; ::read(pipeFds[0], &n, sizeof n) == sizeof n;) {
            ASSERT_EQ(n, lastAcked + 1) << "states are saved one after the other";
            lastAcked = n;
        }
        ::close(pipeFds[0]);

        capture->Clear();
        PreferenceStore fresh(file);
        const int n = ReadState(fresh);
        EXPECT_TRUE(n == lastAcked || n == lastAcked + 1)
            << "trial " << trial << ": read state " << n << ", last saved " << lastAcked;
        EXPECT_TRUE(capture->Lines().empty()) << "trial " << trial << ": " << capture->Texts().front();
        ASSERT_FALSE(fs::exists(dir / "prefs.json.broken-1")) << "trial " << trial << ": the file was torn";
        lastAcked = n;   // the next child continues from what is on disk
        if (HasFailure()) break;
    }
    // The killed children's temporary files were cleaned up by the fresh stores.
    for (auto& e : fs::directory_iterator(dir)) {
        const auto name = e.path().filename().string();
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.bak") << "left behind: " << name;
    }
    Log::RemoveSink(capture);
    Log::SetStderrEnabled(true);
    fs::remove_all(dir);
}
