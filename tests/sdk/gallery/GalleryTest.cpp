// The gallery stand-in: naming rules, PNG files in the album folder that decode to the picture, clashes that
// never overwrite, refusals, failures, the pictures-folder lookup, and the scriptable double.
#include "sdk/gallery/DesktopGallery.h"
#include "sdk/gallery/Gallery.h"
#include "sdk/testing/ScriptedGallery.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "support/PictureFile.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sdk::gallery {
namespace {

namespace fs = std::filesystem;
using engine::test::DecodePicture;
using engine::test::TestApp;

constexpr const char* ALBUM = "PhotoAlbum";

/// A picture whose every pixel differs from its neighbours, so a flipped or shifted copy cannot pass.
engine::PicturePtr Pattern(int width, int height)
{
    // Red steps by 7 per column, green by 5 per row and blue by 3 along both, wrapping at 256.
    // Pixel (36, 0) is thus (252, 0, 108) and pixel (5, 22) is (35, 110, 81).
    auto picture = std::make_shared<engine::Picture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->Set(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) * 3)});
    return picture;
}

// Sorted, because a directory iterator promises no order. A folder that is missing or unreadable
// gives an empty list instead of an exception, so "nothing was created" holds whether or not the
// folder exists.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Saves through the installed gallery and runs frames until the completion has run.
struct Saver {
    TestApp& t;
    // Empty until the completion has run; the loop in Save uses that as its stop condition.
    std::optional<GallerySaveResult> result;
    std::thread::id completionThread;
    // True if the completion ran while SaveImageToGallery was still on the stack.
    bool calledInside = false;

    GallerySaveResult Save(engine::PicturePtr picture, std::string_view album, std::string_view name)
    {
        // Clears the answer of an earlier save, or the loop below would stop at once and return
        // that one.
        result.reset();
        bool inside = true;
        // The lambda holds `inside` by reference and copies its value at the moment it runs: true
        // during the call, false once the line after the call has cleared it.
        Gallery::Current().SaveImageToGallery(std::move(picture), album, name, [&](const GallerySaveResult& r) {
            calledInside = inside;
            completionThread = std::this_thread::get_id();
            result = r;
        });
        inside = false;
        // The worker runs in real time, the frames in manual time: let it finish before each frame.
        for (int i = 0; i < 10 && !result; ++i) {
            // Idle worker first, frame second: the frame then finds the finished job, so a few
            // frames suffice. Ten are the limit, so a save that is lost fails the test instead of
            // hanging it.
            t->jobs().WaitIdle();
            t.Frame();
        }
        EXPECT_TRUE(result.has_value()) << "the save never completed";
        // The check above does not stop the test, so a default result is handed back when no
        // answer came.
        return result.value_or(GallerySaveResult{});
    }
};

