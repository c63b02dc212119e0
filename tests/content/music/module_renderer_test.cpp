/*
 * Tests the module renderer's three entry points. RenderModule must refuse bytes that only begin
 * like a module, and it must explain why. AddHall must lengthen both channels by a reverb tail
 * that still carries sound. Master must scale any input level into a band just under its peak. The
 * tests build synthetic stereo bursts with Burst and measure them with Peak.
 */
#include "content/music/module_renderer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using content::StereoAudio;

// Makes 0.1 s (4410 frames at 44100 Hz) of two sines with different steps, so the channels differ
// and each channel's peak comes close to level.
StereoAudio Burst(float level) {
  StereoAudio a;
  a.rate = 44100;
  a.left.assign(4410, 0.0f);
  a.right.assign(4410, 0.0f);
  for (size_t i = 0; i < a.left.size(); ++i) {
    a.left[i] = level * std::sin(0.05f * i);
    a.right[i] = level * std::sin(0.07f * i);
  }
  return a;
}

float Peak(const StereoAudio& a) {
  float p = 0.0f;
  for (float v : a.left) p = std::max(p, std::fabs(v));
  for (float v : a.right) p = std::max(p, std::fabs(v));
  return p;
}

TEST(ModuleRenderer, RefusesBytesThatAreNoModule) {
  // The bytes open with the four header letters but stop after three more, so RenderModule's
  // failure has to come from parsing, not from a name check.
  const uint8_t junk[] = {'I', 'M', 'P', 'M', 1, 2, 3};
  StereoAudio out;
  std::string error;
  EXPECT_FALSE(content::RenderModule(junk, 44100, out, error));
  EXPECT_FALSE(error.empty());
}

TEST(ModuleRenderer, HallAddsATailAfterTheSoundStops) {
  StereoAudio a = Burst(0.5f);
  const size_t dry = a.left.size();
  content::AddHall(a, 0.8f, 0.3f, 0.3f);
  // AddHall is expected to append exactly two seconds at the burst's 44100 Hz rate to each
  // channel.
  ASSERT_EQ(a.left.size(), dry + 2 * 44100u);
  ASSERT_EQ(a.right.size(), a.left.size());
  float tail = 0.0f;
  // Looks 0.1 s to 0.2 s past the end of the dry sound, where only the hall tail can be heard.
  for (size_t i = dry + 4410; i < dry + 8820; ++i) tail = std::max(tail, std::fabs(a.left[i]) + std::fabs(a.right[i]));
  EXPECT_GT(tail, 0.001f);
  EXPECT_LT(Peak(a), 2.0f);
}

TEST(ModuleRenderer, MasteringBringsAnyLevelUpToThePeakWithoutPassingIt) {
  // The levels lie far below, near and far above the 0.89 target, so Master must raise quiet input
  // and lower loud input alike.
  for (float level : {0.01f, 0.4f, 3.0f}) {
    StereoAudio a = Burst(level);
    content::Master(a, 0.89f);
    EXPECT_LE(Peak(a), 0.89f) << level;
    EXPECT_GE(Peak(a), 0.75f) << level;
  }
}

}  // namespace
