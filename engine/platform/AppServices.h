#pragma once
#include "engine/core/Signal.h"

#include <filesystem>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AppConfig;

/// What the operating system offers the game: folders, identity, links, focus, network, clipboard.
///
/// Folders (created on first use), see AppConfig::dataDir:
///   private  $XDG_DATA_HOME/poppet   (else ~/.local/share/poppet)   or <dataDir>/private
///   cache    $XDG_CACHE_HOME/poppet  (else ~/.cache/poppet)         or <dataDir>/cache
///   gallery  `xdg-user-dir PICTURES` (else ~/Pictures)              or <dataDir>/gallery
///   log      $XDG_STATE_HOME/poppet  (else ~/.local/state/poppet)   or <dataDir>/private
///   package  AppConfig::contentDir (else "content" beside the executable, else
///            <prefix>/share/poppet/content for an installed <prefix>/bin/poppet)
///   locale   <package>/locale, the translations (engine/platform/Translation.h), bound at construction
class AppServices {
public:
    explicit AppServices(const AppConfig& config);

    const std::string& version() const { return m_version; }
    const std::string& identifier() const { return m_identifier; }
    /// The folders are created the first time they are asked for (a failure is logged once; the path is
    /// still returned). Any thread.
    const std::filesystem::path& privateFolder() const { return Ensure(m_private, m_privateMade); }
    const std::filesystem::path& cacheFolder() const { return Ensure(m_cache, m_cacheMade); }
    /// Where the log file goes: the XDG state folder, where a user looks for logs (not beside the saves).
    const std::filesystem::path& logFolder() const { return Ensure(m_log, m_logMade); }
    /// The pictures folder is looked up (`xdg-user-dir PICTURES`) on first use, not at start.
    const std::filesystem::path& galleryFolder() const;
    /// Read only; never created.
    const std::filesystem::path& packageFolder() const { return m_package; }
    /// Whether a run can start here: the package folder is a folder that can be read, and the private
    /// folder exists (it is created) and takes a new file. Empty when both hold; else one line that says
    /// which does not and what to do. Logs nothing (the launcher prints the line and stops).
    std::string CheckFolders() const;
    /// "Linux" on the desktop ("Android" / "IPhonePlayer" on phones).
    std::string platformName() const;
    bool isDevelopmentBuild() const { return m_development; }

    /// Opens a web address (http, https, market) or a local file (file://) with the desktop's opener
    /// (SDL_OpenURL). In headless runs and tests the address is only recorded (openedUrls). Other schemes,
    /// and addresses with control characters, are refused with a warning and not recorded. Returns whether
    /// it was recorded and, when launching, whether the opener took it. Main thread.
    bool OpenURL(std::string_view url);
    /// Addresses OpenURL accepted, in order (recorded in every mode). Any thread.
    std::vector<std::string> openedUrls() const;
    /// Whether OpenURL launches anything (starts true; a headless run never launches, whatever this says).
    void SetLaunchUrls(bool launch) { m_launchUrls = launch; }

    /// Network reachability; off means "no network". May change while the game runs. Read from any thread.
    bool isNetworkReachable() const { return m_reachable.load(); }
    /// Main thread only: a change raises onReachabilityChanged (there, synchronously); setting the current
    /// value raises nothing.
    void SetNetworkReachable(bool reachable);
    Signal<bool> onReachabilityChanged;
    /// Raised by App::SetFocus.
    Signal<bool> onFocusChanged;

    /// Text clipboard (SDL's when a video subsystem runs; an in-memory one otherwise).
    std::string GetClipboardText() const;
    void SetClipboardText(std::string_view text);

private:
    const std::filesystem::path& Ensure(const std::filesystem::path& folder, std::once_flag& made) const;

    std::string m_version;
    std::string m_identifier;
    std::filesystem::path m_private, m_cache, m_log, m_package;
    mutable std::filesystem::path m_gallery;   // empty until galleryFolder() resolves it (under m_galleryMade)
    mutable std::once_flag m_privateMade, m_cacheMade, m_logMade, m_galleryMade;
    bool m_development = false;
    bool m_headless = false;
    bool m_launchUrls = true;
    std::atomic<bool> m_reachable{true};
    mutable std::mutex m_mutex;   // openedUrls and the in-memory clipboard are read by sdk threads
    std::vector<std::string> m_openedUrls;
    std::string m_memoryClipboard;
};

} // namespace engine
