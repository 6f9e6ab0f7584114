// Every screen and popup beyond the showroom and the dress room, as the probe reports it over the real
// showroom with the shipped catalogue: every control a tap reaches is thumb-sized and named, and no text
// is cut.
#include "ScreensFixture.h"

#include "engine/launch/UiProbe.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/screens/gallery/GalleryController.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/sharescreenshot/ShareScreenshotController.h"
#include "support/ProbeAudit.h"

#include <functional>

namespace game::test {
namespace {

using Kiln::View::Manager;
namespace Scenes = Kiln::View::SceneNames;

// Adds the audit step to the shared fixture: the test brings a screen up, and Look turns what the
// probe sees there into a list of faults.
class ScreensAuditTest : public ScreensFixture {
protected:
    /// The probe's faults on what is on screen now, each prefixed with `where`.
    std::vector<std::string> Look(const std::string& where)
    {
        t.Frames(2);
        engine::UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
        const nlohmann::json snapshot = probe.Snapshot();
        // A snapshot without controls has no control faults and would pass unnoticed, so an empty
        // one counts as a failure. It is an EXPECT because the ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_GT(::test::ReachableControls(snapshot), 0) << where << ": nothing to tap";
        std::vector<std::string> faults;
        for (const std::string& f : ::test::AuditProbeSnapshot(snapshot)) faults.push_back(where + ": " + f);
        return faults;
    }
};

TEST_F(ScreensAuditTest, EveryScreenAndPopupHasThumbSizedNamedControlsAndNoCutText)
{
    ASSERT_NE(Open(), nullptr);
    // The doll has to exist before the showroom is rebuilt, since the last part of the test taps
    // the name on its card.
    NewDoll("Mimi");
    ShowroomController* showroom = Rebuild();
    ASSERT_NE(showroom, nullptr);
    const CosmeticItemData locked = LockedItem();

    struct Case {
        const char* where;
        // Runs only when the loop reaches the case, so each screen opens after the one before it
        // has been left. False means that it did not open.
        std::function<bool()> open;
    };
    // The callbacks are empty because the offer is only looked at, never answered. onTryOn stays
    // unset in the plain offer, which makes the two offers separate cases.
    const auto offer = [&](bool withTryOn) {
        auto data = std::make_shared<BuyItemPopupSceneData>();
        data->itemData = locked;
        data->popupData = std::make_shared<PopupData>(PopupType::YES_NO, "Watch a video to unlock this item?", [] {});
        if (withTryOn) data->onTryOn = [] {};
        return Stack(Scenes::BUYITEMPOPUP, data);
    };
    const Case cases[] = {
        {"the settings", [&] { return Stack(Scenes::SETTING); }},
        {"the rating question", [&] { return Stack(Scenes::RATEPOPUP, PopupData(PopupType::OK, "Thank you for rating!")); }},
        {"a question", [&] { return Stack(Scenes::POPUP, PopupData(PopupType::YES_NO, "Delete this doll?", [] {}, [] {})); }},
        {"a message", [&] { return Stack(Scenes::POPUP, PopupData(PopupType::OK, "The picture could not be saved.")); }},
        {"the item offer", [&] { return offer(false); }},
        {"the item offer with try on", [&] { return offer(true); }},
        {"the shop", [&] { return Stack(Scenes::COLLECTION_SHOP, std::make_shared<CollectionShopSceneData>()); }},
        {"the shop's collection offer",
         [&] {
             auto shop = std::make_shared<CollectionShopSceneData>();
             shop->itemIDToShow = locked.collection_id;
             // The offer lies on top of the shop, so the shop must be up first. If it is not, the
             // case fails as not opened and the offer is not tried.
             if (!Stack(Scenes::COLLECTION_SHOP, shop)) return false;
             auto data = std::make_shared<BuyItemPopupSceneData>();
             data->collectionData = SQLDatabaseWrapper::GetCollectionData(locked.collection_id);
             data->popupData = std::make_shared<PopupData>(PopupType::YES_NO, "Watch a video to unlock this collection?", [] {});
             return Stack(Scenes::BUYCOLLECTIONPOPUP, data);
         }},
        {"the empty gallery", [&] { return Stack(Scenes::GALLERY); }},
        {"the picture screen", [&] {
             // Stored before the screen is stacked, so that the screen already finds the value
             // when it opens.
             t->prefs().SetInt(std::string(ShareScreenshotController::PREF_HAS_REVIEWED), 1);
             return Stack(Scenes::SHARESCREENSHOT, std::make_shared<engine::Picture>(540, 960));
         }},
    };
    // Faults are collected over all the cases and checked once at the end, so one run lists them
    // all. Only a screen that does not open stops the test early.
    std::vector<std::string> faults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(c.open()) << c.where << " did not open";
        for (const std::string& f : Look(c.where)) faults.push_back(f);
        BackToShowroom();
    }
    // The doll's name being edited on its card.
    ASSERT_FALSE(showroom->Cards().empty());
    // The pointer was taken before the cases ran, so this relies on the same showroom staying
    // alive under everything stacked on it.
    Tap(showroom->Cards().front()->nameInput.Get());
    t.Frames(2);
    for (const std::string& f : Look("a doll's name being edited")) faults.push_back(f);

    std::string lines;
    for (const std::string& f : faults) lines += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << lines;
}

} // namespace
} // namespace game::test
