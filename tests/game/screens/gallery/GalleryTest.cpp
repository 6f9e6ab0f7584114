// The in-game gallery over the showroom: the album folder read as it is each time, newest first, thumbnails
// from the job runner, the full-size view with its actions, and a doll made again from a picture.
#include "support/ShowroomFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JobRunner.h"
#include "engine/render/Png.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/gallery/GalleryController.h"
#include "game/screens/gallery/GalleryScene.h"
#include "game/screens/gallery/PictureOpener.h"
#include "game/screens/gallery/PictureRecipes.h"
#include "game/screens/sharescreenshot/ShareScript.h"

#include <chrono>
#include <functional>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Kiln::View::Manager;

// Makes a small PNG whose red channel is the given shade, so pictures can be made to differ. The
// green ramp peaks at 15 * 10 = 150 and fits in a byte. The recipe is attached after the pixels
// are final, because a picture whose pixels change afterwards is taken as edited and gives no
// recipe.
std::string PicturePng(uint8_t shade, bool withRecipe)
{
    engine::Picture picture(9, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x) picture.Set(x, y, {shade, static_cast<uint8_t>(y * 10), 40});
    if (withRecipe) {
        CharacterData doll(0);
        doll.displayName = "From the album";
        PictureRecipes::Attach(picture, PictureRecipe::ForDoll(doll));
    }
    return engine::Png::Encode(picture);
}

TEST(GalleryListing, NewestFirstPicturesOnly)
{
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // below clears what an earlier run may have left.
    const fs::path folder = fs::temp_directory_path() / ("poppet-gallery-list-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Creates the test folder and, inside it, a folder with a picture's name, which the listing
    // must not take for a picture.
    fs::create_directories(folder / "sub.png");
    const auto now = fs::file_time_type::clock::now();
    // Ages are seconds added to now, so -10 is newer than -300. The text file is the newest of all
    // and must still be left out, and the capital PNG ending must be accepted.
    const std::pair<const char*, int> files[] = {{"old.png", -300}, {"new.PNG", -10}, {"middle.jpg", -100}, {"notes.txt", 0}};
    for (const auto& [name, age] : files) {
        // The content is a single letter, so the listing has to go by name and not by whether the
        // file decodes. The time is set after the write, as writing would put it back to now.
        ASSERT_TRUE(engine::WriteFileAtomic(folder / name, "x"));
        fs::last_write_time(folder / name, now + std::chrono::seconds(age));
    }
    std::vector<std::string> names;
    for (const fs::path& file : GalleryController::ListPictures(folder)) names.push_back(file.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"new.PNG", "middle.jpg", "old.png"}));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(GalleryController::ListPictures(folder / "missing").empty());
    fs::remove_all(folder);
}

class GalleryTest : public ShowroomFixture {
protected:
    // The scenes are registered before a test body runs, so that adding the gallery scene by name
    // finds it.
    GalleryTest() { RegisterGalleryScenes(); }

    fs::path Album()
    {
        const fs::path album = GalleryController::AlbumFolder();
        fs::create_directories(album);
        return album;
    }
    // Here a larger age means an older file, the opposite sign to the listing test: 300 is five
    // minutes ago. The folder is created on demand through Album.
    void Put(const char* name, const std::string& bytes, int age)
    {
        ASSERT_TRUE(engine::WriteFileAtomic(Album() / name, bytes));
        fs::last_write_time(Album() / name, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    }
    // Null whenever another screen, such as a popup, is on top. The waits below use that to notice
    // screens opening and closing.
    static GalleryController* Gallery() { return dynamic_cast<GalleryController*>(Manager::TopController()); }
    /// Opens the gallery over the showroom and runs until its thumbnails have arrived.
    GalleryController* OpenGallery()
    {
        Manager::Add(GalleryController::GALLERY_SCENE_NAME);
        // Waits for the scene itself first, with the input shield gone and no screen change
        // pending, and only then for the thumbnails. The result is null if the gallery never came
        // up, so callers check it.
        t.RunUntil([] { return Gallery() && !Manager::IsActiveShield() && !Manager::PendingRecordCount(); });
        WaitForJobs([] { return Gallery() && Gallery()->pendingThumbnails() == 0; });
        return Gallery();
    }
    // Each check lets the background jobs finish before it looks at the condition. The frames run
    // in between can then hand the results to the screen, and the wait does not hang on how fast
    // the machine is.
    void WaitForJobs(const std::function<bool()>& done)
    {
        t.RunUntil([&] {
            t->jobs().WaitIdle();
            return done();
        });
    }
    std::vector<engine::RawImage*> Thumbnails(GalleryController* gallery)
    {
        std::vector<engine::RawImage*> out;
        engine::GameObject* grid = gallery->grid->gameObject();
        // Cells already marked for destruction can still be children of the grid, so they are
        // skipped. Otherwise a refreshed gallery could count its old cells beside the new ones.
        for (size_t i = 0; i < grid->childCount(); ++i)
            if (!grid->GetChild(i)->IsDestroyRequested())
                out.push_back(grid->GetChild(i)->GetComponentInChildren<engine::RawImage>());
        return out;
    }
};

TEST_F(GalleryTest, ShowsTheAlbumAsItIsNewestFirst)
{
    ASSERT_NE(Open(), nullptr);
    Put("a.png", PicturePng(10, false), 300);
    Put("b.png", PicturePng(200, true), 10);
    // Aged between the other two, so the order is b, broken, a. It is listed because of its name,
    // although it cannot be decoded.
    Put("broken.png", "not a picture", 100);
    GalleryController* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->pictures().size(), 3u);
    EXPECT_EQ(gallery->pictures()[0].filename(), "b.png");
    EXPECT_EQ(gallery->pictures()[2].filename(), "a.png");
    const auto thumbs = Thumbnails(gallery);
    ASSERT_EQ(thumbs.size(), 3u);
    EXPECT_TRUE(thumbs[0]->texture) << "a thumbnail for each picture that decodes";
    EXPECT_FALSE(thumbs[1]->texture) << "an empty cell for one that does not";
    EXPECT_TRUE(thumbs[2]->texture);
    EXPECT_FALSE(gallery->emptyLabel->gameObject()->activeSelf());

