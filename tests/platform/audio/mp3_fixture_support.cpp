/*
 * Builds an MP3 in memory for the audio tests by encoding a generated sine with LAME. The encoder
 * is configured, the whole sine goes through one encode call, and a flush adds the last frames. A
 * failure at setup, encode or flush gives an empty vector, and the LAME handle is closed on every
 * path once it exists.
 */
#include "platform/audio/mp3_fixture.h"

#include <lame/lame.h>

#include <cmath>

namespace testing_support {

std::vector<uint8_t> MakeSineMp3(int rate, double seconds, double hz, double amplitude) {
  lame_global_flags* lame = lame_init();
  if (!lame) return {};
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  // With the VBR tag turned off, the output holds only the encoded audio frames.
  lame_set_bWriteVbrTag(lame, 0);
  std::vector<uint8_t> out;
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return out;
  }
  const int frames = static_cast<int>(rate * seconds);
  std::vector<float> pcm(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) pcm[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * i / rate));
  // Sized at 1.25 bytes per sample plus 7200, e.g. 1 s at 44100 Hz gives 55125 + 7200 = 62325
  // bytes.
  std::vector<unsigned char> buffer(static_cast<size_t>(frames) * 5 / 4 + 7200);
  int bytes = lame_encode_buffer_ieee_float(lame, pcm.data(), pcm.data(), frames, buffer.data(),
                                            static_cast<int>(buffer.size()));
  if (bytes >= 0) {
    out.assign(buffer.begin(), buffer.begin() + bytes);
    // The flush writes from the start of the same buffer, so the encoded bytes must be copied into
    // out before this call.
    bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (bytes >= 0) out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
    else out.clear();
  }
  lame_close(lame);
  return out;
}

}  // namespace testing_support
