// The audio manager on SDL2_mixer: silent without a device, playing on SDL's dummy device, volumes kept in
// the preference store.
#include "engine/audio/AudioManager.h"

#include "engine/core/App.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TestApp.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace engine::test {
namespace {

/// Writes a mono 16-bit PCM WAV of a sine tone.
void WriteTone(const std::filesystem::path& file, float seconds)
{
    const int rate = 22050;
    // 0.3 seconds gives 6615 samples, which is 13230 bytes of data at two bytes each.
    const int samples = static_cast<int>(rate * seconds);
    std::vector<int16_t> pcm(static_cast<size_t>(samples));
    // The phase grows by 0.2 radians per sample, a tone of about 702 Hz at this rate. The peak of
    // 8000 stays well inside the 16-bit range.
    for (int i = 0; i < samples; ++i) pcm[static_cast<size_t>(i)] = static_cast<int16_t>(8000 * std::sin(i * 0.2));
    // Both helpers write the value as it lies in memory, which matches WAV's little-endian fields
    // only on a little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(samples * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the whole fmt chunk and
    // 8 for the data header make 36, plus the samples.
    o.write("RIFF", 4); u32(o, 36 + bytes); o.write("WAVE", 4);
    // The fields in order are a 16-byte chunk, format 1 (PCM), one channel, the sample rate, 44100
    // bytes per second, 2 bytes per frame and 16 bits per sample.
    o.write("fmt ", 4); u32(o, 16); u16(o, 1); u16(o, 1); u32(o, rate); u32(o, rate * 2); u16(o, 2); u16(o, 16);
    o.write("data", 4); u32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

/// A content folder with a tap sound and a theme, and the audio driver the case asks for.
class AudioTest : public ::testing::Test {
protected:
    // Each case calls this itself, because the driver has to be chosen before the App exists.
    void Start(const char* driver)
    {
        // SDL reads this variable when audio is initialised, so it is set before the TestApp is
        // made.
        setenv("SDL_AUDIODRIVER", driver, 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        content = std::filesystem::temp_directory_path() / ("poppet-audio-" + std::to_string(::getpid()));
        WriteTone(content / "Audio" / "Sfx" / "tap.wav", 0.3f);
        WriteTone(content / "Audio" / "Music" / "THEME.wav", 2.0f);
        WriteTone(content / "Audio" / "Music" / "OTHER.wav", 2.0f);
        TestAppOptions options;
        options.contentDir = content;
        t = std::make_unique<TestApp>(options);
    }
    void TearDown() override
    {
        // The App goes first, while the content folder it was given still exists.
        t.reset();
        unsetenv("SDL_AUDIODRIVER");
        std::error_code ec;
        // The path is empty when a case never called Start. The error_code overload keeps a failed
        // removal from throwing during teardown.
        if (!content.empty()) std::filesystem::remove_all(content, ec);
    }
    std::filesystem::path content;
    std::unique_ptr<TestApp> t;
};

// An unknown driver name stands in for a machine without sound. The manager must still tell known
// names from unknown ones and keep its music name, volumes and pause state.
TEST_F(AudioTest, WithoutAnAudioDeviceEverythingAnswersSilently)
{
    Start("no-such-driver");
    AudioManager& audio = AudioManager::Get();
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(t->log().CountContaining("the game runs silent"), 1u);

    EXPECT_FALSE(audio.PlayTap().valid());
    // The invalid handle alone cannot tell silence from a missing file, so the log is checked too.
    EXPECT_EQ(t->log().CountContaining("not found"), 0u) << "a known effect is no fault";
    EXPECT_FALSE(audio.PlayEffect("missing").valid());
    EXPECT_TRUE(t->log().Has(LogLevel::Warning, "Sound effect missing not found"));

    audio.PlayMusic("THEME");
    EXPECT_EQ(audio.currentMusic(), "THEME");
    audio.PlayMusic("NO_SUCH_THEME");
    EXPECT_TRUE(t->log().Has(LogLevel::Warning, "Music NO_SUCH_THEME not found"));
    EXPECT_EQ(audio.currentMusic(), "THEME") << "an unknown piece changes nothing";
    audio.SetMusicVolume(0.3f);
    audio.StoreVolumes();
    // The fallback of -1 would show up here if StoreVolumes had written nothing.
    EXPECT_FLOAT_EQ((*t)->prefs().GetFloat(AudioManager::BGM_VOLUME_KEY, -1.0f), 0.3f);
    audio.PauseAll();
    audio.StopMusic();
    EXPECT_EQ(audio.currentMusic(), "");
    audio.ResumeAll();
    EXPECT_FALSE(audio.paused());
}

TEST_F(AudioTest, PlaysEffectsAndMusicOnTheDummyDevice)
{
    Start("dummy");
    AudioManager& audio = AudioManager::Get();
    ASSERT_FALSE(audio.silent());

    const EffectHandle tap = audio.PlayEffect("tap", 0.5f);
    ASSERT_TRUE(tap.valid());
    EXPECT_TRUE(audio.IsPlaying(tap));
    // Passing -1 asks for the volume without changing it. A scale of 0.5 on the maximum of 128
    // gives 64, which also shows that the effect volume itself starts at 1.
    EXPECT_EQ(Mix_Volume(tap.channel, -1), MIX_MAX_VOLUME / 2);
    audio.StopEffect(tap);
    EXPECT_FALSE(audio.IsPlaying(tap));

    // Every channel busy with loops: the oldest gives way, and its handle names nothing any more.
    std::vector<EffectHandle> loops;
    // The effects loop because the tap lasts only 0.3 seconds and a channel could otherwise fall
    // free before the extra one is started.
    for (int i = 0; i < MixerSession::CHANNELS; ++i) loops.push_back(audio.PlayEffect("tap", 1.0f, true));
    const EffectHandle extra = audio.PlayEffect("tap", 1.0f, true);
    ASSERT_TRUE(extra.valid());
    // Both handles carry the same channel number, so IsPlaying and StopEffect cannot go by the
    // channel alone.
    EXPECT_EQ(extra.channel, loops[0].channel);
    EXPECT_FALSE(audio.IsPlaying(loops[0]));
    EXPECT_TRUE(audio.IsPlaying(loops[1]));
    audio.StopEffect(loops[0]);   // stale: the channel now plays `extra`
    EXPECT_TRUE(audio.IsPlaying(extra));
    audio.StopAllEffects();

    // Asking for the piece already playing only changes its volume scale.
    audio.PlayMusic("THEME", 1.0f);
    ASSERT_TRUE(Mix_PlayingMusic());
    audio.PlayMusic("THEME", 0.5f);
    EXPECT_EQ(audio.currentMusic(), "THEME");
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.SetMusicVolume(0.5f);
    // 0.5 times 0.5 of 128 is 32. The scale given to PlayMusic has to survive a later volume
    // change.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "volume times scale";
    audio.PlayMusic("OTHER");
    EXPECT_EQ(audio.currentMusic(), "OTHER");
}

TEST_F(AudioTest, VolumesComeFromThePreferencesAndALostFocusPauses)
{
    Start("dummy");
    PreferenceStore& prefs = (*t)->prefs();
    // These are stored before the case first asks for the manager, so its volumes can be compared
    // with the stored values: one ordinary, one at the lower limit and one too high.
    prefs.SetFloat(AudioManager::BGM_VOLUME_KEY, 0.4f);
    prefs.SetFloat(AudioManager::SFX_VOLUME_KEY, 0.0f);
    prefs.SetFloat(AudioManager::VOICE_VOLUME_KEY, 7.0f);
    AudioManager& audio = AudioManager::Get();
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio.sfxVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.voiceVolume(), 1.0f) << "out of range is clamped";

    // Setting does not store; StoreVolumes does.
    audio.SetSfxVolume(1.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::SFX_VOLUME_KEY), 0.0f);
    audio.StoreVolumes();
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::SFX_VOLUME_KEY), 1.0f);
    // StoreVolumes writes the voice volume as well, so the stored 7.0 is replaced by the clamped
    // 1.0.
    EXPECT_FLOAT_EQ(prefs.GetFloat(AudioManager::VOICE_VOLUME_KEY), 1.0f);

    const EffectHandle loop = audio.PlayEffect("tap", 1.0f, true);
    ASSERT_TRUE(loop.valid());
    (*t)->SetFocus(false);
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(Mix_Paused(loop.channel));
    // The lost focus and this call are two separate reasons to pause. Regaining focus lifts only
    // the first, and sound returns once ResumeAll has lifted the second.
    audio.PauseAll();   // a full-screen video starts meanwhile
    (*t)->SetFocus(true);
    EXPECT_TRUE(Mix_Paused(loop.channel)) << "the video still holds the pause";
    audio.ResumeAll();
    EXPECT_FALSE(Mix_Paused(loop.channel));
    // An effect started after both reasons have ended must not inherit a leftover pause on its
    // channel.
    const EffectHandle during = audio.PlayEffect("tap");
    EXPECT_FALSE(Mix_Paused(during.channel));
}

} // namespace
} // namespace engine::test
