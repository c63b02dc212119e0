/*
 * Implements the global sound manager. It holds two factory-backed caches, one for effects and one
 * for music modules, plus a separately owned clip for music opened from a file and the instance
 * list. Init starts the library output, first from per-user registry overrides and then by trying
 * a list of rates. Shutdown clears the music state, instances and caches before closing the
 * library. m_currentMusic remembers the music that is playing, so a repeated request for the same
 * name returns S_FALSE instead of restarting it.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <new>

#include "audio/sound_factory.h"
#include "platform/audio/audio_guard.h"
#include "platform/clock.h"
#include "platform/registry.h"

using plat::Audio;
using plat::GuardedAudioCall;

// The factory is defined here, before the manager, so it is destroyed after
// the manager's caches have handed their last clips back to it.
SoundFactory g_soundFactory;
// It must follow g_soundFactory in this file so that its destructor runs first.
SoundManager g_soundManager;

namespace {

constexpr wchar_t kOverrideKey[] = L"Software\\Marrowick Graphics\\fmod";

struct OutputOverrides {
  // These defaults hold when the key exists but a value is missing. Hardware 0 selects the default
  // output, buffer 0 leaves the library's size unchanged, and the output starts at 44100 Hz with
  // kChannels channels.
  DWORD hardware = 0;
  DWORD frequency = 44100;
  DWORD buffer = 0;
  DWORD channels = SoundManager::kChannels;
};

// A missing value keeps its default.
void ReadDword(HKEY key, const wchar_t* name, DWORD* value) {
  DWORD type = 0, read = 0, size = sizeof read;
  // Only a REG_DWORD of exactly four bytes is taken. A string or a value of another size leaves
  // the default in place.
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) == 0 && type == REG_DWORD &&
      size == sizeof read)
    *value = read;
}

// False when the key does not exist. The key is closed again at once: a
// restart of the output (every change of an audio setting) opens it anew.
bool ReadOverrides(OutputOverrides* out) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kOverrideKey, 0, KEY_ALL_ACCESS, &key) != 0) return false;
  ReadDword(key, L"hardware", &out->hardware);
  ReadDword(key, L"frequency", &out->frequency);
  ReadDword(key, L"buffer", &out->buffer);
  ReadDword(key, L"channels", &out->channels);
  RegCloseKey(key);
  return true;
}

bool StartOutput(int rate, int channels) {
  // Only a result of 1 counts as started; a fault counts as failure.
  return GuardedAudioCall([&] { return Audio().FSOUND_Init(rate, channels, 0); }, 0) == 1;
}

}  // namespace

SoundManager::SoundManager() : m_sampleCache(nullptr, 32), m_musicCache(nullptr, 32) {
  m_sampleCache.SetFactory(&g_soundFactory);
  m_musicCache.SetFactory(&g_soundFactory);
  m_instances.m_growBy = 16;
  m_instances.SetCapacity(32, false);
}

SoundManager::~SoundManager() {
  Shutdown();
  DeleteFileMusic();  // music opened while the output never started
}

HRESULT SoundManager::Init(bool keepOutput, int rate, bool keepMixer) {
  const float version = GuardedAudioCall([] { return Audio().FSOUND_GetVersion(); }, 0.0f);
  // A faulting version query returns 0.0, which fails this check like an old library would.
  if (version < kMinVersion) return E_FAIL;

  OutputOverrides overrides;
  // With the key present there is one attempt at its frequency and channel count. If that fails,
  // the rate list below is still tried.
  if (ReadOverrides(&overrides)) {
    if (overrides.hardware == 0) GuardedAudioCall([] { Audio().FSOUND_SetOutput(plat::kAudioOutputDefault); });
    if (overrides.buffer != 0)
      GuardedAudioCall([&] { Audio().FSOUND_SetBufferSize(static_cast<int>(overrides.buffer)); });
    if (StartOutput(static_cast<int>(overrides.frequency), static_cast<int>(overrides.channels))) {
      m_initialised = 1;
      return S_OK;
    }
  }

  // keepOutput and keepMixer apply only to the fallback attempts. When false, they force the
  // default output or the mono mixer before any rate is tried.
  if (!keepOutput) GuardedAudioCall([] { Audio().FSOUND_SetOutput(plat::kAudioOutputDefault); });
  if (!keepMixer) GuardedAudioCall([] { Audio().FSOUND_SetMixer(plat::kAudioMixerMono); });
  // The requested rate comes first, then the fixed alternatives, so a rate can appear twice. Each
  // rate gets kRetriesPerRate attempts, with a sleep of kRetrySleepMs before every retry.
  const int rates[kRateCount] = {rate, 22050, 16000, 11025, 8000, 44100, 48000, 32000};
  for (int r : rates) {
    for (int attempt = 0; attempt < kRetriesPerRate; ++attempt) {
      if (attempt > 0) Sleep(kRetrySleepMs);
      if (!StartOutput(r, kChannels)) continue;
      u32 current = 0, peak = 0;
      GuardedAudioCall([&] { Audio().FSOUND_GetMemoryStats(&current, &peak); });
      m_initialised = 1;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT SoundManager::Shutdown() {
  // Returns at once when the output never started, leaving any file music to the destructor.
  if (!m_initialised) return S_FALSE;
  m_initialised = 0;
  m_currentMusic = String();
  m_playlistActive = 0;
  m_currentTrack = 0;
  m_paused = 0;
  m_trackEnded = 0;
  DeleteFileMusic();
  // Instances share the cached clips' handles, which die with the caches.
  m_instances.m_count = 0;
  // Each cache hands its clips back to g_soundFactory, which releases them while the library is
  // still open.
  m_sampleCache.ReleaseAll();
  m_musicCache.ReleaseAll();
  GuardedAudioCall([] { Audio().FSOUND_Close(); });
  return S_OK;
}

void SoundManager::DeleteFileMusic() {
  if (!m_fileMusic) return;
  m_fileMusic->Release();
  delete m_fileMusic;
  m_fileMusic = nullptr;
}

HRESULT SoundManager::PreloadSound(const String& name, const char* pakPath) {
  return m_sampleCache.Acquire(name, nullptr, pakPath);
}

HRESULT SoundManager::PlaySample(const String& name, const char* pakPath, bool loop, int pan, int volume) {
  if (name.Length() == 0) return E_INVALIDARG;
  void* handle = nullptr;
  const HRESULT hr = m_sampleCache.Acquire(name, &handle, pakPath);
  if (FAILED(hr)) return hr;
  auto* clip = static_cast<SoundClip*>(handle);
  clip->Play(loop);
  // A volume of exactly 100 means "use the effects volume" from SetSoundVolume; any other value is
  // taken as given.
  clip->SetVolume(volume == 100 ? m_effectsVolume : volume, false);
  clip->SetPan(pan);
  return hr;
}

bool SoundManager::IsSoundPlaying(const String& key) {
  if (key.Length() == 0) return false;
  auto* clip = static_cast<SoundClip*>(m_sampleCache.Find(key));
  return clip && clip->IsPlaying();
}

HRESULT SoundManager::StopSound(const String& key) {
  if (key.Length() == 0) return E_INVALIDARG;
  if (auto* clip = static_cast<SoundClip*>(m_sampleCache.Find(key))) clip->Stop();
  return S_OK;
}

HRESULT SoundManager::StopAllSounds() {
  ForEachClip(m_sampleCache, [](SoundClip& clip) { clip.Stop(); });
  return S_OK;
}

HRESULT SoundManager::PlayMusic(const char* name, const char* pakPath, bool loop, bool force) {
  // S_FALSE counts as success for callers that test with SUCCEEDED. force replays even the same
  // name.
  if (!force && m_currentMusic.Equals(name)) return S_FALSE;
  DeleteFileMusic();
  // Whatever played is gone now: a load that fails below must not leave its
  // name behind, or the next request for it would count as already playing.
  m_currentMusic = String();

  if (pakPath) {
    // Releasing every cached module keeps at most one in the cache. A null name then fails with
    // the old modules already released.
    if (m_musicCache.Count() > 0) m_musicCache.ReleaseAll();  // one module at a time
    if (!name) return E_INVALIDARG;
    void* handle = nullptr;
    const HRESULT hr = m_musicCache.Acquire(String(name), &handle, pakPath);
    if (FAILED(hr)) return hr;
    auto* clip = static_cast<SoundClip*>(handle);
    clip->Play(loop);
    clip->SetVolume(m_musicVolume, false);
  } else {
    // Without a pak path the name is a file path, opened outside the caches and owned through
    // m_fileMusic.
    m_fileMusic = new (std::nothrow) SoundClip;
    if (!m_fileMusic) return E_OUTOFMEMORY;
    if (!m_fileMusic->OpenFile(name)) {
      delete m_fileMusic;
      m_fileMusic = nullptr;
      return E_FAIL;
    }
    m_fileMusic->Play(loop);
    m_fileMusic->SetVolume(m_musicVolume, false);
    m_fileMusic->SetLooping(loop);
  }
  m_currentMusic = String(name);
  return S_OK;
}

// --- music extras the game does not call ---

SoundClip* SoundManager::CurrentMusicClip() {
  // File music takes precedence; otherwise the cached module under the current name, if the cache
  // still holds it.
  if (m_fileMusic) return m_fileMusic;
  if (m_currentMusic.Length() == 0) return nullptr;
  return static_cast<SoundClip*>(m_musicCache.Find(m_currentMusic));
}

HRESULT SoundManager::StopMusic(const char* name) {
  // A name other than the current music stops only that cached module and leaves the current music
  // untouched.
  if (name && !m_currentMusic.Equals(name)) {
    if (auto* cached = static_cast<SoundClip*>(m_musicCache.Find(String(name)))) cached->Stop();
    return S_OK;
  }
  if (SoundClip* clip = CurrentMusicClip()) clip->Stop();
  DeleteFileMusic();
  m_currentMusic = String();
  return S_OK;
}

HRESULT SoundManager::JumpMusic(float fraction) {
  SoundClip* clip = CurrentMusicClip();
  if (!clip) return S_FALSE;
  clip->JumpToFraction(fraction);
  return S_OK;
}

bool SoundManager::IsMusicFinished() {
  SoundClip* clip = CurrentMusicClip();
  if (!clip) return true;
  if (clip->m_stream) clip->QueryProgress();  // a stream's end shows only to a query
  return !clip->IsPlaying();
}

bool SoundManager::GetSpectrum(float* bands) {
  SoundClip probe;  // the spectrum is of the whole output, not of one clip
  return probe.GetSpectrum(bands);
}

HRESULT SoundManager::PauseAll() {
  ForEachClip(m_sampleCache, [](SoundClip& clip) { clip.Pause(); });
  ForEachClip(m_musicCache, [](SoundClip& clip) { clip.Pause(); });
  for (i32 i = 0; i < m_instances.m_count; ++i) m_instances.m_data[i].Pause();
  if (m_fileMusic) m_fileMusic->Pause();
  m_paused = 1;
  return S_OK;
}

HRESULT SoundManager::ResumeAll() {
  ForEachClip(m_sampleCache, [](SoundClip& clip) { clip.Resume(); });
  ForEachClip(m_musicCache, [](SoundClip& clip) { clip.Resume(); });
  for (i32 i = 0; i < m_instances.m_count; ++i) m_instances.m_data[i].Resume();
  if (m_fileMusic) m_fileMusic->Resume();
  m_paused = 0;
  return S_OK;
}

HRESULT SoundManager::SetSoundVolume(int volume) {
  // Held to 0..100 first, as the clip does: the percent may come from a file.
  const int master = std::clamp(volume, 0, 100) * 255 / 100;
  GuardedAudioCall([&] { Audio().FSOUND_SetSFXMasterVolume(master); });
  m_effectsVolume = volume;
  return S_OK;
}

HRESULT SoundManager::SetMusicVolume(int volume) {
  // Applied to the file music and every cached module, and stored for the next PlayMusic.
  if (m_fileMusic) m_fileMusic->SetVolume(volume, false);
  ForEachClip(m_musicCache, [&](SoundClip& clip) { clip.SetVolume(volume, false); });
  m_musicVolume = volume;
  return S_OK;
}
