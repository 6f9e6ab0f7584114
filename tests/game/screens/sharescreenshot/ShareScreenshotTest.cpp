// The screenshot screen: the rating prompt and its counter, the gallery name, saving (awaited, with the final
// path, clashes, failures, a screen closed mid-save, taps ignored meanwhile), sharing (the file written
// first, replaced by the next share, one file address handed on, a failed write opening nothing), no
// picture, and the picture released with the screen.
#include "ShareScreenFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Png.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RawImage.h"
#include "game/catalogue/Const.h"
#include "game/screens/sharescreenshot/BusyButtonLook.h"
#include "game/screens/sharescreenshot/LiteralText.h"
#include "game/screens/sharescreenshot/ShareScript.h"
#include "sdk/testing/ScriptedGallery.h"
#include "sdk/testing/ScriptedShareSheet.h"
#include "sdk/share/ShareSheet.h"

#include <fstream>
#include <vector>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Kiln::View::Manager;
using sdk::gallery::ScriptedGallery;
using sdk::share::ScriptedShareSheet;

// The one fixed moment behind the expected file names: 14:07:09 on 5 March 2021, which the name
// writes as 2021-3-05--14-07-09.
std::tm FifthOfMarch2021()
{
    std::tm t{};
    // std::tm counts years from 1900, so 121 is stored here; months count from zero, so the 2
    // below is March, while the day of the month counts from 1.
    t.tm_year = 2021 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

// Replaces the screen's clock and random source so that a save's name is known beforehand: the
// fixed date and time, then 12.5 from the random value 0.125.
class ShareScreenshotTest : public ShareScreenFixture {
protected:
    /// Opens the screen with a picture, the fixed moment and random value 0.125.
    ShareScreenshotController* OpenWithPicture(engine::PicturePtr picture)
    {
        // Open marks the game as reviewed by default. Without that the rating dialog could end up
        // on top, and Open, which waits for the screenshot screen to be the top one, would return
        // null.
        ShareScreenshotController* screen = Open(std::move(picture));
        // A screen that never showed is passed on as null, so each test asserts on the result
        // before using it. The two sources are set only after the showing, which is early enough
        // because the name is needed only when a save starts.
        if (screen) {
            screen->localTime = FifthOfMarch2021;
            screen->randomValue = [] { return 0.125; };
        }
        return screen;
    }
    // Only builds the path. A test that needs the folder, or something in its way, before the save
    // has to create it itself.
    fs::path Album() { return t->services().galleryFolder() / ShareScreenshotController::GALLERY_ALBUM; }
    /// The album as the save notice names it: the pictures folder's own name, then the album.
    std::string Known() { return t->services().galleryFolder().filename().string() + "/PhotoAlbum"; }
};

// Checks how the saved path is shortened: the part above the pictures folder is dropped only when
// the file really lies under that folder, and otherwise the whole folder is shown.
TEST(ShareScreenshotNotice, NamesTheFolderAsThePlayerKnowsItAndTheFileOnItsOwnLine)
{
    struct Case {
        const char* file;
        const char* pictures;
        const char* notice;
    };
    // The edge cases are a trailing slash on the pictures folder, a file directly inside it, a
    // folder elsewhere, and an empty pictures path. Pictures2 begins with the same letters as
    // Pictures but is another folder, so comparing the paths as plain text prefixes would fail
    // here.
    const Case cases[] = {
        {"/home/mia/Pictures/PhotoAlbum/2021-3-05_1.png", "/home/mia/Pictures", "Pictures/PhotoAlbum\n2021-3-05_1.png"},
        {"/home/mia/Pictures/PhotoAlbum/a.png", "/home/mia/Pictures/", "Pictures/PhotoAlbum\na.png"},
        {"/home/mia/Pictures/a.png", "/home/mia/Pictures", "Pictures\na.png"},
        {"/srv/elsewhere/PhotoAlbum/a.png", "/home/mia/Pictures", "/srv/elsewhere/PhotoAlbum\na.png"},
        {"/home/mia/Pictures2/PhotoAlbum/a.png", "/home/mia/Pictures", "/home/mia/Pictures2/PhotoAlbum\na.png"},
        {"/home/mia/Pictures/PhotoAlbum/a.png", "", "/home/mia/Pictures/PhotoAlbum\na.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareScreenshotController::SavedNotice(c.file, c.pictures), std::string("Picture has been saved to ") + c.notice)
            << c.file << " under " << c.pictures;
}

// The last part is the random value times 100 without trailing zeros: 0.125 gives 12.5, 0.5 gives
// 50 and 0.123456 gives 12.3456. Both ends of the range, 0 and 1, are covered.
TEST(ShareScreenshotName, IsTheDateAndTimeThenTheRandomNumber)
{
    struct Case { double random; const char* name; };
    const Case cases[] = {
        {0.125, "2021-3-05--14-07-09_12.5"},
        {0.5, "2021-3-05--14-07-09_50"},
        {0.0, "2021-3-05--14-07-09_0"},
        {1.0, "2021-3-05--14-07-09_100"},
        {0.123456, "2021-3-05--14-07-09_12.3456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareScreenshotController::GalleryFileName(FifthOfMarch2021(), c.random), c.name) << c.random;
    // A two-digit month and the hour 0 show the padding rules: the month is written as it is (3 or
    // 12), while day and hour take two digits (05, 00).
    std::tm december = FifthOfMarch2021();
    december.tm_mon = 11;
    december.tm_mday = 31;
    december.tm_hour = 0;
    EXPECT_EQ(ShareScreenshotController::GalleryFileName(december, 0.5), "2021-12-31--00-07-09_50");
}

// The stored count is the number of earlier showings, so 0, 2 and 4 stand for the first, third and
// fifth. A review turns the prompt off for those same counts, and every showing still moves the
// count by one.
TEST_F(ShareScreenshotTest, TheRatingIsOfferedOnTheFirstThirdAndFifthShowingAndNeverAfterAReview)
{
    struct Case { int count; int reviewed; bool prompt; };
    const Case cases[] = {
        {0, 0, true}, {1, 0, false}, {2, 0, true}, {3, 0, false}, {4, 0, true}, {5, 0, false}, {6, 0, false},
        {0, 1, false}, {2, 1, false}, {4, 1, false}, {-2, 0, true},   // a corrupt negative count counts from 0
    };
    // The screen is stacked by hand instead of through Open, because Open waits for the screenshot
    // screen to be on top and in the prompting cases the rating dialog lies over it.
    for (const Case& c : cases) {
        t->prefs().SetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, c.count);
        t->prefs().SetInt(ShareScreenshotController::PREF_HAS_REVIEWED, c.reviewed);
        Manager::Add(ShareScreenshotController::SHARESCREENSHOT_SCENE_NAME, PatternPicture(54, 96));
        // Shown (the count moved), then whatever the showing stacked has loaded and shown too.
        ASSERT_TRUE(t.RunUntil([&] { return t->prefs().GetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, -99) != c.count; }))
            << c.count;
        // The count moves before a stacked rating dialog has loaded, so looking at the top screen
        // right away could miss it. Waiting for no pending record and no shield lets it arrive.
        t.RunUntil([] { return Manager::PendingRecordCount() == 0 && !Manager::IsActiveShield(); });
        auto* rate = dynamic_cast<RatePopupController*>(Top());
        EXPECT_EQ(rate != nullptr, c.prompt) << "count " << c.count << " reviewed " << c.reviewed;
        if (rate) {
            // The fallbacks differ from the expected values, so a missing follow-up popup fails
            // both checks instead of dereferencing null.
            EXPECT_EQ(rate->onRateFinish ? rate->onRateFinish->text : "", "Thanks for your feedback!");
            EXPECT_EQ(rate->onRateFinish ? rate->onRateFinish->type : PopupType::YES_NO, PopupType::OK);
        }
        // A stored 4 becomes 5, and the corrupt -2 is first raised to 0 and so becomes 1. The
        // default -99 matches no case, so a missing key cannot pass.
        EXPECT_EQ(t->prefs().GetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, -99), std::max(c.count, 0) + 1) << c.count;
        // Closes the rating dialog, if there is one, and then the screenshot screen, so that the
        // next case starts from the bare host. Each close is waited out before the next one is
        // asked for.
        while (Top() != Host()) {
            Manager::Close();
            t.RunUntil([] { return !Manager::IsActiveShield(); });
            t.Frames(2);
        }
    }
}

// Builds its own app instead of using the fixture, since it shuts the app down halfway and then
// looks at the file left behind.
TEST(ShareScreenshotCounter, TheCountIsOnDiskAfterACleanQuit)
{
    fs::path prefsFile;
    {
        engine::test::TestApp t;
        engine::test::InputDriver input(t);
        RegisterDialogScenes();
        RegisterShareScenes();
        RegisterShareTestHost();
        Manager::Load(ShareTestHost::NAME);
        ASSERT_TRUE(t.RunUntil([] { return Manager::MainController() != nullptr; }));
        // Two earlier showings and no review make the next one the third, so the rating dialog
        // appears. Its arrival is the sign that the showing has been counted.
        t->prefs().SetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, 2);
        Manager::Add(ShareScreenshotController::SHARESCREENSHOT_SCENE_NAME, PatternPicture(8, 8));
        ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<RatePopupController*>(Manager::TopController()) != nullptr; }));
        prefsFile = t->prefs().file();
        t->Shutdown();
        // A second store reads the file afresh, so the 3 must come from disk and not from the
        // values the running app held in memory.
        engine::PreferenceStore onDisk(prefsFile);
        EXPECT_EQ(onDisk.GetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, -1), 3);
    }
}

