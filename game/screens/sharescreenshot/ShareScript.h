#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/Translation.h"
#include "engine/render/Picture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Screen capture and sharing.
///
/// ScreenshotToTexture2D is the capture every capturing screen uses: at the end of the frame, after the
/// game's own drawing and before the ads' overlay layer and the present, it reads the finished frame at its
/// pixel size at that moment (the renderer's output, so a high-density window gives its real pixels) into a
/// new 24-bit RGB picture, top row first, plays the camera-shutter sound and hands the picture over. The
/// read-back and copy are the only main-thread cost.
///
/// Sharing writes the picture as PNG to "shared_img.png" in the temporary cache folder on the App's job
/// runner (a temporary file, then a rename: never a torn file) and only then opens the share sheet with it,
/// so the sheet never gets an earlier picture. A failed write or share is logged and told to the player with
/// the "Popup" dialog COULD_NOT_SHARE. A completion that arrives after this component is gone is dropped.
/// Main thread.
class ShareScript final : public engine::Component {
public:
    static constexpr std::string_view SHARE_FILE_NAME = "shared_img.png";
    /// The content's camera-shutter effect ("Audio/Sfx/shutter").
    static constexpr std::string_view SHUTTER_SOUND = "shutter";
    static constexpr std::string_view COULD_NOT_SHARE = engine::TrLater("The picture could not be shared.");

    /// Subject line of every share.
    std::string m_Subject = "Poppet";
    /// Title of a text-only share.
    std::string m_Title = "Poppet";
    /// Text sent with every share.
    std::string m_ShareText = "#Poppet #DressUp";

    /// Captures the finished frame of this frame (or, awaited during the end-of-frame phase, of the next
    /// one) on a routine of `caller` and calls `onComplete` with the new picture, which the receiver then
    /// owns; null if the frame could not be read (logged). Nothing is called when `caller`'s object is
    /// destroyed or deactivated first.
    static engine::RoutineHandle ScreenshotToTexture2D(engine::Component& caller,
                                                       std::function<void(engine::PicturePtr)> onComplete);

    /// Shares a picture: runs CoShareTexture on this component. `onDone(shared)` (may be empty) runs when
    /// the share has been handed on or has failed, unless this component is gone by then.
    void ShareTexture(engine::PicturePtr texture, std::function<void(bool)> onDone = {});
    /// Opens the share sheet with the subject, the title and the text, no file.
    void ShareText();
    /// Captures the screen at the end of this frame and writes it to "shared_img.png" without opening the
    /// share sheet; the picture is released once written. `onWritten(ok)` as for ShareTexture.
    void ShareScreenshot(std::function<void(bool)> onWritten = {});

    /// Waits for the end of the frame, then writes the picture and shares it (see the class comment).
    engine::Routine CoShareTexture(engine::PicturePtr texture, std::function<void(bool)> onDone);

    /// "<cache folder>/shared_img.png".
    static std::filesystem::path SharedFilePath();
    /// A share started here has not finished yet.
    bool isSharing() const { return m_pendingShares > 0; }

private:
    engine::Routine CoShareScreenshot(std::function<void(bool)> onWritten);
    void ShareWrittenFile(std::function<void(bool)> onDone);
    static void TellShareFailed();

    int m_pendingShares = 0;
};

} // namespace game
