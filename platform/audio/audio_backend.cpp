#include "platform/audio/audio_backend.h"

#include <atomic>

#include "platform/audio/sdl_audio_backend.h"

namespace plat {

namespace {
std::atomic<AudioBackend*> g_installed{nullptr};
}  // namespace

AudioBackend& Audio() {
  if (AudioBackend* backend = g_installed.load()) return *backend;
  // Never destroyed: the sound manager's own teardown may run during static
  // destruction and must still find a backend.
  static SdlAudioBackend* sdl = new SdlAudioBackend;
  return *sdl;
}

void InstallAudioBackend(AudioBackend* backend) { g_installed.store(backend); }

}  // namespace plat