// A 540 x 960 picture has the ratio 0.5625, which the display must keep while staying inside its
// frame.
TEST_F(ShareScreenshotTest, ThePictureIsShownFittedInItsFrameWithItsAspectKept)
{
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(540, 960));
    ASSERT_NE(screen, nullptr);
    engine::RawImage* display = screen->screenshotDisplay.Get();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->texture);
    const engine::Vec2 shown = display->gameObject()->GetComponent<engine::RectTransform>()->size();
    const engine::Vec2 frame = screen->screenshotFrame->size();
    EXPECT_NEAR(shown.x / shown.y, 540.0f / 960.0f, 1e-3f);
    EXPECT_LE(shown.x, frame.x + 0.01f);
    EXPECT_LE(shown.y, frame.y + 0.01f);
    // The two checks above would also pass for a tiny picture in the middle; this one demands that
    // width or height reaches the frame's edge.
    EXPECT_TRUE(std::abs(shown.x - frame.x) < 0.01f || std::abs(shown.y - frame.y) < 0.01f) << "it fills one side";
}

// Runs the real gallery from the tap to the file: the busy state, the notice, the decoded pixels,
// and the busy state cleared again.
TEST_F(ShareScreenshotTest, SavingWritesAPngThatDecodesToThePictureAndTellsItsFinalPath)
{
    const engine::PicturePtr picture = PatternPicture(90, 160);
    ShareScreenshotController* screen = OpenWithPicture(picture);
    ASSERT_NE(screen, nullptr);
    Tap(screen->saveButton.Get());
    // Checked before any job is waited for: the screen must count as saving from the tap on, as
    // this flag is what a second tap meets.
    EXPECT_TRUE(screen->isSaving());
    EXPECT_TRUE(screen->saveBusyLook->busy()) << "the save button looks busy while its save runs";
    // The file is written on the job runner and the popup needs frames, so WaitJobs alternates
    // between the two until the dialog is there.
    ASSERT_TRUE(WaitJobs([] { return TopPopup() != nullptr; }));

    const fs::path expected = Album() / "2021-3-05--14-07-09_12.5.png";
    EXPECT_EQ(TopPopupText(), "Picture has been saved to " + Known() + "\n2021-3-05--14-07-09_12.5.png")
        << "the folder as the player knows it, the name on its own line";
    EXPECT_EQ(TopPopup()->m_PopupData->type, PopupType::OK);
    // Reads the file back instead of comparing bytes. The pattern's neighbouring pixels differ, so
    // a flipped or shifted picture would be noticed.
    const engine::PicturePtr decoded = DecodePicture(expected);
    ASSERT_TRUE(decoded) << expected;
    EXPECT_TRUE(SamePixels(*decoded, *picture));
    EXPECT_FALSE(screen->isSaving());
    EXPECT_FALSE(screen->saveBusyLook->busy());
}

