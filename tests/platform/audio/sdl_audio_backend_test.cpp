/*
 * Drives plat::SdlAudioBackend through its FSOUND and FMUSIC calls on SDL's dummy and disk
 * drivers. The SdlAudio fixture picks the driver through SDL_AUDIODRIVER before the backend
 * exists, starts output, and then holds the device thread, so Mix() pulls a known number of frames
 * straight from the mixer and each test can check exact sample values. The tests cover channel
 * allocation and stale handles, volume and pan arithmetic, loop modes, resampling, modules, MP3
 * streams, freeing while playing and the spectrum. One disk-driver test compares what SDL actually
 * wrote with the levels the mixer claims. TearDown closes output before the driver variable is
 * restored.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/mp3_fixture.h"
#include "platform/text_convert.h"
#include "support/audio_fixtures.h"
#include "support/temp_dir.h"

namespace {

using plat::AudioSample;
using plat::AudioSong;
using plat::AudioStream;
using plat::kAudioFreeChannel;
using plat::kAudioLoadMemory;
using plat::kAudioLoopNormal;
using plat::kAudioLoopOff;
using testing_support::MakeWav;

// Output rate used by the helpers and by most frame counts below; at 8000 Hz, 5 * kRate frames is
// five seconds and 800 frames is 100 ms.
constexpr int kRate = 8000;
constexpr unsigned kSampleMode = 0x80A9;  // memory, 8-bit unsigned mono, no loop
constexpr unsigned kSongMode = 0x8002;    // memory, looping

// Largest absolute sample value, 0 for an empty or silent buffer; tests compare it with 0 to tell
// sound from silence.
float Peak(const std::vector<float>& v) {
  float peak = 0;
  for (float s : v) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Records whether the variable existed at all, not only its value, so the destructor can unset a
  // variable that was absent instead of leaving it set to an empty string.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* before = std::getenv(name);
    m_had = before != nullptr;
    if (before) m_before = before;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (m_had) setenv(m_name.c_str(), m_before.c_str(), 1);
    else unsetenv(m_name.c_str());
  }
  // A copy would run the restore twice, and the second run could undo a later ScopedEnv.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_name;
  bool m_had = false;
  std::string m_before;
};

class SdlAudio : public ::testing::Test {
 protected:
  // Closing here runs before the members are destroyed, so SDL still sees the test's driver choice
  // when the device shuts down.
  void TearDown() override { audio.FSOUND_Close(); }

  // Starts the output on SDL's dummy driver and keeps its thread from
  // pulling frames, so each test mixes by hand and sees every frame.
  void StartOutput(int channels = 36, int rate = kRate) {
    // FSOUND_Init returns 1 on success and 0 on failure; the third argument is 0 in every test.
    ASSERT_EQ(audio.FSOUND_Init(rate, channels, 0), 1);
    audio.HoldDeviceForTesting(true);
  }

  // Output is interleaved, so the buffer holds frames times the output channel count; with stereo
  // output, index 0 is the left and index 1 the right sample of the first frame.
  std::vector<float> Mix(size_t frames) {
    std::vector<float> out(frames * static_cast<size_t>(audio.OutputChannelsForTesting()));
    audio.MixForTesting(out.data(), frames);
    return out;
  }

  // Builds a 16-bit mono WAV of frames copies of value at kRate, so with output at kRate one
  // sample frame plays per output frame. The WAV bytes are freed on return, so this depends on the
  // load copying them, which LoadsCopyTheCallersBytes checks.
  AudioSample* LoadConstantSample(float value, int frames, unsigned mode = kSampleMode) {
    const std::vector<uint8_t> wav = MakeWav(kRate, 1, 16, std::vector<float>(static_cast<size_t>(frames), value));
    return audio.FSOUND_Sample_Load(kAudioFreeChannel, wav.data(), mode, 0, static_cast<int>(wav.size()));
  }

  // Loads the generated module from memory; as with samples, the byte vector is gone once this
  // returns.
  AudioSong* LoadTinySong(unsigned mode = kSongMode) {
    const std::vector<uint8_t> it = testing_support::MakeTinyItModule();
    return audio.FMUSIC_LoadSongEx(it.data(), 0, static_cast<int>(it.size()), mode, nullptr, 0);
  }

  // SDL's dummy driver, chosen before and restored after the backend lives.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  plat::SdlAudioBackend audio;
};

TEST_F(SdlAudio, StartsOnTheDummyDriverWithTheRateAndChannelsAskedFor) {
  ASSERT_EQ(audio.FSOUND_Init(22050, 36, 0), 1);
  EXPECT_EQ(audio.FSOUND_GetOutputRate(), 22050);
  EXPECT_EQ(audio.FSOUND_GetMaxChannels(), 36);
  EXPECT_STREQ(audio.FSOUND_GetDriverName(audio.FSOUND_GetDriver()), "dummy");
  EXPECT_GE(audio.FSOUND_GetVersion(), 3.72f);
  EXPECT_FALSE(audio.FSOUND_SetMixer(plat::kAudioMixerMono)) << "output choices wait for the next start";
  audio.FSOUND_Close();
  EXPECT_EQ(audio.FSOUND_GetOutputRate(), 0);
  EXPECT_EQ(audio.FSOUND_GetMaxChannels(), 0);
}

TEST_F(SdlAudio, WithoutADeviceInitFailsAndLoadsStillWork) {
  // Overrides the fixture's dummy driver for this test only; the fixture's ScopedEnv still puts
  // back the value from before the test.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(audio.FSOUND_Init(44100, 36, 0), 0);

  AudioSample* sample = LoadConstantSample(0.5f, 100);
  ASSERT_NE(sample, nullptr) << "decoding needs no device";
  // -1 is the handle every failed play returns in these tests.
  EXPECT_EQ(audio.FSOUND_PlaySound(kAudioFreeChannel, sample), -1);
  EXPECT_FALSE(audio.FMUSIC_PlaySong(LoadTinySong()));
}

// Each bad argument alone makes Init return 0: a rate of 0, no channels, or 5000 channels.
TEST_F(SdlAudio, RefusesRatesAndChannelCountsOutOfRange) {
  EXPECT_EQ(audio.FSOUND_Init(0, 36, 0), 0);
  EXPECT_EQ(audio.FSOUND_Init(44100, 0, 0), 0);
  EXPECT_EQ(audio.FSOUND_Init(44100, 5000, 0), 0);
}

// Unlike the other fixture tests, the device thread is left free here, so the test waits for it to
// mix instead of calling Mix.
TEST_F(SdlAudio, TheDeviceThreadMixesAGeneratedSampleAndModule) {
  ASSERT_EQ(audio.FSOUND_Init(kRate, 36, 0), 1);
  AudioSample* sample = LoadConstantSample(0.5f, 400, kAudioLoadMemory | kAudioLoopNormal);
  AudioSong* song = LoadTinySong();
  ASSERT_NE(sample, nullptr);
  ASSERT_NE(song, nullptr);
  EXPECT_GE(audio.FSOUND_PlaySound(kAudioFreeChannel, sample), 0);
  EXPECT_TRUE(audio.FMUSIC_PlaySong(song));
  // The dummy driver pulls at the output rate from its own thread.
  const u64 start = audio.FramesMixedByDevice();
  // Polls every 10 ms for at most 500 tries, about five seconds, until the device has mixed 2048
  // more frames.
  for (int i = 0; i < 500 && audio.FramesMixedByDevice() < start + 2048; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(audio.FramesMixedByDevice(), start + 2048);
  // Holding the device first leaves Mix as the only caller pulling frames, as StartOutput does.
  audio.HoldDeviceForTesting(true);
  EXPECT_GT(Peak(Mix(512)), 0.1f);
}

TEST_F(SdlAudio, AGeneratedModuleSoundsAndAStopSilencesIt) {
  StartOutput();
  AudioSong* song = LoadTinySong();
  ASSERT_NE(song, nullptr);
  EXPECT_TRUE(audio.FMUSIC_IsFinished(song)) << "not started yet";
  ASSERT_TRUE(audio.FMUSIC_PlaySong(song));
  EXPECT_FALSE(audio.FMUSIC_IsFinished(song));
  EXPECT_GT(Peak(Mix(2000)), 0.05f);
  EXPECT_EQ(audio.FMUSIC_GetNumOrders(song), 1);
  EXPECT_EQ(audio.FMUSIC_GetBPM(song), 125);
  // 2000 frames at 8000 Hz take 250 ms, so a song time above 200 shows the song clock follows
  // mixed output.
  EXPECT_GT(audio.FMUSIC_GetTime(song), 200);

  // Pause, master volume 0 and stop must each give an exact 0.0 peak, so no part of the song leaks
  // into the mix.
  ASSERT_TRUE(audio.FMUSIC_SetPaused(song, true));
  EXPECT_EQ(Peak(Mix(500)), 0.0f);
  EXPECT_FALSE(audio.FMUSIC_IsFinished(song)) << "paused is not finished";
  ASSERT_TRUE(audio.FMUSIC_SetPaused(song, false));
  ASSERT_TRUE(audio.FMUSIC_SetMasterVolume(song, 0));
  EXPECT_EQ(Peak(Mix(500)), 0.0f);
  ASSERT_TRUE(audio.FMUSIC_SetMasterVolume(song, 255));
  ASSERT_TRUE(audio.FMUSIC_StopSong(song));
  EXPECT_TRUE(audio.FMUSIC_IsFinished(song));
  EXPECT_EQ(Peak(Mix(500)), 0.0f);
  EXPECT_TRUE(audio.FMUSIC_FreeSong(song));
  EXPECT_FALSE(audio.FMUSIC_PlaySong(song)) << "a freed song is gone";
}

TEST_F(SdlAudio, AModuleThatDoesNotLoopFinishesAndALoopingOneGoesOn) {
  StartOutput();
  AudioSong* once = LoadTinySong(kAudioLoadMemory | kAudioLoopOff);
  // Both songs load with loop off; only the SetLooping call below sets them apart.
  AudioSong* looping = LoadTinySong(kAudioLoadMemory | kAudioLoopOff);
  ASSERT_TRUE(audio.FMUSIC_SetLooping(looping, true));
  ASSERT_TRUE(audio.FMUSIC_PlaySong(once));
  ASSERT_TRUE(audio.FMUSIC_PlaySong(looping));
  // Five seconds outlasts one pass of the pattern, 32 x 0.12 = 3.84 s, so the non-looping song
  // must have ended.
  Mix(5 * kRate);  // the pattern lasts 32 rows x 0.12 s
  EXPECT_TRUE(audio.FMUSIC_IsFinished(once));
  EXPECT_FALSE(audio.FMUSIC_IsFinished(looping));
}

// With four channels, four plays take channels 0 to 3 in order, and a fifth fails instead of
// cutting off a playing one.
TEST_F(SdlAudio, ChannelsAreTakenInTurnAndNeverStolen) {
  StartOutput(4);
  AudioSample* sample = LoadConstantSample(0.1f, 100, kAudioLoadMemory | kAudioLoopNormal);
  std::vector<int> handles;
  for (int i = 0; i < 4; ++i) handles.push_back(audio.FSOUND_PlaySound(kAudioFreeChannel, sample));
  for (int i = 0; i < 4; ++i) {
    ASSERT_GE(handles[i], 0);
    EXPECT_EQ(handles[i] & 0xFFF, i) << "the low bits are the channel index";
  }
  EXPECT_EQ(audio.FSOUND_PlaySound(kAudioFreeChannel, sample), -1) << "all channels busy";

  ASSERT_TRUE(audio.FSOUND_StopSound(handles[2]));
  const int again = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  EXPECT_EQ(again & 0xFFF, 2);
  // Same channel index, different handle: the bits above the low 12 change when a channel is
  // reused, which lets calls through an old handle be told apart.
  EXPECT_NE(again, handles[2]);
}

TEST_F(SdlAudio, AStaleChannelHandleDoesNothing) {
  // With a single channel, the second play must reuse the channel of the ended effect, so old and
  // now name the same slot.
  StartOutput(1);
  AudioSample* effect = LoadConstantSample(0.5f, 100);
  AudioSample* other = LoadConstantSample(0.25f, 100, kAudioLoadMemory | kAudioLoopNormal);
  const int old = audio.FSOUND_PlaySound(kAudioFreeChannel, effect);
  ASSERT_GE(old, 0);
  // 200 frames outlast the effect's 100, so it ends during this mix.
  Mix(200);  // the effect ends; its channel is idle but still its own
  EXPECT_EQ(audio.FSOUND_IsPlaying(old), 0);
  EXPECT_EQ(audio.FSOUND_GetCurrentSample(old), effect) << "the last sample started there";

  const int now = audio.FSOUND_PlaySound(kAudioFreeChannel, other);
  ASSERT_GE(now, 0);
  // After reuse, each query through the old handle reports nothing and each change is refused,
  // while the new sound keeps its level.
  EXPECT_EQ(audio.FSOUND_GetCurrentSample(old), nullptr);
  EXPECT_EQ(audio.FSOUND_IsPlaying(old), 0);
  EXPECT_FALSE(audio.FSOUND_SetVolume(old, 0));
  EXPECT_FALSE(audio.FSOUND_SetPaused(old, true));
  EXPECT_FALSE(audio.FSOUND_StopSound(old));
  EXPECT_EQ(audio.FSOUND_IsPlaying(now), 1);
  EXPECT_NEAR(Mix(10)[0], 0.25f, 0.001f) << "the new sound is untouched";
}

TEST_F(SdlAudio, VolumeIsLinearInChannelAndEffectsMaster) {
  struct Case {
    int volume, master;
    float expected;
  };
  // Expected level is 0.5 x volume/255 x master/255; for example 153 and 153 give 0.5 x 0.6 x 0.6
  // = 0.18, and either factor at 0 silences the sound.
  const Case cases[] = {
      {255, 255, 0.5f}, {127, 255, 0.5f * 127 / 255}, {255, 84, 0.5f * 84 / 255},
      {153, 153, 0.5f * 153 * 153 / (255.0f * 255)}, {0, 255, 0.0f}, {255, 0, 0.0f},
  };
  StartOutput();
  AudioSample* sample = LoadConstantSample(0.5f, 1000, kAudioLoadMemory | kAudioLoopNormal);
  for (const Case& c : cases) {
    const int channel = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
    ASSERT_TRUE(audio.FSOUND_SetVolume(channel, c.volume));
    ASSERT_TRUE(audio.FSOUND_SetSFXMasterVolume(c.master));
    // Each case starts a fresh channel and stops it afterwards, so only one sound is in the mix;
    // pan is not set, so both sides are expected equal.
    const std::vector<float> out = Mix(4);
    EXPECT_NEAR(out[0], c.expected, 1e-4f) << c.volume << " x " << c.master;
    EXPECT_NEAR(out[1], c.expected, 1e-4f);
    audio.FSOUND_StopSound(channel);
  }
}

TEST_F(SdlAudio, EffectsMasterLeavesModulesAlone) {
  StartOutput();
  AudioSong* song = LoadTinySong();
  // A master of 0 silences effects, yet the song must still sound, so the effects master does not
  // reach module output.
  ASSERT_TRUE(audio.FSOUND_SetSFXMasterVolume(0));
  ASSERT_TRUE(audio.FMUSIC_PlaySong(song));
  EXPECT_GT(Peak(Mix(2000)), 0.05f);
}

TEST_F(SdlAudio, PanMovesTheSoundBetweenTheSides) {
  struct Case {
    int pan;
    float left, right;
  };
  // Below 128 the right side falls in step with pan/128, so 64 leaves 0.5 x 64/128 = 0.25; above
  // 128 the left side falls the same way towards 255. The near side stays at full level, and 128
  // gives both sides full.
  const Case cases[] = {{0, 0.5f, 0.0f}, {255, 0.0f, 0.5f}, {128, 0.5f, 0.5f}, {64, 0.5f, 0.25f}, {191, 0.25f, 0.5f}};
  StartOutput();
  AudioSample* sample = LoadConstantSample(0.5f, 1000, kAudioLoadMemory | kAudioLoopNormal);
  for (const Case& c : cases) {
    const int channel = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
    ASSERT_TRUE(audio.FSOUND_SetPan(channel, c.pan));
    const std::vector<float> out = Mix(2);
    EXPECT_NEAR(out[0], c.left, 0.003f) << "pan " << c.pan;
    EXPECT_NEAR(out[1], c.right, 0.003f) << "pan " << c.pan;
    audio.FSOUND_StopSound(channel);
  }
}

// SDL's disk driver writes every buffer the device is given to a file: what
// a sound card would play, after SDL's own handling of the callback's frames.
TEST_F(SdlAudio, TheDevicePlaysAnEffectAtTheLevelAndPanTheMixerClaims) {
  constexpr float kLevel = 0.5f;
  struct Case {
    const char* name;
    int volume, master, pan;
    float left, right;
  };
  // Pan 127 already takes 1/128 off the right side, so only 128 is an exact centre; the last case
  // expects 0.5 x 153 x 84 / 65025, about 0.0988, on both sides.
  const Case cases[] = {
      {"full volume, centre", 255, 255, 128, kLevel, kLevel},
      {"the game's centre, pan 0 of -100..100", 255, 255, 127, kLevel, kLevel * 127 / 128},
      {"hard left", 255, 255, 0, kLevel, 0.0f},
      {"hard right", 255, 255, 255, 0.0f, kLevel},
      {"channel 153 under master 84", 153, 84, 128, kLevel * 153 * 84 / (255.0f * 255), kLevel * 153 * 84 / (255.0f * 255)},
  };
  testing_support::TempDir dir;
  // Replaces the fixture's dummy driver with the disk driver for this test; the output file is
  // chosen per case below, and the delay variable shortens the driver's wait between buffers.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  ScopedEnv fast("SDL_DISKAUDIODELAY", "2");
  // The game's effects are 8-bit unsigned mono files at a rate of their own.
  const std::vector<uint8_t> wav = MakeWav(11025, 1, 8, std::vector<float>(1000, kLevel));
  AudioSample* sample = audio.FSOUND_Sample_Load(-1, wav.data(), kAudioLoadMemory | kAudioLoopNormal, 0,
                                                 static_cast<int>(wav.size()));
  ASSERT_NE(sample, nullptr);
  constexpr u64 kFrames = 4096;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // &c - cases is the case index, so each case writes its own file.
    const std::string file = dir.Host(std::to_string(&c - cases) + ".raw");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    // Each case starts and closes the device, so SDL opens the file that SDL_DISKAUDIOFILE names
    // for that case.
    ASSERT_EQ(audio.FSOUND_Init(kRate, 36, 0), 1);
    ASSERT_STREQ(audio.FSOUND_GetDriverName(0), "disk");
    // Set up while the device plays silence, so every frame of the sound is
    // at the case's volume and pan.
    audio.HoldDeviceForTesting(true);
    const int channel = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
    ASSERT_TRUE(audio.FSOUND_SetVolume(channel, c.volume));
    ASSERT_TRUE(audio.FSOUND_SetPan(channel, c.pan));
    ASSERT_TRUE(audio.FSOUND_SetSFXMasterVolume(c.master));
    const u64 start = audio.FramesMixedByDevice();
    // start is read and the hold released only after volume, pan and master are set, so every
    // nonzero frame the device writes is at the case's levels.
    audio.HoldDeviceForTesting(false);
    // Waits up to 500 x 10 ms for the device to mix 4096 frames past start.
    for (int i = 0; i < 500 && audio.FramesMixedByDevice() < start + kFrames; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The file is read only after Close, once the device has stopped writing to it.
    audio.FSOUND_Close();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> written;
    // Reads the raw file as native floats; the loop below takes them as left and right pairs.
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) written.push_back(v);
    u64 sounding = 0;
    for (size_t f = 0; f + 1 < written.size(); f += 2) {
      if (written[f] == 0.0f && written[f + 1] == 0.0f) continue;  // before the sound, or held
      ++sounding;
      // A bound of 1e-6 leaves no room for any level change between the mixer's output and the
      // written file.
      ASSERT_NEAR(written[f], c.left, 1e-6f) << "frame " << f / 2;
      ASSERT_NEAR(written[f + 1], c.right, 1e-6f) << "frame " << f / 2;
    }
    // At least kFrames nonzero frames must have been written, so the checks above covered a real
    // stretch of sound and not a few frames.
    EXPECT_GE(sounding, kFrames);
  }
}

TEST_F(SdlAudio, TheMonoMixerOpensOneChannelAndIgnoresPan) {
  ASSERT_TRUE(audio.FSOUND_SetMixer(plat::kAudioMixerMono));
  StartOutput();
  EXPECT_EQ(audio.OutputChannelsForTesting(), 1);
  AudioSample* sample = LoadConstantSample(0.5f, 1000, kAudioLoadMemory | kAudioLoopNormal);
  const int channel = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  ASSERT_TRUE(audio.FSOUND_SetPan(channel, 0));
  // With one output channel each frame is a single value, so index 0 is all of frame 0 and must be
  // the full 0.5.
  EXPECT_NEAR(Mix(2)[0], 0.5f, 1e-4f);
  audio.FSOUND_Close();
  ASSERT_EQ(audio.FSOUND_Init(kRate, 36, 0), 1);
  EXPECT_EQ(audio.OutputChannelsForTesting(), 2) << "the mixer choice held for one start";
}

TEST_F(SdlAudio, APausedChannelIsSilentButStillPlayingAndAnEndedOneStaysEnded) {
  StartOutput();
  AudioSample* sample = LoadConstantSample(0.5f, 100);
  const int channel = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  ASSERT_TRUE(audio.FSOUND_SetPaused(channel, true));
  EXPECT_EQ(Peak(Mix(50)), 0.0f);
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 1);
  ASSERT_TRUE(audio.FSOUND_SetPaused(channel, false));
  // The effect is 100 frames long and does not loop, so the Mix(100) below must run past its end.
  EXPECT_GT(Peak(Mix(50)), 0.4f);
  Mix(100);
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 0);
  audio.FSOUND_SetPaused(channel, true);
  audio.FSOUND_SetPaused(channel, false);
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 0) << "resuming does not restart";
  EXPECT_EQ(Peak(Mix(50)), 0.0f);
}

TEST_F(SdlAudio, LoopModesOfSampleAndChannel) {
  StartOutput();
  // The sample is switched to looping after it loads, so both channels start looping and one is
  // turned off per channel. 350 frames is 3.5 passes of the 100-frame sample, so only the looping
  // channel still plays, and its position has wrapped below 100.
  AudioSample* sample = LoadConstantSample(0.5f, 100);
  ASSERT_TRUE(audio.FSOUND_Sample_SetMode(sample, kAudioLoopNormal));
  const int loops = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  const int once = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  ASSERT_TRUE(audio.FSOUND_SetLoopMode(once, kAudioLoopOff));
  Mix(350);
  EXPECT_EQ(audio.FSOUND_IsPlaying(loops), 1);
  EXPECT_EQ(audio.FSOUND_IsPlaying(once), 0);
  EXPECT_LT(audio.FSOUND_GetCurrentPosition(loops), 100u);
  EXPECT_EQ(audio.FSOUND_Sample_GetLength(sample), 100);
}

TEST_F(SdlAudio, ASampleResamplesFromItsOwnRate) {
  // Output at 16000 Hz doubles the length of an 8000 Hz sample: 800 frames become 1600, so 1590
  // frames end just inside it and 20 more run past it.
  StartOutput(36, 16000);
  const std::vector<uint8_t> wav = MakeWav(8000, 1, 16, std::vector<float>(800, 0.5f));
  AudioSample* sample = audio.FSOUND_Sample_Load(-1, wav.data(), kSampleMode, 0, static_cast<int>(wav.size()));
  const int channel = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  Mix(1590);
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 1) << "800 frames at 8 kHz last 1600 at 16 kHz";
  Mix(20);
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 0);
}

TEST_F(SdlAudio, FreeingASampleStopsItsChannelsFirst) {
  StartOutput();
  // Two channels play the looping sample when it is freed; both must stop before its data goes, so
  // nothing of it reaches the mix, and the pointer plays nothing afterwards.
  AudioSample* sample = LoadConstantSample(0.5f, 1000, kAudioLoadMemory | kAudioLoopNormal);
  const int a = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  const int b = audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  audio.FSOUND_Sample_Free(sample);
  EXPECT_EQ(audio.FSOUND_IsPlaying(a), 0);
  EXPECT_EQ(audio.FSOUND_IsPlaying(b), 0);
  EXPECT_EQ(audio.FSOUND_GetCurrentSample(a), nullptr);
  EXPECT_EQ(Peak(Mix(100)), 0.0f);
  EXPECT_EQ(audio.FSOUND_PlaySound(kAudioFreeChannel, sample), -1) << "a freed handle plays nothing";
  audio.FSOUND_Sample_Free(sample);  // twice: nothing
}

TEST_F(SdlAudio, LoadsCopyTheCallersBytes) {
  std::vector<uint8_t> wav = MakeWav(kRate, 1, 16, std::vector<float>(100, 0.5f));
  AudioSample* sample = audio.FSOUND_Sample_Load(-1, wav.data(), kSampleMode, 0, static_cast<int>(wav.size()));
  std::vector<uint8_t> it = testing_support::MakeTinyItModule();
  AudioSong* song = audio.FMUSIC_LoadSongEx(it.data(), 0, static_cast<int>(it.size()), kSongMode, nullptr, 0);
  // The caller's buffers are zeroed before output starts, so correct playback shows both loads
  // kept their own copies.
  std::fill(wav.begin(), wav.end(), 0);
  std::fill(it.begin(), it.end(), 0);
  StartOutput();
  audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  EXPECT_NEAR(Mix(2)[0], 0.5f, 1e-3f);
  audio.FSOUND_StopSound(0);
  ASSERT_TRUE(audio.FMUSIC_PlaySong(song));
  EXPECT_GT(Peak(Mix(2000)), 0.05f);
}

TEST_F(SdlAudio, RefusesBytesThatAreNoSoundOrModule) {
  // A 300-byte run of one repeated byte, a null pointer and a zero length are each refused by the
  // loaders.
  const std::vector<uint8_t> junk(300, 0x5A);
  EXPECT_EQ(audio.FSOUND_Sample_Load(-1, junk.data(), kSampleMode, 0, 300), nullptr);
  EXPECT_EQ(audio.FMUSIC_LoadSongEx(junk.data(), 0, 300, kSongMode, nullptr, 0), nullptr);
  EXPECT_EQ(audio.FSOUND_Sample_Load(-1, nullptr, kSampleMode, 0, 300), nullptr);
  EXPECT_EQ(audio.FMUSIC_LoadSongEx(junk.data(), 0, 0, kSongMode, nullptr, 0), nullptr);
}

TEST_F(SdlAudio, LoadsModulesAndStreamsFromProgramPaths) {
  testing_support::TempDir dir;
  const std::vector<uint8_t> it = testing_support::MakeTinyItModule();
  const std::vector<uint8_t> mp3 = testing_support::MakeSineMp3(22050, 0.5, 440, 0.5);
  // Files are written through host paths but opened through the program's path form, which holds
  // no '/'. A file named .ogg that holds other bytes, and files that do not exist, must fail to
  // open.
  std::ofstream(dir.Host("Rust.it"), std::ios::binary).write(reinterpret_cast<const char*>(it.data()), it.size());
  std::ofstream(dir.Host("song.mp3"), std::ios::binary).write(reinterpret_cast<const char*>(mp3.data()), mp3.size());
  std::ofstream(dir.Host("song.ogg"), std::ios::binary) << "OggS not really";
  const std::string modulePath = plat::Narrow(dir.Program("Rust.it").c_str());
  const std::string streamPath = plat::Narrow(dir.Program("song.mp3").c_str());
  ASSERT_EQ(modulePath.find('/'), std::string::npos);

  EXPECT_NE(audio.FMUSIC_LoadSongEx(modulePath.c_str(), 0, 0, kAudioLoopNormal, nullptr, 0), nullptr);
  EXPECT_NE(audio.FSOUND_Stream_Open(streamPath.c_str(), 0, 0, 0), nullptr);
  EXPECT_EQ(audio.FSOUND_Stream_Open(plat::Narrow(dir.Program("song.ogg").c_str()).c_str(), 0, 0, 0), nullptr);
  EXPECT_EQ(audio.FSOUND_Stream_Open(plat::Narrow(dir.Program("missing.mp3").c_str()).c_str(), 0, 0, 0), nullptr);
  EXPECT_EQ(audio.FMUSIC_LoadSongEx(plat::Narrow(dir.Program("missing.it").c_str()).c_str(), 0, 0, 2, nullptr, 0),
            nullptr);
}

// Writes a generated MP3 to a temporary file before each test and keeps its program-form path in
// path for the stream tests.
class SdlAudioStream : public SdlAudio {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> mp3 = testing_support::MakeSineMp3(22050, 0.5, 440, 0.5);
    std::ofstream(dir.Host("tune.mp3"), std::ios::binary).write(reinterpret_cast<const char*>(mp3.data()), mp3.size());
    path = plat::Narrow(dir.Program("tune.mp3").c_str());
  }

  // Frames mixed until the channel ends, at most `limit`.
  size_t FramesUntilEnd(int channel, size_t limit) {
    size_t frames = 0;
    // Steps of 100 frames, so the count is rounded up to the next 100 past the real end, or stops
    // at limit.
    while (frames < limit && audio.FSOUND_IsPlaying(channel) == 1) {
      Mix(100);
      frames += 100;
    }
    return frames;
  }

  testing_support::TempDir dir;
  std::string path;
};

TEST_F(SdlAudioStream, PlaysOnceResampledToTheOutputRate) {
  StartOutput();
  AudioStream* stream = audio.FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
  ASSERT_NE(stream, nullptr);
  EXPECT_NEAR(audio.FSOUND_Stream_GetLengthMs(stream), 500, 80);
  const int channel = audio.FSOUND_Stream_Play(kAudioFreeChannel, stream);
  ASSERT_GE(channel, 0);
  // A loop count of 0 plays the stream once.
  ASSERT_TRUE(audio.FSOUND_Stream_SetLoopCount(stream, 0));
  EXPECT_GT(Peak(Mix(800)), 0.3f);
  // 800 frames at 8000 Hz is 100 ms, so stream time follows output time and not the number of
  // 22050 Hz source frames.
  EXPECT_NEAR(audio.FSOUND_Stream_GetTime(stream), 100, 1);
  // 0.5 s of 22050 Hz audio is about 4000 frames at 8000 Hz.
  const size_t frames = 800 + FramesUntilEnd(channel, 20000);
  EXPECT_GE(frames, 3900u);
  EXPECT_LE(frames, 4800u);
}

TEST_F(SdlAudioStream, LoopsForEverOnceTheModeHoldsLoopNormal) {
  StartOutput();
  AudioStream* stream = audio.FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
  const int channel = audio.FSOUND_Stream_Play(kAudioFreeChannel, stream);
  // Count -1 together with mode LoopNormal repeats without end; hitting the 20000-frame limit,
  // about five times the stream's length, shows the channel never stopped.
  ASSERT_TRUE(audio.FSOUND_Stream_SetLoopCount(stream, -1));
  ASSERT_TRUE(audio.FSOUND_Stream_SetMode(stream, kAudioLoopNormal));
  EXPECT_EQ(FramesUntilEnd(channel, 20000), 20000u);
  EXPECT_GT(Peak(Mix(500)), 0.3f);
}

TEST_F(SdlAudioStream, ALoopCountPlaysThatManyMoreTimes) {
  StartOutput();
  // Opened with LoopNormal and a count of 1: two passes of about 4000 frames each, so the end must
  // fall within twice the single-play bounds.
  AudioStream* stream = audio.FSOUND_Stream_Open(path.c_str(), kAudioLoopNormal, 0, 0);
  const int channel = audio.FSOUND_Stream_Play(kAudioFreeChannel, stream);
  ASSERT_TRUE(audio.FSOUND_Stream_SetLoopCount(stream, 1));
  const size_t frames = FramesUntilEnd(channel, 40000);
  EXPECT_GE(frames, 2 * 3900u);
  EXPECT_LE(frames, 2 * 4800u);
}

TEST_F(SdlAudioStream, VolumePauseAndStopWorkOnTheStreamsChannel) {
  StartOutput();
  AudioStream* stream = audio.FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
  const int channel = audio.FSOUND_Stream_Play(kAudioFreeChannel, stream);
  Mix(400);
  ASSERT_TRUE(audio.FSOUND_SetPaused(channel, true));
  EXPECT_EQ(Peak(Mix(400)), 0.0f);
  ASSERT_TRUE(audio.FSOUND_SetPaused(channel, false));
  ASSERT_TRUE(audio.FSOUND_SetVolume(channel, 0));
  EXPECT_EQ(Peak(Mix(400)), 0.0f);
  ASSERT_TRUE(audio.FSOUND_SetVolume(channel, 255));
  ASSERT_TRUE(audio.FSOUND_SetSFXMasterVolume(0));
  EXPECT_GT(Peak(Mix(400)), 0.3f) << "the effects master leaves streams alone";
  ASSERT_TRUE(audio.FSOUND_Stream_Stop(stream));
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 0);
  EXPECT_EQ(Peak(Mix(400)), 0.0f);
}

TEST_F(SdlAudioStream, ClosingAPlayingStreamStopsItsChannel) {
  StartOutput();
  AudioStream* stream = audio.FSOUND_Stream_Open(path.c_str(), 0, 0, 0);
  const int channel = audio.FSOUND_Stream_Play(kAudioFreeChannel, stream);
  Mix(400);
  // After Close, the stream can neither be played nor closed again.
  ASSERT_TRUE(audio.FSOUND_Stream_Close(stream));
  EXPECT_EQ(audio.FSOUND_IsPlaying(channel), 0);
  EXPECT_EQ(Peak(Mix(400)), 0.0f);
  EXPECT_EQ(audio.FSOUND_Stream_Play(kAudioFreeChannel, stream), -1);
  EXPECT_FALSE(audio.FSOUND_Stream_Close(stream));
}

TEST_F(SdlAudio, MemoryStatsCountLoadedSounds) {
  // Both start at 1, so reading 0 shows the call wrote them.
  u32 current = 1, peak = 1;
  ASSERT_TRUE(audio.FSOUND_GetMemoryStats(&current, &peak));
  EXPECT_EQ(current, 0u);
  AudioSample* sample = LoadConstantSample(0.5f, 1000);
  ASSERT_TRUE(audio.FSOUND_GetMemoryStats(&current, &peak));
  // Stats count decoded float data: 1000 mono frames become 1000 floats. peak keeps the high mark
  // after the free.
  EXPECT_EQ(current, 1000u * sizeof(float));
  audio.FSOUND_Sample_Free(sample);
  ASSERT_TRUE(audio.FSOUND_GetMemoryStats(&current, &peak));
  EXPECT_EQ(current, 0u);
  EXPECT_EQ(peak, 1000u * sizeof(float));
}

TEST_F(SdlAudio, TheSpectrumShowsTheToneBeingPlayed) {
  StartOutput();
  EXPECT_EQ(audio.FSOUND_DSP_GetSpectrum(), nullptr) << "inactive until asked for";
  plat::AudioDspUnit* fft = audio.FSOUND_DSP_GetFFTUnit();
  ASSERT_TRUE(audio.FSOUND_DSP_SetActive(fft, true));
  EXPECT_TRUE(audio.FSOUND_DSP_GetActive(fft));
  // 1000 Hz at 8000 Hz output falls in band 1000 / (8000 / 1024) = 128.
  const std::vector<float> tone = testing_support::Sine(kRate, 800, 1000, 0.8);
  const std::vector<uint8_t> wav = MakeWav(kRate, 1, 16, tone);
  AudioSample* sample = audio.FSOUND_Sample_Load(-1, wav.data(), kAudioLoadMemory | kAudioLoopNormal, 0,
                                                 static_cast<int>(wav.size()));
  audio.FSOUND_PlaySound(kAudioFreeChannel, sample);
  // Mixes 1024 frames, the same 1024 used for the band spacing in the comment above.
  Mix(1024);
  const float* bands = audio.FSOUND_DSP_GetSpectrum();
  ASSERT_NE(bands, nullptr);
  const float* peak = std::max_element(bands, bands + plat::kAudioSpectrumBands);
  EXPECT_EQ(peak - bands, 128);
  EXPECT_GT(*peak, 0.5f);
}

// Frames are the next power of two at or above ms x rate / 1000: 50 ms at 44100 is 2205, giving
// 4096; 10 ms at 8000 is 80, giving 128; 1 ms at 1000 is exactly 1. 0 ms at 44100 gives 1024.
TEST(SdlAudioBuffer, BufferSizeIsTheNextPowerOfTwoOfTheMilliseconds) {
  struct Case {
    int ms, rate, frames;
  };
  const Case cases[] = {{0, 44100, 1024}, {50, 44100, 4096}, {10, 8000, 128}, {100, 22050, 4096}, {1, 1000, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(plat::SdlAudioBackend::BufferFrames(c.ms, c.rate), c.frames) << c.ms << " ms at " << c.rate;
}

}  // namespace
