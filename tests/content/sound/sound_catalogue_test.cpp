/*
 * Tests the sound catalogue by rendering each recipe to WAV bytes and decoding them with SDL. The
 * recipe files must match the manifest's wave entries exactly. Every sound must be unsigned 8-bit
 * mono at kSoundRate, last between 0.02 s and 3.5 s, and be loud without clipping. One-shots must
 * start and end at silence, while loops must join without a jump. Chosen sounds must sit in the
 * pitch region their names suggest, and rendering must give the same bytes each time. Two helpers
 * measure pitch: a spectral centroid and an autocorrelation fundamental.
 */
#include "content/sound/sound_catalogue.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/manifest/resource_manifest.h"
#include "platform/audio/fft.h"

namespace {

using content::FindSoundRecipe;
using content::kSoundRate;
using content::SoundCatalogue;
using content::SoundRecipe;

// Decodes WAV bytes the way the game's audio layer does, with SDL.
struct Decoded {
  // entry receives SDL's audio spec, and bytes keeps a copy of the samples so that SDL's own
  // buffer can be freed at once.
  SDL_AudioSpec entry{};
  std::vector<uint8_t> bytes;
  bool ok = false;
};

Decoded DecodeWithSdl(const std::vector<uint8_t>& wav) {
  Decoded d;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // Passing 1 as freesrc makes SDL_LoadWAV_RW close rw itself, whether or not loading succeeds.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (SDL_LoadWAV_RW(rw, 1, &d.entry, &buffer, &length)) {
    d.bytes.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    d.ok = true;
  }
  return d;
}

std::vector<float> Samples(const Decoded& d) {
  std::vector<float> s;
  // Maps byte 128 to 0.0, byte 255 to 1.0 and byte 1 to -1.0, one step of 1/127 per byte.
  for (uint8_t b : d.bytes) s.push_back((b - 128) / 127.0f);
  return s;
}

// The centre of gravity of the sound's spectrum, summed over the whole sound
// (1024-sample windows, half overlapping): a rumble sits low, a laser high.
float SpectralCentroid(const std::vector<float>& s) {
  const size_t window = 1024;
  std::vector<double> magnitude(window / 2, 0.0);
  // The at == 0 test ensures one window even when the sound is shorter than 1024 samples; the
  // missing samples are zeros. Each window is shaped by a Hann curve so its edges do not spread
  // energy across the spectrum.
  for (size_t at = 0; at == 0 || at + window <= s.size(); at += window / 2) {
    std::vector<std::complex<double>> a(window);
    for (size_t i = 0; i < window; ++i) a[i] = at + i < s.size() ? s[at + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / window)) : 0.0;
    plat::Fft(a);
    // Bin 0, the constant offset, is skipped, and only bins below half the rate are summed.
    for (size_t k = 1; k < window / 2; ++k) magnitude[k] += std::abs(a[k]);
  }
  double weighted = 0.0, total = 0.0;
  // Bin k stands for k * kSoundRate / 1024 Hz. The result is the average of those frequencies,
  // weighted by magnitude.
  for (size_t k = 1; k < window / 2; ++k) weighted += magnitude[k] * k * kSoundRate / window, total += magnitude[k];
  return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

// The strongest period of the signal's middle, in Hz, by autocorrelation.
float Fundamental(const std::vector<float>& s, float low, float high) {
  // Correlates the middle third against a copy shifted by lag. Reading s[i + lag] stays in range
  // only while lag is at most a third of the length.
  const size_t from = s.size() / 3, n = s.size() / 3;
  float bestHz = 0.0f;
  double best = -1e9;
  // Lags run from kSoundRate / high up to kSoundRate / low samples. Since the comparison is
  // strictly greater, a tie keeps the shorter lag, which is the higher pitch.
  for (int lag = static_cast<int>(kSoundRate / high); lag <= static_cast<int>(kSoundRate / low); ++lag) {
    double c = 0.0;
    for (size_t i = from; i < from + n; ++i) c += s[i] * s[i + lag];
    if (c > best) best = c, bestHz = static_cast<float>(kSoundRate) / lag;
  }
  return bestHz;
}

std::vector<uint8_t> Render(const char* file) {
  const SoundRecipe* recipe = FindSoundRecipe(file);
  // A missing recipe fails the test but returns empty bytes, so the caller carries on instead of
  // dereferencing null.
  EXPECT_NE(recipe, nullptr) << file;
  return recipe ? content::RenderSound(*recipe) : std::vector<uint8_t>{};
}

