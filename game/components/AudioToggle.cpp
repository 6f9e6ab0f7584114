/*
 * Ties an on/off toggle to the audio volumes in both directions. Switching it runs the setters,
 * which write 1 or 0 and end in Stored; a volume changed elsewhere comes back through the
 * subscription, which only updates the shown state.
 */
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
    if (isControlSfx) toggle->onValueChanged.Subscribe(this, &AudioToggle::SetSfxValue).Release();
    if (isControlBgm) toggle->onValueChanged.Subscribe(this, &AudioToggle::SetBgmValue).Release();
    m_volumeSubscription = engine::AudioManager::Get().onVolumeChanged.Subscribe(this, [this] {
        // Must stay silent: a volume of 0.3 makes ShownOn true, and a notifying write could run
        // the setter and raise that volume to 1.
        if (engine::Toggle* toggle = m_Slider.Get()) toggle->SetIsOnWithoutNotify(ShownOn());
    });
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
