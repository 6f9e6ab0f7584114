// The dress room's save: the document written, the 23 events and properties in order, a failing write told
// and capturing nothing, the capture (no interface, no banner, upright, at the frame's size, the interface
// back a frame later, back and save ignored meanwhile), the interstitial paths, and reset then save.
#include "support/DressRoomFixture.h"

#include "engine/core/Log.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/savedata/SaveDocument.h"
#include "game/screens/showroom/ShowroomScene.h"

#include <fmt/format.h>

namespace game::test {
namespace {

using Kiln::View::Manager;
using Format = ScriptedMobileAds::Format;

/// A white band over the top strip, drawn in the overlay layer as the ads SDK's banner is.
struct BannerBand final : engine::IOverlayLayer {
    void DrawOverlay(engine::Painter& painter, const engine::GameView& view) override
    {
        // Screen y grows upwards, so the band starts 20 below the view's height. In a picture
        // stored top row first it covers rows 0 to 19, which is why the capture test below looks
        // at row 5.
        painter.FillRect({0.0f, view.size().y - 20.0f, view.size().x, 20.0f}, engine::Color::White());
    }
};

// The tests here share one route: save, wait for the screenshot screen, then compare its picture
// and the reports sent. The helpers below build the expected reports, filter the sent ones and
// turn a UI element into a pixel position.
class DressRoomSaveTest : public DressRoomFixture {
protected:
    // Null while anything else is on top, so it doubles as the test for whether the screenshot
    // screen has opened yet.
    static ShareScreenshotController* ShotScreen() { return dynamic_cast<ShareScreenshotController*>(Top()); }
    /// Runs until the screenshot screen is on top and settled; its picture.
    engine::PicturePtr WaitForShot()
    {
        t->prefs().SetInt(ShareScreenshotController::PREF_HAS_REVIEWED, 1);   // no rating prompt over it
        // A null picture means the screen never settled on top within the run, and callers assert
        // on it instead of reading a missing picture.
        if (!t.RunUntil([] { return ShotScreen() && Settled(); })) return nullptr;
        return ShotScreen()->screenshotData;
    }
    // Builds the expected lines from the doll's record, in the order of the game's category list:
    // the event first, then the property with the same number. A list of 23 categories therefore
    // gives 46 lines.
    static std::vector<std::string> ExpectedSaveReports(const CharacterData& doll)
    {
        std::vector<std::string> lines;
        for (const C c : Const::AvailableCategoriesInGame) {
            const int n = Const::CategoryToInt(c);
            // Slots are keyed by the category number written as text, for example "20" for the
            // top. A category with no entry in the map is expected to report -1, like an empty
            // slot.
            auto it = doll.equipSlots.find(std::to_string(n));
            const int id = it == doll.equipSlots.end() ? -1 : it->second.item_id;
            lines.push_back(fmt::format("event DressRoom_SaveEquip_Category{} item_id={}", n, id));
            lines.push_back(fmt::format("property EquippedItem_Category{}={}", n, id));
        }
        return lines;
    }
    static std::vector<std::string> SaveReports()
    {
        std::vector<std::string> out;
        // Other reports sent during the test are dropped, and the kept ones stay in sending order,
        // so the result can be compared line by line with the expected list.
        for (const std::string& line : Reports())
            if (line.find("SaveEquip") != std::string::npos || line.find("EquippedItem") != std::string::npos) out.push_back(line);
        return out;
    }
    engine::Canvas* RoomCanvas() { return Room()->Canvas(); }
    /// The screen point of a UI element's centre and the same point in a top-row-first picture.
    static std::pair<int, int> PixelOf(engine::Component* element, const engine::Picture& picture)
    {
        const engine::Vec2 p = element->gameObject()->GetComponent<engine::RectTransform>()->frameScreenRect().center();
        // Screen y counts from the bottom and picture rows from the top, so the row is flipped. In
        // a picture 280 high, a centre at y 20.7 is cut to 20 and lands on row 259; y 0 lands on
        // row 279, the last one.
        return {static_cast<int>(p.x), picture.height() - 1 - static_cast<int>(p.y)};
    }
};

TEST_F(DressRoomSaveTest, SavingWritesTheDocumentAndSendsTheTwentyThreeReportsInOrder)
{
    auto doll = User::CreateCharacter();
    const CosmeticItemData top = FirstItem(C::tshirt, false);
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    TapItem(top);
    // Keeps an interstitial from being due, so the save goes straight from the capture to the
    // screenshot screen.
    SpaceInterstitials();
    Room()->OnSaveButton();

    const std::vector<std::string> reports = SaveReports();
    EXPECT_EQ(reports, ExpectedSaveReports(*doll));
    // Events sit at even indices and their properties right after them. Index 16 is thus the event
    // of the ninth category in the list, and index 3 the property of the second.
    ASSERT_EQ(reports.size(), 46u);
    EXPECT_EQ(reports[0], "event DressRoom_SaveEquip_Category1 item_id=1");
    EXPECT_EQ(reports[16], fmt::format("event DressRoom_SaveEquip_Category20 item_id={}", top.id));
    EXPECT_EQ(reports[3], "property EquippedItem_Category10=-1") << "nothing worn reports -1";

    // A second store opened on the same file reads what reached the disk, not the values the
    // running game holds in memory.
    engine::PreferenceStore onDisk(t->prefs().file());
    const auto read = SaveDocument::Read(onDisk.GetString(User::PREF_USER_DATA));
    ASSERT_TRUE(read.data) << read.error;
    const auto& saved = read.data->characterSaves.at(std::to_string(doll->id));
    EXPECT_EQ(saved->equipSlots.at("20").item_id, top.id) << "the tap reached the file";
    ASSERT_TRUE(WaitForShot());
}

TEST_F(DressRoomSaveTest, AFailingWriteTellsThePlayerAndCapturesNothing)
{
    ASSERT_NE(Open(), nullptr);
    SpaceInterstitials();
    // A folder where the preference file goes: its atomic rename fails, whoever runs the test.
    const std::filesystem::path file = t->prefs().file();
    // The file has to go first, because a folder cannot be created while a file holds its name.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    Room()->OnSaveButton();
    EXPECT_FALSE(Room()->isCapturing());
    ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<PopupController*>(Top()) && Settled(); }));
    auto* popup = dynamic_cast<PopupController*>(Top());
    EXPECT_EQ(popup->m_PopupData->text, "Your doll could not be saved. Please try again.");
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Error,
                            fmt::format("Doll {} could not be saved; no picture is taken", Room()->characterData->id)));
    // The reports describe a doll that was stored, so a failed write must send none of them. The
    // interface must also still be showing, as no capture began.
    EXPECT_TRUE(SaveReports().empty());
    EXPECT_TRUE(RoomCanvas()->enabled());

    // The doll stays in memory: once the disk is writable the next save goes through.
    popup->OnOkButton();
    // The popup has to be gone and the room back on top before the second save is tried.
    ASSERT_TRUE(t.RunUntil([] { return Top() == Room() && Settled(); }));
    std::filesystem::remove_all(file);
    Room()->OnSaveButton();
    EXPECT_TRUE(WaitForShot());
}

