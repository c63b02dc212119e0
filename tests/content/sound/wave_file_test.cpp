/*
 * Checks the 8-bit WAV writer. FloatToUnsigned8 must map floats to unsigned bytes around 128 and
 * clip anything out of range. EncodeWave8 must write a 44-byte RIFF header with little-endian
 * fields, and a pad byte when the data length is odd.
 */
#include "content/sound/wave_file.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_bytes.h"

namespace {

using testing_support::U16At;
using testing_support::U32At;

TEST(WaveFile, FloatsBecomeUnsignedBytesAroundMidScale) {
  const struct {
    float in;
    int out;
  } cases[] = {
      {0.0f, 128}, {1.0f, 255}, {-1.0f, 1}, {0.5f, 192}, {-0.5f, 65},
      {3.0f, 255}, {-3.0f, 1},  // clipped, never wrapped
      {std::numeric_limits<float>::quiet_NaN(), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(content::FloatToUnsigned8(c.in), c.out) << c.in;
}

TEST(WaveFile, HeaderDescribesPcm8MonoAndOddDataGetsItsPadByte) {
  const float samples[] = {0.0f, 1.0f, -1.0f};
  const std::vector<uint8_t> wav = content::EncodeWave8(samples, 22050);
  // 44 header bytes, 3 samples and 1 pad byte, because RIFF chunks have even lengths.
  ASSERT_EQ(wav.size(), 44u + 3u + 1u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size is the file size minus the 8 bytes of the tag and the size field.
  EXPECT_EQ(U32At(wav, 4), 36u + 3u + 1u);  // everything after this field, pad included
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(U32At(wav, 16), 16u);     // plain format chunk
  EXPECT_EQ(U16At(wav, 20), 1u);      // PCM
  EXPECT_EQ(U16At(wav, 22), 1u);      // mono
  EXPECT_EQ(U32At(wav, 24), 22050u);  // rate
  // Bytes a second equal the rate times a block alignment of 1.
  EXPECT_EQ(U32At(wav, 28), 22050u);  // bytes a second
  EXPECT_EQ(U16At(wav, 32), 1u);      // block align
  EXPECT_EQ(U16At(wav, 34), 8u);      // bits
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32At(wav, 40), 3u);  // the pad byte is not data
  EXPECT_EQ(wav[44], 128);
  EXPECT_EQ(wav[45], 255);
  EXPECT_EQ(wav[46], 1);
  // The pad byte is zero.
  EXPECT_EQ(wav[47], 0);
}

TEST(WaveFile, EvenDataHasNoPadByte) {
  const float samples[] = {0.25f, -0.25f};
  const std::vector<uint8_t> wav = content::EncodeWave8(samples, 11025);
  // Two samples give an even length, so the file is 44 + 2 = 46 bytes and the RIFF size is 46 - 8
  // = 38.
  ASSERT_EQ(wav.size(), 46u);
  EXPECT_EQ(U32At(wav, 4), 38u);
  EXPECT_EQ(U32At(wav, 24), 11025u);
  EXPECT_EQ(U32At(wav, 40), 2u);
}

}  // namespace
