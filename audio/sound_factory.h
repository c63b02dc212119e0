// SoundFactory: the resource factory through which the sound manager's caches
// load clips by name from data.pak (or the program's folder).
//
// Names ending in "wav", "ogg" or "mp3" (any case) load as samples, every
// other name as a music module. Handles are SoundClip pointers the factory
// allocates; Destroy releases and deletes them.
#pragma once

#include "engine/resources/resource_cache.h"

class SoundFactory : public ResourceFactory {
 public:
  HRESULT Create(const String& name, void** handle, const char* pakPath) override;
  HRESULT Destroy(const String& name, void* handle) override;
};

// Defined beside g_soundManager, which needs it alive until it is gone.
extern SoundFactory g_soundFactory;
