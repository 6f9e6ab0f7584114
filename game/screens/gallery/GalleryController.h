#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "engine/render/Picture.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RawImage;
class RectTransform;
class Text;
class Texture;
} // namespace engine

namespace game {

class ShareScript;

/// The in-game gallery "Gallery", stacked over the showroom: the pictures of the game's album as a grid of
/// thumbnails, newest first. A tap opens a picture full size, where it can be shared, deleted (after a
/// question) or, when it carries a recipe, made into dolls again (PictureOpener, once the showroom is back).
///
/// The album folder is read each time the screen opens and after a delete, so pictures deleted or added
/// outside the game show as they are. Thumbnails and the full-size picture are decoded on the App's job
/// runner and shown when they arrive; a listing made again drops what the older one still had coming.
/// Main thread.
class GalleryController final : public Kiln::View::Controller {
public:
    static constexpr const char* GALLERY_SCENE_NAME = Kiln::View::SceneNames::GALLERY;
    static constexpr std::string_view EMPTY_TEXT = engine::TrLater("No pictures yet. Save one from the stage or the dress room.");
    static constexpr std::string_view DELETE_QUESTION = engine::TrLater("Delete this picture from the album?");
    static constexpr std::string_view DELETE_FAILED_TEXT = engine::TrLater("The picture could not be deleted.");
    static constexpr std::string_view MAKE_AGAIN_LABEL = engine::TrLater("Make this doll again");
    /// Thumbnails are decoded down to this height (pixels): sharp in a cell on a high-density phone, and
    /// about 80 KiB each instead of the full 8 MiB.
    static constexpr int THUMBNAIL_HEIGHT = 256;

    // ---- scene parts (set by the builder) ----
    engine::ObjRef<engine::RectTransform> grid;
    engine::ObjRef<engine::Text> emptyLabel;
    engine::ObjRef<engine::GameObject> viewer;
    engine::ObjRef<engine::RectTransform> viewerFrame;
    engine::ObjRef<engine::RawImage> viewerImage;
    engine::ObjRef<engine::Button> makeAgainButton;
    engine::ObjRef<ShareScript> shareScript;

    std::string SceneName() const override { return GALLERY_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    /// Closes the full-size view when it is open, else the screen.
    void OnKeyBack() override;

    /// Reads the album folder again and rebuilds the grid.
    void Refresh();
    void OpenPicture(size_t index);
    void CloseViewer();
    void OnShareButton();
    void OnDeleteButton();
    void OnMakeAgainButton();

    /// The album's pictures as last read, newest first.
    const std::vector<std::filesystem::path>& pictures() const { return m_pictures; }
    /// The picture open full size, if any.
    std::optional<std::filesystem::path> shownPicture() const { return m_shown; }
    /// Thumbnails still being decoded.
    int pendingThumbnails() const { return m_pendingThumbnails; }

    /// The album folder of the running App's gallery.
    static std::filesystem::path AlbumFolder();
    /// The PNG and JPEG files of `folder`, newest first (by modification time, then name); empty when the
    /// folder does not exist.
    static std::vector<std::filesystem::path> ListPictures(const std::filesystem::path& folder);
    /// A picture file decoded to at most `height` pixels high (aspect kept); null when it does not decode.
    /// Any thread.
    static std::shared_ptr<engine::Texture> LoadScaled(const std::filesystem::path& file, int height);

private:
    void AddCell(size_t index);
    void ShowFullPicture(std::shared_ptr<engine::Texture> texture, bool hasRecipe);
    void DeleteShown();

    std::vector<std::filesystem::path> m_pictures;
    std::optional<std::filesystem::path> m_shown;
    uint64_t m_listing = 0;   // bumped by every Refresh, so thumbnails of an older listing are dropped
    uint64_t m_view = 0;      // bumped by every open and close of the full-size view, likewise
    int m_pendingThumbnails = 0;
};

} // namespace game