TEST_F(DressRoomSaveTest, TheCaptureHasNoInterfaceOrBannerAndTheInterfaceIsBackOneFrameLater)
{
    ASSERT_NE(Open(), nullptr);
    SpaceInterstitials();
    // The answer is set up before the banner is requested, so the request finds it and the banner
    // can come up.
    ads->AnswerBanners(true);
    AdsManager::Instance()->ShowBanner(Quorvane::AdsMediation::AdPlacement::Banner,
                                       Quorvane::AdsMediation::BannerTransform(Quorvane::AdsMediation::AdPosition::Top));
    ASSERT_TRUE(t.RunUntil([] { return AdsManager::Instance()->isShowingBanner; }));
    BannerBand band;
    input.render().AddOverlay(&band);
    // The stage alone (the canvas off), and with the interface.
    RoomCanvas()->SetEnabled(false);
    const engine::PicturePtr stage = input.CaptureFrame();
    // The canvas goes back on before the second picture, and stays on so that the save below has a
    // visible interface to hide.
    RoomCanvas()->SetEnabled(true);
    const engine::PicturePtr withInterface = input.CaptureFrame();
    // The button's frame stamp tells in which frame it was last drawn: it stands still while the
    // canvas is off and equals the frame count once the canvas draws again.
    auto* saveRect = Room()->saveButton->gameObject()->GetComponent<engine::RectTransform>();

    Room()->OnSaveButton();
    EXPECT_FALSE(RoomCanvas()->enabled()) << "the interface is hidden at once";
    EXPECT_FALSE(AdsManager::Instance()->isShowingBanner);
    ASSERT_TRUE(ads->lastBanner());
    EXPECT_FALSE(ads->lastBanner()->shown) << "the banner is hidden";

    // Back and a second save while the capture runs do nothing.
    input.input().InjectKey(engine::Key::Escape, true);
    // The key is held for one whole frame, so the room has a chance to see it while the capture is
    // running.
    t.Frame();
    input.input().InjectKey(engine::Key::Escape, false);
    Room()->OnSaveButton();
    EXPECT_EQ(Manager::PendingRecordCount(), 0u) << "the picture is not taken yet";
    // One frame has passed since the save. The next one ends with the picture taken and the canvas
    // switched on again, but must leave this stamp as it is; the frame after that moves it.
    const uint64_t hiddenSince = saveRect->frameStamp();
    t.Frame();
    EXPECT_EQ(Manager::PendingRecordCount(), 1u) << "taken at the end of the frame after the save";
    EXPECT_EQ(saveRect->frameStamp(), hiddenSince) << "that frame drew no interface";
    EXPECT_TRUE(RoomCanvas()->enabled()) << "and the interface is back for the next frame";
    t.Frame();
    EXPECT_EQ(saveRect->frameStamp(), t->time().frameCount()) << "which draws it";

    const engine::PicturePtr shot = WaitForShot();
    ASSERT_TRUE(shot);
    input.render().RemoveOverlay(&band);
    EXPECT_EQ(Manager::MainSceneName(), DressRoomController::DRESSROOM_SCENE_NAME) << "back was ignored";
    // A second save that got through would have doubled this to 92.
    EXPECT_EQ(SaveReports().size(), 46u) << "one save";
    EXPECT_EQ(shot->width(), VIEW_WIDTH);
    EXPECT_EQ(shot->height(), VIEW_HEIGHT);
    EXPECT_FALSE(shot->At(VIEW_WIDTH / 2, 5) == (engine::Rgb{255, 255, 255})) << "no banner pixels";
    const auto [sx, sy] = PixelOf(Room()->saveButton.Get(), *shot);
    // The earlier picture with the interface shows the button at this pixel, so an equal colour
    // here would mean the button was captured too.
    EXPECT_FALSE(shot->At(sx, sy) == withInterface->At(sx, sy)) << "no save button in the picture";
    // The stage itself, pixel for pixel and the right way up.
    EXPECT_EQ(std::memcmp(stage->data(), shot->data(), shot->byteSize()), 0);
}

