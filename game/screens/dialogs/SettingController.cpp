/*
 * Saves the volumes when the settings screen is hidden or the game quits, storing them first and
 * then writing the preferences; without an AudioManager it does neither.
 */
#include "game/screens/dialogs/SettingController.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

void SettingController::OnHidden() { StoreVolumes(); }

void SettingController::OnApplicationQuit() { StoreVolumes(); }

void SettingController::StoreVolumes()
{
    engine::AudioManager* audio = engine::AudioManager::Find();
    if (!audio) return;
    audio->StoreVolumes();
    engine::App::Current().prefs().Save();
}

} // namespace game
