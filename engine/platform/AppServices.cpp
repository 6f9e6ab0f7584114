/*
 * Works out where the game keeps its data, cache, logs, pictures and content, and wraps the
 * desktop services for links, reachability and the clipboard. The constructor settles the paths
 * without creating a folder, except that the pictures path may stay empty; the folder getters
 * create folders on first request through once flags. CheckFolders does its own creating and
 * testing, and returns a message instead of logging. The recorded addresses and the in-memory
 * clipboard share one mutex, while reachability is an atomic.
 */
#include "engine/platform/AppServices.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* APP_FOLDER_NAME = "poppet";
constexpr const char* PRIVATE_SUBFOLDER = "private";
constexpr const char* CACHE_SUBFOLDER = "cache";
constexpr const char* GALLERY_SUBFOLDER = "gallery";

// Tries HOME first, then the password database, then the temporary folder. An empty HOME counts as
// unset.
fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no entry, so `found` must be tested too. pw_dir
    // points into `buffer`; the returned path copies it before the buffer goes.
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) return found->pw_dir;
    Log::Warning("No home folder is known; using the temporary folder instead");
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rule: relative values are
// ignored), else the fallback under the home folder.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome)
{
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return HomeFolder() / fallbackUnderHome;
}

// `xdg-user-dir PICTURES`; it answers the home folder itself when no pictures folder is configured, which
// is no place to drop pictures into, so that counts as "not configured".
fs::path UserPicturesFolder()
{
    const fs::path home = HomeFolder();
    std::string answer;
    // If the tool is not installed, the shell's complaint is discarded and the answer stays empty,
    // which leads to the Pictures fallback.
    if (FILE* pipe = ::popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, n);
        ::pclose(pipe);
    }
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    if (!answer.empty() && answer.front() == '/') {
        const fs::path folder(answer);
        // The comparison works on the path text alone: symbolic links are not resolved.
        if (folder.lexically_normal() != home.lexically_normal()) return folder;
    }
    return home / "Pictures";
}

fs::path ExecutableFolder()
{
    std::error_code ec;
    // The kernel's link names the running binary whatever the working folder or the command line
    // says.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path DefaultPackageFolder()
{
    const fs::path exeFolder = ExecutableFolder();
    const fs::path beside = exeFolder / "content";
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
    // An installed game: <prefix>/bin/poppet with its content in <prefix>/share/poppet/content.
    const fs::path installed = exeFolder.parent_path() / "share" / APP_FOLDER_NAME / "content";
    if (fs::is_directory(installed, ec)) return installed;
    // With neither folder present, the path beside the executable is still returned, so
    // CheckFolders has a place to name in its message.
    return beside;
}

bool AllowedScheme(std::string_view url, std::string& scheme)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    scheme.clear();
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other)) return false;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        scheme.push_back(c);
    }
    return scheme == "http" || scheme == "https" || scheme == "market" || scheme == "file";
}

bool HasControlCharacters(std::string_view text)
{
    // With a signed char, the bytes of non-ASCII UTF-8 text would be negative and pass for control
    // characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

} // namespace

AppServices::AppServices(const AppConfig& config)
    : m_version(config.version),
      m_identifier(config.identifier),
      m_development(config.developmentBuild),
      m_headless(config.headless),
      m_launchUrls(!config.headless),
      m_reachable(config.networkReachable)
{
    if (!config.dataDir.empty()) {
        // Made absolute once, so a later change of working folder does not move the data.
        const fs::path root = fs::absolute(config.dataDir);
        m_private = root / PRIVATE_SUBFOLDER;
        m_cache = root / CACHE_SUBFOLDER;
        m_gallery = root / GALLERY_SUBFOLDER;
        m_log = m_private;   // a portable or test folder keeps everything of the run under it
    } else {
        // m_gallery stays empty in this branch, which tells galleryFolder to look the folder up.
        m_private = XdgFolder("XDG_DATA_HOME", ".local/share") / APP_FOLDER_NAME;
        m_cache = XdgFolder("XDG_CACHE_HOME", ".cache") / APP_FOLDER_NAME;
        m_log = XdgFolder("XDG_STATE_HOME", ".local/state") / APP_FOLDER_NAME;
    }
    m_package = config.contentDir.empty() ? DefaultPackageFolder() : config.contentDir;
    BindTranslations(m_package / "locale");
}

