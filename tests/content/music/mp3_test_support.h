// Decoding MP3 bytes with libmpg123 for the content tests, the library the
// game's audio layer streams its music with.
#pragma once

#include <mpg123.h>

#include <cstdint>
#include <vector>

namespace testing_support {

// Holds the outcome of one decode. Mono input is copied into both channel vectors. Seconds returns
// 0 while the rate is unknown rather than dividing by zero.
struct DecodedMp3 {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<float> left, right;
  double Seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0.0; }
};

// Feeds the whole byte buffer at once in feed mode, then reads until the decoder stops returning
// MPG123_OK. Any failure in setup returns a result with ok left false.
inline DecodedMp3 DecodeMp3(const std::vector<uint8_t>& bytes) {
  DecodedMp3 out;
  mpg123_init();
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (!h) return out;
  // Forcing float output is what lets the raw buffer be read as floats below.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
  if (mpg123_open_feed(h) != MPG123_OK || mpg123_feed(h, bytes.data(), bytes.size()) != MPG123_OK) {
    mpg123_delete(h);
    return out;
  }
  int encoding = 0;
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    size_t done = 0;
    const int r = mpg123_read(h, buffer.data(), buffer.size(), &done);
    // The format is recorded before any samples are read, because the frame count and the channel
    // split depend on it.
    if (r == MPG123_NEW_FORMAT) {
      mpg123_getformat(h, &out.rate, &out.channels, &encoding);
      continue;
    }
    const float* f = reinterpret_cast<const float*>(buffer.data());
    // Bytes become frames: for example, 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024
    // frames. If no format has been seen, no frames are taken.
    const size_t frames = out.channels > 0 ? done / sizeof(float) / static_cast<size_t>(out.channels) : 0;
    const size_t at = out.left.size();
    out.left.resize(at + frames);
    out.right.resize(at + frames);
    float* left = out.left.data() + at;  // plain pointers: tests run unoptimised
    float* right = out.right.data() + at;
    for (size_t i = 0; i < frames; ++i) {
      const float* frame = f + i * static_cast<size_t>(out.channels);
      left[i] = frame[0];
      right[i] = out.channels > 1 ? frame[1] : frame[0];
    }
    // The samples from this read are stored before the loop ends on any result other than
    // MPG123_OK, so the last chunk is not lost.
    if (r != MPG123_OK) break;  // MPG123_NEED_MORE: the whole file has been fed
  }
  // A decode counts as successful only if a format arrived and at least one frame was decoded.
  out.ok = out.rate > 0 && !out.left.empty();
  mpg123_delete(h);
  return out;
}

}  // namespace testing_support
