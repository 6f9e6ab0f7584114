/*
 * Captures the frame, writes pictures to one PNG file in the cache folder and passes that file, or
 * text alone, to the share sheet. A picture share runs through CoShareTexture, the write job and
 * then ShareWrittenFile, each step started by the success of the one before; ShareScreenshot goes
 * only as far as the file. m_pendingShares follows a picture share across these steps: it goes up
 * once at the start and comes down once on the path that ends the share. The write and share
 * callbacks hold the component through an ObjRef and check it before they touch its members.
 */
#include "game/screens/sharescreenshot/ShareScript.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Translation.h"
#include "engine/render/Capture.h"
#include "engine/render/Png.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/PopupController.h"
#include "sdk/share/ShareSheet.h"

namespace game {

engine::RoutineHandle ShareScript::ScreenshotToTexture2D(engine::Component& caller,
                                                         std::function<void(engine::PicturePtr)> onComplete)
{
    return engine::Capture::ScreenshotToPicture(caller, [onComplete = std::move(onComplete)](engine::PicturePtr picture) {
        // The shutter sounds only for a frame that was really read; without an AudioManager the
        // capture goes on silently.
        if (picture) {
            if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->PlayEffect(SHUTTER_SOUND);
        }
        if (onComplete) onComplete(std::move(picture));
    });
}

std::filesystem::path ShareScript::SharedFilePath()
{
    // The name is fixed, so a new share or screenshot replaces the last file instead of adding to
    // the cache folder.
    return engine::App::Current().services().cacheFolder() / std::string(SHARE_FILE_NAME);
}

void ShareScript::ShareTexture(engine::PicturePtr texture, std::function<void(bool)> onDone)
{
    StartRoutine(CoShareTexture(std::move(texture), std::move(onDone)));
}

engine::Routine ShareScript::CoShareTexture(engine::PicturePtr texture, std::function<void(bool)> onDone)
{
    // Counted before the wait, so isSharing() is already true while the frame is being finished.
    ++m_pendingShares;
    co_await engine::EndOfFrame();
    // A missing or empty picture ends the share before a file is written. The count drops before
    // onDone runs, so a callback that asks isSharing() no longer finds this share.
    if (!texture || texture->empty()) {
        engine::Log::Error("There is no picture to share");
        --m_pendingShares;
        TellShareFailed();
        if (onDone) onDone(false);
        co_return;
    }
    const std::filesystem::path path = SharedFilePath();
    // The write can outlast the component, so the callback keeps a weak reference instead of a
    // bare this.
    engine::ObjRef<ShareScript> self(this);
    // The job holds the picture until the file is written; the share sheet opens only after that.
    engine::Png::WriteAsync(engine::App::Current().jobs(), std::move(texture), path,
                            [self, path, onDone = std::move(onDone)](bool written) {
                                ShareScript* script = self.Get();
                                // The count went away with the component, so there is nothing to
                                // take down, and onDone is dropped too.
                                if (!script) {
                                    engine::Log::Info("The share of {0} ended after its screen closed; nothing is opened",
                                                      path.string());
                                    return;
                                }
                                if (!written) {
                                    engine::Log::Error("Could not write {0}, so nothing was shared", path.string());
                                    --script->m_pendingShares;
                                    TellShareFailed();
                                    if (onDone) onDone(false);
                                    return;
                                }
                                // The count stays up here: the share is still running, and the
                                // callback in ShareWrittenFile takes it down.
                                script->ShareWrittenFile(onDone);
                            });
}

void ShareScript::ShareWrittenFile(std::function<void(bool)> onDone)
{
    sdk::share::ShareRequest request;
    request.files.push_back(SharedFilePath());
    request.subject = m_Subject;
    request.text = m_ShareText;
    engine::ObjRef<ShareScript> self(this);
    sdk::share::ShareSheet::Current().Share(std::move(request), [self, onDone = std::move(onDone)](const sdk::share::ShareResult& r) {
        // Every outcome but Failed counts as shared, so onDone(true) means that no failure was
        // reported, not that the picture was sent to somebody.
        const bool shared = r.outcome != sdk::share::ShareOutcome::Failed;
        if (!shared) engine::Log::Error("The picture could not be shared: {0}", r.error);
        // A failure is logged above even when the component is gone; the count, the dialog and
        // onDone need it alive.
        ShareScript* script = self.Get();
        if (!script) return;
        --script->m_pendingShares;
        if (!shared) TellShareFailed();
        if (onDone) onDone(shared);
    });
}

// Takes no part in m_pendingShares, so isSharing() does not report a text share. A failure is only
// logged, without the dialog.
void ShareScript::ShareText()
{
    sdk::share::ShareRequest request;
    request.subject = m_Subject;
    request.title = m_Title;
    request.text = m_ShareText;
    sdk::share::ShareSheet::Current().Share(std::move(request), [](const sdk::share::ShareResult& r) {
        if (r.outcome == sdk::share::ShareOutcome::Failed) engine::Log::Error("The text could not be shared: {0}", r.error);
    });
}

void ShareScript::ShareScreenshot(std::function<void(bool)> onWritten)
{
    StartRoutine(CoShareScreenshot(std::move(onWritten)));
}

engine::Routine ShareScript::CoShareScreenshot(std::function<void(bool)> onWritten)
{
    co_await engine::EndOfFrame();
    engine::ObjRef<ShareScript> self(this);
    ScreenshotToTexture2D(*this, [self, onWritten = std::move(onWritten)](engine::PicturePtr picture) {
        if (!picture) {
            if (onWritten) onWritten(false);
            return;
        }
        const std::filesystem::path path = SharedFilePath();
        // The job is the picture's last owner: it is released once the file is written.
        engine::Png::WriteAsync(engine::App::Current().jobs(), std::move(picture), path,
                                [self, path, onWritten](bool written) {
                                    // A failed write is logged whether or not the component still
                                    // lives. No dialog opens on this path; the caller learns of
                                    // the failure through onWritten.
                                    if (!written) engine::Log::Error("Could not write {0}", path.string());
                                    if (self.Get() && onWritten) onWritten(written);
                                });
    });
}

void ShareScript::TellShareFailed()
{
    Kiln::View::Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, engine::Tr(COULD_NOT_SHARE)));
}

} // namespace game
