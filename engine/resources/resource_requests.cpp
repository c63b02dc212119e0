/*
 * Keeps an ordered, capped list of distinct (name, outcome) pairs under its own lasting lock. Note
 * fills the list while recording is on, and Count and At read it back. Duplicates are found by a
 * linear scan, so each Note costs time in proportion to the names already kept.
 */
#include "engine/resources/resource_requests.h"

#include "engine/base/grow_array.h"
#include "platform/critical_section.h"

namespace {

// Built before main and never torn down: loads may note names from static
// destructors too. Loads happen under the loader's lock, which is taken
// before this one.
CRITICAL_SECTION& g_requestLock = *plat::NewLastingCriticalSection();
bool g_recording = false;
GrowArray<ResourceRequest> g_requests;
i32 g_dropped = 0;

}  // namespace

void ResourceRequests::Enable(bool on) {
  plat::CriticalSectionLock lock(&g_requestLock);
  g_recording = on;
  // Only switching on clears the list; switching off keeps it readable.
  if (on) {
    g_requests.Free();
    g_requests.m_growBy = 64;
    g_dropped = 0;
  }
}

bool ResourceRequests::Enabled() {
  plat::CriticalSectionLock lock(&g_requestLock);
  return g_recording;
}

void ResourceRequests::Note(const char* name, bool found) {
  if (!name) return;
  plat::CriticalSectionLock lock(&g_requestLock);
  if (!g_recording) return;
  const u8 outcome = found ? 1 : 0;
  const String key(name);
  for (i32 i = 0; i < g_requests.m_count; ++i)
    if (g_requests.m_data[i].found == outcome && g_requests.m_data[i].name.Equals(key)) return;
  // Once kMaxNames pairs are kept, the record is full and new pairs are only counted in g_dropped.
  // Repeats of pairs already kept are still caught by the scan above and are not counted.
  if (g_requests.m_count >= kMaxNames) {
    ++g_dropped;
    return;
  }
  ResourceRequest request;
  request.name = key;
  request.found = outcome;
  // A failed Add is counted as a drop as well, so Count plus Dropped covers every distinct pair
  // noted.
  if (!g_requests.Add(request)) ++g_dropped;
}

i32 ResourceRequests::Count() {
  plat::CriticalSectionLock lock(&g_requestLock);
  return g_requests.m_count;
}

ResourceRequest ResourceRequests::At(i32 index) {
  plat::CriticalSectionLock lock(&g_requestLock);
  return index >= 0 && index < g_requests.m_count ? g_requests.m_data[index] : ResourceRequest{};
}

i32 ResourceRequests::Dropped() {
  plat::CriticalSectionLock lock(&g_requestLock);
  return g_dropped;
}