TEST(SoundCatalogue, MakesExactlyTheManifestsSounds) {
  std::set<std::string> manifest, catalogue;
  for (const content::ResourceEntry& entry : content::ResourceManifest())
    if (entry.format == content::ResourceFormat::Wave) manifest.insert(std::string(content::LeafName(entry.name)));
  for (const SoundRecipe& recipe : SoundCatalogue()) catalogue.insert(std::string(recipe.file));
  EXPECT_EQ(manifest, catalogue);
}

TEST(SoundCatalogue, EverySoundDecodesAsAudibleUnsigned8BitMono) {
  for (const SoundRecipe& recipe : SoundCatalogue()) {
    SCOPED_TRACE(std::string(recipe.file));
    const Decoded d = DecodeWithSdl(content::RenderSound(recipe));
    ASSERT_TRUE(d.ok) << SDL_GetError();
    EXPECT_EQ(d.entry.format, AUDIO_U8);
    EXPECT_EQ(d.entry.channels, 1);
    EXPECT_EQ(d.entry.freq, kSoundRate);
    // With 8-bit mono, each byte is one sample, so the byte count divided by the rate gives
    // seconds.
    const float seconds = static_cast<float>(d.bytes.size()) / kSoundRate;
    EXPECT_GE(seconds, 0.02f);
    EXPECT_LE(seconds, 3.5f) << "long effects crowd the mixer";
    const auto [lo, hi] = std::minmax_element(d.bytes.begin(), d.bytes.end());
    EXPECT_GE(*hi - *lo, 100) << "barely audible";
    // A byte of 0 counts as clipping here.
    EXPECT_GE(*lo, 1) << "clipped";
  }
}

TEST(SoundCatalogue, OneShotsBeginAndEndInSilenceAndLoopsRunOnSeamlessly) {
  for (const SoundRecipe& recipe : SoundCatalogue()) {
    SCOPED_TRACE(std::string(recipe.file));
    const std::vector<float> s = Samples(DecodeWithSdl(content::RenderSound(recipe)));
    ASSERT_GT(s.size(), 2u);
    if (!recipe.loops) {
      // A tolerance of 1.5/127 accepts bytes 127, 128 and 129, one step either side of midscale.
      EXPECT_LE(std::fabs(s.front()), 1.5f / 127.0f) << "starts with a click";
      EXPECT_LE(std::fabs(s.back()), 1.5f / 127.0f) << "ends with a click";
      continue;
    }
    // Looping: the step from the last sample back to the first is no bigger
    // than the steps the sound takes anyway.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The seam may be no larger than the 99th-percentile step within the sound, so a few sharp
    // transients do not loosen the check.
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
  }
}

TEST(SoundCatalogue, SoundsFitTheirNames) {
  // Blasts rumble low; beams and bells sit high.
  const char* low[] = {"bomb.wav", "bomb deep.wav", "tank explode.wav", "hit earth.wav", "tank moving.wav"};
  const char* high[] = {"lasersh.wav", "laserbu.wav", "Whitelaser3.wav", "Rifling3.wav", "Panel1.wav", "click.wav"};
  float lowest = 1e9f, highest = 0.0f;
  // The brightest of the low sounds must still sit below the dullest of the high sounds.
  for (const char* f : low) highest = std::max(highest, SpectralCentroid(Samples(DecodeWithSdl(Render(f)))));
  for (const char* f : high) lowest = std::min(lowest, SpectralCentroid(Samples(DecodeWithSdl(Render(f)))));
  EXPECT_LT(highest, lowest) << "the brightest blast is brighter than the dullest beam";
  EXPECT_LT(highest, 1600.0f);

  // A click is a click; a moo is long and low; a pig grunts higher.
  EXPECT_LT(DecodeWithSdl(Render("click.wav")).bytes.size(), static_cast<size_t>(kSoundRate / 10));
  const std::vector<float> cow = Samples(DecodeWithSdl(Render("cow.wav")));
  EXPECT_GT(cow.size(), static_cast<size_t>(kSoundRate));
  // The search runs from 60 Hz to 400 Hz, and the moo must land between 90 Hz and 170 Hz. The
  // pig's search reaches 500 Hz so that its higher grunt can be found.
  const float moo = Fundamental(cow, 60.0f, 400.0f);
  EXPECT_GT(moo, 90.0f);
  EXPECT_LT(moo, 170.0f);
  const float oink = Fundamental(Samples(DecodeWithSdl(Render("pig.wav"))), 60.0f, 500.0f);
  EXPECT_GT(oink, moo);
}

TEST(SoundCatalogue, RenderingTwiceGivesTheSameBytes) {
  for (const char* f : {"tank explode.wav", "cow.wav", "jet.wav"}) EXPECT_EQ(Render(f), Render(f)) << f;
}

}  // namespace
