/*
 * Backs each CRITICAL_SECTION with a std::recursive_mutex built in place in its opaque bytes, so
 * one thread may enter the same section repeatedly.
 */
#include "platform/critical_section.h"

#include <mutex>
#include <new>

// Together these make sure the 16-aligned opaque buffer is big enough for the mutex and aligned
// well enough for it.
static_assert(sizeof(std::recursive_mutex) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(std::recursive_mutex) <= 16);

namespace {
std::recursive_mutex* MutexOf(CRITICAL_SECTION* cs) {
  return std::launder(reinterpret_cast<std::recursive_mutex*>(cs->opaque));
}
}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* cs) { new (cs->opaque) std::recursive_mutex(); }
void DeleteCriticalSection(CRITICAL_SECTION* cs) { MutexOf(cs)->~recursive_mutex(); }
void EnterCriticalSection(CRITICAL_SECTION* cs) { MutexOf(cs)->lock(); }
void LeaveCriticalSection(CRITICAL_SECTION* cs) { MutexOf(cs)->unlock(); }
