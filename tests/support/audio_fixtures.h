// Sound files made in the test: RIFF WAV files and a tiny Impulse Tracker
// module, built byte by byte so no binary file is needed.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

inline void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutText(std::vector<uint8_t>& out, size_t at, const char* text) {
  std::memcpy(out.data() + at, text, std::strlen(text));
}

// A PCM WAV file with a plain 16-byte fmt chunk. `values` are the samples
// (interleaved when stereo) in -1..1; 8-bit files store them unsigned.
inline std::vector<uint8_t> MakeWav(int rate, int channels, int bits, const std::vector<float>& values) {
  const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
  const uint32_t dataBytes = static_cast<uint32_t>(values.size()) * bytesPerSample;
  std::vector<uint8_t> out(44 + dataBytes);
  PutText(out, 0, "RIFF");
  PutU32(out, 4, 36 + dataBytes);
  PutText(out, 8, "WAVEfmt ");
  PutU32(out, 16, 16);
  PutU16(out, 20, 1);  // PCM
  PutU16(out, 22, static_cast<uint16_t>(channels));
  PutU32(out, 24, static_cast<uint32_t>(rate));
  PutU32(out, 28, static_cast<uint32_t>(rate * channels) * bytesPerSample);
  PutU16(out, 32, static_cast<uint16_t>(channels * static_cast<int>(bytesPerSample)));
  PutU16(out, 34, static_cast<uint16_t>(bits));
  PutText(out, 36, "data");
  PutU32(out, 40, dataBytes);
  for (size_t i = 0; i < values.size(); ++i) {
    if (bits == 8) {
      out[44 + i] = static_cast<uint8_t>(std::lround(128.0 + values[i] * 127.0));
    } else {
      PutU16(out, 44 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(std::lround(values[i] * 32767.0))));
    }
  }
  return out;
}

// `frames` frames of a sine of `hz` at `amplitude`, mono.
inline std::vector<float> Sine(int rate, int frames, double hz, double amplitude) {
  std::vector<float> v(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) v[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * i / rate));
  return v;
}

// A one-pattern Impulse Tracker module: one looping 8-bit square-wave sample
// and one note (C-5, sample 1) on row 0 of channel 0; `rows` rows at speed 6,
// tempo 125 (0.12 s a row). The order list plays the pattern once.
inline std::vector<uint8_t> MakeTinyItModule(int rows = 32) {
  constexpr size_t kHeader = 0xC0;
  constexpr size_t kOrders = 2;
  constexpr size_t kSampleHeader = 0x50;
  constexpr size_t kSampleFrames = 64;
  const size_t sampleHeaderAt = kHeader + kOrders + 4 + 4;
  const size_t patternAt = sampleHeaderAt + kSampleHeader;
  std::vector<uint8_t> packed = {0x81, 0x03, 60, 1, 0x00};  // channel 1: note + instrument; end of row
  for (int r = 1; r < rows; ++r) packed.push_back(0x00);
  const size_t sampleDataAt = patternAt + 8 + packed.size();
  std::vector<uint8_t> out(sampleDataAt + kSampleFrames, 0);

  PutText(out, 0x00, "IMPM");
  PutText(out, 0x04, "tiny");
  PutU16(out, 0x1E, 0x1004);
  PutU16(out, 0x20, kOrders);  // orders
  PutU16(out, 0x22, 0);        // instruments
  PutU16(out, 0x24, 1);        // samples
  PutU16(out, 0x26, 1);        // patterns
  PutU16(out, 0x28, 0x0214);   // made with / compatible with
  PutU16(out, 0x2A, 0x0214);
  PutU16(out, 0x2C, 0x0009);  // stereo, linear slides, samples (no instruments)
  out[0x30] = 128;            // global volume
  out[0x31] = 48;             // mix volume
  out[0x32] = 6;              // speed
  out[0x33] = 125;            // tempo
  out[0x34] = 128;            // separation
  for (int c = 0; c < 64; ++c) {
    out[0x40 + c] = c == 0 ? 32 : 32 + 128;  // centre; others disabled
    out[0x80 + c] = 64;
  }
  out[kHeader] = 0;
  out[kHeader + 1] = 255;
  PutU32(out, kHeader + kOrders, static_cast<uint32_t>(sampleHeaderAt));
  PutU32(out, kHeader + kOrders + 4, static_cast<uint32_t>(patternAt));

  const size_t s = sampleHeaderAt;
  PutText(out, s, "IMPS");
  out[s + 0x11] = 64;    // global volume
  out[s + 0x12] = 0x11;  // has data, loops; 8-bit mono
  out[s + 0x13] = 64;    // volume
  PutText(out, s + 0x14, "square");
  out[s + 0x2E] = 0x01;  // signed samples
  out[s + 0x2F] = 32;
  PutU32(out, s + 0x30, kSampleFrames);
  PutU32(out, s + 0x34, 0);
  PutU32(out, s + 0x38, kSampleFrames);
  PutU32(out, s + 0x3C, 8363);
  PutU32(out, s + 0x48, static_cast<uint32_t>(sampleDataAt));

  PutU16(out, patternAt, static_cast<uint16_t>(packed.size()));
  PutU16(out, patternAt + 2, static_cast<uint16_t>(rows));
  std::memcpy(out.data() + patternAt + 8, packed.data(), packed.size());
  for (size_t i = 0; i < kSampleFrames; ++i) out[sampleDataAt + i] = static_cast<uint8_t>(i < kSampleFrames / 2 ? 100 : -100);
  return out;
}

}  // namespace testing_support
