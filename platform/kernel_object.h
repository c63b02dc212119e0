// Kernel objects behind HANDLE values (files, mappings, searches), with a
// table of the live ones so a stale or foreign handle is refused, never
// dereferenced.
#pragma once

#include "platform/types.h"

namespace plat {

class KernelObject {
 public:
  enum class Kind { File, Mapping, Find };
  explicit KernelObject(Kind kind) : m_kind(kind) {}
  virtual ~KernelObject() = default;
  Kind kind() const { return m_kind; }

 private:
  Kind m_kind;
};

// Registers a new object and returns its handle.
HANDLE RegisterKernelObject(KernelObject* object);
// The object behind a live handle of that kind, or null.
KernelObject* LookupKernelObject(HANDLE handle, KernelObject::Kind kind);
// Unregisters and destroys; false for a handle that is not live.
bool CloseKernelObject(HANDLE handle);

template <class T>
T* Lookup(HANDLE handle) {
  return static_cast<T*>(LookupKernelObject(handle, T::kKind));
}

}  // namespace plat
