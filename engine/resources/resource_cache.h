// ResourceCache: loaded objects (images, sounds) shared by name. The first
// Acquire of a name has the cache's ResourceFactory create the object; later
// ones get the same handle. A name whose creation failed is remembered and
// refused at once from then on, for the life of the cache (ReleaseAll keeps
// that list). Releasing a name destroys its object for every holder, so a
// holder releases only what it alone uses.
//
// Each cache has its own lock, taken before the loader's lock (a factory call
// loads through ResourceLoader), never after. Handles are opaque pointers
// whose meaning belongs to the factory.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/win32.h"

class ResourceFactory {
 public:
  // Loads the named resource and hands out a new object as its handle.
  virtual HRESULT Create(const String& name, void** handle, const char* pakPath) = 0;
  // Releases an object made by Create.
  virtual HRESULT Destroy(const String& name, void* handle) = 0;

 protected:
  ~ResourceFactory() = default;
};

class ResourceCache {
 public:
  ResourceCache(ResourceFactory* factory, i32 growBy);
  ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // Caches built before their factory exists (the sound manager's) are given
  // it here.
  void SetFactory(ResourceFactory* factory);

  // 0 newly created; 1 already cached; E_POINTER without a factory or with an
  // empty name; E_FAIL when the name failed before or the factory made no
  // object; otherwise the factory's failure. The handle (or 0) goes to
  // `handle` when it is not null. Should the cache be unable to record a new
  // object, the object is still handed out and simply not cached.
  virtual HRESULT Acquire(const String& name, void** handle, const char* pakPath);
  // The cached handle of `name`, or 0.
  void* Find(const String& name);
  // Destroys one object, found by its handle when that is non-zero, else by
  // name: 0 released, 1 not cached, E_POINTER without a factory.
  HRESULT Release(const String& name, void* handle);
  // Destroys every cached object in order; 0, or E_POINTER without a factory.
  HRESULT ReleaseAll();
  // Forgets the names whose creation failed, so they are tried again (after
  // the data they come from has changed, e.g. another data.pak).
  void ForgetFailures();

  // How many objects are cached, counted under the lock. With HandleAt an
  // owner visits every object (the sound manager pauses all its clips).
  i32 Count();
  // The handle of entry `index` (0 .. Count() - 1), or 0 when there is none.
  void* HandleAt(i32 index);
  // The name of entry `index`, or an empty string when there is none.
  String NameAt(i32 index);

 private:
  ResourceFactory* m_factory;
  GrowArray<void*> m_handles;
  GrowArray<String> m_names;  // m_names[i] belongs to m_handles[i]
  GrowArray<String> m_failedNames;
  i32 m_rememberFailures = 1;
  CRITICAL_SECTION m_lock;
};
