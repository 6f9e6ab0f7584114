// The capture every capturing screen uses and the share component's text and screenshot shares: the picture
// is the game's own drawing without the ads' overlay, upright, at the frame's pixel size when it is read.
#include "ShareScreenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AppServices.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/sharescreenshot/ShareScript.h"
#include "sdk/testing/ScriptedShareSheet.h"

#include <optional>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Rgb;

// The camera clears to STAGE and the pixel checks compare against STAGE_RGB, so the two must
// change together: 0x3366CC is red 0x33, green 0x66, blue 0xCC.
constexpr engine::Color STAGE = engine::Color::FromHex(0x3366CC);
constexpr Rgb STAGE_RGB{0x33, 0x66, 0xCC};
constexpr Rgb MARK_RGB{255, 0, 0};
constexpr int MARK = 20;   // the red square's side, screen points, in the top-left corner

/// A white band over the top of the screen, drawn where the ads SDK's banner is.
struct BannerBand final : engine::IOverlayLayer {
    void DrawOverlay(engine::Painter& painter, const engine::GameView& view) override
    {
        // View y grows upwards, so the rectangle starts 30 below the top edge: in a view 320 high
        // it covers y 290 to 320, which is rows 0 to 29 of a picture, whose rows count down from
        // the top.
        painter.FillRect({0.0f, view.size().y - 30.0f, view.size().x, 30.0f}, engine::Color::White());
    }
};

// Sets up a scene with known pixels: a plain background, a red mark in one corner only, and an
// overlay that must stay out of captures. The mark sits in one corner so that a flipped picture
// cannot pass. Member order matters: input is built on t, and banner, declared after both, is
// destroyed before them.
class ShareScriptTest : public ::testing::Test {
protected:
    ShareScriptTest() : input(t, 180, 320)
    {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->isMainCamera = true;
        camera->backgroundColor = STAGE;
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas", nullptr, {.referenceSize = {0.0f, 0.0f}});
        // Anchored to the top-left corner with its centre half a side in: with MARK 20 the centre
        // is at (10, -10), so the square covers the first 20 columns and rows, and pixel (10, 10)
        // is its middle.
        engine::UiFactory::CreateImage(canvas->gameObject(), "Mark",
                                       engine::UiPlacement::At({0.0f, 1.0f}, {MARK * 0.5f, -MARK * 0.5f}, {MARK, MARK}),
                                       nullptr, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        owner = GameObject::Create("Owner")->AddComponent<ShareScript>();
        input.render().AddOverlay(&banner);
        // One frame runs before the test body, so a capture asked for there belongs to a later
        // frame than the one that first shows the scene.
        t.Frame();
    }
    ~ShareScriptTest() override
    {
        // The renderer holds the banner's address, and banner dies before input and t do, so it is
        // taken off here while both still exist. Current() is checked for null before it is used.
        if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->RemoveOverlay(&banner);
    }

    engine::test::TestApp t;
    engine::test::InputDriver input;
    BannerBand banner;
    ShareScript* owner = nullptr;
};

TEST_F(ShareScriptTest, TheCaptureIsTheGamesDrawingWithoutTheOverlayUprightAtTheFramesSize)
{
    engine::PicturePtr picture;
    int calls = 0;
    // The callback writes to locals by reference, which works because it runs inside the t.Frame()
    // below, before they go out of scope. Counting calls, rather than noting one, also catches a
    // picture delivered twice.
    ShareScript::ScreenshotToTexture2D(*owner, [&](engine::PicturePtr p) {
        ++calls;
        picture = std::move(p);
    });
    EXPECT_EQ(calls, 0) << "the picture comes at the end of the frame";
    t.Frame();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 180);
    EXPECT_EQ(picture->height(), 320);
    // Row 10 also lies inside the band's 30 rows, so red here shows two things at once: the
    // picture is upright and the white band was not drawn over the mark.
    EXPECT_EQ(picture->At(MARK / 2, MARK / 2), MARK_RGB) << "the top-left mark is at the top: upright";
    EXPECT_EQ(picture->At(90, 310), STAGE_RGB) << "no banner pixels under the overlay's band";
    EXPECT_EQ(picture->At(90, 160), STAGE_RGB);

    // The control for the checks above: the presented frame does contain the band, so its absence
    // from the capture is not just an overlay that never drew. Column 90 is clear of the mark and
    // row 5 is inside the band.
    const engine::PicturePtr presented = input.CaptureFrame(true);
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->At(90, 5), (Rgb{255, 255, 255})) << "the band is drawn in the presented frame";

    // The PNG made from the picture reads back the same way up.
    const fs::path file = t->services().cacheFolder() / "capture.png";
    ASSERT_TRUE(engine::Png::Write(*picture, file));
    const engine::PicturePtr decoded = DecodePicture(file);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePixels(*decoded, *picture));
}