TEST_F(DressRoomSaveTest, ThePictureTakesTheFramesSizeWhenItIsReadAfterAResize)
{
    ASSERT_NE(Open(), nullptr);
    SpaceInterstitials();
    Room()->OnSaveButton();
    t.Frame();   // the capture is asked for at the end of this frame and read at the end of the next
    auto* software = dynamic_cast<engine::SoftwareRenderer*>(&input.render().backend());
    ASSERT_NE(software, nullptr);
    // The resize falls between asking for the capture and reading it. A size remembered from the
    // moment of asking would give a picture of the old size.
    ASSERT_TRUE(software->Resize(150, 280));
    const engine::PicturePtr shot = WaitForShot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 150);
    EXPECT_EQ(shot->height(), 280);
}

TEST_F(DressRoomSaveTest, WithoutEnoughTimeSinceTheLastAdTheScreenshotOpensWithoutOne)
{
    ASSERT_NE(Open(), nullptr);
    SpaceInterstitials();
    Room()->OnSaveButton();
    ASSERT_TRUE(WaitForShot());
    // The ad is not even requested, which is stricter than checking that none was shown.
    EXPECT_EQ(ads->CountOf(Format::Interstitial, "Load"), 0u);
}

TEST_F(DressRoomSaveTest, AnInterstitialIsAskedForAndTheScreenshotOpensWhateverItDoes)
{
    // An empty answer means that the load is left hanging and the test completes it by hand. The
    // last field says whether a Show call is expected.
    struct Case { const char* why; std::optional<bool> answer; bool shown; };
    const Case cases[] = {
        {"loaded: shown, and the screenshot opens beside it", true, true},
        {"failed: not shown", false, false},
        {"late: the screenshot waits for the answer", std::nullopt, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(Open(), nullptr) << c.why;
        // A time far in the past makes an interstitial due, whatever the previous round of the
        // loop did.
        AdsManager::Instance()->timeLastShowInterstitial = -9999.0;
        if (c.answer) ads->AnswerNextInterstitialLoad(*c.answer);
        // The counts run on through the loop, so they are noted before the save and the checks
        // below look at the difference.
        const size_t loads = ads->CountOf(Format::Interstitial, "Load");
        const size_t shows = ads->CountOf(Format::Interstitial, "Show");
        Room()->OnSaveButton();
        if (!c.answer) {
            ASSERT_TRUE(t.RunUntil([&] { return ads->CountOf(Format::Interstitial, "Load") > loads; })) << c.why;
            // With the load unanswered, twenty frames must change nothing: no screenshot screen,
            // the capture still running and the overlay up. Completing the load is what releases
            // the wait.
            t.Frames(20);
            EXPECT_EQ(ShotScreen(), nullptr) << c.why;
            EXPECT_TRUE(Room()->isCapturing()) << c.why;
            EXPECT_TRUE(Manager::IsLoadingActive()) << c.why << ": the loading overlay is up";
            ads->Complete(ads->LastLoad(Format::Interstitial)->id);
        }
        const engine::PicturePtr shot = WaitForShot();
        EXPECT_TRUE(shot) << c.why;
        EXPECT_EQ(ads->CountOf(Format::Interstitial, "Load"), loads + 1) << c.why;
        EXPECT_EQ(ads->CountOf(Format::Interstitial, "Show"), shows + (c.shown ? 1 : 0)) << c.why;
        EXPECT_FALSE(Manager::IsLoadingActive()) << c.why;
        t.Frames(5);   // a shown house interstitial closes by itself
    }
}

TEST_F(DressRoomSaveTest, ResetThenSaveStoresTheDefaultDoll)
{
    auto doll = User::CreateCharacter();
    for (const C c : {C::tshirt, C::pants, C::hat, C::shoe})
        doll->GetEquipSlot(c).SetEquipItem(FirstItem(c, false));
    doll->GetEquipSlot(C::tshirt).SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // The dressed doll is stored first, so the file holds items and a colour that the later save
    // has to replace.
    ASSERT_TRUE(User::Save());
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);

    // Through the question, as the player does it.
    Room()->OnResetButton();
    ASSERT_TRUE(t.RunUntil([] { return dynamic_cast<PopupController*>(Top()) && Settled(); }));
    auto* question = dynamic_cast<PopupController*>(Top());
    EXPECT_EQ(question->m_PopupData->text, CharacterCosmeticControl::RESET_QUESTION);
    question->OnOkButton();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Room() && Settled(); }));
    SpaceInterstitials();
    Room()->OnSaveButton();
    ASSERT_TRUE(WaitForShot());

    engine::PreferenceStore onDisk(t->prefs().file());
    const auto read = SaveDocument::Read(onDisk.GetString(User::PREF_USER_DATA));
    ASSERT_TRUE(read.data) << read.error;
    const auto& saved = *read.data->characterSaves.at(std::to_string(doll->id));
    for (const C c : Const::AvailableCategoriesInGame) {
        // The lookup throws when a key is missing, so this also checks that emptied slots are
        // written out as entries holding no item. The skin is the exception and holds the default
        // body.
        const auto& slot = saved.equipSlots.at(std::to_string(Const::CategoryToInt(c)));
        EXPECT_EQ(slot.item_id, c == C::skin ? Const::DEFAULT_DOLL_BODY_ID : EquipSlotSaveData::NO_ITEM) << Const::CategoryToInt(c);
        EXPECT_FALSE(slot.HasCustomColor()) << Const::CategoryToInt(c);
    }

    // Re-opened from the stored record, the doll shows the body alone.
    Manager::Close();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Room() && Settled(); }));
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    EXPECT_EQ(Shown(C::skin)->id, Const::DEFAULT_DOLL_BODY_ID);
    EXPECT_EQ(Worn(C::tshirt), EquipSlotSaveData::NO_ITEM);
    EXPECT_EQ(Worn(C::hat), EquipSlotSaveData::NO_ITEM);
}

