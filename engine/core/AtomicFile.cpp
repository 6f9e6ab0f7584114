#include "engine/core/AtomicFile.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Distinguishes temporary files of concurrent writes inside this process; the process id (in the name
// too) separates processes.
std::atomic<uint64_t> g_tempCounter{0};

constexpr std::string_view TEMP_MARK = ".tmp-";

std::string ErrnoText(int err) { return std::strerror(err); }

// "<folder>/.<name>.tmp-<pid>-<n>": hidden, beside the target so the rename never crosses file systems.
fs::path TempPathFor(const fs::path& target, uint64_t n)
{
    return target.parent_path() /
           ("." + target.filename().string() + std::string(TEMP_MARK) + std::to_string(::getpid()) + "-" +
            std::to_string(n));
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot fsync a folder (EINVAL): nothing to do there.
bool SyncFolder(const fs::path& folder, int& err)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    err = rc == 0 ? 0 : errno;
    ::close(fd);
    return rc == 0 || err == EINVAL;
}

} // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view bytes)
{
    if (path.empty() || !path.has_filename()) {
        Log::Error("Cannot write a file without a name: {0}", path.string());
        return false;
    }
    const fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
    const fs::path folder = target.parent_path();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Could not create the folder {0}: {1}", folder.string(), ec.message());
        return false;
    }

    // O_EXCL: a name left over by a killed process whose id came round again is never reused.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TempPathFor(target, g_tempCounter.fetch_add(1, std::memory_order_relaxed));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Could not create a temporary file for {0}: {1}", target.string(), ErrnoText(errno));
        return false;
    }

    auto fail = [&](std::string_view what, int err) {
        Log::Error("Could not write {0} ({1}): {2}", target.string(), what, ErrnoText(err));
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };

    if (!WriteAll(fd, bytes)) return fail("write", errno);
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return fail("fsync", errno);
    rc = ::close(fd);
    fd = -1;
    if (rc != 0) return fail("close", errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename", errno);

    // The new file is in place and complete; a failed folder sync only means the rename might not survive
    // a power cut. The old file is gone either way, so this is reported but not as a failure.
    int err = 0;
    if (!SyncFolder(folder, err))
        Log::Warning("Could not sync the folder {0} after writing {1}: {2}", folder.string(), target.filename().string(),
                     ErrnoText(err));
    return true;
}

LimitedRead ReadFileLimited(const fs::path& path, uint64_t maxBytes)
{
    LimitedRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? LimitedRead::Status::Missing : LimitedRead::Status::Failed;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return result;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = LimitedRead::Status::TooLarge;
        result.size = static_cast<uint64_t>(st.st_size);
        return result;
    }
    result.text.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        result.text.append(buffer, static_cast<size_t>(n));
        if (result.text.size() > maxBytes) {   // grew while being read
            ::close(fd);
            result.size = result.text.size();
            result.text = std::string();
            result.status = LimitedRead::Status::TooLarge;
            return result;
        }
    }
    ::close(fd);
    result.size = result.text.size();
    result.status = LimitedRead::Status::Read;
    return result;
}

std::optional<std::string> ReadFileToString(const fs::path& path)
{
    LimitedRead read = ReadFileLimited(path, UINT64_MAX);
    if (read.status != LimitedRead::Status::Read) return std::nullopt;
    return std::move(read.text);
}

size_t RemoveStaleAtomicTemps(const fs::path& path)
{
    const fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
    const std::string prefix = "." + target.filename().string() + std::string(TEMP_MARK);
    size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // "<pid>-<n>": only files of processes that no longer run are stale; a live writer keeps its own.
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        long pid = 0;
        bool digits = true;
        for (size_t i = 0; i < dash; ++i) {
            if (rest[i] < '0' || rest[i] > '9' || pid > 100000000) { digits = false; break; }
            pid = pid * 10 + (rest[i] - '0');
        }
        if (!digits || pid <= 0) continue;
        if (pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
        std::error_code rmError;
        if (fs::remove(it->path(), rmError)) ++removed;
    }
    return removed;
}

} // namespace engine
