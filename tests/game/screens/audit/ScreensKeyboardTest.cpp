// Every screen and popup played with the keyboard alone: Tab walks the top screen's controls in reading
// order with the ring showing, Shift+Tab walks back, and Return or Space operates the focused control.
#include "ScreensFixture.h"
#include "support/KeyboardWalk.h"

#include "engine/input/Key.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"

#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Kiln::View::Manager;
namespace Scenes = Kiln::View::SceneNames;

// Focus is compared as the words FocusedWords gives, so one check covers both which control is
// focused and the state it reports, as in "Music, off". The longest round expected here, the
// shop's twelve stops, is well under the 40 given to TabRound.
class ScreensKeyboardTest : public ScreensFixture {
protected:
    engine::EventSystem& Events() { return engine::EventSystem::Current(); }
    std::string Focused() { return engine::test::FocusedWords(); }
    std::vector<std::string> TabRound() { return engine::test::TabRound(input, 40); }
};

// False when there is no top screen, and also while the shield is up, even if the named screen is
// already on top. It changes nothing, so RunUntil can poll it.
bool TopIs(const char* name)
{
    const Kiln::View::Controller* top = Manager::TopController();
    return top && top->SceneName() == name && !Manager::IsActiveShield();
}

// All cases run in one showroom, in table order. Each opens its screen, walks the round forwards,
// takes one step back, operates one control and then returns to the showroom for the next case.
TEST_F(ScreensKeyboardTest, TabReadsEachScreenInOrderAndReturnOrSpaceOperatesTheFocusedControl)
{
    ASSERT_NE(Open(), nullptr);
    // The doll comes before Rebuild because the first case expects its card among the stops:
    // "Mimi", "Edit", "Delete" and "Place on the stage".
    NewDoll("Mimi");
    ASSERT_NE(Rebuild(), nullptr);
    t->prefs().SetInt(std::string(ShareScreenshotController::PREF_HAS_REVIEWED), 1);
    // These are running totals, never reset between cases. NO in the plain question brings
    // answeredNo to 1, TRY ON must leave it there with answeredYes still 0, and Yes in the
    // collection offer then brings answeredYes to 1. Moving or adding a case that answers a
    // question changes the later expected counts.
    int answeredNo = 0, answeredYes = 0, triedOn = 0;
    const CosmeticItemData locked = LockedItem();
    const auto offer = [&] {
        auto data = std::make_shared<BuyItemPopupSceneData>();
        data->itemData = locked;
        data->popupData = std::make_shared<PopupData>(PopupType::YES_NO, "Watch a video to unlock this item?", [&] { ++answeredYes; },
                                                      [&] { ++answeredNo; });
        data->onTryOn = [&] { ++triedOn; };
        return Stack(Scenes::BUYITEMPOPUP, data);
    };
    // Two screens go up here, the shop and then the offer above it. That is why this case expects
    // the shop on top after Yes, where the item offer expects the showroom.
    const auto collectionOffer = [&] {
        auto shop = std::make_shared<CollectionShopSceneData>();
        shop->itemIDToShow = locked.collection_id;
        if (!Stack(Scenes::COLLECTION_SHOP, shop)) return false;
        auto data = std::make_shared<BuyItemPopupSceneData>();
        data->collectionData = SQLDatabaseWrapper::GetCollectionData(locked.collection_id);
        data->popupData = std::make_shared<PopupData>(PopupType::YES_NO, "Watch a video to unlock this collection?", [&] { ++answeredYes; },
                                                      [&] { ++answeredNo; });
        return Stack(Scenes::BUYCOLLECTIONPOPUP, data);
    };

    // The field operate counts from one: 5 in the rating case means Close, Rating, 1 star, 2
    // stars, 3 stars, so order[4] is operated. It must be at least 1, since operate - 1 is used as
    // an index. The check in operated is polled, so it should only read state.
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
          // the strip's collections out of view come next, each scrolled in as Tab reaches it
          "Fairy Garden, locked, 0 of 5 videos", "Starry Night, locked, 0 of 3 videos", "Candy Pop, locked, 0 of 2 videos",
          "Cherry Blossom, locked, 0 of 3 videos", "Mermaid Cove, locked, 0 of 4 videos", "Cosy Autumn, locked, 0 of 3 videos",
          "Spring Garden, locked, 0 of 2 videos", "Watch 3 ads"},
         3, engine::Key::Return, [&] { return Focused() == "Winter Wonder, locked, 0 of 4 videos, selected"; }},
        {"the item offer", offer, {"No", "TRY ON", "Yes"}, 2, engine::Key::Return,
         [&] { return triedOn == 1 && answeredYes == 0 && answeredNo == 1 && TopIs(Scenes::SHOWROOM); }},
        {"the shop's collection offer", collectionOffer, {"No", "Yes"}, 2, engine::Key::Space,
         [&] { return answeredYes == 1 && answeredNo == 1 && TopIs(Scenes::COLLECTION_SHOP); }},
        {"the gallery", [&] { return Stack(Scenes::GALLERY); }, {"Close"}, 1, engine::Key::Return, [] { return TopIs(Scenes::SHOWROOM); }},
        {"the picture screen", [&] { return Stack(Scenes::SHARESCREENSHOT, std::make_shared<engine::Picture>(540, 960)); },
         {"Save", "Share", "Home"}, 3, engine::Key::Return, [] { return TopIs(Scenes::SHOWROOM); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(c.open()) << c.where << " did not open";
        t.Frames(2);
        EXPECT_EQ(TabRound(), c.order);
        // One step back lands on the last stop only if the round has left the focus on the first
        // one.
        input.PressKey(engine::Key::Tab, engine::Key::LeftShift);
        EXPECT_EQ(Focused(), c.order.back()) << "Shift+Tab from the first goes round to the last";

        // With the focus cleared, the n-th Tab reaches order[n - 1]. Without this the count would
        // start from the last control, where Shift+Tab left it.
        Events().SetSelectedGameObject(nullptr);
        for (int i = 0; i < c.operate; ++i) input.PressKey(engine::Key::Tab);
        EXPECT_EQ(Focused(), c.order[static_cast<size_t>(c.operate - 1)]);
        input.PressKey(c.key);
        EXPECT_TRUE(t.RunUntil(c.operated)) << "the focused " << c.order[static_cast<size_t>(c.operate - 1)] << " was not operated";
        // Some cases end with a screen still open, such as the settings or the shop, and the next
        // one must start from the showroom. An ASSERT failing inside this helper ends only the
        // helper, not the loop.
        BackToShowroom();
    }
}

