#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Signal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class App;

/// A playing effect, as PlayEffect returns it. Stays safe to use after the sound ended (or its channel was
/// reused): it then simply names nothing.
struct EffectHandle {
    int channel = -1;
    uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
};

/// Music, sound effects and voice for one App, on SDL2_mixer (App::Slot<AudioManager>(); made on first
/// use). Volumes are 0..1 per kind and multiply each play's volume scale.
///
/// - The three volumes are read from the float preferences "BGM_VOLUME", "SFX_VOLUME" and "VOICE_VOLUME"
///   (default 1) when first needed; setting one applies it at once to what is playing. StoreVolumes
///   writes them back (the preference store reaches the disk at its next save: a clean quit or a lost
///   focus).
/// - Music streams from "Audio/Music/<name>" (.ogg, .mid, .wav), one piece at a time, looping by default;
///   asking for the piece already playing changes only its volume scale.
/// - Effects load from "Audio/Sfx/<name>" (.wav, .ogg) once and stay cached in the resource store; each
///   play takes a free mixing channel (16), the oldest effect giving way when all are busy.
/// - PauseAll / ResumeAll nest (a full-screen video during a lost focus resumes only when both ended); a
///   lost focus pauses by itself.
/// - Without audio hardware (the device cannot be opened) everything still answers, silently: one info
///   line at start, never a failure. Names are still checked, so a misspelt effect is reported either way.
///
/// Main thread only.
class AudioManager {
public:
    static constexpr const char* BGM_VOLUME_KEY = "BGM_VOLUME";
    static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME";
    static constexpr const char* VOICE_VOLUME_KEY = "VOICE_VOLUME";
    static constexpr const char* MUSIC_FOLDER = "Audio/Music/";
    static constexpr const char* SFX_FOLDER = "Audio/Sfx/";

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    /// The running App's audio manager (made on first use). Asserts when no App runs.
    static AudioManager& Get();
    /// The running App's audio manager if one has been made, else null ("the running audio manager may
    /// be absent").
    static AudioManager* Find();

    /// True when there is no audio device and nothing is heard.
    bool silent() const { return !m_session; }

    float musicVolume();
    void SetMusicVolume(float volume);
    float sfxVolume();
    void SetSfxVolume(float volume);
    float voiceVolume();
    void SetVoiceVolume(float volume);
    /// Writes the three volumes to their float preferences.
    void StoreVolumes();
    /// Raised after a Set*Volume call changed a volume, so every control showing one can follow it.
    Signal<> onVolumeChanged;

    /// Plays a piece of music by name (looping unless `loop` is false). The piece already playing goes on.
    /// An unknown name logs a warning and changes nothing.
    void PlayMusic(std::string_view name, float volumeScale = 1.0f, bool loop = true);
    void StopMusic();
    /// The name of the music playing (or paused), empty when none.
    const std::string& currentMusic() const { return m_musicName; }

    /// Plays an effect by name, once or looping; the handle names the play. An unknown name logs a warning
    /// and answers an invalid handle; so does a silent manager (after checking the name).
    EffectHandle PlayEffect(std::string_view name, float volumeScale = 1.0f, bool loop = false);
    /// The same on the voice volume.
    EffectHandle PlayVoice(std::string_view name, float volumeScale = 1.0f);
    void StopEffect(EffectHandle handle);
    void StopAllEffects();
    bool IsPlaying(EffectHandle handle) const;

    /// Name of the button-tap effect (ButtonAudio plays it).
    std::string tapEffectName = "tap";
    EffectHandle PlayTap() { return PlayEffect(tapEffectName, 1.0f, false); }

    /// Pauses music and every effect; nests with ResumeAll.
    void PauseAll();
    void ResumeAll();
    bool paused() const { return m_pauseDepth > 0; }

private:
    enum class Kind : uint8_t { Effect, Voice };
    EffectHandle Play(std::string_view name, float volumeScale, bool loop, Kind kind);
    void LoadVolumes();
    void ApplyMusicVolume();
    void ApplyChannelVolumes();
    bool SoundExists(std::string_view path) const;

    App& m_app;
    std::shared_ptr<MixerSession> m_session;
    bool m_volumesLoaded = false;
    float m_music = 1.0f, m_sfx = 1.0f, m_voice = 1.0f;
    std::string m_musicName;
    std::shared_ptr<MusicClip> m_musicClip;
    float m_musicScale = 1.0f;
    struct Channel {
        uint64_t serial = 0;
        float scale = 1.0f;
        Kind kind = Kind::Effect;
        uint64_t startedAt = 0;
        std::shared_ptr<SoundClip> clip;   // kept while it may play
    };
    std::array<Channel, MixerSession::CHANNELS> m_channels{};
    uint64_t m_serial = 0;
    int m_pauseDepth = 0;
    Connection m_focusToken;
};

} // namespace engine
