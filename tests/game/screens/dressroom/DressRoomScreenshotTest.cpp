// Pictures of the dress room kept for review (build folder "dressroom-shots"): a doll in a full outfit with
// the colour panel open. The game's own headless runs (tests/data/dressroom/make_shots.sh) take the rest.
#include "support/DressRoomFixture.h"

#include "engine/core/AtomicFile.h"
#include "engine/launch/LaunchScript.h"
#include "engine/render/Png.h"

namespace game::test {
namespace {

class DressRoomScreenshotTest : public DressRoomFixture {
protected:
    // Passes the fixture a larger portrait view of 540 by 960 for the pictures.
    DressRoomScreenshotTest() : DressRoomFixture(540, 960) {}

    static std::filesystem::path ShotPath(const char* name)
    {
        const std::filesystem::path folder = std::filesystem::path(POPPET_BINARY_DIR) / "dressroom-shots";
        // Does nothing when the folder is already there, so the tests can call this in any order
        // and on repeated runs.
        std::filesystem::create_directories(folder);
        return folder / name;
    }
    /// A saved doll in a full outfit, with a recoloured top and hair.
    static std::shared_ptr<CharacterData> Outfit()
    {
        auto doll = User::CreateCharacter();
        // The items' own categories choose the slots, so the order of the ids matters only if two
        // share a category, where the later one would win.
        for (const int id : {54, 65, 31, 22, 39, 71, 115, 129, 142, 104, 173, 155, 189, 182, 211, 245, 201})
            doll->GetEquipSlot(Item(id).GetItemCategory()).SetEquipItem(Item(id));
        doll->GetEquipSlot(C::tshirt).SetColor({0.55f, 0.75f, 1.0f, 1.0f});
        doll->GetEquipSlot(C::hair_1).SetColor({0.55f, 0.3f, 0.2f, 1.0f});
        doll->GetEquipSlot(C::hair_2).SetColor({0.55f, 0.3f, 0.2f, 1.0f});
        return doll;
    }
};

TEST_F(DressRoomScreenshotTest, AFullOutfitWithThePickerOpen)
{
    ASSERT_NE(Open(DressRoomDoll::Make(Outfit())), nullptr);
    TapTab(C::tshirt);
    t.AdvanceSeconds(0.6);
    const engine::PicturePtr frame = input.CaptureFrame(true);
    ASSERT_TRUE(frame);
    // The picture is written before the panel is checked, so it is there to look at even when that
    // check fails.
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("dressroom_outfit_picker.png")));
    EXPECT_TRUE(Room()->isPickerShown());
}

TEST_F(DressRoomScreenshotTest, TheHairPickerWithItsLinkToggle)
{
    ASSERT_NE(Open(DressRoomDoll::Make(Outfit())), nullptr);
    TapTab(C::hair_1);
    t.AdvanceSeconds(0.6);
    const engine::PicturePtr frame = input.CaptureFrame(true);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("dressroom_hair_linked.png")));
    ASSERT_TRUE(Room()->isPickerShown());
    const auto screenRect = [](engine::GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->frameScreenRect();
    };
    const engine::Rect panel = screenRect(Picker().gameObject());
    const engine::Rect toggle = screenRect(Picker().linkToggle.Get());
    EXPECT_TRUE(Picker().linkToggle->activeInHierarchy());
    // Two opposite corners are enough for upright rectangles. The far corner is taken one unit
    // inside: a toggle from x 100 to 140 is tested at 139, so one that ends flush with the panel's
    // edge still counts as inside.
    EXPECT_TRUE(panel.Contains({toggle.x, toggle.y}) && panel.Contains({toggle.xMax() - 1, toggle.yMax() - 1}));
    EXPECT_FALSE(toggle.Overlaps(screenRect(Picker().colorPalette.Get()))) << "no swatch under the toggle";
}

// Needs no dress room, hence the plain test: the scripts are read and parsed but not run.
TEST(DressRoomShotScripts, TheReviewScriptsAreWellFormed)
{
    for (const char* name : {"dressroom_save.script", "save_failure.script"}) {
        const auto text = engine::ReadFileToString(std::filesystem::path(POPPET_TEST_DATA_DIR) / "dressroom" / name);
        ASSERT_TRUE(text) << name;
        const engine::ParsedScript script = engine::ParseScript(*text);
        // The first error is read only when there is one, since taking the front of an empty list
        // is undefined.
        EXPECT_TRUE(script.errors.empty()) << name << ": " << (script.errors.empty() ? "" : script.errors.front());
        // An empty script could parse without errors, so having commands is checked separately.
        EXPECT_FALSE(script.commands.empty()) << name;
    }
}

} // namespace
} // namespace game::test