TEST_F(ScreensKeyboardTest, ThePolicyTextIsReadAndScrolledByKeysAndReturnOnIAgreeAccepts)
{
    ASSERT_NE(Open(false), nullptr);
    ASSERT_TRUE(t.RunUntil([] { return TopIs(Scenes::POLICYAGREEMENT); }));
    t.Frames(2);
    const std::vector<std::string> order = TabRound();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "I AGREE");

    // The text is taller than its box: the first Tab stop is the text itself, and the arrows scroll it.
    Events().SetSelectedGameObject(nullptr);
    input.PressKey(engine::Key::Tab);
    engine::GameObject* focused = Events().currentSelectedGameObject();
    ASSERT_NE(focused, nullptr);
    engine::ScrollRect* scroll = focused->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr) << "the first stop is " << Focused();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(order[0].rfind("Poppet is played on this computer", 0), 0u) << order[0];
    ASSERT_GT(scroll->content->rect().height, scroll->ViewBounds().height) << "the text fits: nothing to scroll";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f) << "the text starts at its top";
    // The position runs from 1 at the top to 0 at the end. The limit of 40 presses makes a Down
    // key that does nothing fail the check below instead of looping forever.
    for (int i = 0; i < 40 && scroll->verticalNormalizedPosition() > 0.0f; ++i) input.PressKey(engine::Key::Down);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f) << "Down reaches the text's end";
    input.PressKey(engine::Key::Up);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.0f);
    input.PressKey(engine::Key::Return);
    EXPECT_TRUE(TopIs(Scenes::POLICYAGREEMENT)) << "Return on the text agrees to nothing";

    input.PressKey(engine::Key::Tab);
    ASSERT_EQ(Focused(), "I AGREE");
    input.PressKey(engine::Key::Return);
    // Both must hold: the acceptance is in the preferences and the showroom is on top. The default
    // of 0 keeps an unwritten preference from passing.
    EXPECT_TRUE(t.RunUntil([this] { return t->prefs().GetInt(ShowroomController::PREF_HAS_ACCEPTED_POLICY, 0) == 1 && TopIs(Scenes::SHOWROOM); }));
}

