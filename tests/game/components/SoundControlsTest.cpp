// The sound controls over the engine's audio manager and the real preference store: what the controls
// start at, what switching stores, what a slider leaves unstored, and the tap sound.
#include "game/components/AudioSetting.h"
#include "game/components/AudioToggle.h"
#include "game/components/ButtonAudio.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

using engine::AudioManager;
using engine::GameObject;
using engine::test::TestApp;

// A control built the way a scene builder makes it: control first, then the sound component's flags.
template <class Control, class Binder>
Binder* MakeControl(bool sfx, bool bgm, Control** control = nullptr)
{
    // The scope stays open until the function returns, so both flags are already set on the binder
    // when it closes. Setting a flag after the scope has ended would no longer build the control
    // the way a scene builder does.
    GameObject::BuildScope scope;
    GameObject* object = GameObject::Create("Control");
    object->AddComponent<engine::RectTransform>();
    auto* c = object->AddComponent<Control>();
    // The out pointer is optional: a test that only looks at volumes leaves it null and never
    // touches the control itself.
    if (control) *control = c;
    auto* binder = object->AddComponent<Binder>();
    binder->isControlSfx = sfx;
    binder->isControlBgm = bgm;
    return binder;
}

// What reaches the disk when the player leaves the game now.
engine::PreferenceStore QuitAndReadBack(TestApp& t)
{
    // The shutdown has to come first. The second store is then built from the same file, so it
    // reports what was written to disk and not values held only in the running app's memory. The
    // app is finished afterwards, so this belongs at the end of a test.
    t->Shutdown();
    return engine::PreferenceStore(t->prefs().file());
}

TEST(AudioToggle, StartsOnExactlyWhenTheStoredVolumeIsAboveZero)
{
    // A null key means that nothing is stored for that case, which makes the default volume decide
    // the state.
    struct Case { const char* why; const char* key; bool sfx; float stored; bool expectedOn; };
    const Case cases[] = {
        {"music at 0.4 is on", AudioManager::BGM_VOLUME_KEY, false, 0.4f, true},
        {"music at 0 is off", AudioManager::BGM_VOLUME_KEY, false, 0.0f, false},
        {"effects at 0 are off", AudioManager::SFX_VOLUME_KEY, true, 0.0f, false},
        {"effects never stored are on (default 1)", nullptr, true, 0.0f, true},
    };
    for (const auto& c : cases) {
        TestApp t;
        // The volume is stored before the control is built, because the switch takes its starting
        // state from it while being made. Storing it later would test a change instead of a start.
        if (c.key) t->prefs().SetFloat(c.key, c.stored);
        engine::Toggle* toggle = nullptr;
        // Passing sfx and its negation sets exactly one of the two flags, so each case reads a
        // single volume.
        MakeControl<engine::Toggle, AudioToggle>(c.sfx, !c.sfx, &toggle);
        EXPECT_EQ(toggle->isOn(), c.expectedOn) << c.why;
    }
}

TEST(AudioToggle, SwitchingOffAndOnRestoresFullVolumeAndStoresIt)
{
    TestApp t;
    // Starting at 0.4 separates the two possible outcomes of switching back on: a remembered
    // volume would give 0.4, while the expected result is 1.
    t->prefs().SetFloat(AudioManager::SFX_VOLUME_KEY, 0.4f);
    engine::Toggle* toggle = nullptr;
    MakeControl<engine::Toggle, AudioToggle>(true, false, &toggle);
    ASSERT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    EXPECT_EQ(AudioManager::Get().sfxVolume(), 0.0f);
    // The fallback of -1 is no valid volume, so a key that was never written cannot pass for a
    // stored 0.
    EXPECT_EQ(t->prefs().GetFloat(AudioManager::SFX_VOLUME_KEY, -1), 0.0f) << "stored after each change";
    toggle->SetIsOn(true);
    EXPECT_EQ(AudioManager::Get().sfxVolume(), 1.0f) << "full volume, not the 0.4 it had";
    EXPECT_EQ(QuitAndReadBack(t).GetFloat(AudioManager::SFX_VOLUME_KEY, -1), 1.0f);
}