TEST(GalleryNames, OnlySinglePathComponentsAreAccepted)
{
    // A std::string and not a char pointer, because the last case carries a NUL in the middle: 3 +
    // 1 + 4 = 8 characters, of which a C string would show just "nul".
    struct Case { std::string value; bool ok; };
    const Case cases[] = {
        {"PhotoAlbum", true},
        {"2021-3-05--14-07-09_12.5", true},
        {"with space and 'quote'", true},
        {"", false},
        {"/", false},
        {"a/b", false},
        {"../escape", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {std::string("nul\0byte", 8), false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason from the case before cannot pass for this
        // one's.
        std::string why;
        EXPECT_EQ(Gallery::IsPathComponent(c.value, why), c.ok) << '"' << c.value << '"';
        EXPECT_EQ(why.empty(), c.ok) << '"' << c.value << "\" gives a reason exactly when refused";
    }
}

TEST(GalleryNames, PngIsAppendedUnlessAPictureExtensionEndsTheName)
{
    struct Case { const char* in; const char* out; bool jpeg; };
    // A known extension is matched whatever its case and kept as written, so picture.PNG stays. An
    // unknown one counts as part of the name: picture.gif becomes picture.gif.png.
    const Case cases[] = {
        {"picture", "picture.png", false},
        {"picture.png", "picture.png", false},
        {"picture.PNG", "picture.PNG", false},
        {"picture.jpg", "picture.jpg", true},
        {"picture.JPEG", "picture.JPEG", true},
        {"picture.gif", "picture.gif.png", false},
        {"2021-3-05--14-07-09_12.5", "2021-3-05--14-07-09_12.5.png", false},   // the decimal point is no extension
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gallery::WithImageExtension(c.in), c.out) << c.in;
        // The JPEG question is put to the finished name, after an extension has been added where
        // needed.
        EXPECT_EQ(Gallery::IsJpegName(Gallery::WithImageExtension(c.in)), c.jpeg) << c.in;
    }
    // The number goes before the last extension only. In the second name the dot of 12.5 comes
    // earlier and stays untouched, giving "12.5 (3).png" at the end.
    EXPECT_EQ(Gallery::NumberedName("a.png", 2), "a (2).png");
    EXPECT_EQ(Gallery::NumberedName("2021-3-05--14-07-09_12.5.png", 3), "2021-3-05--14-07-09_12.5 (3).png");
}

TEST(DesktopGallery, WritesAPngInTheAlbumThatDecodesToThePicture)
{
    TestApp t;
    // Width and height differ, so a picture written with its sides swapped cannot pass.
    const engine::PicturePtr picture = Pattern(37, 23);
    Saver saver{t};
    const GallerySaveResult result = saver.Save(picture, ALBUM, "2021-3-05--14-07-09_12.5");

    ASSERT_TRUE(result.success) << result.error;
    const fs::path expected = t.dataDir() / "gallery" / ALBUM / "2021-3-05--14-07-09_12.5.png";
    EXPECT_EQ(result.path, expected);
    // Asked after the save, when the file already exists, and still the plain path: GetSavePath
    // gives the name without a clash number.
    EXPECT_EQ(Gallery::Current().GetSavePath(ALBUM, "2021-3-05--14-07-09_12.5"), expected);
    EXPECT_FALSE(saver.calledInside) << "the completion must come in a later frame, not inside the call";
    EXPECT_EQ(saver.completionThread, std::this_thread::get_id()) << "the completion runs on the main thread";

    const engine::PicturePtr decoded = DecodePicture(result.path);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 37);
    ASSERT_EQ(decoded->height(), 23);
    EXPECT_EQ(decoded->At(0, 0), picture->At(0, 0));
    // Green is 0 in the top row and 22 * 5 = 110 in the bottom one, so an upside-down file fails
    // here. The single pixels give a readable message; the memcmp below then covers the whole
    // picture.
    EXPECT_EQ(decoded->At(36, 0), picture->At(36, 0)) << "top row first: the file is upright";
    EXPECT_EQ(decoded->At(5, 22), picture->At(5, 22));
    EXPECT_EQ(std::memcmp(decoded->data(), picture->data(), picture->byteSize()), 0);
    EXPECT_EQ(FilesIn(expected.parent_path()), std::vector<std::string>{expected.filename().string()})
        << "no temporary file is left beside the picture";
}

TEST(DesktopGallery, AJpegNameGetsAJpegFile)
{
    TestApp t;
    Saver saver{t};
    const GallerySaveResult result = saver.Save(Pattern(16, 16), ALBUM, "look.jpg");
    ASSERT_TRUE(result.success) << result.error;
    // An unreadable file turns into an empty string, and the size check has to stop the test
    // before the bytes are indexed.
    const std::string bytes = engine::ReadFileToString(result.path).value_or("");
    ASSERT_GE(bytes.size(), 3u);
    // FF D8 opens a JPEG stream, so this looks at the content and not at the file name.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    const engine::PicturePtr decoded = DecodePicture(result.path);
    ASSERT_TRUE(decoded);
    // JPEG is lossy, so the pixels are not compared with the pattern; that it decodes at the right
    // width is enough.
    EXPECT_EQ(decoded->width(), 16);
}

