/*
 * Checks what reaches the speech output when controls are tapped, focused or operated, and when
 * words are sent directly. A recorder takes the place of real speech and shares its list of
 * utterances with the tests. Reading aloud starts switched off, so a test must enable it before
 * expecting words.
 */
#include "engine/ui/ReadAloud.h"

#include "support/RecordingSpeech.h"
#include "UiTestScene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::RecordingSpeech;
using test::UiTestScene;
using Said = std::vector<std::string>;

struct ReadAloudScene {
    UiTestScene s;
    std::shared_ptr<Said> said;
    int clicks = 0;

    ReadAloudScene()
    {
        auto speech = std::make_unique<RecordingSpeech>();
        // The list is taken before the recorder is moved away; shared ownership keeps it readable
        // afterwards.
        said = speech->said;
        ReadAloud::Current().SetOutput(std::move(speech));
        Button* labelled = UiTestScene::MakeButton(s.root, "Music", {10, 800}, {200, 80}, &clicks);
        auto* label = labelled->gameObject()->AddComponent<AccessibleLabel>();
        label->text = "Music";
        // Both buttons add to clicks, so a click on either one flips this state: 0 gives on, 1
        // off, 2 on.
        label->state = [this] { return clicks % 2 ? std::string("off") : std::string("on"); };
        Button* plain = UiTestScene::MakeButton(s.root, "Plain", {10, 600}, {200, 80}, &clicks);
        GameObject* caption = GameObject::Create("Caption", plain->gameObject());
        caption->AddComponent<RectTransform>();
        // The text sits on a child and differs from the object name Plain, so hearing DONE shows
        // that the caption was used.
        caption->AddComponent<Text>()->text = "DONE";
        s.Frame();
    }
};

TEST(ReadAloud, IsOffUntilThePlayerSwitchesItOnAndTheChoiceIsAPreference)
{
    ReadAloudScene r;
    EXPECT_FALSE(ReadAloud::Current().enabled());
    r.s.Tap({50, 840});
    r.s.Key(Key::Tab);
    ReadAloud::Current().Say("A popup");
    EXPECT_EQ(*r.said, Said{}) << "off: nothing reaches the speech output";

    ReadAloud::Current().SetEnabled(true);
    EXPECT_EQ(r.s.app->prefs().GetInt(ReadAloud::READ_ALOUD_KEY), 1);
    ReadAloud::Current().SetEnabled(false);
    EXPECT_EQ(r.s.app->prefs().GetInt(ReadAloud::READ_ALOUD_KEY), 0);
}

TEST(ReadAloud, SpeaksTappedAndFocusedControlsByTheirLabels)
{
    ReadAloudScene r;
    ReadAloud::Current().SetEnabled(true);

    r.s.Tap({50, 840});
    EXPECT_EQ(*r.said, (Said{"Music, off"})) << "the state as the tap left it";

    r.said->clear();
    r.s.Key(Key::Tab);
    r.s.Key(Key::Tab);
    // The first Tab goes to the plain button and the second wraps round to Music, still off
    // because moving focus leaves clicks at 1.
    EXPECT_EQ(*r.said, (Said{"DONE", "Music, off"}))
        << "each focus move, on from the tapped control; a control without a label says its text";

    r.said->clear();
    r.s.Key(Key::Space);
    EXPECT_EQ(*r.said, (Said{"Music, on"})) << "Space operates the focused control: its new state is said";

    r.said->clear();
    ReadAloud::Current().Say("");
    ReadAloud::Current().Say("Saved. Picture has been saved");
    EXPECT_EQ(*r.said, (Said{"Saved. Picture has been saved"})) << "empty words are not sent";
}

} // namespace
} // namespace engine
