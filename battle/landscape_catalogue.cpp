/*
 * Resets every catalogue entry to enabled with its own background number and no thumbnail, and
 * formats background picture names.
 */
#include "battle/landscape_catalogue.h"

#include <cstdio>

bool LandscapeCatalogue::Init() {
  for (i32 i = 0; i < kLandscapeCount; ++i) {
    LandscapeEntry& entry = m_entries[i];
    // Freeing drops any thumbnail left by an earlier call.
    entry.thumbnail.Free();
    entry.enabled = 1;
    entry.backgroundIndex = i;
  }
  m_count = kLandscapeCount;
  return true;
}

void BackgroundName(i32 index, char* out) { std::snprintf(out, kBackgroundNameSize, "bg\\%02d.jpg", index); }
