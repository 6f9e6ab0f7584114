/*
 * Saves pictures as PNG or JPEG files in album folders below the user's pictures folder.
 * SaveImageToGallery checks its arguments and starts a job; there SaveOnWorker encodes the picture
 * and WriteNewFile writes it to a part file, syncs it and moves it to a name that is still free.
 * The result reaches the callback through the job runner, or through the dispatcher when the
 * request was refused. The pictures folder is settled once, on first use, and the first save into
 * an album clears part files left by processes that have ended.
 */
#include "sdk/gallery/DesktopGallery.h"

#include "engine/core/App.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Png.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>   // renameat2, RENAME_NOREPLACE (glibc 2.28+)
#include <sys/wait.h>
#include <unistd.h>

// JPEG for ".jpg" names. stb_image_write is compiled into this file only, with internal linkage.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace sdk::gallery {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PART_PREFIX = ".poppet-";
constexpr std::string_view PART_SUFFIX = ".part";

// Shared by the whole process, so parallel saves get different part names under the same pid. Only
// uniqueness matters, so relaxed order is enough.
std::atomic<uint64_t> g_partCounter{0};

std::string ErrnoText(int err) { return std::strerror(err); }

fs::path HomeFolder()
{
    // An empty HOME counts as unset. Next comes the user database, and the temporary folder is the
    // last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A return of 0 with `found` null means there is no entry for this user. pw_dir points into
    // `buffer`, and the returned path copies it in time.
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

// "/home/me/" and "/home/me" name the same folder.
fs::path WithoutTrailingSlash(fs::path path)
{
    // Stops at one character so that "/" stays "/".
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at byte 4096 with 5904 left.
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

int SyncFd(int fd)
{
    int rc;
    // Repeats when a signal interrupts the sync, and turns the result into 0 or an errno value for
    // the caller.
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// Puts `temp` at `target` unless something is there already. 0 on success, EEXIST on a clash, another
// errno on failure. Tries the one-call form first; file systems without it get a hard link (which also
// never replaces); those without hard links (FAT) get an exclusive reservation of the name, then a rename
// over the empty file that reservation made.
int PlaceWithoutReplacing(const fs::path& temp, const fs::path& target)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // These three mean that the call or its flag is not supported here. Anything else, EEXIST
    // included, is the real answer.
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;

    // For a moment both names refer to the same finished file; removing the part name completes
    // the move.
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    err = errno;
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != EXDEV) return err;

    // O_EXCL makes this fail with EEXIST when the name is taken, so the empty file that the rename
    // below replaces is the one made here.
    const int reserved = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (reserved < 0) return errno;
    ::close(reserved);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // Saved before unlink, which may change errno, removes the empty reservation.
        err = errno;
        ::unlink(target.c_str());
        return err;
    }
    return 0;
}

