/*
 * Saves pictures as new files in album folders below one pictures folder and reports the outcome
 * to the caller. SaveImageToGallery checks the request on the calling thread; then SaveOnWorker,
 * run as a job, finds the folder, encodes the picture and hands the bytes to WriteNewFile, which
 * places them under the first free name. The pictures folder is fixed by the constructor or looked
 * up once on first use. That folder and the record of cleaned albums are the state that saves
 * share.
 */
#include "sdk/gallery/DesktopGallery.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Png.h"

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

extern char** environ;

namespace sdk::gallery {

namespace fs = std::filesystem;

namespace {

// ".poppet-<pid>-<n>.part": hidden, so a gallery app never lists a half-written picture.
const engine::TempFileName PART_NAME{".poppet-", ".part"};

std::string ErrnoText(int err) { return std::strerror(err); }

// HOME comes first, with an empty value treated as unset, then the user database, then the
// temporary folder. The last call takes an error_code, so it gives an empty path on failure where
// the plain form would throw.
fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // pw_dir points into buffer, so it has to be copied into the returned path before this
    // function ends.
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

// "/home/me/" and "/home/me" name the same folder.
fs::path WithoutTrailingSlash(fs::path path)
{
    // The length test keeps the root folder: "//" shrinks to "/" and stops there.
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Puts `temp` at `target` unless something is there already. 0 on success, EEXIST on a clash, another
// errno on failure. Tries the one-call form first; file systems without it get a hard link (which also
// never replaces); those without hard links (FAT) get an exclusive reservation of the name, then a rename
// over the empty file that reservation made.
int PlaceWithoutReplacing(const fs::path& temp, const fs::path& target)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // These three errors are taken to mean that the flag is not supported here, so the next way is
    // tried; any other error, EEXIST included, is the answer itself.
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;

    // After link the picture has two names for a moment; removing the temporary one leaves the
    // file itself untouched.
    if (::link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return 0;
    }
    err = errno;
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != EXDEV) return err;

    // O_EXCL makes the open fail with EEXIST when the name is taken, so the rename below replaces
    // this empty file and not an earlier picture.
    const int reserved = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (reserved < 0) return errno;
    ::close(reserved);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        // errno is read before unlink, which could overwrite it; the unlink gives the reserved
        // name back.
        err = errno;
        ::unlink(target.c_str());
        return err;
    }
    return 0;
}

} // namespace

DesktopGallery::DesktopGallery(engine::App& app)
{
    // Without a data folder m_folder stays empty, and PicturesFolder does the lookup on first use.
    if (!app.config().dataDir.empty()) {
        m_folder = app.services().galleryFolder();
        m_folderFixed = true;
    }
}

DesktopGallery::DesktopGallery(fs::path picturesFolder) : m_folder(std::move(picturesFolder)), m_folderFixed(true) {}

const fs::path& DesktopGallery::PicturesFolder()
{
    // Threads that arrive during the lookup wait here for its end. m_folder does not change
    // afterwards, so the returned reference can be read without a lock.
    std::call_once(m_folderOnce, [this] {
        if (!m_folderFixed) m_folder = LookUpUserPicturesFolder(HomeFolder());
    });
    return m_folder;
}