TEST_F(ShareScriptTest, TheSizeIsTheFramesWhenItIsReadEvenAfterAResize)
{
    engine::PicturePtr picture;
    ShareScript::ScreenshotToTexture2D(*owner, [&](engine::PicturePtr p) { picture = std::move(p); });
    // Resize belongs to the concrete software renderer, hence the cast. It is called after the
    // request and before the frame ends, so a size remembered at request time would give 180 by
    // 320 instead of 120 by 200.
    auto* software = dynamic_cast<engine::SoftwareRenderer*>(&input.render().backend());
    ASSERT_NE(software, nullptr);
    ASSERT_TRUE(software->Resize(120, 200));
    t.Frame();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 120);
    EXPECT_EQ(picture->height(), 200);
    EXPECT_EQ(picture->At(MARK / 2, MARK / 2), MARK_RGB);
    EXPECT_EQ(picture->At(60, 100), STAGE_RGB);
}

TEST_F(ShareScriptTest, ACallerDestroyedBeforeTheEndOfTheFrameGetsNothing)
{
    bool called = false;
    ShareScript::ScreenshotToTexture2D(*owner, [&](engine::PicturePtr) { called = true; });
    GameObject::Destroy(owner->gameObject());
    // A picture normally arrives after one frame, so two frames leave room for a late callback to
    // show itself.
    t.Frames(2);
    EXPECT_FALSE(called);
}

TEST_F(ShareScriptTest, ShareTextSendsTheSubjectTitleAndTextWithoutAFile)
{
    auto sheet = sdk::share::ScriptedShareSheet::Install(t.app());
    owner->ShareText();
    // No frame runs between the call and this check: the text share reaches the sheet at once.
    ASSERT_EQ(sheet->requests().size(), 1u);
    const sdk::share::ShareRequest& r = sheet->requests()[0].request;
    EXPECT_TRUE(r.files.empty());
    EXPECT_EQ(r.subject, "Poppet");
    EXPECT_EQ(r.title, "Poppet");
    EXPECT_EQ(r.text, "#Poppet #DressUp");
}

TEST_F(ShareScriptTest, ShareScreenshotWritesTheFrameAsTheShareFileWithoutOpeningTheSheet)
{
    auto sheet = sdk::share::ScriptedShareSheet::Install(t.app());
    // Empty until the callback runs, which keeps "no answer yet" apart from an answer of false;
    // the loop below stops on either answer.
    std::optional<bool> written;
    owner->ShareScreenshot([&](bool ok) { written = ok; });
    // Each round lets background jobs finish and then runs a frame, in which the result can reach
    // the callback. Twenty rounds bound the wait, so a lost answer fails the test rather than
    // hanging it.
    for (int i = 0; i < 20 && !written; ++i) {
        t->jobs().WaitIdle();
        t.Frame();
    }
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(*written);
    const engine::PicturePtr file = DecodePicture(ShareScript::SharedFilePath());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width(), 180);
    EXPECT_EQ(file->At(MARK / 2, MARK / 2), MARK_RGB);
    EXPECT_EQ(file->At(90, 310), STAGE_RGB);
    EXPECT_TRUE(sheet->requests().empty());
}

TEST_F(ShareScriptTest, AShareWithoutAPictureOpensNothing)
{
    RegisterDialogScenes();
    auto sheet = sdk::share::ScriptedShareSheet::Install(t.app());
    std::optional<bool> done;
    owner->ShareTexture(nullptr, [&](bool ok) { done = ok; });
    t.Frames(3);
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(*done);
    EXPECT_TRUE(sheet->requests().empty());
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Error, "There is no picture to share"));
}

TEST(ShareScriptDataDir, AFolderWithASpaceAndAQuoteReachesTheOpenerAsOneAddress)
{
    std::string pattern = (fs::temp_directory_path() / "poppet-sharescript-XXXXXX").string();
    // mkdtemp replaces the X characters inside the buffer it is given, so it needs a writable
    // string and not a literal.
    const fs::path root = ::mkdtemp(pattern.data());
    {
        // The app lives in this inner block so that it has shut down before its data folder is
        // removed below.
        engine::AppConfig config;
        config.dataDir = root / "Jo's \"best\" dolls";
        config.headless = true;
        config.manualClock = true;
        config.fixedStep = 1.0 / 60.0;
        config.logToFile = false;
        engine::App app(config);
        engine::test::InputDriver input(app, 64, 64);
        auto* script = GameObject::Create("Owner")->AddComponent<ShareScript>();
        std::optional<bool> done;
        script->ShareTexture(PatternPicture(8, 8), [&](bool ok) { done = ok; });
        for (int i = 0; i < 20 && !done; ++i) {
            app.jobs().WaitIdle();
            app.Tick();
        }
        ASSERT_TRUE(done.has_value());
        EXPECT_TRUE(*done);
        // This test installs no scripted sheet, so the share ends at the URL opener and is read
        // from there.
        const std::vector<std::string> urls = app.services().openedUrls();
        ASSERT_EQ(urls.size(), 1u);
        // Only the awkward folder name is escaped in the expected address: ' becomes %27, a space
        // %20 and " %22. The slashes stay, and root is taken as it is, so the temporary path must
        // not need escaping itself.
        EXPECT_EQ(urls[0], "file://" + (root / "").string() + "Jo%27s%20%22best%22%20dolls/cache/shared_img.png");
        EXPECT_TRUE(DecodePicture(root / "Jo's \"best\" dolls" / "cache" / "shared_img.png"));
    }
    std::error_code ec;
    // The error_code overload reports a failure without throwing, so a clean-up problem does not
    // fail the test.
    fs::remove_all(root, ec);
}

} // namespace
} // namespace game::test