TEST_F(ShareScreenshotTest, ANameClashSavesBesideTheOldFileAndOverwritesNothing)
{
    fs::create_directories(Album());
    // The temporary stream closes at the end of this statement, so the older file is complete on
    // disk before the save looks for a free name.
    std::ofstream(Album() / "2021-3-05--14-07-09_12.5.png") << "an older picture";
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(20, 30));
    ASSERT_NE(screen, nullptr);
    screen->OnSaveButton();
    ASSERT_TRUE(WaitJobs([] { return TopPopup() != nullptr; }));
    // The notice must carry the name really used, with the (2) added, and not the one first asked
    // for.
    EXPECT_EQ(TopPopupText(), "Picture has been saved to " + Known() + "\n2021-3-05--14-07-09_12.5 (2).png");
    EXPECT_EQ(engine::ReadFileToString(Album() / "2021-3-05--14-07-09_12.5.png"), "an older picture");
}

TEST_F(ShareScreenshotTest, AnAlbumThatCannotBeWrittenGivesTheFailurePopupAndTheReasonInTheLog)
{
    // Only the parent folder is made; a plain file then takes the album's own name, so the folder
    // cannot be created there. This does not depend on the permissions of the user running the
    // test.
    fs::create_directories(Album().parent_path());
    std::ofstream(Album()) << "a file where the album folder should be";
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(20, 30));
    ASSERT_NE(screen, nullptr);
    screen->OnSaveButton();
    ASSERT_TRUE(WaitJobs([] { return TopPopup() != nullptr; }));
    EXPECT_EQ(TopPopupText(), "The picture could not be saved.");
    // The reason after the colon comes from the system and may differ, so only the fixed beginning
    // is matched, and it must be logged exactly once.
    EXPECT_EQ(t.log().CountContaining("The picture 2021-3-05--14-07-09_12.5 could not be saved to the gallery: "), 1u);
    EXPECT_FALSE(screen->isSaving());
}

