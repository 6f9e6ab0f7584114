/*
 * Plays one music track and a fixed set of effect and voice channels through SDL_mixer, with
 * volumes kept in the preference store. Playback loads a clip by name, sets its volume from the
 * user's level times a per-sound scale, starts it, and pauses it at once if a pause is in force.
 * The manager holds a reference to each clip the mixer is using, so the mixer is halted or
 * switched before that reference goes. Without an audio session, names are still checked and
 * pauses counted, but the mixer is left alone.
 */
#include "engine/audio/AudioManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace {

// Mix_Pause marks a channel only while its sample count is above zero, and reads that count without the
// audio lock. A looping effect's count drops to zero inside the mixing callback each time it wraps, so a
// pause landing in that moment leaves the channel playing (seen about once in a hundred pauses with the
// mixing thread on a loaded core). Pausing again until the mixer agrees closes that gap: the callback
// refills the count within the same pass. The bound only matters if a mixer ever left the count at zero
// outside its callback; a pass takes well under a millisecond.
void PauseChannel(int channel)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    Mix_Pause(channel);
    // Mix_Playing stays true for a paused channel, so an idle channel leaves the loop at once and
    // a paused one leaves through Mix_Paused.
    while (Mix_Playing(channel) && !Mix_Paused(channel) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
        Mix_Pause(channel);
    }
}

// Maps 0..1 onto the mixer's integer range, rounding to nearest: with a maximum of 128, 0.3 gives
// 38.4 and so 38.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
float Clamp(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
} // namespace

AudioManager::AudioManager() : m_app(App::Current()), m_session(MixerSession::Open())
{
    m_focusToken = m_app.services().onFocusChanged.Subscribe([this](bool hasFocus) {
        if (hasFocus) ResumeAll();
        else PauseAll();
    });
}

