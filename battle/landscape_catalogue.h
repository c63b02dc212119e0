// LandscapeCatalogue: the 25 background pictures a battle can be played on,
// "bg\00.jpg" to "bg\24.jpg", each with the switch that lets the stage build
// draw it. The game object owns one for the whole run and fills it at
// start-up (Init); settings.dat stores one enabled byte per entry in
// catalogue order, and the "Define Landscapes" screen toggles them and keeps
// a thumbnail in each entry.
//
// Before Init the catalogue is empty; the stage build then plays on
// background 15.
#pragma once

#include "engine/graphics/surface.h"
#include "platform/types.h"

constexpr i32 kLandscapeCount = 25;
// The background of a battle when the catalogue is empty.
constexpr i32 kFallbackBackground = 15;

struct LandscapeEntry {
  Surface thumbnail;    // empty until the Define Landscapes screen makes it
  u8 enabled = 1;       // stored in settings.dat
  i32 backgroundIndex = 0;  // the number in the picture's name
};

class LandscapeCatalogue {
 public:
  // The 25 entries: no thumbnail, enabled, backgrounds 0..24 in order. A
  // second call starts them afresh. True.
  bool Init();

  i32 Count() const { return m_count; }
  LandscapeEntry& Entry(i32 index) { return m_entries[index]; }
  const LandscapeEntry& Entry(i32 index) const { return m_entries[index]; }

 private:
  LandscapeEntry m_entries[kLandscapeCount];
  i32 m_count = 0;
};

// "bg\%02d.jpg": the picture (and land.txt section) name of a background.
// out holds at least kBackgroundNameSize bytes; a number outside 0..99 still
// gives a bounded name, which then names no picture.
constexpr i32 kBackgroundNameSize = 32;
void BackgroundName(i32 index, char* out);
