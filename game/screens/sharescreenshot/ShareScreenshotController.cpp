/*
 * Takes one picture from the screen argument to the display, the gallery or a share. OnActive
 * stores the picture, makes its texture and sets the buttons; OnShown counts showings and may
 * stack the rating popup. A save is split in two: OnSaveButton raises m_saving and starts the
 * request, and OnGallerySaved lowers it and reports the outcome in a popup. Save and share exclude
 * each other through m_saving and isSharing(), and their callbacks reach the screen's objects
 * through weak references, because either may end after the screen is gone.
 */
#include "game/screens/sharescreenshot/ShareScreenshotController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Translation.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/Const.h"
#include "game/components/Random.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dialogs/RatePopupController.h"
#include "game/screens/sharescreenshot/BusyButtonLook.h"
#include "game/screens/sharescreenshot/LiteralText.h"
#include "game/screens/sharescreenshot/ShareScript.h"
#include "sdk/gallery/Gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace game {

using Kiln::View::Manager;

namespace {

std::tm LocalNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own tm, where localtime would return a buffer shared with
    // other callers.
    localtime_r(&now, &local);
    return local;
}

void ShowNotice(std::string text)
{
    Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, std::move(text)));
}

} // namespace

std::string ShareScreenshotController::GalleryFileName(const std::tm& t, double random01)
{
    // A float, as the number was made: its shortest exact form ("50", "12.3456").
    const float number = static_cast<float>(random01 * 100.0);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. With tm_year 124,
    // tm_mon 2, day 7, 09:05:02 and random01 0.5 the name is "2024-3-07--09-05-02_50".
    return fmt::format("{:04}-{}-{:02}--{:02}-{:02}-{:02}_{}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min, t.tm_sec, number);
}

void ShareScreenshotController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);
    // A picture that is present but empty is treated like a missing one, so screenshotData stays
    // unset and the buttons go off.
    if (auto picture = data.As<engine::Picture>(); picture && !picture->empty()) {
        screenshotData = std::move(picture);
        m_texture = screenshotData->ToTexture();
        if (engine::RawImage* display = screenshotDisplay.Get()) display->texture = m_texture;
        FitPicture();
        SetButtonsForPicture(true);
    } else {
        engine::Log::Warning("The screenshot screen was opened without a picture; saving and sharing are off");
        if (engine::RawImage* display = screenshotDisplay.Get()) display->texture = nullptr;
        SetButtonsForPicture(false);
    }
}

void ShareScreenshotController::SetButtonsForPicture(bool hasPicture)
{
    if (engine::Button* b = saveButton.Get()) b->interactable = hasPicture;
    if (engine::Button* b = shareButton.Get()) b->interactable = hasPicture;
}

void ShareScreenshotController::FitPicture()
{
    engine::RawImage* display = screenshotDisplay.Get();
    engine::RectTransform* frame = screenshotFrame.Get();
    if (!display || !frame || !screenshotData) return;
    const engine::Vec2 area = frame->size();
    // The smaller ratio wins, so neither side overflows the frame. A 1010 x 1248 picture in a 404
    // x 624 area gives min(0.4, 0.5) = 0.4 and is placed at 404 x 499.2. A picture smaller than
    // the area is enlarged by the same rule.
    const float scale = std::min(area.x / static_cast<float>(screenshotData->width()),
                                 area.y / static_cast<float>(screenshotData->height()));
    if (auto* rect = display->gameObject()->GetComponent<engine::RectTransform>())
        rect->Place({0.5f, 0.5f}, {0.0f, 0.0f},
                    {static_cast<float>(screenshotData->width()) * scale, static_cast<float>(screenshotData->height()) * scale});
}

void ShareScreenshotController::OnShown()
{
    Controller::OnShown();
    engine::PreferenceStore& prefs = engine::App::Current().prefs();
    int shown = prefs.GetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, 0);
    // A negative count would pass the test below whenever it is even: from -10 the prompt would
    // come five extra times before the count reached 0.
    if (shown < 0) {
        engine::Log::Warning("The stored {0} is {1}; counting from 0", Const::PREF_CHARACTER_SAVE_DONE_COUNT, shown);
        shown = 0;
    }
    const int reviewed = prefs.GetInt(PREF_HAS_REVIEWED, 0);
    if (shown % 2 == 0 && shown <= LAST_RATE_PROMPT_COUNT && reviewed != 1)
        Manager::Add(RatePopupController::RATEPOPUP_SCENE_NAME, PopupData(PopupType::OK, engine::Tr(RATE_THANKS)));
    prefs.SetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, shown + 1);
}

