#pragma once
#include "engine/resources/ResourceStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// The open audio device (SDL2_mixer). Shared by the audio manager and every loaded clip, so the device
/// stays open until the last clip that needs it is gone, whatever order they are released in.
/// Null when the platform has no audio output: the game then runs silent.
class MixerSession {
public:
    ~MixerSession();
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    /// The open session, opening the device on first use. Null (one info line per attempt) when it cannot
    /// be opened. Main thread.
    static std::shared_ptr<MixerSession> Open();
    /// The session if one is open now; never opens one.
    static std::shared_ptr<MixerSession> Current();

    /// Mixing channels for effects.
    static constexpr int CHANNELS = 16;

private:
    MixerSession() = default;
};

/// A short sound effect decoded into memory ("Audio/Sfx/<name>", .wav or .ogg).
class SoundClip {
public:
    ~SoundClip();
    /// Null (an error line) when the file cannot be decoded, or when there is no audio device (no line).
    static std::shared_ptr<SoundClip> LoadFile(const std::filesystem::path& file);
    Mix_Chunk* chunk() const { return m_chunk; }
    const std::string& name() const { return m_name; }

private:
    SoundClip(Mix_Chunk* chunk, std::string name, std::shared_ptr<MixerSession> session);
    Mix_Chunk* m_chunk;
    std::string m_name;
    std::shared_ptr<MixerSession> m_session;
};

/// A piece of music streamed from its file ("Audio/Music/<name>", .ogg, .mid or .wav).
class MusicClip {
public:
    ~MusicClip();
    /// Null (an error line) when the file cannot be opened as music, or when there is no audio device.
    static std::shared_ptr<MusicClip> LoadFile(const std::filesystem::path& file);
    Mix_Music* music() const { return m_music; }
    const std::string& name() const { return m_name; }

private:
    MusicClip(Mix_Music* music, std::string name, std::shared_ptr<MixerSession> session);
    Mix_Music* m_music;
    std::string m_name;
    std::shared_ptr<MixerSession> m_session;
};

template <> struct ResourceTraits<SoundClip> {
    static std::vector<std::string> Extensions() { return {".wav", ".ogg"}; }
    static std::shared_ptr<SoundClip> Load(const std::filesystem::path& file) { return SoundClip::LoadFile(file); }
};
template <> struct ResourceTraits<MusicClip> {
    static std::vector<std::string> Extensions() { return {".ogg", ".mid", ".wav"}; }
    static std::shared_ptr<MusicClip> Load(const std::filesystem::path& file) { return MusicClip::LoadFile(file); }
};

} // namespace engine
