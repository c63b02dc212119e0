// Decoded sound effects: whole sound files turned into float PCM at load time.
//
// The caller's bytes are read once and never kept (the loader reuses its
// buffer). WAV files of any format SDL reads (8/16/32-bit PCM, float, ADPCM,
// mono to many channels) and MP3 files are understood; more than two
// channels fold down to stereo. Anything else fails.
#pragma once

#include <cstddef>
#include <vector>

namespace plat {

struct PcmSound {
  std::vector<float> samples;  // interleaved frames
  int channels = 0;            // 1 or 2
  int rate = 0;                // frames per second
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// False when the bytes are no sound file this program reads.
bool DecodeWav(const void* data, size_t size, PcmSound* out);
bool DecodeMp3(const void* data, size_t size, PcmSound* out);
// WAV first, then MP3 when the bytes start like one.
bool DecodeSoundFile(const void* data, size_t size, PcmSound* out);

}  // namespace plat
