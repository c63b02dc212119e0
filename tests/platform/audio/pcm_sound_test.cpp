/*
 * Checks plat::DecodeSoundFile, which turns a WAV or MP3 image held in memory into a PcmSound of
 * interleaved float samples plus its rate and channel count. WAV inputs come from MakeWav with
 * known values, so decoded samples can be compared within a tolerance that depends on bit depth.
 * MP3 input comes from a generated sine. The failure cases are foreign bytes, a cut at every
 * possible length, a null pointer and a zero size.
 */
#include "platform/audio/pcm_sound.h"

#include <gtest/gtest.h>

#include "platform/audio/mp3_fixture.h"
#include "support/audio_fixtures.h"

namespace {

using testing_support::MakeWav;

// One WAV format to round-trip; name goes to SCOPED_TRACE so a failure says which format broke.
struct WavCase {
  const char* name;
  int rate, channels, bits;
};

TEST(PcmSound, DecodesPcmWavFilesToFloatFrames) {
  const WavCase cases[] = {
      {"8-bit unsigned mono", 11025, 1, 8},
      {"16-bit mono", 22050, 1, 16},
      {"16-bit stereo", 44100, 2, 16},
      {"8-bit stereo", 8000, 2, 8},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Frame i holds 0.5 on the left (or only) channel and -0.25 on the right.
    std::vector<float> values;
    // Stereo cases interleave left then right, so samples[0] and samples[1] are the two sides of
    // frame 0.
    for (int i = 0; i < 100; ++i) {
      values.push_back(0.5f);
      if (c.channels == 2) values.push_back(-0.25f);
    }
    const std::vector<uint8_t> file = MakeWav(c.rate, c.channels, c.bits, values);
    plat::PcmSound pcm;
    ASSERT_TRUE(plat::DecodeSoundFile(file.data(), file.size(), &pcm));
    EXPECT_EQ(pcm.rate, c.rate);
    EXPECT_EQ(pcm.channels, c.channels);
    ASSERT_EQ(pcm.Frames(), 100u);
    // 8-bit samples have 256 levels over a range of 2, a step of about 0.0078, so 0.01 absorbs
    // that rounding while 16-bit data gets a tighter bound.
    const float tolerance = c.bits == 8 ? 0.01f : 0.001f;
    EXPECT_NEAR(pcm.samples[0], 0.5f, tolerance);
    if (c.channels == 2) {
      EXPECT_NEAR(pcm.samples[1], -0.25f, tolerance);
    }
  }
}

TEST(PcmSound, RefusesBytesThatAreNoSoundFile) {
  const std::vector<uint8_t> wav = MakeWav(11025, 1, 8, std::vector<float>(50, 0.1f));
  const std::vector<uint8_t> junk = {'I', 'M', 'P', 'M', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  plat::PcmSound pcm;
  EXPECT_FALSE(plat::DecodeSoundFile(junk.data(), junk.size(), &pcm));
  // Only the first 30 bytes are passed, so the decoder must fail instead of reading past the given
  // size.
  EXPECT_FALSE(plat::DecodeSoundFile(wav.data(), 30, &pcm)) << "cut inside the header";
  EXPECT_FALSE(plat::DecodeSoundFile(nullptr, 10, &pcm));
  EXPECT_FALSE(plat::DecodeSoundFile(wav.data(), 0, &pcm));
}

// Each length from 1 byte to one short of the full file must either be refused or give no more
// frames than the 40 that were written.
TEST(PcmSound, EveryCutOfAWavFileFailsOrDecodesWithinItsBytes) {
  const std::vector<uint8_t> wav = MakeWav(11025, 1, 16, std::vector<float>(40, 0.3f));
  for (size_t size = 1; size < wav.size(); ++size) {
    std::vector<uint8_t> cut(wav.begin(), wav.begin() + static_cast<long>(size));
    plat::PcmSound pcm;
    if (plat::DecodeSoundFile(cut.data(), cut.size(), &pcm)) {
      EXPECT_LE(pcm.Frames(), 40u) << size;
    }
  }
}

TEST(PcmSound, DecodesAnMp3FileFromMemory) {
  const std::vector<uint8_t> mp3 = testing_support::MakeSineMp3(22050, 0.5, 440, 0.5);
  ASSERT_FALSE(mp3.empty());
  plat::PcmSound pcm;
  ASSERT_TRUE(plat::DecodeSoundFile(mp3.data(), mp3.size(), &pcm));
  EXPECT_EQ(pcm.rate, 22050);
  EXPECT_EQ(pcm.channels, 1);
  // The encoder pads the start and end by a frame or two.
  EXPECT_GE(pcm.Frames(), 11025u);
  // 0.5 s at 22050 Hz is 11025 frames; the upper bound allows three more 1152-sample MP3 frames of
  // padding.
  EXPECT_LE(pcm.Frames(), 11025u + 3 * 1152u);
  float peak = 0;
  for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
  // A peak above 0.3 shows the decoded data is a real signal and not silence.
  EXPECT_GT(peak, 0.3f);
}

}  // namespace
