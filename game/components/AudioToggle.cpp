/*
 * Links a UI toggle to the audio manager's effects volume, music volume or both, as the two
 * isControl flags choose. OnCreate shows the current volume on the toggle and subscribes; a later
 * switch goes through SetSfxValue or SetBgmValue to the manager and then to Stored. The flags are
 * read in OnCreate, so they must be set before it runs.
 */
#include "game/components/AudioToggle.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

namespace game {

void AudioToggle::OnCreate()
{
    m_Slider = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = m_Slider.Get();
    if (!toggle) {
        engine::Log::Error("{0} AudioToggle needs a toggle on the same object", gameObject()->name());
        return;
    }
    engine::AudioManager& audio = engine::AudioManager::Get();
    const engine::ObjRef<AudioToggle> self(this);
    if (isControlSfx) {
        // Set before the subscription below, so this call cannot reach that handler, which would
        // turn a volume of 0.4 into 1.
        toggle->SetIsOn(audio.sfxVolume() > 0.0f);
        toggle->onValueChanged.Subscribe([self](bool on) {
            if (AudioToggle* s = self.Get()) s->SetSfxValue(on);
        });
    }
    if (isControlBgm) {
        toggle->SetIsOn(audio.musicVolume() > 0.0f);
        toggle->onValueChanged.Subscribe([self](bool on) {
            if (AudioToggle* s = self.Get()) s->SetBgmValue(on);
        });
    }
}

void AudioToggle::SetSfxValue(bool value)
{
    engine::AudioManager::Get().SetSfxVolume(value ? 1.0f : 0.0f);
    Stored();
}

void AudioToggle::SetBgmValue(bool value)
{
    engine::AudioManager::Get().SetMusicVolume(value ? 1.0f : 0.0f);
    Stored();
}

void AudioToggle::Stored()
{
    if (saveOnChangeValue) engine::AudioManager::Get().StoreVolumes();
}

} // namespace game
