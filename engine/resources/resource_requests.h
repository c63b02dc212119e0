// ResourceRequests: every data name the program asked for in this run and
// whether it was there. Off unless switched on (barrowgun --resource-list);
// then each load through ResourceLoader, and each music file the game opens,
// notes its name, so a run that visits every screen proves that everything
// the game reads is something the build makes.
//
// A name is kept once per outcome: a name that was found and later missing
// (or the other way round) appears twice. Names are kept as asked for
// ("sound\click.wav", "music\Four Ages.it"). At most kMaxNames are kept;
// later names are dropped and counted.
#pragma once

#include "engine/base/string.h"
#include "platform/types.h"

struct ResourceRequest {
  String name;
  u8 found = 0;
};

class ResourceRequests {
 public:
  static constexpr i32 kMaxNames = 4096;

  // Switches the record on or off; switching on starts it empty.
  static void Enable(bool on);
  static bool Enabled();
  // Notes one request (nothing while the record is off, or for a null name).
  static void Note(const char* name, bool found);
  // The requests noted so far, in the order first asked for.
  static i32 Count();
  static ResourceRequest At(i32 index);
  // Requests dropped because the record was full.
  static i32 Dropped();
};
