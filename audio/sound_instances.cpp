// The sound manager's instance list: extra plays of a cached sample, each a
// shared copy tagged by its caller, so one effect can sound several times
// and be adjusted or stopped per play. Nothing in the game uses it.
#include "audio/sound_manager.h"

namespace {
// An instance at the very start (or never queried) may be taken over.
constexpr float kReusableStreamTime = 0.019f;

// Channel -1 and tags 0 match every instance.
bool InstanceMatches(const SoundClip& clip, int channel, u32 tag1, u32 tag2) {
  return (channel == -1 || clip.m_channel == channel) && (tag1 == 0 || clip.m_tag1 == tag1) &&
         (tag2 == 0 || clip.m_tag2 == tag2);
}

}  // namespace

HRESULT SoundManager::ReleaseSound(const String& name) { return m_sampleCache.Release(name, nullptr); }

HRESULT SoundManager::PlayInstance(const String& name, const char* pakPath, bool loop, int pan, int volume, u32 tag1,
                                   u32 tag2, int* channel) {
  if (name.Length() == 0) return E_INVALIDARG;
  void* handle = nullptr;
  const HRESULT hr = m_sampleCache.Acquire(name, &handle, pakPath);
  if (FAILED(hr)) return hr;
  const auto* source = static_cast<const SoundClip*>(handle);

  SoundClip* instance = nullptr;
  if (!loop) {
    for (i32 i = 0; i < m_instances.m_count && !instance; ++i) {
      SoundClip& c = m_instances.m_data[i];
      if (c.m_sample == source->m_sample && c.m_streamTime <= kReusableStreamTime) instance = &c;
    }
  }
  if (!instance) {
    const i32 slot = m_instances.AddSlot();
    if (slot < 0) return E_OUTOFMEMORY;
    instance = &m_instances.m_data[slot];
    *instance = SoundClip();
  }
  instance->CopyShared(*source);
  instance->m_tag1 = tag1;
  instance->m_tag2 = tag2;
  instance->Play(loop);
  instance->SetVolume(volume == 100 ? m_effectsVolume : volume, false);
  instance->SetPan(pan);
  if (channel) *channel = instance->m_channel;
  return hr;
}

HRESULT SoundManager::SetInstanceVolumeAndPan(int channel, u32 tag1, u32 tag2, int volume, int pan) {
  for (i32 i = 0; i < m_instances.m_count; ++i) {
    SoundClip& c = m_instances.m_data[i];
    if (!InstanceMatches(c, channel, tag1, tag2)) continue;
    c.SetVolume(volume, false);
    c.SetPan(pan);
    return S_OK;
  }
  return S_FALSE;
}

HRESULT SoundManager::StopInstances(int channel, u32 tag1, u32 tag2) {
  for (i32 i = 0; i < m_instances.m_count; ++i) {
    if (!InstanceMatches(m_instances.m_data[i], channel, tag1, tag2)) continue;
    m_instances.m_data[i].Stop();
    m_instances.RemoveAt(i, 1);
    --i;
  }
  return S_OK;
}
