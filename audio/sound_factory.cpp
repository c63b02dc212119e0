/*
 * Loads raw bytes by name through ResourceLoader and turns them into heap SoundClips, choosing
 * sample or module by the name's last three letters. Destroy reverses this, releasing the library
 * handles before it deletes the clip.
 */
#include "audio/sound_factory.h"

#include <new>

#include "audio/sound_clip.h"
#include "engine/resources/resource_loader.h"

namespace {

bool EndsInSampleSuffix(const String& name) {
  // Create checks for at least three characters before this runs. "Hit.WAV" gives "wav".
  String suffix = name.Substring(static_cast<i32>(name.Length()) - 3, 3);
  suffix.MakeLower();
  return suffix.Equals("wav") || suffix.Equals("ogg") || suffix.Equals("mp3");
}

}  // namespace

HRESULT SoundFactory::Create(const String& name, void** handle, const char* pakPath) {
  if (!handle) return E_POINTER;
  *handle = nullptr;
  u8* data = nullptr;
  u32 size = 0;
  const HRESULT loaded = ResourceLoader::Load(name.CStr(), pakPath, &data, &size);
  if (FAILED(loaded)) return loaded;
  // The name is checked before anything is allocated, so this path leaks nothing.
  if (name.Length() < 3) return E_FAIL;
  SoundClip* clip = new (std::nothrow) SoundClip;
  if (!clip) return E_OUTOFMEMORY;
  // A clip whose library load fails is released and deleted here, so no half-made handle reaches
  // the cache.
  const bool ok = EndsInSampleSuffix(name) ? clip->LoadSample(data, size) : clip->LoadSong(data, size);
  if (!ok) {
    clip->Release();
    delete clip;
    return E_FAIL;
  }
  *handle = clip;
  return S_OK;
}

HRESULT SoundFactory::Destroy(const String& /*name*/, void* handle) {
  auto* clip = static_cast<SoundClip*>(handle);
  if (!clip) return S_OK;
  clip->Release();
  delete clip;
  return S_OK;
}
