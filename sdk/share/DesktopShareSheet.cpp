/*
 * Turns a share into one OpenURL call on the App's services, or into a log line when it has no
 * file. The outcome is settled before Share returns; only the completion is put off, by posting it
 * to the dispatcher with a copy of the result.
 */
#include "sdk/share/DesktopShareSheet.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AppServices.h"

#include <filesystem>

namespace sdk::share {

void DesktopShareSheet::Share(ShareRequest request, ShareCallback onComplete)
{
    engine::App& app = engine::App::Current();
    ShareResult result;
    if (request.files.empty()) {
        engine::Log::Info("Share: subject \"{0}\", title \"{1}\", text \"{2}\"", request.subject, request.title, request.text);
        result.outcome = ShareOutcome::Logged;
    } else {
        const std::filesystem::path& file = request.files.front();
        std::error_code ec;
        // With the error_code overload a failed lookup gives false instead of throwing, so a
        // folder or an unreadable path ends with the same message as a missing file.
        if (!std::filesystem::is_regular_file(file, ec)) {
            result.error = "the file " + file.string() + " does not exist";
        } else {
            const std::string url = FileUrl(file);
            if (app.services().OpenURL(url)) {
                result.outcome = ShareOutcome::Opened;
                result.target = url;
                engine::Log::Info("Share: opened {0} (subject \"{1}\", text \"{2}\")", url, request.subject, request.text);
            } else {
                result.error = "the desktop could not open " + url;
            }
        }
        if (request.files.size() > 1)
            engine::Log::Info("Share: the desktop opens the first file only; {0} more not shared", request.files.size() - 1);
        // ShareResult starts out as Failed, so the branches above that set only the error text are
        // caught here.
        if (result.outcome == ShareOutcome::Failed) engine::Log::Warning("Share: nothing was shared: {0}", result.error);
    }
    app.dispatcher().Post([onComplete = std::move(onComplete), result] {
        if (onComplete) onComplete(result);
    });
}

} // namespace sdk::share
