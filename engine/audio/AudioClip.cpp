/*
 * Opens and closes the SDL_mixer device and loads sounds and music for it. One slot remembers the
 * open session weakly, while each loaded clip holds it strongly, so the device closes when the
 * last holder lets go. Loading only looks the session up, so Open must have succeeded first, or
 * both loaders return null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {
std::weak_ptr<MixerSession>& SessionSlot()
{
    // Weak, so the slot itself never keeps the device open; once the session has expired, Open
    // starts a fresh one.
    static std::weak_ptr<MixerSession> slot;
    return slot;
}
} // namespace

std::shared_ptr<MixerSession> MixerSession::Current() { return SessionSlot().lock(); }

std::shared_ptr<MixerSession> MixerSession::Open()
{
    if (auto open = SessionSlot().lock()) return open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No audio output ({0}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MID);
    // 1024 sample frames at 44100 Hz make each buffer about 23 ms long.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("No audio output ({0}); the game runs silent", Mix_GetError());
        // Undoes the steps above in reverse, so a later Open starts from a clean state.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    std::shared_ptr<MixerSession> session(new MixerSession());
    SessionSlot() = session;
    return session;
}

MixerSession::~MixerSession()
{
    // Playback stops before the device closes, and the audio subsystem goes last because the mixer
    // runs on it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundClip::SoundClip(Mix_Chunk* chunk, std::string name, std::shared_ptr<MixerSession> session)
    : m_chunk(chunk), m_name(std::move(name)), m_session(std::move(session))
{
}

SoundClip::~SoundClip()
{
    // m_session is released only after this body, so the device is still open while the chunk is
    // freed.
    if (m_chunk) Mix_FreeChunk(m_chunk);   // halts the channels still playing it
}

std::shared_ptr<SoundClip> SoundClip::LoadFile(const std::filesystem::path& file)
{
    auto session = MixerSession::Current();
    if (!session) return nullptr;   // silent: nothing to decode for
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Error("Sound {0} could not be decoded: {1}", file.string(), Mix_GetError());
        return nullptr;
    }
    // The name drops folder and extension: "Sfx/click.wav" becomes "click".
    return std::shared_ptr<SoundClip>(new SoundClip(chunk, file.stem().string(), std::move(session)));
}

MusicClip::MusicClip(Mix_Music* music, std::string name, std::shared_ptr<MixerSession> session)
    : m_music(music), m_name(std::move(name)), m_session(std::move(session))
{
}

MusicClip::~MusicClip()
{
    if (m_music) Mix_FreeMusic(m_music);   // stops it first if it is playing
}

std::shared_ptr<MusicClip> MusicClip::LoadFile(const std::filesystem::path& file)
{
    auto session = MixerSession::Current();
    if (!session) return nullptr;
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        Log::Error("Music {0} could not be opened: {1}", file.string(), Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<MusicClip>(new MusicClip(music, file.stem().string(), std::move(session)));
}

} // namespace engine
