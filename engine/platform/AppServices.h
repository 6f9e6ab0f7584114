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
///   package  AppConfig::contentDir (else "content" beside the executable)
class AppServices {
public:
    explicit AppServices(const AppConfig& config);

    const std::string& version() const { return m_version; }
    const std::string& identifier() const { return m_identifier; }
    const std::filesystem::path& privateFolder() const { return m_private; }
    const std::filesystem::path& cacheFolder() const { return m_cache; }
    const std::filesystem::path& galleryFolder() const { return m_gallery; }
    const std::filesystem::path& packageFolder() const { return m_package; }
    /// "Linux" on the desktop ("Android" / "IPhonePlayer" on phones).
    std::string platformName() const;
    bool isDevelopmentBuild() const { return m_development; }

    /// Opens a web address (http, https, market) or a local file (file://) with the desktop's opener
    /// (SDL_OpenURL). In headless runs and tests the address is only recorded (openedUrls). Other schemes
    /// are refused with a warning. Returns whether it was handed over (or recorded).
    bool OpenURL(std::string_view url);
    /// Addresses handed to OpenURL, in order (recorded in every mode).
    std::vector<std::string> openedUrls() const;
    /// Whether OpenURL launches anything (false when headless).
    void SetLaunchUrls(bool launch) { m_launchUrls = launch; }

    /// Network reachability; off means "no network". May change while the game runs; raises onReachabilityChanged.
    bool isNetworkReachable() const { return m_reachable; }
    void SetNetworkReachable(bool reachable);
    Signal<bool> onReachabilityChanged;
    /// Raised by App::SetFocus.
    Signal<bool> onFocusChanged;

    /// Text clipboard (SDL's when a video subsystem runs; an in-memory one otherwise).
    std::string GetClipboardText() const;
    void SetClipboardText(std::string_view text);

private:
    std::string m_version;
    std::string m_identifier;
    std::filesystem::path m_private, m_cache, m_gallery, m_package;
    bool m_development = false;
    bool m_launchUrls = true;
    std::atomic<bool> m_reachable{true};
    mutable std::mutex m_mutex;   // openedUrls and reachability are read by sdk threads
    std::vector<std::string> m_openedUrls;
    std::string m_memoryClipboard;
};

} // namespace engine
