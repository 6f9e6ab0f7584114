#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class App; }

namespace sdk::share {

/// What to share: files (pictures) and texts. Any part may be empty.
struct ShareRequest {
    std::vector<std::filesystem::path> files;
    std::string subject;
    /// Title of the share sheet (a text-only share).
    std::string title;
    std::string text;
};

/// How a share ended.
enum class ShareOutcome {
    Opened,   ///< the share target took it (on a desktop: the opener was handed the file)
    Logged,   ///< nothing could take it, so it was written to the log (a text-only share on a desktop)
    Failed,   ///< nothing was shared; see ShareResult::error
};

struct ShareResult {
    ShareOutcome outcome = ShareOutcome::Failed;
    /// The address handed on (Opened), else empty.
    std::string target;
    std::string error;
};

using ShareCallback = std::function<void(const ShareResult&)>;

/// The phone's share sheet as the game talks to it. Two implementations exist: the desktop's opener
/// (DesktopShareSheet, what a desktop run uses) and a scriptable test double (ScriptedShareSheet, in the
/// sdk_testing library the tests link; the game never does). One is
/// chosen per App with Install, before the game first asks for it; without one, Current() makes the
/// desktop share sheet.
///
/// Rules every implementation keeps: calls come from the main thread; the completion (may be empty) runs on
/// the main thread during a later frame, never inside the call, once per share while the App runs.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Share(ShareRequest request, ShareCallback onComplete) = 0;

    /// The running App's share sheet: the installed one, else the desktop one (made now). Asserts when no
    /// App runs. Main thread.
    static ShareSheet& Current();
    /// The installed share sheet, or null (nothing made).
    static ShareSheet* Find();
    static void Install(engine::App& app, std::shared_ptr<ShareSheet> sheet);

    /// "file://" and the absolute, normalised path, every byte other than A-Z a-z 0-9 - . _ ~ / written as
    /// %XX (upper-case hex), so spaces, quotes, '#', '%', '?' and non-ASCII names reach the opener intact.
    static std::string FileUrl(const std::filesystem::path& path);
};

} // namespace sdk::share