TEST_F(DressRoomSaveTest, BackGoesToTheShowroomWithAnAdWhenOneIsDue)
{
    // Back leads to the showroom, so its scenes must be registered before the key is pressed.
    RegisterShowroomScenes();
    struct Case { const char* why; bool due; std::optional<bool> answer; int shows; };
    const Case cases[] = {
        {"no ad due: straight to the showroom", false, std::nullopt, 0},
        {"due and loaded: shown, then the showroom", true, true, 1},
        {"due and failed: the showroom all the same", true, false, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(Open(), nullptr) << c.why;
        if (c.due) AdsManager::Instance()->timeLastShowInterstitial = -9999.0;
        else SpaceInterstitials();
        if (c.answer) ads->AnswerNextInterstitialLoad(*c.answer);
        const size_t loads = ads->CountOf(Format::Interstitial, "Load");
        const size_t shows = ads->CountOf(Format::Interstitial, "Show");
        input.PressKey(engine::Key::Escape);
        ASSERT_TRUE(t.RunUntil([] { return Manager::MainSceneName() == "Showroom"; })) << c.why;
        EXPECT_EQ(ads->CountOf(Format::Interstitial, "Load"), loads + (c.due ? 1 : 0)) << c.why;
        EXPECT_EQ(ads->CountOf(Format::Interstitial, "Show"), shows + static_cast<size_t>(c.shows)) << c.why;
        // The old room must be gone before the next round opens a new one.
        t.RunUntil([] { return Room() == nullptr && Settled(); });
        t.Frames(5);
    }
}

TEST_F(DressRoomSaveTest, AfterTheScreenshotScreenClosesTheBannerAndTheScreenViewComeBack)
{
    ASSERT_NE(Open(), nullptr);
    SpaceInterstitials();
    // Set before the save, so that the banner requested when the room returns gets an answer.
    ads->AnswerBanners(true);
    Room()->OnSaveButton();
    ASSERT_TRUE(WaitForShot());
    // Opening the room has already reported its view, so the count is taken just before closing
    // and one more is expected afterwards.
    const size_t views = Reports("screen DressRoom/Main").size();
    Manager::Close();
    ASSERT_TRUE(t.RunUntil([] { return Top() == Room() && Settled(); }));
    ASSERT_TRUE(t.RunUntil([] { return AdsManager::Instance()->isShowingBanner; }));
    ASSERT_TRUE(ads->lastBanner());
    EXPECT_EQ(ads->lastBanner()->position(), sdk::ads::AdPosition::Top);
    EXPECT_EQ(Reports("screen DressRoom/Main").size(), views + 1);
}

} // namespace
} // namespace game::test
