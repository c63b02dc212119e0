// A music file decoded while it plays: libmpg123 reads the file, SDL's
// audio stream resamples to the output rate, the mixer pulls stereo frames.
//
// Looping follows the loop count and mode: the file starts over at its end
// while the mode holds kAudioLoopNormal and the count is not 0 (-1 for ever,
// n > 0 that many more times, counting down). Changes apply at the next end.
// Not thread-safe: the backend calls it under its audio lock.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/mp3_decoder.h"

struct _SDL_AudioStream;

namespace plat {

class Mp3Stream {
 public:
  // Null when the file is missing or holds no MP3 frames.
  static std::unique_ptr<Mp3Stream> Open(const std::string& hostPath, unsigned mode);
  ~Mp3Stream();
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  // Back to the start, converting to outputRate from now on.
  bool Start(int outputRate);
  // Up to `frames` interleaved stereo frames; fewer once the file has ended
  // for good.
  size_t Read(float* stereo, size_t frames);

  void SetLoopCount(int count) { m_loopCount = count; }
  void SetMode(unsigned mode) { m_mode = mode; }
  int TimeMs() const;
  int LengthMs();

 private:
  Mp3Stream() = default;
  bool MakeConverter();
  bool ShouldLoop() const;

  Mpg123Handle m_decoder;
  _SDL_AudioStream* m_converter = nullptr;
  long m_fileRate = 0;
  int m_fileChannels = 0;
  int m_outputRate = 0;
  unsigned m_mode = 0;
  int m_loopCount = -1;
  bool m_drained = false;
  bool m_decodedSinceStart = false;
  size_t m_delivered = 0;  // output frames since the (re)start
};

}  // namespace plat
