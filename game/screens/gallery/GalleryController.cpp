/*
 * Reads the album folder into a list of files, builds one grid cell per file and opens a chosen
 * one in a full-size view, where it can be shared, deleted or handed on. Decoding runs as jobs
 * that carry their own copy of the path, and each completion goes through an ObjRef, since the
 * screen may be gone by then. A thumbnail job captures m_listing and a full-size job m_view; when
 * the number has moved on, the result is dropped. m_shown is the open file, and the viewer's
 * buttons do nothing while it is unset. Cells hold indices into m_pictures, so Refresh rebuilds
 * both together.
 */
#include "game/screens/gallery/GalleryController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/render/PngText.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/doll/DollDialogs.h"
#include "game/savedata/PictureRecipe.h"
#include "game/screenflow/Manager.h"
#include "game/screens/gallery/PictureOpener.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"
#include "game/screens/sharescreenshot/ShareScript.h"
#include "sdk/gallery/Gallery.h"

#include <SDL_image.h>
#include <SDL_surface.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace game {

namespace {

namespace fs = std::filesystem;
using Kiln::View::Manager;

/// The full-size view decodes to at most this height: more than any window shows.
constexpr int FULL_HEIGHT = 2048;
/// The thumbnail fills its cell less this margin on each side (canvas units).
constexpr float CELL_INSET = 8.0f;

// Goes by the extension alone, in either case ("A.PNG" passes). The content is not looked at, so a
// damaged file is still listed and its cell stays empty.
bool IsPictureName(const fs::path& file)
{
    std::string ext = file.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char with a non-ASCII byte can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

/// The part of a texture that covers a box of `aspect` (width / height) from its centre.
engine::Rect CoverUv(const engine::Texture& texture, float aspect)
{
    // The whole texture for an empty size or shape, which also keeps the divisions below from
    // dividing by zero.
    if (texture.width() <= 0 || texture.height() <= 0 || aspect <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float own = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
    // Wider than the box: the full height is kept and both sides are cut alike. A 400 x 200
    // texture in a square box has own = 2, so w = 0.5 and x = 0.25.
    if (own > aspect) {
        const float w = aspect / own;
        return {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
    }
    // Taller or the same shape: the full width is kept. A 200 x 400 texture in a square box gives
    // h = 0.5 and y = 0.25; equal shapes give h = 1 and y = 0.
    const float h = own / aspect;
    return {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
}

/// A PNG file decoded into a picture with its text entries, for sharing it again; null when it does not
/// decode. Any thread.
engine::PicturePtr LoadForSharing(const fs::path& file)
{
    // The whole file is held in memory because both the decoder and PngText::Read work on the same
    // bytes.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The stream only points into `bytes`, so that string must live until decoding is done. The 1
    // passed to IMG_Load_RW makes it close the stream, also when decoding fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    if (!rgb) return nullptr;
    auto picture = std::make_shared<engine::Picture>(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    // Copied row by row because SDL may pad its rows: five RGB24 pixels are 15 bytes but take up
    // 16. The ptrdiff_t casts keep the offsets of large pictures from overflowing an int.
    for (int y = 0; y < rgb->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch, picture->pitch(),
                    picture->data() + static_cast<ptrdiff_t>(y) * picture->pitch());
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    // The text entries travel with the pixels, so a recipe in the file is still there when the
    // picture is shared again. Without readable entries the picture goes out with its pixels
    // alone.
    if (auto texts = engine::PngText::Read(bytes)) picture->texts = std::move(*texts);
    return picture;
}

} // namespace

fs::path GalleryController::AlbumFolder()
{
    // The name "album" only completes the request for a path; it is cut off again and the folder
    // is what counts.
    return sdk::gallery::Gallery::Current().GetSavePath(ShareScreenshotController::GALLERY_ALBUM, "album").parent_path();
}

std::vector<fs::path> GalleryController::ListPictures(const fs::path& folder)
{
    // The time is read once per file and kept, so the sort compares fixed values even if a file
    // changes meanwhile.
    struct Entry {
        fs::path file;
        fs::file_time_type time;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    // The error_code forms do not throw on a file system error: a missing folder gives an empty
    // list, and an error on the way ends the loop with the entries found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !IsPictureName(it->path())) continue;
        std::error_code timeError;
        const fs::file_time_type time = it->last_write_time(timeError);
        // A file whose time cannot be read gets the earliest time there is and so sorts to the end
        // instead of being left out.
        entries.push_back({it->path(), timeError ? fs::file_time_type::min() : time});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Names within one folder differ, so the tie-break gives files with equal times the same
        // order at every reading: "b.png" before "a.png".
        return a.time != b.time ? a.time > b.time : a.file.filename() > b.file.filename();
    });
    std::vector<fs::path> files;
    for (Entry& e : entries) files.push_back(std::move(e.file));
    return files;
}

std::shared_ptr<engine::Texture> GalleryController::LoadScaled(const fs::path& file, int height)
{
    SDL_Surface* decoded = IMG_Load(file.string().c_str());
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
    // Only ever scales down; a height of 0 or less means the file's own size.
    if (height > 0 && rgba->h > height) {
        // A 1080 x 1920 picture at height 256 becomes 1080 * 256 / 1920 = 144 wide. The product is
        // taken in 64 bits so it cannot overflow, and a very narrow picture (4 x 2048 gives 0)
        // still gets one pixel.
        const int width = std::max(1, static_cast<int>(static_cast<int64_t>(rgba->w) * height / rgba->h));
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled) {
            // The blit has to copy the alpha as it is. With blending on, translucent pixels would
            // be mixed with the empty target and come out darker.
            SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
            // When scaling fails the unscaled surface stays in `rgba`, so the picture still shows,
            // only larger in memory.
            if (SDL_BlitScaled(rgba, nullptr, scaled, nullptr) == 0) {
                SDL_FreeSurface(rgba);
                rgba = scaled;
            } else {
                SDL_FreeSurface(scaled);
            }
        }
    }
    return std::make_shared<engine::Texture>(rgba);
}

void GalleryController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);
    // Closing first also moves m_view on, so a full-size decode left from an earlier visit cannot
    // arrive in the fresh screen.
    CloseViewer();
    Refresh();
}

void GalleryController::OnKeyBack()
{
    // m_shown, not the viewer object, decides whether the view counts as open. The panel's close
    // button comes through here as well.
    if (m_shown) {
        CloseViewer();
        return;
    }
    Controller::OnKeyBack();
}

void GalleryController::Refresh()
{
    // Moved on before anything else: completions of older cells then return before they count
    // down. Otherwise three jobs still running would take the fresh count below its true value.
    ++m_listing;
    m_pendingThumbnails = 0;
    m_pictures = ListPictures(AlbumFolder());
    if (engine::RectTransform* container = grid.Get()) {
        engine::GameObject* parent = container->gameObject();
        // Goes from the last child to the first, so the indices still to come hold whether or not
        // a destroyed child leaves the list at once.
        for (size_t i = parent->childCount(); i-- > 0;) engine::GameObject::Destroy(parent->GetChild(i));
    }
    for (size_t i = 0; i < m_pictures.size(); ++i) AddCell(i);
    if (engine::Text* label = emptyLabel.Get()) label->gameObject()->SetActive(m_pictures.empty());
}

void GalleryController::AddCell(size_t index)
{
    engine::RectTransform* container = grid.Get();
    if (!container) return;
    engine::GameObject* cell = engine::GameObject::Create("Picture" + std::to_string(index), container->gameObject());
    cell->AddComponent<engine::RectTransform>();
    auto* face = cell->AddComponent<engine::Image>();
    face->sprite = engine::App::Current().resources().LoadSprite("UI/cell_bg");
    face->type = engine::Image::Type::Sliced;
    auto* button = cell->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.Subscribe(this, [this, index] { OpenPicture(index); }).Release();

    engine::GameObject* thumbObject = engine::GameObject::Create("Thumbnail", cell);
    thumbObject->AddComponent<engine::RectTransform>()->Stretch(CELL_INSET);
    auto* thumb = thumbObject->AddComponent<engine::RawImage>();
    // The thumbnail lies over the button's face; taking no raycasts, it lets the tap through to
    // the button.
    thumb->raycastTarget = false;

    // Counted before the job is started, so the completion always finds its own entry in the
    // count.
    ++m_pendingThumbnails;
    // The same margin as Stretch above, taken off on both sides (16 units in all), so the crop has
    // the shape the thumbnail really fills.
    const engine::Vec2 box = InventoryTemplates::CELL_SIZE - engine::Vec2{CELL_INSET * 2.0f, CELL_INSET * 2.0f};
    engine::App::Current().jobs().Run<std::shared_ptr<engine::Texture>>(
        [file = m_pictures[index]] { return LoadScaled(file, THUMBNAIL_HEIGHT); },
        [self = engine::ObjRef<GalleryController>(this), target = engine::ObjRef<engine::RawImage>(thumb), listing = m_listing,
         aspect = box.x / box.y](std::shared_ptr<engine::Texture> texture) {
            GalleryController* gallery = self.Get();
            if (!gallery || gallery->m_listing != listing) return;
            // Counted down after the listing test but before the texture test: a picture that
            // fails to decode is finished too, and the count still reaches zero.
            --gallery->m_pendingThumbnails;
            engine::RawImage* image = target.Get();
            if (!image || !texture) return;   // a picture that does not decode keeps an empty cell
            // Worked out before the next line moves the texture away.
            image->uvRect = CoverUv(*texture, aspect);
            image->texture = std::move(texture);
        });
}

void GalleryController::OpenPicture(size_t index)
{
    if (index >= m_pictures.size()) return;
    m_shown = m_pictures[index];
    // When picture B is opened while A still decodes, A's result carries the older number and is
    // dropped.
    ++m_view;
    if (engine::GameObject* view = viewer.Get()) view->SetActive(true);
    // The previous picture and its button must not stand in for the new one while it loads; the
    // button returns only when the job has found a recipe.
    if (engine::RawImage* image = viewerImage.Get()) image->texture.reset();
    if (engine::Button* again = makeAgainButton.Get()) again->gameObject()->SetActive(false);
    struct Full {
        std::shared_ptr<engine::Texture> texture;
        bool hasRecipe = false;
    };
    engine::App::Current().jobs().Run<Full>(
        [file = *m_shown] {
            // The file is read a second time as raw bytes because the texture carries no text
            // entries. Finding the keyword only brings up the button; whether the recipe holds is
            // judged by PictureRecipes::ReadBytes when it is used.
            Full full{LoadScaled(file, FULL_HEIGHT), false};
            std::ifstream in(file, std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            full.hasRecipe = engine::PngText::Find(bytes, PictureRecipe::KEYWORD).has_value();
            return full;
        },
        [self = engine::ObjRef<GalleryController>(this), view = m_view](Full full) {
            GalleryController* gallery = self.Get();
            if (gallery && gallery->m_view == view) gallery->ShowFullPicture(std::move(full.texture), full.hasRecipe);
        });
}

void GalleryController::ShowFullPicture(std::shared_ptr<engine::Texture> texture, bool hasRecipe)
{
    if (engine::Button* again = makeAgainButton.Get()) again->gameObject()->SetActive(hasRecipe);
    engine::RawImage* image = viewerImage.Get();
    engine::RectTransform* frame = viewerFrame.Get();
    if (!image || !texture || texture->width() <= 0 || texture->height() <= 0) return;
    // Fitted inside the frame, its shape kept.
    const engine::Vec2 box = frame ? frame->sizeDelta : engine::Vec2{400.0f, 700.0f};
    // The smaller ratio lets both sides fit. In a 520 x 640 frame a 1080 x 1920 picture gets
    // min(0.481, 0.333) and shows at 360 x 640; a small picture is enlarged the same way.
    const float scale = std::min(box.x / static_cast<float>(texture->width()), box.y / static_cast<float>(texture->height()));
    if (auto* rect = image->GetComponent<engine::RectTransform>())
        rect->sizeDelta = {static_cast<float>(texture->width()) * scale, static_cast<float>(texture->height()) * scale};
    image->texture = std::move(texture);
}

void GalleryController::CloseViewer()
{
    m_shown.reset();
    // Drops a decode still on its way, which would otherwise fill the hidden viewer. Dropping the
    // texture below lets go of the full-size picture, and calling this with nothing open does no
    // harm.
    ++m_view;
    if (engine::GameObject* view = viewer.Get()) view->SetActive(false);
    if (engine::RawImage* image = viewerImage.Get()) image->texture.reset();
}

void GalleryController::OnShareButton()
{
    if (!m_shown || !shareScript) return;
    // Decoded afresh from the file because the viewer's texture may be scaled down and has no text
    // entries. The completion needs only the ShareScript, so closing the view meanwhile does not
    // stop the sharing.
    engine::App::Current().jobs().Run<engine::PicturePtr>(
        [file = *m_shown] { return LoadForSharing(file); },
        [share = shareScript](engine::PicturePtr picture) {
            if (ShareScript* script = share.Get()) script->ShareTexture(std::move(picture));
        });
}

void GalleryController::OnDeleteButton()
{
    if (!m_shown) return;
    // The answer comes later, when the screen may be gone or the view closed, hence the ObjRef
    // here and the second look at m_shown in DeleteShown.
    DollDialogs::Ask(engine::Tr(DELETE_QUESTION), [self = engine::ObjRef<GalleryController>(this)] {
        if (GalleryController* gallery = self.Get()) gallery->DeleteShown();
    });
}

void GalleryController::DeleteShown()
{
    if (!m_shown) return;
    std::error_code ec;
    // remove returns false without an error when the file was already gone; that counts as
    // deleted. Only a real error is logged and told to the player.
    if (!fs::remove(*m_shown, ec) && ec) {
        engine::Log::Error("Picture {0} could not be deleted: {1}", m_shown->string(), ec.message());
        DollDialogs::ShowNotice(engine::Tr(DELETE_FAILED_TEXT));
    }
    // Done after a failure as well, so the grid shows what the folder really holds. It comes after
    // the log line, which still needs m_shown.
    CloseViewer();
    Refresh();
}

void GalleryController::OnMakeAgainButton()
{
    if (!m_shown) return;
    // The path goes into a queue kept by the App, so it outlasts this screen, which closes next.
    PictureOpener::Request(*m_shown);
    // The showroom underneath opens it once it is the top screen again.
    Manager::Close();
}

} // namespace game
