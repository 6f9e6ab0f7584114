#pragma once
#include "engine/render/Picture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine { class App; }

namespace sdk::gallery {

/// How a save into the gallery ended. Handed to the caller's completion on the main thread.
struct GallerySaveResult {
    bool success = false;
    /// The file written (success only): the working path of the name, or a numbered variant of it when a
    /// file of that name already existed.
    std::filesystem::path path;
    /// Why nothing was saved (failure only), for the log.
    std::string error;
};

using GallerySaveCallback = std::function<void(const GallerySaveResult&)>;

/// The phone's photo gallery as the game talks to it: save a picture into a named album under a name, and
/// tell where a picture of a given name goes. Two implementations exist: PNG files in the user's pictures
/// folder (DesktopGallery, what a desktop run uses) and a scriptable test double (ScriptedGallery, in the
/// sdk_testing library the tests link; the game never does). One is
/// chosen per App with Install, before the game first asks for it; without one, Current() makes the
/// desktop gallery.
///
/// Rules every implementation keeps:
/// - Calls come from the main thread; the completion runs on the main thread during a later frame, never
///   inside the call, exactly once per save while the App runs (it is dropped with the App at teardown).
/// - Album and file name must each be one path component: empty, "/", NUL, "." and "..", and a leading
///   '.', are refused with an error line and a failed result.
/// - A file name gets ".png" appended unless it ends in ".png", ".jpg" or ".jpeg" (any case); the picture
///   is written in the format its extension names.
/// - An existing file is never replaced: a clash saves as "<name> (2).png", "<name> (3).png", ...
/// - The save holds its own reference to the picture until it has ended, so the caller may let go at once.
class Gallery {
public:
    virtual ~Gallery() = default;

    /// Saves `picture` into `album` under `fileName`; `onComplete` (may be empty) hears the outcome.
    virtual void SaveImageToGallery(engine::PicturePtr picture, std::string_view album, std::string_view fileName,
                                    GallerySaveCallback onComplete) = 0;
    /// Where a picture saved under `fileName` in `album` goes while no file of that name exists (the
    /// extension rule applied); empty for a refused album or name. May look the pictures folder up once.
    virtual std::filesystem::path GetSavePath(std::string_view album, std::string_view fileName) = 0;

    /// The running App's gallery: the installed one, else the desktop gallery (made now). Asserts when no
    /// App runs. Main thread.
    static Gallery& Current();
    /// The installed gallery, or null (nothing made).
    static Gallery* Find();
    /// Chooses the gallery of `app` (replacing an earlier one; saves it has running still complete).
    static void Install(engine::App& app, std::shared_ptr<Gallery> gallery);

    // ---- the shared naming rules ----
    /// True when `value` is a usable album or file name; otherwise false with the reason in `why`.
    static bool IsPathComponent(std::string_view value, std::string& why);
    /// `fileName` with ".png" appended unless it already ends in ".png", ".jpg" or ".jpeg" (any case).
    static std::string WithImageExtension(std::string_view fileName);
    /// The n-th name tried on a clash (n >= 2): " (n)" before the extension, "a.png" -> "a (2).png".
    static std::string NumberedName(std::string_view fileNameWithExtension, int n);
    /// The name ends in ".jpg" or ".jpeg" (any case): the picture is written as JPEG.
    static bool IsJpegName(std::string_view fileName);
};

} // namespace sdk::gallery