TEST(DesktopGallery, ANameClashGetsANumberAndOverwritesNothing)
{
    TestApp t;
    const fs::path album = t->services().galleryFolder() / ALBUM;
    fs::create_directories(album);
    std::ofstream(album / "look.png") << "the player's own file";
    std::ofstream(album / "look (2).png") << "another one";

    Saver saver{t};
    // look.png and look (2).png are taken, so the first free name is number 3.
    const GallerySaveResult third = saver.Save(Pattern(8, 8), ALBUM, "look");
    ASSERT_TRUE(third.success) << third.error;
    EXPECT_EQ(third.path.filename(), "look (3).png");
    // With the extension spelled out the name is the same one, so it joins the same series and
    // gets number 4.
    const GallerySaveResult fourth = saver.Save(Pattern(8, 8), ALBUM, "look.png");
    ASSERT_TRUE(fourth.success) << fourth.error;
    EXPECT_EQ(fourth.path.filename(), "look (4).png");

    EXPECT_EQ(engine::ReadFileToString(album / "look.png"), "the player's own file");
    EXPECT_EQ(engine::ReadFileToString(album / "look (2).png"), "another one");
    EXPECT_TRUE(DecodePicture(album / "look (3).png"));
    // The space sorts before the dot, which puts the numbered names ahead of look.png.
    EXPECT_EQ(FilesIn(album), (std::vector<std::string>{"look (2).png", "look (3).png", "look (4).png", "look.png"}));
}

TEST(DesktopGallery, RefusedNamesWriteNothingAndSayWhy)
{
    struct Case { const char* why; std::string album; std::string name; };
    // Both arguments are covered, since the album becomes a path component just as the name does.
    // The NUL case again states its length, 5, to keep the characters after the NUL.
    const Case cases[] = {
        {"empty name", ALBUM, ""},
        {"a folder in the name", ALBUM, "../../escape"},
        {"a slash in the album", "Photo/Album", "look"},
        {"dot dot album", "..", "look"},
        {"hidden name", ALBUM, ".look"},
        {"NUL in the name", ALBUM, std::string("lo\0ok", 5)},
    };
    for (const Case& c : cases) {
        // A new app per case gives an empty log and an empty gallery folder, which the exact count
        // of 1 and the emptiness check rely on.
        TestApp t;
        Saver saver{t};
        const GallerySaveResult result = saver.Save(Pattern(4, 4), c.album, c.name);
        EXPECT_FALSE(result.success) << c.why;
        EXPECT_FALSE(result.error.empty()) << c.why;
        // A refusal is known at once but must still be reported later, like a save that went
        // through, so that callers see one order of events.
        EXPECT_FALSE(saver.calledInside) << c.why;
        EXPECT_EQ(t.log().CountContaining("Gallery: refused to save"), 1u) << c.why;
        EXPECT_TRUE(FilesIn(t->services().galleryFolder()).empty()) << c.why << ": nothing may be created";
        EXPECT_TRUE(Gallery::Current().GetSavePath(c.album, c.name).empty()) << c.why;
    }
}

TEST(DesktopGallery, AnAlbumThatCannotBeWrittenFailsWithTheReason)
{
    TestApp t;
    const fs::path gallery = t->services().galleryFolder();
    // A file where the album folder should be stops even a superuser.
    std::ofstream(gallery / ALBUM) << "not a folder";
    Saver saver{t};
    GallerySaveResult result = saver.Save(Pattern(4, 4), ALBUM, "look");
    EXPECT_FALSE(result.success);
    // The message has to name the album that could not be used.
    EXPECT_NE(result.error.find(ALBUM), std::string::npos) << result.error;
    EXPECT_EQ(engine::ReadFileToString(gallery / ALBUM), "not a folder");

    if (::geteuid() != 0) {   // permissions do not bind the superuser
        // The file in the album's place goes first; the second half tries a real folder that
        // merely lacks write permission.
        fs::remove(gallery / ALBUM);
        fs::create_directories(gallery / "ReadOnly");
        ::chmod((gallery / "ReadOnly").c_str(), 0555);
        result = saver.Save(Pattern(4, 4), "ReadOnly", "look");
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(FilesIn(gallery / "ReadOnly").empty());
        ::chmod((gallery / "ReadOnly").c_str(), 0755);
    }
}

