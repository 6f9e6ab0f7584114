/*
 * Replaces whole files by writing a temporary sibling and renaming it over the target, reads whole
 * files up to a size cap, and clears out temporary files whose writer has died. TryWriteFileAtomic
 * has WriteTempFile create, write, flush and close the temporary file before the rename, and syncs
 * the folder after it. Writing and cleaning both take their names from AtomicTempName, so
 * TempFileOwner can find the process id in what WriteTempFile made. The state the writers share is
 * one atomic counter.
 */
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

std::string ErrnoText(int err) { return std::strerror(err); }

// ".<name>.tmp-<pid>-<n>": hidden, beside the target so the rename never crosses file systems.
TempFileName AtomicTempName(const fs::path& target) { return {"." + target.filename().string() + ".tmp-", ""}; }

// A bare file name is in the current folder.
fs::path WithFolder(const fs::path& path) { return path.has_parent_path() ? path : fs::path(".") / path; }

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
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at the
        // fifth byte with 6 left.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Returns the error as a value, so a caller can close the descriptor before reporting without
// losing it. A flush interrupted by a signal is tried again.
int SyncFd(int fd)
{
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

} // namespace

std::optional<fs::path> WriteTempFile(const fs::path& folder, const TempFileName& name, std::string_view bytes,
                                      bool durable, std::string& error)
{
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Each attempt draws a new number, so a retry never asks for the same name. Relaxed order
        // is enough because the counter guards no other data.
        temp = folder / (name.prefix + std::to_string(::getpid()) + "-" +
                         std::to_string(g_tempCounter.fetch_add(1, std::memory_order_relaxed)) + name.suffix);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; a missing folder or a full disk would
        // fail the same way again.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "could not create a temporary file in " + folder.string() + ": " + ErrnoText(errno);
        return std::nullopt;
    }
    // Takes the error code by value, because the close and unlink here may overwrite errno.
    auto fail = [&](std::string_view what, int err) -> std::optional<fs::path> {
        error = std::string(what) + " " + temp.string() + " failed: " + ErrnoText(err);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return std::nullopt;
    };
    if (!WriteAll(fd, bytes)) return fail("writing", errno);
    if (durable) {
        if (const int err = SyncFd(fd); err != 0) return fail("flushing", err);
    }
    const int closed = ::close(fd);
    // The descriptor is given up even when close reports an error. Clearing it keeps `fail` from
    // closing a number another thread may have been handed since.
    fd = -1;
    if (closed != 0) return fail("closing", errno);
    return temp;
}

int SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = SyncFd(fd);
    ::close(fd);
    return err == EINVAL ? 0 : err;
}

bool TryWriteFileAtomic(const fs::path& path, std::string_view bytes, const AtomicWriteOptions& options,
                        std::string& error)
{
    // A path such as "saves/" ends in a separator and has no file name, so it is refused before
    // any folder is created.
    if (path.empty() || !path.has_filename()) {
        error = "a file needs a name: \"" + path.string() + "\"";
        return false;
    }
    const fs::path target = WithFolder(path);
    const fs::path folder = target.parent_path();

    std::error_code ec;
    if (options.createFolders) fs::create_directories(folder, ec);
    // With createFolders off, `ec` stays clear and a missing folder shows up as the failed open in
    // WriteTempFile.
    if (ec) {
        error = "could not create the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const std::optional<fs::path> temp = WriteTempFile(folder, AtomicTempName(target), bytes, options.durable, error);
    if (!temp) return false;
    if (::rename(temp->c_str(), target.c_str()) != 0) {
        // Saved first, since the unlink may change errno before the message is built.
        const int err = errno;
        ::unlink(temp->c_str());
        error = "could not rename " + temp->filename().string() + " to " + target.string() + ": " + ErrnoText(err);
        return false;
    }
    if (!options.durable) return true;

    // The new file is in place and complete; a failed folder sync only means the rename might not survive
    // a power cut. The old file is gone either way, so this is reported but not as a failure.
    if (const int err = SyncFolder(folder); err != 0)
        Log::Warning("Could not sync the folder {0} after writing {1}: {2}", folder.string(), target.filename().string(),
                     ErrnoText(err));
    return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes)
{
    std::string error;
    if (TryWriteFileAtomic(path, bytes, {}, error)) return true;
    Log::Error("Could not write {0}: {1}", path.string(), error);
    return false;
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
    // Checks the open descriptor, not the path, so the type and size belong to the very file that
    // is read. A failure here leaves the status at its default, Failed.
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
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // changed length is still handled.
    result.text.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // Drops the part already read, so a Failed result carries no text.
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
    // No size can exceed this cap, so TooLarge cannot come back.
    LimitedRead read = ReadFileLimited(path, UINT64_MAX);
    if (read.status != LimitedRead::Status::Read) return std::nullopt;
    return std::move(read.text);
}

long TempFileOwner(std::string_view fileName, const TempFileName& name)
{
    // Leaves at least one character between prefix and suffix, and keeps both substr calls below
    // within the name.
    if (fileName.size() <= name.prefix.size() + name.suffix.size()) return 0;
    if (fileName.substr(0, name.prefix.size()) != name.prefix) return 0;
    if (fileName.substr(fileName.size() - name.suffix.size()) != name.suffix) return 0;
    long pid = 0;
    size_t i = name.prefix.size();
    for (; i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9'; ++i) {
        // Checked before the next digit is added, so the value stays at or below 1000000009 and
        // fits a 32-bit long.
        if (pid > 100000000) return 0;
        pid = pid * 10 + (fileName[i] - '0');
    }
    // The digits must end at a dash: with prefix ".a.json.tmp-", the name ".a.json.tmp-512-3"
    // gives 512, while ".a.json.tmp-512" gives 0.
    return i < fileName.size() && fileName[i] == '-' ? pid : 0;
}

size_t RemoveStaleTempFiles(const fs::path& folder, const TempFileName& name)
{
    size_t removed = 0;
    std::error_code ec;
    // A folder that cannot be opened gives no rounds and a count of 0; an error while advancing
    // ends the scan with the count so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = TempFileOwner(it->path().filename().string(), name);
        // Zero marks a name that is not ours, and must not reach kill, where it would mean the
        // whole process group.
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;   // its writer still runs
        std::error_code rmError;
        if (fs::remove(it->path(), rmError)) ++removed;
    }
    return removed;
}

size_t RemoveStaleAtomicTemps(const fs::path& path)
{
    const fs::path target = WithFolder(path);
    return RemoveStaleTempFiles(target.parent_path(), AtomicTempName(target));
}

} // namespace engine