void AppendBytes(void* context, void* data, int size)
{
    // The encoder delivers its output in pieces, so each call appends.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string EncodeJpeg(const engine::Picture& picture)
{
    std::string out;
    // An empty string stands for failure; SaveOnWorker tests for it.
    if (picture.empty()) return out;
    if (!stbi_write_jpg_to_func(&AppendBytes, &out, picture.width(), picture.height(), 3, picture.data(),
                                DesktopGallery::JPEG_QUALITY))
        out.clear();
    return out;
}

// The pid in ".poppet-<pid>-<n>.part", or 0 when the name is not one of ours.
long PartOwner(const std::string& name)
{
    // The length check keeps prefix and suffix from overlapping and leaves at least one character
    // between them.
    if (name.rfind(PART_PREFIX, 0) != 0 || name.size() <= PART_PREFIX.size() + PART_SUFFIX.size()) return 0;
    if (name.compare(name.size() - PART_SUFFIX.size(), PART_SUFFIX.size(), PART_SUFFIX) != 0) return 0;
    long pid = 0;
    size_t i = PART_PREFIX.size();
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        // Checked before the multiplication, so the largest result is 1000000009, which still fits
        // a 32-bit pid_t. ".poppet-123-4.part" gives 123.
        if (pid > 100000000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return i < name.size() && name[i] == '-' ? pid : 0;
}

} // namespace

DesktopGallery::DesktopGallery(engine::App& app)
{
    // Without a data folder in the config, m_folder stays empty until PicturesFolder looks it up.
    if (!app.config().dataDir.empty()) {
        m_folder = app.services().galleryFolder();
        m_folderFixed = true;
    }
}

DesktopGallery::DesktopGallery(fs::path picturesFolder) : m_folder(std::move(picturesFolder)), m_folderFixed(true) {}

const fs::path& DesktopGallery::PicturesFolder()
{
    // Several jobs may arrive here together; one does the lookup while the others wait. m_folder
    // does not change afterwards, so the returned reference can be read without a lock.
    std::call_once(m_folderOnce, [this] {
        if (!m_folderFixed) m_folder = LookUpUserPicturesFolder(HomeFolder());
    });
    return m_folder;
}

fs::path DesktopGallery::LookUpUserPicturesFolder(const fs::path& home)
{
    const fs::path fallback = home / "Pictures";
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return fallback;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends close on exec, but the duplicate on standard output does not inherit that
    // flag, so the helper keeps just this one.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-user-dir";
    char argument[] = "PICTURES";
    char* argv[] = {program, argument, nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    // The parent's write end is closed right after this as well: read reports the end of the
    // output only once no writer is left.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return fallback;
    }

    // Read what it prints, but never wait on it for ever: a hung helper costs the fallback, not the save.
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LOOKUP_TIMEOUT_MS);
    bool timedOut = false;
    for (;;) {
        // Computed afresh each round, so signals or output that arrives in small pieces cannot
        // push the deadline back.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            // Zero is the timeout; a negative value is a poll error, which ends the reading
            // without killing the child.
            timedOut = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes is the normal end: the helper has closed its output.
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
        if (answer.size() > 64 * 1024) break;   // no folder name is that long
    }
    ::close(out[0]);
    if (timedOut) ::kill(child, SIGKILL);
    // The child is collected on every path, killed or not, so it does not stay behind as a zombie.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return fallback;

    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // Only an absolute path on a single line is accepted; trailing line ends are already gone, so
    // one found here lies inside the answer.
    if (answer.empty() || answer.front() != '/' || answer.find('\0') != std::string::npos ||
        answer.find('\n') != std::string::npos)
        return fallback;
    const fs::path folder = WithoutTrailingSlash(fs::path(answer).lexically_normal());
    // xdg-user-dir prints the home folder when no pictures folder is set. For the home "/home/me",
    // the answer "/home/me/" therefore becomes "/home/me/Pictures".
    if (folder == WithoutTrailingSlash(home.lexically_normal())) return fallback;
    return folder;
}

std::optional<fs::path> DesktopGallery::WriteNewFile(const fs::path& folder, std::string_view fileName,
                                                     std::string_view bytes, std::string& error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "could not create the folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }

    fs::path temp;
    int fd = -1;
    // EEXIST can come from a part file left by an earlier process with the same pid; the next
    // counter value gives another name. Other errors end the loop at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / (std::string(PART_PREFIX) + std::to_string(::getpid()) + "-" +
                         std::to_string(g_partCounter.fetch_add(1, std::memory_order_relaxed)) + std::string(PART_SUFFIX));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "could not create a file in " + folder.string() + ": " + ErrnoText(errno);
        return std::nullopt;
    }
    // Takes the error number as an argument because close and unlink may overwrite errno before
    // the caller sees it. It also removes the part file.
    auto fail = [&](std::string_view what, int err) -> std::optional<fs::path> {
        error = std::string(what) + " failed in " + folder.string() + ": " + ErrnoText(err);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return std::nullopt;
    };
    if (!WriteAll(fd, bytes)) return fail("writing the picture", errno);
    // The bytes are flushed before the file gets its final name, so that a crash does not leave
    // that name on a half-written picture.
    if (const int err = SyncFd(fd); err != 0) return fail("flushing the picture", err);
    const int closed = ::close(fd);
    // Tells `fail` that there is no descriptor left to close.
    fd = -1;
    if (closed != 0) return fail("closing the picture", errno);

    const std::string name(fileName);
    // The plain name is tried first, then numbered ones from 2 up. The placing itself detects a
    // clash, so another program taking the name in between just costs one more round.
    for (int n = 1; n <= MAX_CLASH_NUMBER; ++n) {
        const fs::path target = folder / (n == 1 ? name : NumberedName(name, n));
        const int err = PlaceWithoutReplacing(temp, target);
        if (err == EEXIST) continue;
        if (err != 0) return fail("naming the picture " + target.filename().string(), err);

        // The new name is an entry in the folder, which needs a sync of its own. Failing to open
        // the folder is ignored.
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            const int syncErr = SyncFd(dirFd);
            ::close(dirFd);
            // The picture is complete and in place; only its survival of a power cut is in doubt.
            if (syncErr != 0 && syncErr != EINVAL)
                engine::Log::Warning("Gallery: could not sync the folder {0}: {1}", folder.string(), ErrnoText(syncErr));
        }
        return target;
    }
    return fail("finding a free name for " + name, EEXIST);
}

