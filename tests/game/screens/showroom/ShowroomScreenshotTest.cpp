// Pictures of the showroom kept in <build>/showroom-shots to look at: three dolls on a background with an
// effect, one selected with its remove button and handle, and the first start with the policy screen.
#include "support/ShowroomFixture.h"

#include "engine/render/FontFallback.h"
#include "engine/render/Png.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/doll/ObjectCosmeticDisplay.h"

#include <fmt/format.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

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

// And the card strip with names in other scripts, a card with an emoji and one with a character no face has.
TEST_F(ShowroomScreenshotTest, CardsNamedInEveryScriptShowTheirLettersAndAMarkForWhatNoFaceHas)
{
    const std::string names[] = {"Ζωή Маша", "שרה", "ليلى", "小美", "Mimi 🌸", "Ann\xEE\x80\x80"};
    for (const std::string& name : names) NewDoll(name.c_str());
    ShowroomController* screen = Open();
    const auto cards = screen->Cards();
    ASSERT_EQ(cards.size(), std::size(names));
    auto* chain = engine::FontFallback::Find();
    ASSERT_NE(chain, nullptr);
    std::set<std::string> shown;
    for (CharacterSaveDisplay* card : cards) {
        const engine::InputField* field = card->nameInput.Get();
        ASSERT_NE(field, nullptr);
        shown.insert(field->text());   // the saved name, unchanged
        const engine::Text* label = field->textComponent.Get();
        std::string drawn;
        for (const auto& run : chain->Split(*label->fontInUse(), label->text)) drawn += run.text;
        const bool undrawable = field->text().find("\xEE\x80\x80") != std::string::npos;
        EXPECT_EQ(drawn.find("\xEF\xBF\xBD") != std::string::npos, undrawable) << field->text();
    }
    EXPECT_EQ(shown, std::set<std::string>(std::begin(names), std::end(names)));
    // The strip shows two cards at a time: one picture at its start, middle and end.
    auto* strip = cards.front()->gameObject()->GetComponentInParent<engine::ScrollRect>();
    ASSERT_NE(strip, nullptr);
    for (int shot = 0; shot < 3; ++shot) {
        strip->SetNormalizedPosition({shot * 0.5f, 0.0f});
        t.Frames(2);
        engine::PicturePtr frame = input.CaptureFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(engine::Png::Write(*frame, ShotPath(fmt::format("cards_in_every_script_{}.png", shot + 1).c_str())));
    }
}

} // namespace
} // namespace game::test
