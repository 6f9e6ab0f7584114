/*
 * Ties a slider to the audio manager's volumes on creation: each flag that is set copies its
 * volume into the slider, then subscribes a handler that passes later changes to the matching
 * setter. Without a slider nothing is subscribed.
 */
#include "game/components/AudioSetting.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace game {

void AudioSetting::OnCreate()
{
    m_Slider = GetComponent<engine::Slider>();
    engine::Slider* slider = m_Slider.Get();
    if (!slider) {
        engine::Log::Error("{0} AudioSetting needs a slider on the same object", gameObject()->name());
        return;
    }
    engine::AudioManager& audio = engine::AudioManager::Get();
    // The handlers capture this reference and check it on each call, so a change arriving when it
    // no longer resolves is ignored.
    const engine::ObjRef<AudioSetting> self(this);
    if (isControlSfx) {
        slider->SetValue(audio.sfxVolume());
        slider->onValueChanged.Subscribe([self](float v) {
            if (AudioSetting* s = self.Get()) s->SetSfxValue(v);
        });
    }
    if (isControlBgm) {
        slider->SetValue(audio.musicVolume());
        slider->onValueChanged.Subscribe([self](float v) {
            if (AudioSetting* s = self.Get()) s->SetBgmValue(v);
        });
    }
}

void AudioSetting::SetSfxValue(float value) { engine::AudioManager::Get().SetSfxVolume(value); }
void AudioSetting::SetBgmValue(float value) { engine::AudioManager::Get().SetMusicVolume(value); }

} // namespace game