void DesktopGallery::RemoveStalePartsOnce(const fs::path& albumFolder)
{
    {
        std::lock_guard lock(m_mutex);
        // insert reports false when the album was handled before. The lock covers only the set,
        // not the scan that follows.
        if (!m_cleanedAlbums.insert(albumFolder).second) return;
    }
    std::error_code ec;
    // A folder that does not exist yet sets `ec` and the loop body never runs.
    for (fs::directory_iterator it(albumFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = PartOwner(it->path().filename().string());
        // Files with this process's own pid may belong to a save that is running in another job.
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 only asks whether the process exists; EPERM means that it does but belongs to
        // another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;   // its writer still runs
        std::error_code rm;
        fs::remove(it->path(), rm);
    }
}

GallerySaveResult DesktopGallery::SaveOnWorker(const engine::Picture& picture, const std::string& album,
                                               const std::string& fileName)
{
    GallerySaveResult result;
    const fs::path albumFolder = PicturesFolder() / album;
    RemoveStalePartsOnce(albumFolder);
    const std::string bytes = IsJpegName(fileName) ? EncodeJpeg(picture) : engine::Png::Encode(picture);
    if (bytes.empty()) {
        result.error = "the picture could not be encoded";
        return result;
    }
    // On failure WriteNewFile has filled in result.error and `success` is left as it was.
    if (auto path = WriteNewFile(albumFolder, fileName, bytes, result.error)) {
        result.success = true;
        result.path = std::move(*path);
    }
    return result;
}

void DesktopGallery::SaveImageToGallery(engine::PicturePtr picture, std::string_view album, std::string_view fileName,
                                        GallerySaveCallback onComplete)
{
    engine::App& app = engine::App::Current();
    std::string why;
    const std::string name = WithImageExtension(fileName);
    // The first failed check decides the message, and an empty `why` means all passed. The file
    // name is checked as the caller gave it, before any extension is added.
    if (!picture || picture->empty()) why = "there is no picture";
    else if (!IsPathComponent(album, why)) why = "album: " + why;
    else if (!IsPathComponent(fileName, why)) why = "file name: " + why;
    if (!why.empty()) {
        engine::Log::Error("Gallery: refused to save \"{0}\" into the album \"{1}\": {2}", fileName, album, why);
        GallerySaveResult refused;
        refused.error = why;
        // The refusal is posted and not called directly, so the callback does not run in the
        // middle of the caller's own code.
        app.dispatcher().Post([onComplete = std::move(onComplete), refused] {
            if (onComplete) onComplete(refused);
        });
        return;
    }

    // The job holds the gallery and the picture until it has ended.
    std::shared_ptr<DesktopGallery> self = shared_from_this();
    // The job outlives this call, so it takes strings of its own instead of the caller's views.
    std::string albumName(album);
    app.jobs().Run<GallerySaveResult>(
        [self, picture = std::move(picture), albumName, name] {
            GallerySaveResult result = self->SaveOnWorker(*picture, albumName, name);
            if (result.success) engine::Log::Info("Gallery: saved the picture as {0}", result.path.string());
            else engine::Log::Warning("Gallery: could not save {0} into {1}: {2}", name, albumName, result.error);
            return result;
        },
        [onComplete = std::move(onComplete)](GallerySaveResult result) {
            if (onComplete) onComplete(result);
        });
}

fs::path DesktopGallery::GetSavePath(std::string_view album, std::string_view fileName)
{
    std::string why;
    // A name that is refused gives an empty path. Existing files are not looked at, so a save that
    // meets a clash ends up under a numbered name instead of this one.
    if (!IsPathComponent(album, why) || !IsPathComponent(fileName, why)) return {};
    return PicturesFolder() / std::string(album) / WithImageExtension(fileName);
}

} // namespace sdk::gallery
