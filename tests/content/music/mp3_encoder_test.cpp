/*
 * Round-trips generated tones through EncodeMp3 and the libmpg123 helper. The stream must carry
 * ID3 tags at both ends and decode at the requested rate in stereo. It must also keep the original
 * length and each channel's pitch, and produce the same bytes when encoded a second time.
 */
#include "content/music/mp3_encoder.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/music/mp3_test_support.h"

namespace {

// Gives 440 Hz on the left and 660 Hz on the right at half scale and 44100 Hz, so the encoder must
// resample to reach the 22050 Hz the test asks for.
content::StereoAudio Tones(double seconds) {
  content::StereoAudio a;
  a.rate = 44100;
  const size_t n = static_cast<size_t>(seconds * a.rate);
  for (size_t i = 0; i < n; ++i) {
    a.left.push_back(0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / a.rate)));
    a.right.push_back(0.5f * static_cast<float>(std::sin(2.0 * M_PI * 660.0 * i / a.rate)));
  }
  return a;
}

// Zero crossings a second, halved: the frequency of a clean tone.
double ToneOf(const std::vector<float>& s, long rate) {
  int crossings = 0;
  // Counts only the middle half of the samples, which skips the ramps at the start and end. A 440
  // Hz tone crosses zero 880 times a second, and halving that gives 440.
  const size_t from = s.size() / 4, to = s.size() * 3 / 4;
  for (size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return crossings * 0.5 * rate / (to - from);
}

TEST(Mp3Encoder, MakesAStreamThatDecodesToTheSameTonesAndLength) {
  const std::vector<uint8_t> mp3 = content::EncodeMp3(Tones(3.0), 22050, 48, {"Tones", "Test", "Bench", 3});
  ASSERT_FALSE(mp3.empty());
  EXPECT_EQ(std::string(mp3.begin(), mp3.begin() + 3), "ID3");
  EXPECT_NE(std::string(mp3.begin(), mp3.end()).find("Tones"), std::string::npos) << "title tag";
  // An ID3v1 tag fills the last 128 bytes of the file and starts with these three letters.
  EXPECT_EQ(std::string(mp3.end() - 128, mp3.end() - 125), "TAG") << "ID3v1 tag at the end";
  const testing_support::DecodedMp3 d = testing_support::DecodeMp3(mp3);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rate, 22050);
  EXPECT_EQ(d.channels, 2);
  // Without trimming, the encoder's priming and padding samples would make the decoded length
  // longer than the 3 s that went in.
  EXPECT_NEAR(d.Seconds(), 3.0, 0.06) << "the info frame trims the encoder's padding";
  EXPECT_NEAR(ToneOf(d.left, d.rate), 440.0, 5.0);
  EXPECT_NEAR(ToneOf(d.right, d.rate), 660.0, 5.0);
}

TEST(Mp3Encoder, EncodingTwiceGivesTheSameBytes) {
  const content::StereoAudio a = Tones(1.0);
  EXPECT_EQ(content::EncodeMp3(a, 22050, 48, {"A", "B", "C", 1}), content::EncodeMp3(a, 22050, 48, {"A", "B", "C", 1}));
}

}  // namespace
