// The showroom as the probe reports it, in its states a player meets: every control a tap reaches is
// thumb-sized and named, and no text is cut.
#include "support/ShowroomFixture.h"

#include "engine/launch/UiProbe.h"
#include "support/ProbeAudit.h"

namespace game::test {
namespace {

// Puts each fault on its own indented line, with the newline in front, so the list starts below
// the test's own failure text. An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

class ShowroomAuditTest : public ShowroomFixture {};

TEST_F(ShowroomAuditTest, EveryReachableControlIsThumbSizedAndNamedAndNoTextIsCut)
{
    std::vector<std::string> faults;
    // Faults are gathered instead of asserted one by one, so a single run reports every state,
    // each fault prefixed with the state it was seen in.
    const auto look = [&](const char* screen) {
        t.Frames(2);
        engine::UiProbe probe(t.app(), t.dataDir() / "probe.json", {});
        const nlohmann::json snapshot = probe.Snapshot();
        EXPECT_GT(::test::ReachableControls(snapshot), 0) << screen << ": nothing to tap";
        for (const std::string& f : ::test::AuditProbeSnapshot(snapshot)) faults.push_back(std::string(screen) + ": " + f);
        // The doll's stage controls are counted when the state's text contains "selected", which
        // of the texts below is the last one alone. Rewording that text would silently drop the
        // count.
        if (std::string(screen).find("selected") != std::string::npos) {
            int stageButtons = 0;
            for (const nlohmann::json& e : snapshot.at("world")) stageButtons += !e.value("label", std::string()).empty();
            EXPECT_EQ(stageButtons, 2) << "the selected doll's remove button and handle, each named";
        }
    };
    ShowroomController* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    look("the policy");
    screen = Open();
    look("the empty stage");
    NewDoll("Mimi");
    NewDoll("Rosie");
    NewDoll();
    // These dolls were saved after the screen opened, so the screen is built again to give them
    // cards.
    screen = Rebuild();
    ASSERT_NE(screen, nullptr);
    look("three dolls on the cards");
    ShowroomCharacter* last = nullptr;
    for (CharacterSaveDisplay* card : screen->Cards()) last = Place(screen, card);
    ASSERT_NE(last, nullptr);
    look("three dolls placed");
    input.TapWorld(Body(last));
    t.Frames(2);
    ASSERT_TRUE(last->IsSelected());
    look("three dolls, the last selected");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

} // namespace
} // namespace game::test
