// The buy popups: picture and buttons from the record, answers after the close, Return and the back key,
// and records that say too little.
#include "ShopTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"
#include "game/screens/shop/BuyCollectionPopupController.h"
#include "game/screens/shop/BuyItemPopupController.h"

#include <gtest/gtest.h>

namespace shop_test {
namespace {

using game::BuyItemPopupController;
using game::PopupData;
using game::PopupType;

// Popups are opened over a host screen with records of different shapes, checked for what they
// show, and then answered by button or key. The record's actions raise counters shared with the
// test, which reads them once the screen stack is back to depth 1, with just the host left.
// Reading earlier would miss the answer, since an action runs after its popup has closed.
// OpenPopup keeps a single host under all popups of a world, and that is what makes depth 1 mean
// "closed".
constexpr const char* BUY_ITEM_POPUP = "BuyItemPopup";

// Counters, not flags, so that an action run twice fails the test as well.
struct Answers {
    int ok = 0;
    int cancel = 0;
};

// The default item, 163, is the one whose thumbnail the first test looks up as "hat_crown";
// changing the number breaks that comparison.
std::shared_ptr<game::BuyItemPopupSceneData> Record(PopupType type, std::shared_ptr<Answers> answers, int itemId = 163)
{
    auto data = std::make_shared<game::BuyItemPopupSceneData>();
    data->itemData = inventory_test::Item(itemId);
    // The first action is for OK or YES, the second for NO or cancel. Both hold the counters by
    // shared pointer, so the counters live as long as the record does.
    data->popupData = std::make_shared<PopupData>(
        type, "Watch a video to get this item!", [answers] { ++answers->ok; }, [answers] { ++answers->cancel; });
    return data;
}

BuyItemPopupController* OpenPopup(InventoryWorld& world, const std::string& scene, Kiln::View::ScreenArgument data)
{
    // A host is opened just once per world. A second one would add to the stack, and waiting for
    // depth 1 would no longer tell that the popup has closed.
    if (!world.Host()) world.OpenHost(inventory_test::ShowroomLists());
    auto* popup = world.Open<BuyItemPopupController>(scene, std::move(data));
    world.input.Frame();
    return popup;
}

TEST(BuyItemPopup, TheItemPopupShowsTheThumbnailAtItsSizeAndTheCollectionPopupThePictureFitted)
{
    InventoryWorld world;
    auto answers = std::make_shared<Answers>();
    BuyItemPopupController* popup = OpenPopup(world, BUY_ITEM_POPUP, Record(PopupType::OK, answers));
    ASSERT_NE(popup, nullptr);
    const engine::SpritePtr thumbnail = game::PictureLoader::GetItemThumbnail("hat_crown", game::CosmeticCategories::hat);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(popup->icon->sprite, thumbnail);
    // The icon takes the sprite's own width and height here, where the larger collection picture
    // further down is shrunk to the icon's box instead.
    EXPECT_EQ(popup->icon->rectTransform().rect().size(), (engine::Vec2{float(thumbnail->rect.width), float(thumbnail->rect.height)}))
        << "smaller than the icon in both directions: its own size";
    EXPECT_TRUE(popup->m_OkButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_YesButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_Title->text, PopupData::DEFAULT_TITLE) << "the title keeps the scene's text";
    world.Tap(popup->m_OkButton.Get());
    ASSERT_TRUE(world.WaitForDepth(1));
    EXPECT_EQ(answers->ok, 1) << "OK runs onOk after the close";

    auto data = std::make_shared<game::BuyItemPopupSceneData>();
    data->collectionData = Collection(3);
    data->popupData = std::make_shared<PopupData>(PopupType::OK, "You've received a new collection!");
    // OpenPopup returns the item popup's type, from which the collection popup derives, so the
    // cast tells which controller the scene really runs.
    auto* collection = dynamic_cast<game::BuyCollectionPopupController*>(OpenPopup(world, BUY_COLLECTION_POPUP, data));
    ASSERT_NE(collection, nullptr) << "\"BuyCollectionPopup\" runs the collection popup";
    world.t.Frames(2);
    ASSERT_NE(collection->icon->sprite, nullptr);
    EXPECT_EQ(collection->icon->sprite->rect.width, 256) << "the collection's picture";
    // The picture is 256 wide and the box 170, so the rectangle stays 170 by 170 and
    // preserveAspect keeps the picture's proportions inside it.
    EXPECT_EQ(collection->icon->rectTransform().rect().size(), (engine::Vec2{170.0f, 170.0f})) << "larger: fitted";
    EXPECT_TRUE(collection->icon->preserveAspect);
    EXPECT_EQ(collection->m_Text->text, "You've received a new collection!");
}

TEST(BuyItemPopup, YesAndNoReachTheirActionsAfterTheCloseAndTheBackKeyIsNo)
{
    // Each row gives a way to answer and the counts expected from it; exactly one of the two
    // actions may run, once.
    struct Case {
        const char* why;
        std::function<void(InventoryWorld&, BuyItemPopupController&)> answer;
        int ok;
        int cancel;
    };
    const Case cases[] = {
        {"YES", [](InventoryWorld& w, BuyItemPopupController& p) { w.Tap(p.m_YesButton.Get()); }, 1, 0},
        {"NO", [](InventoryWorld& w, BuyItemPopupController& p) { w.Tap(p.m_NoButton.Get()); }, 0, 1},
        {"the back key", [](InventoryWorld& w, BuyItemPopupController&) { w.input.PressKey(engine::Key::Escape); }, 0, 1},
        {"Return", [](InventoryWorld& w, BuyItemPopupController&) { w.input.PressKey(engine::Key::Return); }, 1, 0},
    };
    InventoryWorld world;
    for (const Case& c : cases) {
        // New counters for each round keep the expected values at 0 or 1, although all rounds
        // share one world.
        auto answers = std::make_shared<Answers>();
        BuyItemPopupController* popup = OpenPopup(world, BUY_ITEM_POPUP, Record(PopupType::YES_NO, answers));
        ASSERT_NE(popup, nullptr) << c.why;
        EXPECT_FALSE(popup->m_OkButton->gameObject()->activeSelf()) << c.why;
        EXPECT_TRUE(popup->m_NoButton->gameObject()->activeSelf()) << c.why;
        c.answer(world, *popup);
        // The sum is read straight after the tap or key, while the popup is still open, so an
        // action run directly from the input handler fails here.
        EXPECT_EQ(answers->ok + answers->cancel, 0) << c.why << ": nothing before the popup has closed";
        ASSERT_TRUE(world.WaitForDepth(1)) << c.why;
        EXPECT_EQ(answers->ok, c.ok) << c.why;
        EXPECT_EQ(answers->cancel, c.cancel) << c.why;
    }
    // Return on an OK popup closes it as OK.
    auto answers = std::make_shared<Answers>();
    ASSERT_NE(OpenPopup(world, BUY_ITEM_POPUP, Record(PopupType::OK, answers)), nullptr);
    // The keypad's Enter is pressed here, where the table above uses the main Return key, so both
    // are covered.
    world.input.PressKey(engine::Key::KeypadEnter);
    ASSERT_TRUE(world.WaitForDepth(1));
    EXPECT_EQ(answers->ok, 1);
}

TEST(BuyItemPopup, ARecordThatSaysTooLittleShowsTheAuthoredTextsWithOneOkButton)
{
    InventoryWorld world;
    auto answers = std::make_shared<Answers>();
    auto neither = std::make_shared<game::BuyItemPopupSceneData>();
    // This record asks for two buttons and carries an action, so it shows that the fallback drops
    // both the buttons and the action.
    neither->popupData = std::make_shared<PopupData>(PopupType::YES_NO, "Watch a video?", [answers] { ++answers->ok; });
    struct Case {
        const char* why;
        Kiln::View::ScreenArgument data;
        // Text expected in the log, or null where the case makes no demand on the log.
        const char* logged;
    };
    const Case cases[] = {
        {"no record", {}, nullptr},
        {"another record", std::string("not a record"), "opened with a"},
        {"neither item nor collection", neither, "opened with neither an item nor a collection"},
    };
    for (const Case& c : cases) {
        // Messages left by the round before would otherwise satisfy the log check of this one.
        world.log().Clear();
        BuyItemPopupController* popup = OpenPopup(world, BUY_ITEM_POPUP, c.data);
        ASSERT_NE(popup, nullptr) << c.why;
        EXPECT_EQ(popup->m_Text->text, "Something new for your dolls!") << c.why << ": the authored message";
        EXPECT_TRUE(popup->m_OkButton->gameObject()->activeSelf()) << c.why;
        EXPECT_FALSE(popup->m_YesButton->gameObject()->activeSelf()) << c.why;
        EXPECT_FALSE(popup->m_NoButton->gameObject()->activeSelf()) << c.why;
        EXPECT_EQ(popup->icon->sprite, world.app().resources().LoadSprite(game::InventoryItem::PLACEHOLDER_SPRITE)) << c.why;
        if (c.logged) {
            EXPECT_GE(world.log().CountContaining(c.logged), 1u) << c.why;
        }
        world.Tap(popup->m_OkButton.Get());
        ASSERT_TRUE(world.WaitForDepth(1)) << c.why;
    }
    // OK was tapped in all three rounds, and the last record did carry an OK action, so zero shows
    // that it was dropped.
    EXPECT_EQ(answers->ok, 0) << "no action runs for a question that was never shown";
}

} // namespace
} // namespace shop_test