TEST_F(ShareScreenshotTest, AGalleryThatRefusesOrFailsGivesTheFailurePopup)
{
    auto gallery = ScriptedGallery::Install(t.app());
    gallery->FailAll("no storage permission");
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(20, 30));
    ASSERT_NE(screen, nullptr);
    screen->OnSaveButton();
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(TopPopupText(), "The picture could not be saved.");
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Error,
                            "The picture 2021-3-05--14-07-09_12.5 could not be saved to the gallery: no storage permission"));
    // The request carries the album and the bare name. The .png seen on files from the real
    // gallery is not part of what the screen asks for.
    ASSERT_EQ(gallery->requests().size(), 1u);
    EXPECT_EQ(gallery->requests()[0].album, "PhotoAlbum");
    EXPECT_EQ(gallery->requests()[0].fileName, "2021-3-05--14-07-09_12.5");
}

// Holding the gallery's answer keeps the save open for as long as the test needs, so the ignored
// inputs do not depend on timing.
TEST_F(ShareScreenshotTest, WhileTheSaveRunsSaveShareHomeAndBackAreIgnored)
{
    auto gallery = ScriptedGallery::Install(t.app());
    auto sheet = ScriptedShareSheet::Install(t.app());
    gallery->HoldAll();
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(20, 30));
    ASSERT_NE(screen, nullptr);
    Tap(screen->saveButton.Get());
    ASSERT_EQ(gallery->requests().size(), 1u);

    // Calling the handlers directly goes round the buttons, so the handlers themselves have to
    // refuse while a save runs.
    screen->OnSaveButton();
    screen->OnShareButton();
    screen->OnHomeButton();
    input.PressKey(engine::Key::Escape);
    // The frames and the idle wait give a wrongly started save, share or screen change time to
    // show itself; checking at once would prove little.
    t.Frames(10);
    t->jobs().WaitIdle();
    t.Frames(2);
    EXPECT_EQ(gallery->requests().size(), 1u) << "a second save";
    EXPECT_TRUE(sheet->requests().empty()) << "a share";
    EXPECT_EQ(Manager::MainSceneName(), ShareTestHost::NAME) << "home";
    EXPECT_EQ(Top(), screen) << "the back key";

    gallery->Succeed(0);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(TopPopupText(), ShareScreenshotController::SavedNotice(gallery->requests()[0].path, t->services().galleryFolder()));
}