TEST_F(ScreensKeyboardTest, TabEntersTheCardsNameFieldTypingRenamesAndReturnEndsTheEdit)
{
    ASSERT_NE(Open(), nullptr);
    const auto doll = NewDoll("Mimi");
    ShowroomController* showroom = Rebuild();
    ASSERT_NE(showroom, nullptr);
    ASSERT_FALSE(showroom->Cards().empty());
    // The first card is taken to be Mimi's. The look-up by doll->id further down confirms it,
    // because the new name has to turn up under that doll.
    engine::InputField* field = showroom->Cards().front()->nameInput.Get();
    ASSERT_NE(field, nullptr);

    Events().SetSelectedGameObject(nullptr);
    // The focus is tested before each press, so the loop stops on the field without stepping past
    // it, and 40 presses end it if the field is never reached.
    for (int i = 0; i < 40 && Events().currentSelectedGameObject() != field->gameObject(); ++i) input.PressKey(engine::Key::Tab);
    ASSERT_EQ(Events().currentSelectedGameObject(), field->gameObject()) << "Tab never reached the name field";
    EXPECT_TRUE(Events().focusVisible());
    EXPECT_TRUE(field->isFocused()) << "Tab into the field starts the edit";
    input.Type("Lulu");   // the whole name was selected: typing replaces it
    t.Frame();
    EXPECT_EQ(field->text(), "Lulu");
    input.PressKey(engine::Key::Return);
    t.Frame();
    EXPECT_FALSE(field->isFocused()) << "Return ends the edit";
    const UserData stored = Stored();
    const auto saved = stored.characterSaves.find(std::to_string(doll->id));
    ASSERT_NE(saved, stored.characterSaves.end());
    EXPECT_EQ(saved->second->GetDisplayName(), "Lulu") << "the new name is stored";
    EXPECT_EQ(Events().currentSelectedGameObject(), field->gameObject()) << "the focus stays on the field";

    // Return on the focused field starts a new edit; Tab away ends it and moves on.
    input.PressKey(engine::Key::Return);
    EXPECT_TRUE(field->isFocused());
    input.PressKey(engine::Key::Tab);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Focused(), "Edit");
}

TEST_F(ScreensKeyboardTest, TheArrowKeysMoveTheFocusedVolumeSlider)
{
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Stack(Scenes::SETTING));
    t.Frames(2);
    // Close, the music switch, then the volume: the third stop is the slider.
    for (int i = 0; i < 3; ++i) input.PressKey(engine::Key::Tab);
    ASSERT_EQ(Focused(), "Music volume, 100 percent");
    // Each arrow moves the volume by 10 percent: two Lefts take 100 to 80, and one Right brings it
    // to 90. Left goes first because the slider starts at 100 percent.
    input.PressKey(engine::Key::Left);
    input.PressKey(engine::Key::Left);
    EXPECT_EQ(Focused(), "Music volume, 80 percent");
    input.PressKey(engine::Key::Right);
    EXPECT_EQ(Focused(), "Music volume, 90 percent");
}

} // namespace
} // namespace game::test
