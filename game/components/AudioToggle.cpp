#include "game/components/AudioToggle.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

namespace game {

bool AudioToggle::ShownOn() const
{
    engine::AudioManager& audio = engine::AudioManager::Get();
    return (isControlBgm ? audio.musicVolume() : audio.sfxVolume()) > 0.0f;
}

void AudioToggle::OnCreate()
{
    m_Slider = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = m_Slider.Get();
    if (!toggle) {
        engine::Log::Error("{0} AudioToggle needs a toggle on the same object", gameObject()->name());
        return;
    }
    if (!isControlSfx && !isControlBgm) return;
    toggle->SetIsOnWithoutNotify(ShownOn());
    const engine::ObjRef<AudioToggle> self(this);
    if (isControlSfx) {
        toggle->onValueChanged.Subscribe([self](bool on) {
            if (AudioToggle* s = self.Get()) s->SetSfxValue(on);
        });
    }
    if (isControlBgm) {
        toggle->onValueChanged.Subscribe([self](bool on) {
            if (AudioToggle* s = self.Get()) s->SetBgmValue(on);
        });
    }
    m_volumeSubscription = engine::AudioManager::Get().onVolumeChanged.Subscribe([self] {
        if (AudioToggle* s = self.Get())
            if (engine::Toggle* toggle = s->m_Slider.Get()) toggle->SetIsOnWithoutNotify(s->ShownOn());
    });
}

void AudioToggle::OnDestroy()
{
    if (m_volumeSubscription == 0) return;
    if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->onVolumeChanged.Unsubscribe(m_volumeSubscription);
    m_volumeSubscription = 0;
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