// The screen may go while its save is still running. The save must then finish without touching
// the closed screen, and report only to the log.
TEST_F(ShareScreenshotTest, AScreenClosedDuringASlowSaveOnlyLogsTheOutcome)
{
    auto gallery = ScriptedGallery::Install(t.app());
    gallery->HoldAll();
    // A weak reference watches the picture without keeping it alive. The block below moves the
    // test's only strong one into the screen, so what is left afterwards belongs to the game.
    std::weak_ptr<engine::Picture> watch;
    {
        engine::PicturePtr picture = PatternPicture(20, 30);
        watch = picture;
        ShareScreenshotController* screen = OpenWithPicture(std::move(picture));
        ASSERT_NE(screen, nullptr);
        screen->OnSaveButton();
    }
    // Closes through the manager, because the screen ignores the back key while it saves.
    Manager::Close();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Host() && !Manager::IsActiveShield(); }));
    // A few more frames let the closed screen's scene unload, so that the reference still alive
    // below is the save's and not the screen's.
    t.Frames(3);
    EXPECT_FALSE(watch.expired()) << "the save in progress holds its own reference";
    gallery->Succeed(0);
    // No frame runs in between: the picture must be let go as part of the answer itself.
    EXPECT_TRUE(watch.expired()) << "and lets go when it ends";
    t.Frames(5);
    EXPECT_EQ(Top(), Host()) << "no popup over the screen beneath";
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Info, "Picture saved to " + gallery->requests()[0].path.string()));
}

// In the expected string below, the literal is split before the b because a \x escape takes in
// every hex digit that follows; unsplit, the b would become part of the escape.
TEST_F(ShareScreenshotTest, APathWithMarkupIsShownAsItIs)
{
    auto gallery = ScriptedGallery::Install(t.app());
    gallery->HoldAll();
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(20, 30));
    ASSERT_NE(screen, nullptr);
    screen->OnSaveButton();
    gallery->Succeed(0);
    ASSERT_TRUE(WaitForPopup());
    // The double's path has no markup; the escaping itself: no tag survives, the text reads the same.
    EXPECT_EQ(LiteralText::Escape("/home/<b>me</b>/a.png"), "/home/<\xE2\x80\x8B" "b>me<\xE2\x80\x8B/b>/a.png");
    // Feeds the escaped text to the parser the labels use. Each < is followed by a zero-width
    // space, so neither the closed color tag nor the unclosed i tag may be recognised.
    const auto runs = engine::TextCache::ParseRichText(LiteralText::Escape("<color=red>x</color> <i>y"), true);
    std::string plain;
    for (const auto& run : runs) {
        plain += run.text;
        EXPECT_FALSE(run.bold || run.italic || run.color) << "no style may come from outside text";
    }
    // The joined runs must equal the whole escaped text, which shows that the parser swallowed no
    // part of it as a tag.
    EXPECT_EQ(plain, LiteralText::Escape("<color=red>x</color> <i>y"));
}

