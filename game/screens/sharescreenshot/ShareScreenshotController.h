#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "engine/render/Picture.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class RawImage;
class RectTransform;
class Texture;
} // namespace engine

namespace sdk::gallery { struct GallerySaveResult; }

namespace game {

class BusyButtonLook;
class ShareScript;

/// The screenshot screen "ShareScreenshot", stacked over the screen that captured the stage with the
/// picture (engine::PicturePtr) as its argument. It shows the picture fitted into its frame, lets the player
/// save it to the gallery's album "PhotoAlbum", share it, or go home to the showroom, and asks for a rating
/// on the 1st, 3rd and 5th showing unless the player has reviewed.
///
/// Saving: the gallery's outcome is awaited. While the save runs, save, share, home and the back key are
/// ignored and the save button looks busy; on success the "Popup" dialog says "Picture has been saved to "
/// and the final path, on failure it says COULD_NOT_SAVE (and an error line gives the reason). When the
/// screen is gone before the outcome arrives, only the log line is written.
///
/// Ownership: the screen shares the picture with its screen record and releases it when its object is
/// destroyed; a save or share still running holds its own reference until it ends. A screen opened without
/// a picture logs a warning and turns save and share off. Main thread.
class ShareScreenshotController final : public Kiln::View::Controller {
public:
    static constexpr const char* SHARESCREENSHOT_SCENE_NAME = Kiln::View::SceneNames::SHARESCREENSHOT;
    static constexpr std::string_view GALLERY_ALBUM = "PhotoAlbum";
    static constexpr std::string_view PREF_HAS_REVIEWED = "HasReviewed";
    static constexpr std::string_view SAVED_TEXT = engine::TrLater("Picture has been saved to ");
    static constexpr std::string_view COULD_NOT_SAVE = engine::TrLater("The picture could not be saved.");
    static constexpr std::string_view RATE_THANKS = engine::TrLater("Thanks for your feedback!");
    static constexpr const char* SHOWROOM_SCENE_NAME = Kiln::View::SceneNames::SHOWROOM;
    /// The rating is offered on the showings whose count before them is even and at most this.
    static constexpr int LAST_RATE_PROMPT_COUNT = 4;

    // ---- editor-set (weak) ----
    engine::ObjRef<engine::RawImage> screenshotDisplay;
    /// The area the picture is fitted into, its aspect kept.
    engine::ObjRef<engine::RectTransform> screenshotFrame;
    engine::ObjRef<ShareScript> shareScript;
    engine::ObjRef<engine::Button> saveButton;
    engine::ObjRef<engine::Button> shareButton;
    engine::ObjRef<engine::Button> homeButton;
    engine::ObjRef<BusyButtonLook> saveBusyLook;
    engine::ObjRef<BusyButtonLook> shareBusyLook;

    /// The picture received; null when the screen was opened without one.
    engine::PicturePtr screenshotData;

    /// The local date and time the gallery name is built from (default: now). Tests inject a moment.
    std::function<std::tm()> localTime;
    /// A uniform random value from 0 to 1 for the gallery name (default: the game's shared generator).
    std::function<double()> randomValue;

    std::string SceneName() const override { return SHARESCREENSHOT_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnShown() override;
    /// The framework's default (close, the screen beneath is refocused), except while a save runs.
    void OnKeyBack() override;

    void OnSaveButton();
    void OnShareButton();
    void OnHomeButton();

    bool isSaving() const { return m_saving; }
    bool isSharing() const;

    /// "{0:yyyy-M-dd--HH-mm-ss}_{1}": four-digit year, month without a leading zero, two-digit day, "--",
    /// then hour (24 h), minutes and seconds, two digits each, joined by "-"; then "_" and random01 * 100
    /// in the shortest form that reads back exactly (it may hold a decimal point).
    static std::string GalleryFileName(const std::tm& localTime, double random01);
    /// What the save notice says for a picture written to `file`: SAVED_TEXT, the folder as the player knows
    /// it (from the pictures folder's own name down, "Pictures/PhotoAlbum"; the whole folder when the file
    /// lies elsewhere), and the file's name on a line of its own, so no line breaks inside a name.
    static std::string SavedNotice(const std::filesystem::path& file, const std::filesystem::path& picturesFolder);

protected:
    void OnDestroy() override;

private:
    void FitPicture();
    void OnGallerySaved(const sdk::gallery::GallerySaveResult& result);
    void SetButtonsForPicture(bool hasPicture);

    bool m_saving = false;
    std::shared_ptr<engine::Texture> m_texture;   // the picture as shown; released with the screen
};

} // namespace game