// The lambda returns normally even when creation fails, so the flag is used up: one attempt and
// one log line per folder. Threads arriving meanwhile wait for it to finish.
const fs::path& AppServices::Ensure(const fs::path& folder, std::once_flag& made) const
{
    std::call_once(made, [&] {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Log::Error("Could not create the folder {0}: {1}", folder.string(), ec.message());
    });
    return folder;
}

std::string AppServices::CheckFolders() const
{
    std::error_code ec;
    if (!fs::is_directory(m_package, ec))
        return fmt::format("the game's content folder {0} is missing; reinstall the game (or give --content-dir "
                           "the content folder of a build)",
                           m_package.string());
    // is_directory passes for a folder whose entries may not be listed; opening an iterator tests
    // that right.
    if (fs::directory_iterator(m_package, ec); ec)
        return fmt::format("the game's content folder {0} cannot be read ({1}); reinstall the game or give it "
                           "back its read rights",
                           m_package.string(), ec.message());

    // Ensure is avoided here because it logs. Its flag stays unset, so privateFolder may create
    // the folder again, which does no harm to an existing one.
    fs::create_directories(m_private, ec);
    std::string problem;
    if (ec) {
        problem = ec.message();
    } else {
        // Writing a file is the only sure test: a read-only mount or a full quota passes any rights check.
        const fs::path probe = m_private / fmt::format(".write-check-{0}", ::getpid());
        // O_EXCL makes the test create a new file and never open an existing one.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            problem = std::strerror(errno);
        } else {
            ::close(fd);
            fs::remove(probe, ec);
        }
    }
    if (!problem.empty())
        return fmt::format("the data folder {0} cannot be written ({1}); free some space or fix its rights, or "
                           "give --data-dir a folder you can write",
                           m_private.string(), problem);
    return {};
}

const fs::path& AppServices::galleryFolder() const
{
    // Ensure does not fit, since the path itself may have to be found first. Each caller passes
    // through call_once, so none reads m_gallery while it is being assigned.
    std::call_once(m_galleryMade, [this] {
        if (m_gallery.empty()) m_gallery = UserPicturesFolder();
        std::error_code ec;
        fs::create_directories(m_gallery, ec);
        if (ec) Log::Error("Could not create the folder {0}: {1}", m_gallery.string(), ec.message());
    });
    return m_gallery;
}

std::string AppServices::platformName() const
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "Linux";
#endif
}

bool AppServices::OpenURL(std::string_view url)
{
    std::string scheme;
    if (url.empty() || HasControlCharacters(url) || !AllowedScheme(url, scheme)) {
        Log::Warning("Refused to open {0}: only http, https, market and file addresses are opened", url);
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the launch, so an address the opener fails on stays in the list. The
        // lock ends with this block and is not held during SDL_OpenURL.
        m_openedUrls.emplace_back(url);
    }
    if (m_headless || !m_launchUrls) return true;
    // A string_view need not end in a null character, which SDL's C interface requires.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Could not open {0}: {1}", url, SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> AppServices::openedUrls() const
{
    std::lock_guard lock(m_mutex);
    return m_openedUrls;
}

void AppServices::SetNetworkReachable(bool reachable)
{
    // exchange stores the new value and returns the old one in a single step; handlers therefore
    // already read the new state.
    if (m_reachable.exchange(reachable) == reachable) return;
    onReachabilityChanged.Raise(reachable);
}

std::string AppServices::GetClipboardText() const
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocates the returned text, so it must go back through SDL_free once copied.
        SDL_free(text);
        return out;
    }
    std::lock_guard lock(m_mutex);
    return m_memoryClipboard;
}

void AppServices::SetClipboardText(std::string_view text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const std::string copy(text);
        if (SDL_SetClipboardText(copy.c_str()) != 0) Log::Warning("Could not set the clipboard: {0}", SDL_GetError());
        return;
    }
    std::lock_guard lock(m_mutex);
    // Text kept here is not handed to SDL if the video subsystem starts later.
    m_memoryClipboard = text;
}

} // namespace engine
