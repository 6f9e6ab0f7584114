#include "game/components/AudioSetting.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace game {

float AudioSetting::ShownVolume() const
{
    engine::AudioManager& audio = engine::AudioManager::Get();
    return isControlBgm ? audio.musicVolume() : audio.sfxVolume();
}

void AudioSetting::OnCreate()
{
    m_Slider = GetComponent<engine::Slider>();
    engine::Slider* slider = m_Slider.Get();
    if (!slider) {
        engine::Log::Error("{0} AudioSetting needs a slider on the same object", gameObject()->name());
        return;
    }
    if (!isControlSfx && !isControlBgm) return;
    // The start value goes in before anything listens: with both flags, a listener already attached would
    // hand the music volume to the effects.
    slider->SetValueWithoutNotify(ShownVolume());
    const engine::ObjRef<AudioSetting> self(this);
    if (isControlSfx) {
        slider->onValueChanged.Subscribe([self](float v) {
            if (AudioSetting* s = self.Get()) s->SetSfxValue(v);
        });
    }
    if (isControlBgm) {
        slider->onValueChanged.Subscribe([self](float v) {
            if (AudioSetting* s = self.Get()) s->SetBgmValue(v);
        });
    }
    m_volumeSubscription = engine::AudioManager::Get().onVolumeChanged.Subscribe([self] {
        if (AudioSetting* s = self.Get())
            if (engine::Slider* slider = s->m_Slider.Get()) slider->SetValueWithoutNotify(s->ShownVolume());
    });
}

void AudioSetting::OnDestroy()
{
    if (m_volumeSubscription == 0) return;
    if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->onVolumeChanged.Unsubscribe(m_volumeSubscription);
    m_volumeSubscription = 0;
}

void AudioSetting::SetSfxValue(float value) { engine::AudioManager::Get().SetSfxVolume(value); }
void AudioSetting::SetBgmValue(float value) { engine::AudioManager::Get().SetMusicVolume(value); }

} // namespace game
