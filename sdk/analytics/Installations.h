#pragma once
#include "engine/core/Signal.h"
#include "engine/core/WorkerThread.h"
#include "sdk/analytics/AnalyticsTask.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine { class App; }

namespace sdk {

/// Desktop stand-in for the phone's installations service: one random installation ID per installation,
/// made the first time it is asked for and stored in "<private folder>/installation_id" (written
/// atomically), then read back on every later run. One per App (App::Slot<Installations>()).
///
/// GetIdAsync completes on the worker thread (reading or making the ID is disk work), as the phone SDK's
/// task does; a stored file that does not hold a valid ID is replaced by a new one (logged). IDs look like
/// the phone's: 22 characters of the URL-safe base-64 alphabet, the first one of "cdef".
class Installations {
public:
    static constexpr const char* ID_FILE_NAME = "installation_id";
    static constexpr size_t ID_LENGTH = 22;
    /// The largest ID file read: a file of more than a few lines holds no ID and is not read (a new ID is made).
    static constexpr uint64_t MAX_FILE_BYTES = 4096;

    Installations();
    ~Installations();
    Installations(const Installations&) = delete;
    Installations& operator=(const Installations&) = delete;

    static Installations& Get();
    static Installations* Find();

    /// The installation ID; the task completes on the worker thread.
    AnalyticsTask<std::string> GetIdAsync();
    /// Blocks until the worker has answered what it was asked (tests).
    void WaitIdle() { m_worker.WaitIdle(); }
    std::filesystem::path IdFile() const { return m_file; }

    static bool IsValidId(std::string_view id);
    static std::string MakeId(std::mt19937_64& random);

private:
    std::string ReadOrMake();   // worker

    engine::App& m_app;
    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::optional<std::string> m_id;   // under m_mutex
    engine::Connection m_teardownSub;
    engine::WorkerThread m_worker{"a remote-config job"};
};

} // namespace sdk