    // Deleted outside the game: gone the next time the gallery opens.
    gallery->OnKeyBack();
    // The closed gallery must be gone before the files change and it is opened again, as the old
    // pointer is of no use after that.
    t.RunUntil([] { return !Gallery() && !Manager::PendingRecordCount(); });
    fs::remove(Album() / "b.png");
    fs::remove(Album() / "broken.png");
    gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->pictures().size(), 1u);
    EXPECT_EQ(Thumbnails(gallery).size(), 1u);

    fs::remove(Album() / "a.png");
    // Reads the folder again while the gallery stays open, unlike the case above, which closes and
    // opens it.
    gallery->Refresh();
    t.Frame();
    EXPECT_TRUE(gallery->emptyLabel->gameObject()->activeSelf()) << "an empty album says so";
}

TEST_F(GalleryTest, TheFullViewSharesDeletesAndMakesTheDollAgain)
{
    ASSERT_NE(Open(), nullptr);
    Put("plain.png", PicturePng(10, false), 300);
    Put("doll.png", PicturePng(200, true), 10);
    GalleryController* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);

    // A picture without a recipe offers no doll.
    gallery->OpenPicture(1);
    // The full-size picture arrives from a job. Index 1 is plain.png, the older of the two files.
    WaitForJobs([&] { return gallery->viewerImage->texture != nullptr; });
    EXPECT_TRUE(gallery->viewer->activeSelf());
    EXPECT_FALSE(gallery->makeAgainButton->gameObject()->activeSelf());
    // Sharing hands the file's picture, recipe and all, to the share sheet.
    gallery->OpenPicture(0);
    // The button appears once the recipe has been read from the file, so its appearing is the sign
    // that doll.png is ready.
    WaitForJobs([&] { return gallery->makeAgainButton->gameObject()->activeSelf(); });
    gallery->OnShareButton();
    WaitForJobs([&] { return fs::exists(ShareScript::SharedFilePath()); });
    const auto shared = engine::ReadFileToString(ShareScript::SharedFilePath());
    ASSERT_TRUE(shared);
    EXPECT_TRUE(PictureRecipes::ReadBytes(*shared).recipe.has_value()) << "the shared file opens as a doll too";

    // Delete asks first; NO keeps the file.
    gallery->OnDeleteButton();
    // The popup must be on top with the shield gone before a button is pressed.
    t.RunUntil([] { return dynamic_cast<PopupController*>(Manager::TopController()) && !Manager::IsActiveShield(); });
    dynamic_cast<PopupController*>(Manager::TopController())->OnCancelButton();
    t.RunUntil([] { return Gallery() && !Manager::PendingRecordCount(); });
    EXPECT_TRUE(fs::exists(Album() / "doll.png"));

    // YES deletes it: here the plain one.
    gallery->OpenPicture(1);
    // Deletes straight after opening, without waiting for the full-size picture to load.
    gallery->OnDeleteButton();
    t.RunUntil([] { return dynamic_cast<PopupController*>(Manager::TopController()) && !Manager::IsActiveShield(); });
    dynamic_cast<PopupController*>(Manager::TopController())->OnOkButton();
    t.RunUntil([] { return Gallery() && !Manager::PendingRecordCount(); });
    EXPECT_FALSE(fs::exists(Album() / "plain.png"));
    // Only doll.png is left, and the viewer has closed because its picture no longer exists. From
    // here on doll.png is the sole entry, at index 0.
    EXPECT_EQ(Gallery()->pictures().size(), 1u);
    EXPECT_FALSE(Gallery()->viewer->activeSelf());

    // "Make this doll again": the gallery closes and the showroom makes the doll, which opens to dress.
    const size_t dolls = User::data().characterSaves.size();
    Gallery()->OpenPicture(0);
    // Waits for the recipe again, since opening a picture starts a new read and the button depends
    // on it.
    WaitForJobs([] { return Gallery()->makeAgainButton->gameObject()->activeSelf(); });
    Gallery()->OnMakeAgainButton();
    ASSERT_TRUE(t.RunUntil([] { return FakeDressRoom::lastDoll != nullptr && !Manager::PendingRecordCount(); }));
    // Exactly one doll is added, and the name it carries is the one PicturePng wrote into the
    // recipe.
    EXPECT_EQ(User::data().characterSaves.size(), dolls + 1);
    EXPECT_EQ(FakeDressRoom::lastDoll->GetDisplayName(), "From the album");
    EXPECT_TRUE(fs::exists(Album() / "doll.png")) << "the picture stays in the album";
}

} // namespace
} // namespace game::test