void ShareScreenshotController::OnKeyBack()
{
    if (m_saving) return;
    Controller::OnKeyBack();
}

bool ShareScreenshotController::isSharing() const
{
    const ShareScript* script = shareScript.Get();
    return script && script->isSharing();
}

void ShareScreenshotController::OnSaveButton()
{
    if (m_saving || isSharing()) return;
    if (!screenshotData) {
        engine::Log::Warning("There is no picture to save");
        return;
    }
    const std::string name = GalleryFileName(localTime ? localTime() : LocalNow(),
                                             randomValue ? randomValue() : Random::Shared().NextDoubleInclusive());
    // Raised before the request, so that an outcome delivered during the call itself would still
    // find the flag set and leave it cleared.
    m_saving = true;
    if (BusyButtonLook* look = saveBusyLook.Get()) look->SetBusy(true);
    engine::ObjRef<ShareScreenshotController> self(this);
    sdk::gallery::Gallery::Current().SaveImageToGallery(
        screenshotData, GALLERY_ALBUM, name, [self, name](const sdk::gallery::GallerySaveResult& result) {
            if (result.success) engine::Log::Info("Picture saved to {0}", result.path.string());
            else engine::Log::Error("The picture {0} could not be saved to the gallery: {1}", name, result.error);
            if (ShareScreenshotController* screen = self.Get()) screen->OnGallerySaved(result);
        });
}

std::string ShareScreenshotController::SavedNotice(const std::filesystem::path& file, const std::filesystem::path& picturesFolder)
{
    const std::filesystem::path folder = file.parent_path();
    std::filesystem::path shown = folder;
    if (!picturesFolder.empty()) {
        const std::filesystem::path base = picturesFolder.lexically_normal();
        // For the folder "/data/Pictures/PhotoAlbum" and the base "/data/Pictures" this is
        // "PhotoAlbum", shown as "Pictures/PhotoAlbum". A file directly in the base gives ".",
        // shown as "Pictures". An empty result or a leading ".." means the file lies elsewhere,
        // and the whole folder is kept.
        const std::filesystem::path inside = folder.lexically_normal().lexically_relative(base);
        if (!inside.empty() && *inside.begin() != "..") {
            // A base ending in a separator has an empty filename(), so its name is taken from the
            // parent path instead.
            const std::filesystem::path root = base.filename().empty() ? base.parent_path().filename() : base.filename();
            shown = inside == "." ? root : root / inside;
        }
    }
    return engine::Tr(SAVED_TEXT) + LiteralText::Escape(shown.generic_string()) + "\n" + LiteralText::Escape(file.filename().string());
}

void ShareScreenshotController::OnGallerySaved(const sdk::gallery::GallerySaveResult& result)
{
    // Cleared on success and failure alike; otherwise the save, share, home and back handlers
    // would go on ignoring input.
    m_saving = false;
    if (BusyButtonLook* look = saveBusyLook.Get()) look->SetBusy(false);
    if (result.success) ShowNotice(SavedNotice(result.path, engine::App::Current().services().galleryFolder()));
    else ShowNotice(engine::Tr(COULD_NOT_SAVE));
}

void ShareScreenshotController::OnShareButton()
{
    if (m_saving || isSharing()) return;
    ShareScript* script = shareScript.Get();
    if (!script || !screenshotData) {
        engine::Log::Warning("There is no picture to share");
        return;
    }
    if (BusyButtonLook* look = shareBusyLook.Get()) look->SetBusy(true);
    // The callback captures only this weak reference, not the screen, so a share ending after the
    // screen is destroyed finds nothing to reset.
    engine::ObjRef<BusyButtonLook> look(shareBusyLook);
    script->ShareTexture(screenshotData, [look](bool) {
        if (BusyButtonLook* l = look.Get()) l->SetBusy(false);
    });
}

void ShareScreenshotController::OnHomeButton()
{
    // Only a save holds the player here; a running share does not block going home.
    if (m_saving) return;
    Manager::Load(SHOWROOM_SCENE_NAME);
}

void ShareScreenshotController::OnDestroy()
{
    // The display lets go of the texture before the screen drops its own reference, and the base
    // class's clean-up comes last.
    if (engine::RawImage* display = screenshotDisplay.Get()) display->texture = nullptr;
    m_texture.reset();
    screenshotData.reset();
    Controller::OnDestroy();
}

} // namespace game