TEST(AudioSetting, ASliderChangesWhatIsHeardButStoresNothing)
{
    TestApp t;
    t->prefs().SetFloat(AudioManager::BGM_VOLUME_KEY, 0.8f);
    engine::Slider* slider = nullptr;
    MakeControl<engine::Slider, AudioSetting>(false, true, &slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f) << "starts at the stored volume";
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(AudioManager::Get().musicVolume(), 0.3f);
    // The manager's volume is 0.3 when the app shuts down, yet the file still holds 0.8. Shutdown
    // therefore must not write the current volumes by itself; storing them is a separate step.
    EXPECT_FLOAT_EQ(QuitAndReadBack(t).GetFloat(AudioManager::BGM_VOLUME_KEY, -1), 0.8f)
        << "leaving without touching a toggle keeps what was stored before";
}

TEST(AudioSetting, WithBothFlagsTheSliderShowsTheMusicAndSetsBoth)
{
    TestApp t;
    // The two volumes differ so that the slider's starting value tells which one it read: 0.25 is
    // the music, 0.75 would be the effects. The later 0.5 differs from both, so each volume must
    // really have been set.
    t->prefs().SetFloat(AudioManager::BGM_VOLUME_KEY, 0.25f);
    t->prefs().SetFloat(AudioManager::SFX_VOLUME_KEY, 0.75f);
    engine::Slider* slider = nullptr;
    MakeControl<engine::Slider, AudioSetting>(true, true, &slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(AudioManager::Get().musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::Get().sfxVolume(), 0.5f);
}

TEST(SoundControls, CreatingAControlChangesNoVolume)
{
    // The toggle field picks which pair is built, a switch with AudioToggle or a slider with
    // AudioSetting; the other two fields become the binder's flags.
    struct Case { const char* why; bool toggle; bool sfx; bool bgm; };
    const Case cases[] = {
        {"a slider with both flags", false, true, true},
        {"a switch with both flags", true, true, true},
        {"an effects slider", false, true, false},
        {"a music switch", true, false, true},
    };
    for (const auto& c : cases) {
        TestApp t;
        t->prefs().SetFloat(AudioManager::BGM_VOLUME_KEY, 0.25f);
        // Effects at 0 next to music at 0.25 expose a control that writes its starting value back.
        // A slider with both flags starts at 0.25, and if showing that value counted as a change,
        // the silent effects would jump to 0.25.
        t->prefs().SetFloat(AudioManager::SFX_VOLUME_KEY, 0.0f);
        if (c.toggle) MakeControl<engine::Toggle, AudioToggle>(c.sfx, c.bgm);
        else MakeControl<engine::Slider, AudioSetting>(c.sfx, c.bgm);
        EXPECT_FLOAT_EQ(AudioManager::Get().musicVolume(), 0.25f) << c.why;
        EXPECT_FLOAT_EQ(AudioManager::Get().sfxVolume(), 0.0f) << c.why << ": heard";
        // The store is checked as well as the manager, because a switch stores its volume on each
        // change and could overwrite the preference while being built.
        EXPECT_FLOAT_EQ(t->prefs().GetFloat(AudioManager::SFX_VOLUME_KEY, -1), 0.0f) << c.why << ": stored";
    }
}

// One sound's row as the settings screen has it: the switch, then the slider under it.
struct SoundRow {
    engine::Toggle* toggle = nullptr;
    engine::Slider* slider = nullptr;
    // Both controls are bound to the same single volume, effects for true and music for false. The
    // stored volume has to be set before the row is built, since both read their starting state
    // from it.
    explicit SoundRow(bool sfx)
    {
        MakeControl<engine::Toggle, AudioToggle>(sfx, !sfx, &toggle);
        MakeControl<engine::Slider, AudioSetting>(sfx, !sfx, &slider);
    }
};

TEST(SoundControls, SwitchSliderAndWhatIsHeardAgreeAfterEveryChangeAndEveryStart)
{
    struct Case {
        const char* why;
        float stored;                               // the effects volume an earlier run stored
        std::function<void(SoundRow&)> play;        // what the player does, then leaves the game
        float heard;                                // the effects volume afterwards
    };
    // The third case runs 0.6, then 0 by the slider, which already turns the switch off. The
    // explicit switch-off then has nothing left to change, and switching on gives 1, not the
    // earlier 0.6.
    const Case cases[] = {
        {"the slider taken to 0 switches the sound off", 1.0f, [](SoundRow& r) { r.slider->SetValue(0.0f); }, 0.0f},
        {"the switch turned on over a slider at 0 brings the slider to full", 0.0f,
         [](SoundRow& r) { r.toggle->SetIsOn(true); }, 1.0f},
        {"the slider at 0, then the switch off and on", 0.6f,
         [](SoundRow& r) {
             r.slider->SetValue(0.0f);
             r.toggle->SetIsOn(false);
             r.toggle->SetIsOn(true);
         },
         1.0f},
        {"the slider brought back up from 0 switches the sound on", 0.0f, [](SoundRow& r) { r.slider->SetValue(0.4f); },
         0.4f},
    };
    // The manager's volume is the reference for both controls. At 0.4 the switch must be on and
    // the slider at 0.4; at 0 the switch must be off and the slider at 0.
    auto expectAgreement = [](const SoundRow& row, const char* why, const char* when) {
        const float heard = AudioManager::Get().sfxVolume();
        EXPECT_EQ(row.toggle->isOn(), heard > 0.0f) << why << " (" << when << "): the switch says what is heard";
        EXPECT_FLOAT_EQ(row.slider->value(), heard) << why << " (" << when << "): the slider shows what is heard";
    };
    for (const auto& c : cases) {
        // Declared outside the block because the first app ends with it, and this number is all
        // that passes to the next one.
        float stored = 0.0f;
        {
            TestApp t;
            t->prefs().SetFloat(AudioManager::SFX_VOLUME_KEY, c.stored);
            SoundRow row(true);
            expectAgreement(row, c.why, "at the start");
            c.play(row);
            EXPECT_FLOAT_EQ(AudioManager::Get().sfxVolume(), c.heard) << c.why;
            expectAgreement(row, c.why, "after the change");
            // A slider change alone is not stored, so without this call the slider cases would
            // read back the volume from before the change. It must run before the shutdown inside
            // QuitAndReadBack.
            AudioManager::Get().StoreVolumes();   // the settings screen stores them when it closes
            stored = QuitAndReadBack(t).GetFloat(AudioManager::SFX_VOLUME_KEY, -1);
        }
        TestApp next;
        // The next app gets the volume that was read back from disk, not the expected one, so a
        // value lost or altered while storing shows up in the checks below.
        next->prefs().SetFloat(AudioManager::SFX_VOLUME_KEY, stored);
        SoundRow row(true);
        EXPECT_FLOAT_EQ(AudioManager::Get().sfxVolume(), c.heard) << c.why << ": the next start hears the same";
        expectAgreement(row, c.why, "at the next start");
    }
}

TEST(ButtonAudio, PlaysTheTapEffectOnlyWhenAnAudioManagerRuns)
{
    TestApp t;
    GameObject* object = GameObject::Create("Button");
    object->AddComponent<engine::RectTransform>();
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<ButtonAudio>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; }).Release();
    t.Frame();   // ButtonAudio attaches before its first frame

    // The first press happens while no manager exists. The same button is pressed again after one
    // has been made, so the sound component has to look for the manager at each press and not once
    // when it attaches.
    button->Press();
    EXPECT_EQ(clicks, 1) << "the button works without an audio manager";
    // Find is used for this check because Get, used below, hands out a manager and would spoil the
    // question.
    EXPECT_EQ(AudioManager::Find(), nullptr) << "and none is made for it";

    // A misspelt tap name shows that Play asked the manager for exactly that effect.
    AudioManager::Get().tapEffectName = "no_such_tap";
    button->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Warning, "Sound effect no_such_tap not found"));
    AudioManager::Get().tapEffectName = "tap";
    // The warning about the misspelt name is still in the log. Without clearing it, the count
    // below would be 1 even if the real effect was found.
    t.log().Clear();
    button->Press();
    EXPECT_EQ(t.log().CountContaining("not found"), 0u) << "the game's own tap sound exists";
}

} // namespace
} // namespace game
