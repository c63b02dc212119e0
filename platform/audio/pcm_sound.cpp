/*
 * Turns whole sound files in memory into interleaved float PCM: SDL loads and converts WAV data,
 * mpg123 decodes MP3 data fed as one buffer, and DecodeSoundFile tries WAV before sniffing for
 * MP3. Each decoder writes to out only after it has succeeded.
 */
#include "platform/audio/pcm_sound.h"

#include <SDL.h>
#include <mpg123.h>

#include <cstring>
#include <memory>

#include "platform/audio/mp3_decoder.h"

namespace plat {

namespace {

struct SdlFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

bool LooksLikeMp3(const unsigned char* p, size_t size) {
  if (size >= 3 && std::memcmp(p, "ID3", 3) == 0) return true;
  // Otherwise an MP3 frame header: 0xFF, then a byte whose top three bits are set.
  return size >= 2 && p[0] == 0xFF && (p[1] & 0xE0) == 0xE0;
}

}  // namespace

bool DecodeWav(const void* data, size_t size, PcmSound* out) {
  // SDL_RWFromConstMem takes an int size, so larger buffers are refused.
  if (!data || size == 0 || size > 0x7FFFFFFF) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 rawBytes = 0;
  // The 1 makes SDL close rw whether or not the load succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &raw, &rawBytes)) return false;
  std::unique_ptr<Uint8, SdlFree> owned(raw);
  if (spec.channels == 0 || spec.freq <= 0) return false;

  // Three or more channels are folded to stereo by the conversion; the rate stays the file's.
  const int channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                        spec.freq) < 0)
    return false;
  // The conversion works in place in a buffer len_mult times the input.
  std::vector<Uint8> work(static_cast<size_t>(rawBytes) * static_cast<size_t>(cvt.len_mult));
  if (rawBytes) std::memcpy(work.data(), raw, rawBytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(rawBytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  // When no conversion is needed, the data was already float at the wanted channel count.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : rawBytes;

  const size_t frameBytes = sizeof(float) * static_cast<size_t>(channels);
  // Whole frames only: 100 stereo bytes give 12 frames, which is 24 floats, and the last 4 bytes
  // are dropped.
  out->samples.assign(bytes / frameBytes * static_cast<size_t>(channels), 0.0f);
  std::memcpy(out->samples.data(), work.data(), out->samples.size() * sizeof(float));
  out->channels = channels;
  out->rate = spec.freq;
  return true;
}

bool DecodeMp3(const void* data, size_t size, PcmSound* out) {
  if (!data || size == 0) return false;
  Mpg123Handle decoder = NewFloatMp3Decoder();
  if (!decoder || mpg123_open_feed(decoder.get()) != MPG123_OK) return false;
  if (mpg123_feed(decoder.get(), static_cast<const unsigned char*>(data), size) != MPG123_OK) return false;

  std::vector<float> samples;
  long rate = 0;
  int channels = 0, encoding = 0;
  float chunk[4096];
  for (;;) {
    size_t done = 0;
    const int result = mpg123_read(decoder.get(), reinterpret_cast<unsigned char*>(chunk), sizeof chunk, &done);
    if (result == MPG123_NEW_FORMAT) {
      if (mpg123_getformat(decoder.get(), &rate, &channels, &encoding) != MPG123_OK) return false;
      continue;
    }
    samples.insert(samples.end(), chunk, chunk + done / sizeof(float));
    if (result == MPG123_OK) continue;
    // With the whole file fed up front, NEED_MORE means every byte has been used.
    if (result == MPG123_NEED_MORE || result == MPG123_DONE) break;  // all bytes used
    return false;
  }
  if (rate <= 0 || (channels != 1 && channels != 2) || samples.empty()) return false;
  out->samples = std::move(samples);
  out->channels = channels;
  out->rate = static_cast<int>(rate);
  // Trims a trailing partial frame: 5 stereo floats give 2 frames, kept as 4 floats.
  out->samples.resize(out->Frames() * static_cast<size_t>(channels));
  return true;
}

bool DecodeSoundFile(const void* data, size_t size, PcmSound* out) {
  if (!data || size == 0) return false;
  if (DecodeWav(data, size, out)) return true;
  return LooksLikeMp3(static_cast<const unsigned char*>(data), size) && DecodeMp3(data, size, out);
}

}  // namespace plat
