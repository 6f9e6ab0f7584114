/*
 * Ties a slider to the engine's audio volumes in both directions. OnCreate finds the slider, gives
 * it the current volume and then attaches the setters that the flags choose, which pass slider
 * changes to the audio manager. A further subscription brings volume changes back to the slider.
 */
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
    if (isControlSfx) slider->onValueChanged.Subscribe(this, &AudioSetting::SetSfxValue).Release();
    if (isControlBgm) slider->onValueChanged.Subscribe(this, &AudioSetting::SetBgmValue).Release();
    // The write back is silent so that it can't run the setters: with both flags, a notifying one
    // would copy the music volume over the effects.
    m_volumeSubscription = engine::AudioManager::Get().onVolumeChanged.Subscribe(this, [this] {
        if (engine::Slider* slider = m_Slider.Get()) slider->SetValueWithoutNotify(ShownVolume());
    });
}

void AudioSetting::SetSfxValue(float value) { engine::AudioManager::Get().SetSfxVolume(value); }
void AudioSetting::SetBgmValue(float value) { engine::AudioManager::Get().SetMusicVolume(value); }

} // namespace game
