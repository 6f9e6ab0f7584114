// Every screen and popup played with the keyboard alone: Tab walks the top screen's controls in reading
// order with the ring showing, Shift+Tab walks back, and Return or Space operates the focused control.
#include "ScreensFixture.h"

#include "engine/input/Key.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ReadAloud.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"

#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Kiln::View::Manager;
namespace Scenes = Kiln::View::SceneNames;

class ScreensKeyboardTest : public ScreensFixture {
protected:
    engine::EventSystem& Events() { return engine::EventSystem::Current(); }
    std::string Focused()
    {
        engine::GameObject* o = Events().currentSelectedGameObject();
        return o ? engine::ReadAloud::WordsFor(o) : std::string("<nothing>");
    }
    /// The words of each control Tab reaches from no focus, once round (until the first comes back).
    std::vector<std::string> TabRound()
    {
        Events().SetSelectedGameObject(nullptr);
        std::vector<std::string> words;
        engine::GameObject* first = nullptr;
        for (int i = 0; i < 40; ++i) {
            input.PressKey(engine::Key::Tab);
            engine::GameObject* o = Events().currentSelectedGameObject();
            if (!o || o == first) break;
            if (!first) first = o;
            EXPECT_TRUE(Events().focusVisible());
            words.push_back(engine::ReadAloud::WordsFor(o));
        }
        return words;
    }
};

bool TopIs(const char* name)
{
    const Kiln::View::Controller* top = Manager::TopController();
    return top && top->SceneName() == name && !Manager::IsActiveShield();
}

TEST_F(ScreensKeyboardTest, TabReadsEachScreenInOrderAndReturnOrSpaceOperatesTheFocusedControl)
{
    ASSERT_NE(Open(), nullptr);
    NewDoll("Mimi");
    ASSERT_NE(Rebuild(), nullptr);
    t->prefs().SetInt(std::string(ShareScreenshotController::PREF_HAS_REVIEWED), 1);
    int answeredNo = 0, answeredYes = 0;

    struct Case {
        const char* where;
        std::function<bool()> open;
        std::vector<std::string> order;   // one round of Tab from no focus
        int operate;                      // how many Tabs reach the control operated
        engine::Key key;
        std::function<bool()> operated;
    };
    const Case cases[] = {
        {"the showroom", [] { return true; },
         {"Settings", "Gallery", "Clear", "Picture", "Backgrounds and effects", "New doll", "Mimi", "Edit", "Delete", "Place on the stage"},
         1, engine::Key::Return, [] { return TopIs(Scenes::SETTING); }},
        {"the settings", [&] { return Stack(Scenes::SETTING); },
         {"Close", "Music, on", "Music volume, 100 percent", "Sounds, on", "Sounds volume, 100 percent", "Analytics file, on", "Read aloud, off", "DONE"},
         2, engine::Key::Space, [&] { return Focused() == "Music, off"; }},
        {"the rating question", [&] { return Stack(Scenes::RATEPOPUP, PopupData(PopupType::OK, "Thanks")); },
         {"Close", "Rating, 0 stars", "1 star", "2 stars", "3 stars", "4 stars", "5 stars", "RATE"},
         5, engine::Key::Return, [&] { return Focused() == "3 stars, chosen"; }},
        {"a question", [&] { return Stack(Scenes::POPUP, PopupData(PopupType::YES_NO, "Delete this doll?", [&] { ++answeredYes; }, [&] { ++answeredNo; })); },
         {"NO", "YES"}, 1, engine::Key::Return, [&] { return answeredNo == 1 && answeredYes == 0; }},
        {"the shop", [&] { return Stack(Scenes::COLLECTION_SHOP, std::make_shared<CollectionShopSceneData>()); },
         {"Close", "Sweet Lolita, locked, 0 of 3 videos, selected", "Winter Wonder, locked, 0 of 4 videos", "Beach Day, locked, 0 of 2 videos",
          "Watch 3 ads"},
         3, engine::Key::Return, [&] { return Focused() == "Winter Wonder, locked, 0 of 4 videos, selected"; }},
        {"the gallery", [&] { return Stack(Scenes::GALLERY); }, {"Close"}, 1, engine::Key::Return, [] { return TopIs(Scenes::SHOWROOM); }},
        {"the picture screen", [&] { return Stack(Scenes::SHARESCREENSHOT, std::make_shared<engine::Picture>(540, 960)); },
         {"Save", "Share", "Home"}, 3, engine::Key::Return, [] { return TopIs(Scenes::SHOWROOM); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(c.open()) << c.where << " did not open";
        t.Frames(2);
        EXPECT_EQ(TabRound(), c.order);
        input.PressKey(engine::Key::Tab, engine::Key::LeftShift);
        EXPECT_EQ(Focused(), c.order.back()) << "Shift+Tab from the first goes round to the last";

        Events().SetSelectedGameObject(nullptr);
        for (int i = 0; i < c.operate; ++i) input.PressKey(engine::Key::Tab);
        EXPECT_EQ(Focused(), c.order[static_cast<size_t>(c.operate - 1)]);
        input.PressKey(c.key);
        EXPECT_TRUE(t.RunUntil(c.operated)) << "the focused " << c.order[static_cast<size_t>(c.operate - 1)] << " was not operated";
        BackToShowroom();
    }
}

TEST_F(ScreensKeyboardTest, TheArrowKeysMoveTheFocusedVolumeSlider)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Stack(Scenes::SETTING));
    t.Frames(2);
    for (int i = 0; i < 3; ++i) input.PressKey(engine::Key::Tab);
    ASSERT_EQ(Focused(), "Music volume, 100 percent");
    input.PressKey(engine::Key::Left);
    input.PressKey(engine::Key::Left);
    EXPECT_EQ(Focused(), "Music volume, 80 percent");
    input.PressKey(engine::Key::Right);
    EXPECT_EQ(Focused(), "Music volume, 90 percent");
}

} // namespace
} // namespace game::test