fs::path DesktopGallery::LookUpUserPicturesFolder(const fs::path& home)
{
    const fs::path fallback = home / "Pictures";
    int out[2];
    // Close-on-exec keeps these two descriptors out of the child's program; the copy that dup2
    // puts on its standard output does not carry the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return fallback;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-user-dir";
    char argument[] = "PICTURES";
    char* argv[] = {program, argument, nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    // The parent's write end is closed right after this; while it stayed open, read would not
    // report end of file when the child exits.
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
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is worked out afresh each round, so signals or output in small pieces
        // cannot stretch the wait: after 1500 ms of the 2000, poll gets 500.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
        if (answer.size() > 64 * 1024) break;   // no folder name is that long
    }
    ::close(out[0]);
    // The kill has to come before waitpid, which would otherwise block for as long as the hung
    // child lives.
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return fallback;

    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // With the trailing line ends gone, the answer must be one absolute path; a relative path, a
    // NUL or a second line gives the fallback.
    if (answer.empty() || answer.front() != '/' || answer.find('\0') != std::string::npos ||
        answer.find('\n') != std::string::npos)
        return fallback;
    // Both sides are normalised before they are compared: with the home "/home/me", an answer of
    // "/home/me/./" becomes "/home/me/", then "/home/me", and counts as the home folder.
    const fs::path folder = WithoutTrailingSlash(fs::path(answer).lexically_normal());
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

    // The temporary file lies in the target folder itself because rename and link work only within
    // one file system.
    std::optional<fs::path> temp = engine::WriteTempFile(folder, PART_NAME, bytes, true, error);
    if (!temp) return std::nullopt;
    // Both failure exits below go through this, so the temporary file is removed along with
    // setting the error.
    auto fail = [&](std::string_view what, int err) -> std::optional<fs::path> {
        error = std::string(what) + " failed in " + folder.string() + ": " + ErrnoText(err);
        ::unlink(temp->c_str());
        return std::nullopt;
    };

    const std::string name(fileName);
    for (int n = 1; n <= MAX_CLASH_NUMBER; ++n) {
        // For "a.png" the tries run "a.png", "a (2).png", "a (3).png". Placing the file is itself
        // the test for a free name, which leaves no gap between a check and its use.
        const fs::path target = folder / (n == 1 ? name : NumberedName(name, n));
        const int err = PlaceWithoutReplacing(*temp, target);
        if (err == EEXIST) continue;
        if (err != 0) return fail("naming the picture " + target.filename().string(), err);

        // The picture is complete and in place; only its survival of a power cut is in doubt.
        if (const int syncErr = engine::SyncFolder(folder); syncErr != 0)
            engine::Log::Warning("Gallery: could not sync the folder {0}: {1}", folder.string(), ErrnoText(syncErr));
        return target;
    }
    return fail("finding a free name for " + name, EEXIST);
}

void DesktopGallery::RemoveStalePartsOnce(const fs::path& albumFolder)
{
    {
        std::lock_guard lock(m_mutex);
        // insert reports whether the album is new to this gallery, so only the first save into it
        // cleans up. The lock covers the set alone, not the slower work on the disk.
        if (!m_cleanedAlbums.insert(albumFolder).second) return;
    }
    engine::RemoveStaleTempFiles(albumFolder, PART_NAME);
}

GallerySaveResult DesktopGallery::SaveOnWorker(const engine::Picture& picture, const std::string& album,
                                               const std::string& fileName)
{
    GallerySaveResult result;
    const fs::path albumFolder = PicturesFolder() / album;
    RemoveStalePartsOnce(albumFolder);
    // The name decides the format and has its extension by now: "a.JPG" is encoded as JPEG, while
    // a plain "a" arrives as "a.png" and becomes a PNG.
    const std::string bytes = IsJpegName(fileName) ? engine::Jpeg::Encode(picture, JPEG_QUALITY) : engine::Png::Encode(picture);
    if (bytes.empty()) {
        result.error = "the picture could not be encoded";
        return result;
    }
    // WriteNewFile puts its reason straight into result.error, so a failed save needs no further
    // step.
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
    // The names are checked as the caller gave them, without the added extension; the first rule
    // that fails supplies the reason.
    if (!picture || picture->empty()) why = "there is no picture";
    else if (!IsPathComponent(album, why)) why = "album: " + why;
    else if (!IsPathComponent(fileName, why)) why = "file name: " + why;
    if (!why.empty()) {
        engine::Log::Error("Gallery: refused to save \"{0}\" into the album \"{1}\": {2}", fileName, album, why);
        GallerySaveResult refused;
        refused.error = why;
        app.dispatcher().Post([onComplete = std::move(onComplete), refused] {
            if (onComplete) onComplete(refused);
        });
        return;
    }

    // The job holds the gallery and the picture until it has ended.
    std::shared_ptr<DesktopGallery> self = shared_from_this();
    // The views may point at text that ends with the call, so the job gets its own strings.
    // shared_from_this above needs a gallery that is owned by a shared_ptr.
    std::string albumName(album);
    // What the first function returns on the worker is handed to the second, which passes it on to
    // the caller's completion.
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
    // The disk is not searched for the file, so a later save may end at a numbered name instead.
    // The first call can wait for the folder lookup.
    std::string why;
    if (!IsPathComponent(album, why) || !IsPathComponent(fileName, why)) return {};
    return PicturesFolder() / std::string(album) / WithImageExtension(fileName);
}

} // namespace sdk::gallery
