/*
 * Subscribes Play to the button's click when the component starts, and looks the audio manager up
 * again at each click instead of keeping a pointer.
 */
#include "game/components/ButtonAudio.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/ObjRef.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonAudio::OnStart()
{
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.Subscribe(this, &ButtonAudio::Play).Release();
}

void ButtonAudio::Play()
{
    if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->PlayEffect(audio->tapEffectName, 1.0f, false);
}

} // namespace game