AudioManager::~AudioManager()
{
    // The body runs before the members are destroyed, so playback ends while the clips are still
    // held.
    if (m_session) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

AudioManager& AudioManager::Get() { return App::Current().Slot<AudioManager>(); }

AudioManager* AudioManager::Find()
{
    App* app = App::TryCurrent();
    return app ? app->FindSlot<AudioManager>() : nullptr;
}

// ---- volumes ------------------------------------------------------------------------------------------------

void AudioManager::LoadVolumes()
{
    // Reads the preferences once, on first need. The setters call this before assigning; otherwise
    // a later first read would replace the new value with the stored one.
    if (m_volumesLoaded) return;
    m_volumesLoaded = true;
    PreferenceStore& prefs = m_app.prefs();
    m_music = Clamp(prefs.GetFloat(BGM_VOLUME_KEY, 1.0f));
    m_sfx = Clamp(prefs.GetFloat(SFX_VOLUME_KEY, 1.0f));
    m_voice = Clamp(prefs.GetFloat(VOICE_VOLUME_KEY, 1.0f));
}

float AudioManager::musicVolume() { LoadVolumes(); return m_music; }
float AudioManager::sfxVolume() { LoadVolumes(); return m_sfx; }
float AudioManager::voiceVolume() { LoadVolumes(); return m_voice; }

void AudioManager::SetMusicVolume(float volume)
{
    LoadVolumes();
    const float before = m_music;
    m_music = Clamp(volume);
    ApplyMusicVolume();
    // Compared after clamping, so asking for 1.5 when already at 1.0 raises nothing. Listeners run
    // once the mixer has the new level.
    if (m_music != before) onVolumeChanged.Raise();
}

void AudioManager::SetSfxVolume(float volume)
{
    LoadVolumes();
    const float before = m_sfx;
    m_sfx = Clamp(volume);
    ApplyChannelVolumes();
    if (m_sfx != before) onVolumeChanged.Raise();
}

void AudioManager::SetVoiceVolume(float volume)
{
    LoadVolumes();
    const float before = m_voice;
    m_voice = Clamp(volume);
    ApplyChannelVolumes();
    if (m_voice != before) onVolumeChanged.Raise();
}

void AudioManager::StoreVolumes()
{
    // Without this, storing before any volume was read would overwrite the saved levels with the
    // members' initial values.
    LoadVolumes();
    PreferenceStore& prefs = m_app.prefs();
    prefs.SetFloat(BGM_VOLUME_KEY, m_music);
    prefs.SetFloat(SFX_VOLUME_KEY, m_sfx);
    prefs.SetFloat(VOICE_VOLUME_KEY, m_voice);
}

void AudioManager::ApplyMusicVolume()
{
    if (m_session) Mix_VolumeMusic(MixVolume(m_music * m_musicScale));
}

void AudioManager::ApplyChannelVolumes()
{
    if (!m_session) return;
    for (int ch = 0; ch < MixerSession::CHANNELS; ++ch) {
        const Channel& c = m_channels[static_cast<size_t>(ch)];
        // A channel with no clip needs no update, because Play sets the volume whenever it claims
        // one.
        if (!c.clip) continue;
        Mix_Volume(ch, MixVolume((c.kind == Kind::Voice ? m_voice : m_sfx) * c.scale));
    }
}

// ---- music --------------------------------------------------------------------------------------------------

void AudioManager::PlayMusic(std::string_view name, float volumeScale, bool loop)
{
    LoadVolumes();
    const float scale = Clamp(volumeScale);
    // With a session, a track that ran to its end no longer counts, so asking for it again
    // restarts it; paused music still counts. Without one, the recorded name alone decides.
    const bool stillPlaying = !m_musicName.empty() && (!m_session || Mix_PlayingMusic());
    // Asking for the current track again changes only its scale: it is not restarted, and the loop
    // argument has no effect.
    if (stillPlaying && m_musicName == name) {
        m_musicScale = scale;
        ApplyMusicVolume();
        return;
    }
    const std::string path = std::string(MUSIC_FOLDER) + std::string(name);
    if (!m_session) {
        if (!SoundExists(path)) {
            Log::Warning("Music {0} not found", name);
            return;
        }
        m_musicName = name;
        m_musicScale = scale;
        return;
    }
    auto clip = m_app.resources().Load<MusicClip>(path);
    if (!clip) {
        Log::Warning("Music {0} not found", name);
        return;
    }
    m_musicScale = scale;
    ApplyMusicVolume();
    // Here 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0 for the
    // same thing.
    if (Mix_PlayMusic(clip->music(), loop ? -1 : 1) != 0) {
        Log::Warning("Music {0} could not be played: {1}", name, Mix_GetError());
        return;
    }
    if (m_pauseDepth > 0) Mix_PauseMusic();
    // Replaced only after the new track has started, so the previous clip is held until the mixer
    // has left it.
    m_musicClip = std::move(clip);
    m_musicName = name;
}

void AudioManager::StopMusic()
{
    if (m_session) Mix_HaltMusic();
    m_musicClip.reset();
    m_musicName.clear();
}

// ---- effects ------------------------------------------------------------------------------------------------

bool AudioManager::SoundExists(std::string_view path) const
{
    // Serves the silent paths, where no clip can be loaded to prove the name. It tries music and
    // effect extensions alike, so it does not tell which kind was found.
    ResourceStore& store = m_app.resources();
    for (const char* ext : {".wav", ".ogg", ".mid"})
        if (store.Resolve(path, ext)) return true;
    return false;
}

EffectHandle AudioManager::PlayEffect(std::string_view name, float volumeScale, bool loop)
{
    return Play(name, volumeScale, loop, Kind::Effect);
}

EffectHandle AudioManager::PlayVoice(std::string_view name, float volumeScale)
{
    return Play(name, volumeScale, false, Kind::Voice);
}

EffectHandle AudioManager::Play(std::string_view name, float volumeScale, bool loop, Kind kind)
{
    LoadVolumes();
    const std::string path = std::string(SFX_FOLDER) + std::string(name);
    if (!m_session) {
        if (!SoundExists(path)) Log::Warning("Sound effect {0} not found", name);
        return {};
    }
    auto clip = m_app.resources().Load<SoundClip>(path);
    if (!clip) {
        Log::Warning("Sound effect {0} not found", name);
        return {};
    }
    // A free channel, else the one playing the longest.
    int channel = -1;
    uint64_t oldest = UINT64_MAX;
    // Paused channels count as playing and are not taken as free. When all are busy, the lowest
    // start number loses its channel, looping or not: with numbers 5 to 20 in use, the one holding
    // 5 is cut off.
    for (int ch = 0; ch < MixerSession::CHANNELS; ++ch) {
        if (!Mix_Playing(ch)) {
            channel = ch;
            break;
        }
        if (m_channels[static_cast<size_t>(ch)].startedAt < oldest) {
            oldest = m_channels[static_cast<size_t>(ch)].startedAt;
            channel = ch;
        }
    }
    // Must come before the clip is replaced below, since that may drop the last reference to the
    // sound being mixed.
    Mix_HaltChannel(channel);
    Channel& c = m_channels[static_cast<size_t>(channel)];
    c.scale = Clamp(volumeScale);
    c.kind = kind;
    c.clip = clip;
    // A fresh number per use makes handles to the channel's earlier sounds stop matching. It also
    // serves as the start order, so no clock is needed.
    c.serial = ++m_serial;
    c.startedAt = m_serial;
    Mix_Volume(channel, MixVolume((kind == Kind::Voice ? m_voice : m_sfx) * c.scale));
    if (Mix_PlayChannel(channel, clip->chunk(), loop ? -1 : 0) < 0) {
        Log::Warning("Sound effect {0} could not be played: {1}", name, Mix_GetError());
        c.clip.reset();
        return {};
    }
    // A sound started during a pause is held at its beginning until ResumeAll releases it.
    if (m_pauseDepth > 0) PauseChannel(channel);
    return {channel, c.serial};
}

bool AudioManager::IsPlaying(EffectHandle handle) const
{
    if (!m_session || !handle.valid() || handle.channel >= MixerSession::CHANNELS) return false;
    const Channel& c = m_channels[static_cast<size_t>(handle.channel)];
    // The serial rules out a channel since reused, and the clip one that was stopped. A paused
    // sound still reports true.
    return c.serial == handle.serial && c.clip && Mix_Playing(handle.channel);
}

void AudioManager::StopEffect(EffectHandle handle)
{
    if (!m_session || !handle.valid() || handle.channel >= MixerSession::CHANNELS) return;
    Channel& c = m_channels[static_cast<size_t>(handle.channel)];
    if (c.serial != handle.serial) return;   // the channel plays something else by now
    Mix_HaltChannel(handle.channel);
    c.clip.reset();
}

void AudioManager::StopAllEffects()
{
    if (m_session) Mix_HaltChannel(-1);
    for (Channel& c : m_channels) c.clip.reset();
}

// ---- pause --------------------------------------------------------------------------------------------------

void AudioManager::PauseAll()
{
    // Pauses nest, and only the first reaches the mixer. After two pauses, one resume leaves the
    // depth at 1 and everything still silent.
    if (++m_pauseDepth != 1 || !m_session) return;
    for (int ch = 0; ch < MixerSession::CHANNELS; ++ch) PauseChannel(ch);
    Mix_PauseMusic();
}

void AudioManager::ResumeAll()
{
    // A resume without a matching pause is ignored, so the depth cannot go negative and swallow
    // the next pause.
    if (m_pauseDepth == 0) return;
    if (--m_pauseDepth != 0 || !m_session) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

} // namespace engine
