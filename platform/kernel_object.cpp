/*
 * Keeps one set of live kernel objects for the whole process, guarded by a mutex. Registering adds
 * an object and uses its address as the handle; lookup checks that the handle is in the set and of
 * the right kind; closing removes it under the lock. A handle that was never registered or is
 * already closed is refused without being dereferenced.
 */
#include "platform/kernel_object.h"

#include <mutex>
#include <unordered_set>

namespace plat {
namespace {

struct HandleTable {
  std::mutex lock;
  std::unordered_set<KernelObject*> live;
};

// Never destroyed: handles may be closed during static destruction.
HandleTable& TheTable() {
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace

HANDLE RegisterKernelObject(KernelObject* object) {
  HandleTable& t = TheTable();
  std::lock_guard<std::mutex> hold(t.lock);
  t.live.insert(object);
  return object;
}

KernelObject* LookupKernelObject(HANDLE handle, KernelObject::Kind kind) {
  HandleTable& t = TheTable();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.live.find(static_cast<KernelObject*>(handle));
  if (it == t.live.end() || (*it)->kind() != kind) return nullptr;
  return *it;
}

bool CloseKernelObject(HANDLE handle) {
  KernelObject* object = nullptr;
  {
    HandleTable& t = TheTable();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.live.find(static_cast<KernelObject*>(handle));
    if (it == t.live.end()) return false;
    object = *it;
    t.live.erase(it);
  }
  // The delete runs after the lock is released, so a destructor that closes or looks up other
  // handles does not deadlock on the table's mutex.
  delete object;
  return true;
}

}  // namespace plat
