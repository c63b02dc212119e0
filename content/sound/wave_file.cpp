/*
 * Turns mono float samples into an in-memory 8-bit PCM WAVE image. Each float is clipped and
 * rounded to one unsigned byte, and small little-endian writers lay out the 44-byte header in
 * front of the sample bytes.
 */
#include "content/sound/wave_file.h"

#include <cmath>

namespace content {
namespace {

// Writes the low byte first, as RIFF fields are little-endian; only the low 16 bits of v are kept.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

uint8_t FloatToUnsigned8(float x) {
  if (!(x > -1.0f)) x = -1.0f;  // also catches NaN
  if (x > 1.0f) x = 1.0f;
  // Examples: x = -1 gives 1, 0 gives 128 and 1 gives 255, so byte 0 is never produced.
  return static_cast<uint8_t>(std::lround(128.0f + x * 127.0f));
}

std::vector<uint8_t> EncodeWave8(std::span<const float> mono, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(mono.size());
  // An odd count, say 5 samples, gets one zero byte after the data so the chunk ends on an even
  // offset; the data size field still says 5.
  const uint32_t pad = dataSize & 1;
  std::vector<uint8_t> out;
  out.reserve(kWaveHeaderSize + dataSize + pad);
  PutTag(out, "RIFF");
  // 36 is the 44-byte header less the 8 bytes of the RIFF tag and this size field; the pad byte is
  // counted here too.
  PutU32(out, 36 + dataSize + pad);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(sampleRate));
  // With one 8-bit channel a frame is one byte, so the byte rate equals the sample rate.
  PutU32(out, static_cast<uint32_t>(sampleRate));  // bytes per second
  PutU16(out, 1);                                  // block align
  PutU16(out, 8);                                  // bits per sample
  PutTag(out, "data");
  PutU32(out, dataSize);
  for (float x : mono) out.push_back(FloatToUnsigned8(x));
  if (pad) out.push_back(0);
  return out;
}

}  // namespace content
