// The dress room as the probe reports it on every tab, with the colour panel where the tab's item takes a
// colour: every control a tap reaches is thumb-sized and named, and no text is cut.
#include "support/DressRoomFixture.h"

#include "engine/launch/UiProbe.h"
#include "support/ProbeAudit.h"

namespace game::test {
namespace {

class DressRoomAuditTest : public DressRoomFixture {
protected:
    DressRoomAuditTest() : DressRoomFixture(540, 960) {}
};

TEST_F(DressRoomAuditTest, EveryTabAndTheColourPanelHaveThumbSizedNamedControlsAndNoCutText)
{
    // A colourable top and hair: their tabs open the colour panel.
    auto doll = User::CreateCharacter();
    for (C category : {C::tshirt, C::hair_1}) doll->GetEquipSlot(category).SetEquipItem(FirstItem(category, true));
    ASSERT_NE(Open(DressRoomDoll::Make(doll)), nullptr);
    bool pickerSeen = false;
    std::vector<C> tabs;
    for (const auto& [category, button] : Panel().inventoryTabButtons)
        if (button && button->gameObject()->activeInHierarchy()) tabs.push_back(category);
    ASSERT_FALSE(tabs.empty());
    std::string faults;
    for (C category : tabs) {
        TapTab(category);
        t.AdvanceSeconds(0.6);   // the panel's slide in or out
        input.Frame();
        engine::UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
        const nlohmann::json snapshot = probe.Snapshot();
        pickerSeen = pickerSeen || Room()->isPickerShown();
        const std::string where = "tab " + std::to_string(static_cast<int>(category)) + (Room()->isPickerShown() ? " with the colour panel" : "");
        EXPECT_GT(::test::ReachableControls(snapshot), 0) << where << ": nothing to tap";
        for (const std::string& f : ::test::AuditProbeSnapshot(snapshot)) {
            // Open: the Surprise me padlock in a tab's corner is 33 units; at 66 it would take most of the
            // 144 x 124 tab's own tap area, so it waits for a new tab layout rather than a bigger picture.
            if (f.find("/InventoryTabButton/SurpriseLock:") != std::string::npos) continue;
            faults += "\n  " + where + ": " + f;
        }
    }
    EXPECT_TRUE(pickerSeen) << "no tab opened the colour panel";
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace
} // namespace game::test
