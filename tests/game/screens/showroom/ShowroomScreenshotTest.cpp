// Pictures of the showroom kept in <build>/showroom-shots to look at: three dolls on a background with an
// effect, one selected with its remove button and handle, and the first start with the policy screen.
#include "support/ShowroomFixture.h"

#include "engine/render/Png.h"
#include "game/doll/ObjectCosmeticDisplay.h"

#include <filesystem>

namespace game::test {
namespace {

std::filesystem::path ShotPath(const char* name)
{
    const std::filesystem::path folder = std::filesystem::path(POPPET_BINARY_DIR) / "showroom-shots";
    std::filesystem::create_directories(folder);
    return folder / name;
}

class ShowroomScreenshotTest : public ShowroomFixture {};

TEST_F(ShowroomScreenshotTest, ThreeDollsOnABackgroundWithAnEffectOneSelected)
{
    for (const char* name : {"Ann", "Bea", "Cleo"}) NewDoll(name);
    ShowroomController* screen = Open();
    const auto cards = screen->Cards();
    ASSERT_EQ(cards.size(), 3u);
    const float xs[] = {-1.8f, 0.0f, 1.8f};
    for (size_t i = 0; i < 3; ++i) {
        ShowroomCharacter* doll = Place(screen, cards[i]);
        ASSERT_NE(doll, nullptr);
        doll->ApplyPose({xs[i], 0.2f, 0.0f, 0.7f});
    }
    auto garden = SQLDatabaseWrapper::GetCosmeticItemData(218);
    auto hearts = SQLDatabaseWrapper::GetCosmeticItemData("Hearts");
    ASSERT_TRUE(garden && hearts);
    screen->OnItemClick(nullptr, *garden);
    screen->OnItemClick(nullptr, *hearts);
    t.Frames(30);
    input.TapWorld(screen->showroomCharacters[1]->WorldCentre());
    t.Frames(2);
    engine::PicturePtr frame = input.CaptureFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("three_dolls.png")));
}

TEST_F(ShowroomScreenshotTest, FirstStartWithThePolicyScreen)
{
    Open(false);
    t.AdvanceSeconds(1.0);
    engine::PicturePtr frame = input.CaptureFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("first_start.png")));
}

} // namespace
} // namespace game::test
