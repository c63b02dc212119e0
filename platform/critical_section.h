// Critical sections: recursive locks the owner must initialise and delete.
#pragma once

#include "platform/types.h"

struct CRITICAL_SECTION {
  alignas(16) unsigned char opaque[64];
};

void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);

namespace plat {
// An initialised section that is never deleted, for locks built before main
// that static destructors may still take.
inline CRITICAL_SECTION* NewLastingCriticalSection() {
  CRITICAL_SECTION* section = new CRITICAL_SECTION;
  InitializeCriticalSection(section);
  return section;
}

// Holds a critical section for one scope.
class CriticalSectionLock {
 public:
  explicit CriticalSectionLock(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
  ~CriticalSectionLock() { LeaveCriticalSection(m_cs); }
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

 private:
  CRITICAL_SECTION* m_cs;
};
}  // namespace plat
