// RIFF WAVE files in the sample format the game's sound clips expect:
// PCM, 8-bit unsigned, mono, with a plain 16-byte "fmt " chunk followed by
// the "data" chunk (44 bytes of header). An odd number of samples gets the
// pad byte RIFF requires after the data chunk.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace content {

constexpr int kWaveHeaderSize = 44;

// Floats in -1..1 (outside values are clipped) become bytes 0..255 with 128
// as silence: round(128 + x * 127).
uint8_t FloatToUnsigned8(float x);

std::vector<uint8_t> EncodeWave8(std::span<const float> mono, int sampleRate);

}  // namespace content