TEST(DesktopGallery, NoPictureIsRefused)
{
    TestApp t;
    Saver saver{t};
    EXPECT_FALSE(saver.Save(nullptr, ALBUM, "look").success);
    // This pointer is not null, so the refusal has to look at the picture itself and not just at
    // the pointer.
    EXPECT_FALSE(saver.Save(std::make_shared<engine::Picture>(), ALBUM, "look").success);
    EXPECT_TRUE(FilesIn(t->services().galleryFolder()).empty());
}

TEST(DesktopGallery, TheSaveHoldsThePictureUntilItHasEndedAndThenLetsGo)
{
    TestApp t;
    std::optional<GallerySaveResult> result;
    // Observes the picture without owning it, so it cannot keep it alive.
    std::weak_ptr<engine::Picture> watch;
    {
        engine::PicturePtr picture = Pattern(64, 64);
        watch = picture;
        // Moved in, so from here on the test holds no reference and the save alone keeps the
        // pixels alive for the worker.
        Gallery::Current().SaveImageToGallery(std::move(picture), ALBUM, "held", [&](const GallerySaveResult& r) { result = r; });
    }
    for (int i = 0; i < 10 && !result; ++i) {
        t->jobs().WaitIdle();
        t.Frame();
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->success) << result->error;
    EXPECT_TRUE(watch.expired()) << "the picture must be released once the save has ended";
}

TEST(DesktopGallery, StalePartFilesOfEndedRunsAreRemovedOnTheFirstSave)
{
    TestApp t;
    const fs::path album = t->services().galleryFolder() / ALBUM;
    fs::create_directories(album);
    // A pid that cannot be running (above the kernel's limit) and this process's own.
    std::ofstream(album / ".poppet-99999999-3.part") << "torn";
    // Same name pattern, but with the pid of a process that is running: such a file may belong to
    // a save under way and has to survive.
    const std::string mine = ".poppet-" + std::to_string(::getpid()) + "-77.part";
    std::ofstream(album / mine) << "in progress";
    Saver saver{t};
    ASSERT_TRUE(saver.Save(Pattern(4, 4), ALBUM, "look").success);
    // The leading dot sorts first. The file with the impossible pid is gone, this process's own is
    // still there beside the new picture.
    EXPECT_EQ(FilesIn(album), (std::vector<std::string>{mine, "look.png"}));
}

