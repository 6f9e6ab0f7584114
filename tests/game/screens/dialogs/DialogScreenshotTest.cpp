// Headless screenshots of the four dialogs as the player sees them (540 x 960, the phone-shaped window),
// written to <build>/screenshots/dialogs/<scene>.png for looking at. Also checks that each dialog drew its
// panel over the dimmed screen beneath.
#include "DialogFixture.h"

#include "engine/render/Png.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/RatePopupController.h"

#include <filesystem>

namespace dialogs_test {
namespace {

using engine::test::InputDriver;

std::filesystem::path ShotPath(const std::string& name)
{
    return std::filesystem::path(POPPET_BINARY_DIR) / "screenshots" / "dialogs" / (name + ".png");
}

TEST(DialogScreenshots, EachDialogDrawsItsPanelOverTheDimmedScreen)
{
    struct Shot { const char* file; const char* scene; Kiln::View::ScreenArgument data; int stars; };
    const Shot shots[] = {
        {"Popup", "Popup", game::PopupData(game::PopupType::YES_NO, "Watch a video to unlock this item?"), 0},
        {"Popup_OK", "Popup", game::PopupData(game::PopupType::OK, "You got a new item!"), 0},
        {"RatePopup", "RatePopup", game::PopupData(game::PopupType::OK, "Thank you!"), 4},
        {"Setting", "Setting", {}, 0},
        {"PolicyAgreement", "PolicyAgreement", {}, 0},
    };
    DialogFlow f(540, 960);
    const engine::Rgb backdrop = InputDriver::Pixel(*f.input.CaptureFrame(), 20, 900);
    for (const auto& shot : shots) {
        auto* screen = f.Open(shot.scene, shot.data);
        ASSERT_NE(screen, nullptr) << shot.file;
        if (shot.stars > 0) dynamic_cast<game::RatePopupController*>(screen)->OnStarButton(shot.stars);
        engine::PicturePtr frame = f.input.CaptureFrame();
        ASSERT_TRUE(frame && !frame->empty());
        EXPECT_TRUE(engine::Png::Write(*frame, ShotPath(shot.file))) << shot.file;

        // The corner is the home screen under the dialog's dim; just inside the panel's left edge, half way
        // up, is its cream face.
        const engine::Rgb corner = InputDriver::Pixel(*frame, 20, 900);
        EXPECT_LT(corner.r, backdrop.r) << shot.file << ": the screen beneath is dimmed";
        engine::GameObject* panel = screen->gameObject()->FindChild("Canvas/Panel");
        ASSERT_NE(panel, nullptr) << shot.file;
        const engine::Rect area = panel->GetComponent<engine::RectTransform>()->frameScreenRect();
        const engine::Rgb face = InputDriver::Pixel(*frame, static_cast<int>(area.x + 16),
                                                    frame->height() - 1 - static_cast<int>(area.center().y));
        EXPECT_GT(face.r, 240) << shot.file << ": the panel is drawn";
        EXPECT_GT(face.g, 230) << shot.file;

        Kiln::View::Manager::Close();
        ASSERT_TRUE(f.WaitForDepth(1)) << shot.file;
    }
}

} // namespace
} // namespace dialogs_test