TEST_F(ShareScreenshotTest, SharingWritesTheFileFirstAndASecondShareReplacesIt)
{
    auto sheet = ScriptedShareSheet::Install(t.app());
    // The salts 1 and 2 give two pictures of the same size with different pixels, so a stale file
    // from the first share would be caught.
    const engine::PicturePtr first = PatternPicture(30, 40, 1);
    ShareScreenshotController* screen = OpenWithPicture(first);
    ASSERT_NE(screen, nullptr);
    Tap(screen->shareButton.Get());
    ASSERT_TRUE(WaitJobs([&] { return sheet->requests().size() == 1; }));
    const fs::path file = t->services().cacheFolder() / "shared_img.png";
    ASSERT_EQ(sheet->requests()[0].request.files, std::vector<fs::path>{file});
    EXPECT_EQ(sheet->requests()[0].request.subject, "Poppet");
    EXPECT_EQ(sheet->requests()[0].request.text, "#Poppet #DressUp");
    EXPECT_TRUE(sheet->requests()[0].request.title.empty());
    // Compares the bytes the sheet's double recorded with a fresh encoding, so a sheet opened
    // before the file was complete would fail here.
    EXPECT_EQ(sheet->requests()[0].firstFileBytes, engine::Png::Encode(*first)) << "the sheet gets this picture";

    Manager::Close();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Host() && !Manager::IsActiveShield(); }));
    const engine::PicturePtr second = PatternPicture(30, 40, 2);
    screen = OpenWithPicture(second);
    ASSERT_NE(screen, nullptr);
    screen->OnShareButton();
    ASSERT_TRUE(WaitJobs([&] { return sheet->requests().size() == 2; }));
    EXPECT_EQ(sheet->requests()[1].firstFileBytes, engine::Png::Encode(*second));
    const engine::PicturePtr onDisk = DecodePicture(file);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(SamePixels(*onDisk, *second)) << "shared_img.png is replaced by the second share";
    // A successful share is silent; only a failed one brings up a dialog.
    EXPECT_EQ(TopPopup(), nullptr);
}

// No share double is installed here, so the request runs through to the app's own list of opened
// addresses.
TEST_F(ShareScreenshotTest, OnDesktopOneFileAddressIsHandedToTheOpener)
{
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(30, 40));
    ASSERT_NE(screen, nullptr);
    screen->OnShareButton();
    EXPECT_TRUE(screen->isSharing());
    ASSERT_TRUE(WaitJobs([&] { return !screen->isSharing(); }));
    // The whole list is compared, so a second address or a differently written one fails as well.
    EXPECT_EQ(t->services().openedUrls(),
              std::vector<std::string>{sdk::share::ShareSheet::FileUrl(t->services().cacheFolder() / "shared_img.png")});
}

TEST_F(ShareScreenshotTest, AFailedWriteOpensNothingAndSaysSo)
{
    // A folder where the file should be: the rename onto it fails, whoever runs the test.
    fs::create_directories(t->services().cacheFolder() / "shared_img.png");
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(30, 40));
    ASSERT_NE(screen, nullptr);
    screen->OnShareButton();
    // The dialog is the signal that the failed write has been handled; only then does an empty
    // list of opened addresses mean anything.
    ASSERT_TRUE(WaitJobs([] { return TopPopup() != nullptr; }));
    EXPECT_EQ(TopPopupText(), "The picture could not be shared.");
    EXPECT_TRUE(t->services().openedUrls().empty());
    EXPECT_EQ(t.log().CountContaining("so nothing was shared"), 1u);
}