/// A fake `xdg-user-dir` on PATH for the duration of a test.
class FakeXdgUserDir {
public:
    explicit FakeXdgUserDir(const std::string& script)
    {
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer and
        // not a constant string.
        std::string pattern = (fs::temp_directory_path() / "poppet-xdg-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
        const fs::path program = m_dir / "xdg-user-dir";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(program) << "#!/bin/sh\n" << script << "\n";
        ::chmod(program.c_str(), 0755);
        const char* path = std::getenv("PATH");
        // Copied, because the pointer from getenv may not outlive the setenv that follows. PATH
        // then holds the fake folder alone: a real helper on the machine cannot answer, and the
        // scripts must get by with shell built-ins such as echo and printf.
        m_oldPath = path ? path : "";
        ::setenv("PATH", m_dir.c_str(), 1);
    }
    // PATH is restored before the folder goes. The error code keeps remove_all from throwing out
    // of a destructor.
    ~FakeXdgUserDir()
    {
        ::setenv("PATH", m_oldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const fs::path& dir() const { return m_dir; }

private:
    fs::path m_dir;
    std::string m_oldPath;
};

TEST(DesktopGallery, ThePicturesFolderIsXdgUserDirsAbsoluteAnswerElseHomePictures)
{
    const fs::path home = "/home/player";
    struct Case { const char* why; std::string script; fs::path expected; };
    // The answer counts only if it is absolute, is not the home folder and comes with exit status
    // 0. "/home/player/" equals home once its trailing slash is dropped, and "exit 3" discards a
    // path that was already printed.
    const Case cases[] = {
        {"an absolute folder", "echo /data/My Pictures", "/data/My Pictures"},
        {"trailing slash", "echo /data/pics/", "/data/pics"},
        {"a relative answer", "echo Pictures", home / "Pictures"},
        {"the home folder itself (nothing configured)", "echo /home/player/", home / "Pictures"},
        {"no answer", "exit 0", home / "Pictures"},
        {"a failing helper", "echo /data/pics; exit 3", home / "Pictures"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so PATH is back to its old value before the next fake is
        // put in.
        FakeXdgUserDir fake(c.script);
        EXPECT_EQ(DesktopGallery::LookUpUserPicturesFolder(home), c.expected) << c.why;
    }
    {
        FakeXdgUserDir fake("exit 0");
        // PATH still names the now empty folder, so the lookup finds no program at all, even on a
        // machine that has the real helper.
        fs::remove(fake.dir() / "xdg-user-dir");
        EXPECT_EQ(DesktopGallery::LookUpUserPicturesFolder(home), home / "Pictures") << "no helper installed";
    }
}

TEST(DesktopGallery, TheHelperIsRunWithoutAShell)
{
    // The helper's arguments are fixed; its answer is only ever read. A shell would expand this marker.
    FakeXdgUserDir fake("printf '%s' \"$1\" > \"${0%/*}/argument\"; echo '/tmp/$(touch pwned)'");
    const fs::path folder = DesktopGallery::LookUpUserPicturesFolder("/home/player");
    EXPECT_EQ(folder, "/tmp/$(touch pwned)");
    EXPECT_EQ(engine::ReadFileToString(fake.dir() / "argument"), "PICTURES");
    // A relative path: an expanded marker would have created the file in the test's working
    // folder.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(DesktopGallery, ARunWithADataFolderSavesUnderIt)
{
    TestApp t;
    // Built directly and not installed, so this asks the desktop class itself which folder it
    // picks for an app with a data folder.
    auto gallery = std::make_shared<DesktopGallery>(t.app());
    EXPECT_EQ(gallery->PicturesFolder(), t.dataDir() / "gallery");
}

TEST(ScriptedGallery, SucceedsFailsOrAnswersLateAsTold)
{
    TestApp t;
    auto gallery = ScriptedGallery::Install(t.app());
    ASSERT_EQ(&Gallery::Current(), gallery.get());
    Saver saver{t};

    GallerySaveResult ok = saver.Save(Pattern(4, 4), ALBUM, "a");
    EXPECT_TRUE(ok.success);
    // The double still reports the path that the real gallery would have used, though no file is
    // there.
    EXPECT_EQ(ok.path, t.dataDir() / "gallery" / ALBUM / "a.png");
    EXPECT_FALSE(fs::exists(ok.path)) << "the double writes nothing";

    gallery->FailAll("no storage permission");
    GallerySaveResult failed = saver.Save(Pattern(4, 4), ALBUM, "b");
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.error, "no storage permission");

    EXPECT_FALSE(saver.Save(Pattern(4, 4), ALBUM, "..").success) << "refused like the real gallery";

    gallery->HoldAll();
    std::optional<GallerySaveResult> late;
    std::weak_ptr<engine::Picture> watch;
    {
        auto picture = Pattern(6, 3);
        watch = picture;
        // Passed as a copy, and the local pointer dies with the block, so during the ten frames
        // below only the double can be holding the picture.
        gallery->SaveImageToGallery(picture, ALBUM, "c", [&](const GallerySaveResult& r) { late = r; });
    }
    t.Frames(10);
    EXPECT_FALSE(late.has_value());
    EXPECT_EQ(gallery->heldCount(), 1u);
    EXPECT_FALSE(watch.expired()) << "a held save keeps its picture";
    // Requests are addressed by their index in requests(); the held one is the latest, index 3 of
    // 4.
    gallery->Succeed(gallery->requests().size() - 1);
    // The picture is released as soon as the answer is given, one frame before the completion
    // hears of it.
    EXPECT_TRUE(watch.expired()) << "an answered save lets go of it";
    EXPECT_FALSE(late.has_value()) << "the answer arrives on the next frame";
    t.Frame();
    ASSERT_TRUE(late.has_value());
    EXPECT_TRUE(late->success);
    EXPECT_EQ(gallery->requests().back().width, 6);
    // Saves a, b, the refused ".." and c: the refused one is recorded too. The width above is
    // still readable although the picture itself is gone.
    EXPECT_EQ(gallery->requests().size(), 4u);
}

} // namespace
} // namespace sdk::gallery
