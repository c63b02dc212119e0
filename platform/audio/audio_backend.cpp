/*
 * Keeps the installed backend in an atomic pointer; Audio() returns it when set and otherwise
 * falls back to the system backend.
 */
#include "platform/audio/audio_backend.h"

#include <atomic>

namespace plat {

namespace {
std::atomic<AudioBackend*> g_installed{nullptr};
}  // namespace

AudioBackend& Audio() {
  if (AudioBackend* backend = g_installed.load()) return *backend;
  return SystemAudioBackend();
}

void InstallAudioBackend(AudioBackend* backend) { g_installed.store(backend); }

}  // namespace plat