TEST_F(ShareScreenshotTest, WithoutAPictureSaveAndShareAreOffAndTheShowingStillCounts)
{
    auto gallery = ScriptedGallery::Install(t.app());
    auto sheet = ScriptedShareSheet::Install(t.app());
    // Starts from one earlier showing, so that the 2 expected at the end can only come from this
    // showing being counted.
    t->prefs().SetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, 1);
    ShareScreenshotController* screen = Open({});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Warning,
                            "The screenshot screen was opened without a picture; saving and sharing are off"));
    EXPECT_FALSE(screen->saveButton->interactable);
    EXPECT_FALSE(screen->shareButton->interactable);
    EXPECT_TRUE(screen->homeButton->interactable);
    // Switched-off buttons stop taps but not direct calls, so both handlers must also check for
    // the picture themselves.
    screen->OnSaveButton();
    screen->OnShareButton();
    t.Frames(5);
    EXPECT_TRUE(gallery->requests().empty());
    EXPECT_TRUE(sheet->requests().empty());
    EXPECT_EQ(t->prefs().GetInt(Const::PREF_CHARACTER_SAVE_DONE_COUNT, 0), 2);

    // Something that is not a picture counts as none.
    Manager::Close();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Host() && !Manager::IsActiveShield(); }));
    // The argument can hold values of different types. A string must be treated like an empty
    // argument, and the screen must still open.
    ASSERT_NE(Open(std::string("not a picture")), nullptr);
    EXPECT_FALSE(Screen()->saveButton->interactable);
}

TEST_F(ShareScreenshotTest, HomeLoadsTheShowroomAndBackClosesTheScreen)
{
    ShareScreenshotController* screen = OpenWithPicture(PatternPicture(30, 40));
    ASSERT_NE(screen, nullptr);
    // Taken as a starting point so that the check asks for exactly one refocus from this close,
    // whatever happened before.
    const int refocusedBefore = Host()->refocused;
    input.PressKey(engine::Key::Escape);
    ASSERT_TRUE(t.RunUntil([] { return Top() == Host() && !Manager::IsActiveShield(); }));
    EXPECT_EQ(Host()->refocused, refocusedBefore + 1);

    screen = OpenWithPicture(PatternPicture(30, 40));
    ASSERT_NE(screen, nullptr);
    Tap(screen->homeButton.Get());
    // The showroom is another screen's; where it is not registered the request shows in the refusal.
    EXPECT_TRUE(Manager::MainSceneName() == "Showroom" ||
                t.log().Has(engine::LogLevel::Error, "Scene Showroom is not registered, this load will be ignored"));
}

// Repeats the cycle because a leak may come from something that outlives a single screen; each
// round's picture is watched on its own.
TEST_F(ShareScreenshotTest, OpeningAndClosingTwentyTimesLeavesNoPictureAlive)
{
    std::vector<std::weak_ptr<engine::Picture>> pictures;
    for (int i = 0; i < 20; ++i) {
        {
            engine::PicturePtr picture = PatternPicture(54, 96, static_cast<uint8_t>(i));
            pictures.push_back(picture);
            // The picture is moved in, so the test keeps no strong reference and each one still
            // alive at the end is held by the game.
            ASSERT_NE(OpenWithPicture(std::move(picture)), nullptr) << i;
        }
        Manager::Close();
        ASSERT_TRUE(t.RunUntil([] { return Top() == Host() && !Manager::IsActiveShield(); })) << i;
    }
    // The last closed screen needs a few frames to unload; without them its picture could still be
    // alive and fail the check.
    t.Frames(3);
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(pictures[i].expired()) << "picture " << i << " is still alive";
}

} // namespace
} // namespace game::test
