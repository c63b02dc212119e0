/*
 * Decodes an MP3 file in chunks with mpg123 and pushes them through an SDL audio stream that turns
 * them into stereo float at the output rate. Open reads the first frame's format, Start rewinds
 * and builds the converter, and Read hands out converted frames, decoding more only when less than
 * one frame is ready. Reaching the end either rewinds for another pass or flushes the converter
 * and marks the stream drained.
 */
#include "platform/audio/mp3_stream.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>

#include "platform/audio/audio_backend.h"

namespace plat {

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::string& hostPath, unsigned mode) {
  std::unique_ptr<Mp3Stream> stream(new Mp3Stream);
  stream->m_decoder = NewFloatMp3Decoder();
  mpg123_handle* h = stream->m_decoder.get();
  if (!h || mpg123_open(h, hostPath.c_str()) != MPG123_OK) return nullptr;
  int encoding = 0;
  // Reads up to the first frame: a file with none fails here.
  if (mpg123_getformat(h, &stream->m_fileRate, &stream->m_fileChannels, &encoding) != MPG123_OK) return nullptr;
  // Only positive rates and 1 or 2 channels pass, the channel counts NewFloatMp3Decoder allows.
  if (stream->m_fileRate <= 0 || (stream->m_fileChannels != 1 && stream->m_fileChannels != 2)) return nullptr;
  stream->m_mode = mode;
  return stream;
}

Mp3Stream::~Mp3Stream() {
  if (m_converter) SDL_FreeAudioStream(m_converter);
}

bool Mp3Stream::MakeConverter() {
  // Freeing first lets Start and a format change rebuild the converter without leaking the old
  // one.
  if (m_converter) SDL_FreeAudioStream(m_converter);
  m_converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(m_fileChannels), static_cast<int>(m_fileRate),
                                   AUDIO_F32SYS, 2, m_outputRate);
  return m_converter != nullptr;
}

bool Mp3Stream::Start(int outputRate) {
  if (outputRate <= 0) return false;
  if (mpg123_seek(m_decoder.get(), 0, SEEK_SET) < 0) return false;
  m_outputRate = outputRate;
  m_drained = false;
  m_decodedSinceStart = false;
  m_delivered = 0;
  return MakeConverter();
}

bool Mp3Stream::ShouldLoop() const { return (m_mode & kAudioLoopNormal) && m_loopCount != 0; }

size_t Mp3Stream::Read(float* stereo, size_t frames) {
  if (!m_converter) return 0;
  constexpr int kFrameBytes = 2 * sizeof(float);
  size_t got = 0;
  while (got < frames) {
    // Counts whole stereo frames: 20 ready bytes make 2 frames of 8 bytes, and the other 4 wait.
    const int available = SDL_AudioStreamAvailable(m_converter) / kFrameBytes;
    if (available > 0) {
      const size_t take = std::min(static_cast<size_t>(available), frames - got);
      const int bytes = SDL_AudioStreamGet(m_converter, stereo + got * 2, static_cast<int>(take) * kFrameBytes);
      if (bytes <= 0) break;
      got += static_cast<size_t>(bytes) / kFrameBytes;
      continue;
    }
    if (m_drained) break;

    float chunk[2048];
    size_t done = 0;
    // done is in bytes; the chunk holds 2048 floats, which is 8192 bytes.
    const int result = mpg123_read(m_decoder.get(), reinterpret_cast<unsigned char*>(chunk), sizeof chunk, &done);
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      if (mpg123_getformat(m_decoder.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
          (channels != 1 && channels != 2)) {
        m_drained = true;
        continue;
      }
      if (rate != m_fileRate || channels != m_fileChannels) {
        m_fileRate = rate;
        m_fileChannels = channels;
        // On failure m_converter is null, so this and every later Read until Start return what
        // they have or 0.
        if (!MakeConverter()) return got;
      }
      continue;
    }
    if (done > 0) {
      m_decodedSinceStart = true;
      SDL_AudioStreamPut(m_converter, chunk, static_cast<int>(done));
    }
    if (result == MPG123_OK) continue;
    // The end of the file, or a fault in it: loop or finish. A file that gave
    // nothing since the last start ends too, instead of spinning.
    if (result == MPG123_DONE && ShouldLoop() && m_decodedSinceStart &&
        mpg123_seek(m_decoder.get(), 0, SEEK_SET) >= 0) {
      if (m_loopCount > 0) --m_loopCount;
      m_decodedSinceStart = false;
      m_delivered = 0;
      continue;
    }
    // Flushing pushes out what the resampler still holds, which the next pass of the loop reads
    // before stopping at m_drained.
    SDL_AudioStreamFlush(m_converter);
    m_drained = true;
  }
  m_delivered += got;
  return got;
}

int Mp3Stream::TimeMs() const {
  if (m_outputRate <= 0) return 0;
  // Frames over the output rate: 88200 frames at 44100 Hz give 2000 ms; the count restarts at each
  // loop.
  return static_cast<int>(static_cast<u64>(m_delivered) * 1000 / static_cast<u64>(m_outputRate));
}

int Mp3Stream::LengthMs() {
  // mpg123_length counts samples per channel at the file's rate, so 441000 at 44100 Hz give 10000
  // ms; a negative result gives 0.
  const off_t samples = mpg123_length(m_decoder.get());
  if (samples < 0 || m_fileRate <= 0) return 0;
  return static_cast<int>(static_cast<i64>(samples) * 1000 / m_fileRate);
}

}  // namespace plat
