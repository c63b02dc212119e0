/*
 * Keeps a table of objects created and destroyed by a ResourceFactory, looked up by name. It holds
 * two parallel arrays in which names[i] belongs to handles[i], and all access goes through one
 * critical section. Acquire returns a cached handle or has the factory create and record one.
 * Release and ReleaseAll pass handles to Destroy before dropping them. When failures are
 * remembered, a name whose creation failed is refused until ForgetFailures.
 */
#include "engine/resources/resource_cache.h"

ResourceCache::ResourceCache(ResourceFactory* factory, i32 growBy) : m_factory(factory) {
  // A growBy of 0 or less becomes 1, and the names array grows in step with the handles.
  m_handles.m_growBy = growBy > 0 ? growBy : 1;
  m_names.m_growBy = m_handles.m_growBy;
  m_failedNames.m_growBy = 1;
  InitializeCriticalSection(&m_lock);
}

ResourceCache::~ResourceCache() {
  // ReleaseAll takes the lock, so it must run before the critical section is deleted. Without a
  // factory it destroys nothing.
  ReleaseAll();
  DeleteCriticalSection(&m_lock);
}

void ResourceCache::SetFactory(ResourceFactory* factory) {
  plat::CriticalSectionLock lock(&m_lock);
  m_factory = factory;
}

HRESULT ResourceCache::Acquire(const String& name, void** handle, const char* pakPath) {
  if (!m_factory || name.Length() == 0) return E_POINTER;
  void* found = Find(name);
  if (handle) *handle = found;
  // A name that is already cached gives S_FALSE along with its handle.
  if (found) return S_FALSE;

  plat::CriticalSectionLock lock(&m_lock);
  if (m_rememberFailures && m_failedNames.Find(name) >= 0) return E_FAIL;
  void* created = nullptr;
  const HRESULT result = m_factory->Create(name, &created, pakPath);
  if (FAILED(result)) {
    if (m_rememberFailures) m_failedNames.Add(name);
    return result;
  }
  if (!created) return E_FAIL;
  // Both entries or neither: names[i] must keep belonging to handles[i].
  if (m_names.Add(name) && !m_handles.Add(created)) m_names.RemoveAt(m_names.m_count - 1, 1);
  if (handle) *handle = created;
  return S_OK;
}

void* ResourceCache::Find(const String& name) {
  plat::CriticalSectionLock lock(&m_lock);
  const i32 index = m_names.Find(name);
  return index >= 0 ? m_handles.m_data[index] : nullptr;
}

HRESULT ResourceCache::Release(const String& name, void* handle) {
  if (!m_factory) return E_POINTER;
  plat::CriticalSectionLock lock(&m_lock);
  // A non-null handle is matched by handle and the name is ignored. A miss returns S_FALSE.
  const i32 index = handle ? m_handles.Find(handle) : m_names.Find(name);
  if (index < 0) return S_FALSE;
  m_factory->Destroy(m_names.m_data[index], m_handles.m_data[index]);
  m_names.RemoveAt(index, 1);
  m_handles.RemoveAt(index, 1);
  return S_OK;
}

void ResourceCache::ForgetFailures() {
  plat::CriticalSectionLock lock(&m_lock);
  m_failedNames.Free();
}

HRESULT ResourceCache::ReleaseAll() {
  if (!m_factory) return E_POINTER;
  plat::CriticalSectionLock lock(&m_lock);
  // The failure list is left as it is; only ForgetFailures empties it.
  for (i32 i = 0; i < m_handles.m_count; ++i) m_factory->Destroy(m_names.m_data[i], m_handles.m_data[i]);
  m_handles.Free();
  m_names.Free();
  return S_OK;
}

i32 ResourceCache::Count() {
  plat::CriticalSectionLock lock(&m_lock);
  return m_handles.m_count;
}

void* ResourceCache::HandleAt(i32 index) {
  plat::CriticalSectionLock lock(&m_lock);
  return index >= 0 && index < m_handles.m_count ? m_handles.m_data[index] : nullptr;
}

String ResourceCache::NameAt(i32 index) {
  plat::CriticalSectionLock lock(&m_lock);
  return index >= 0 && index < m_names.m_count ? m_names.m_data[index] : String();
}
