// The composer: turns a song's plan into a complete tracker module
// (instruments, patterns, order list). Deterministic: the same plan
// gives the same module, byte for byte.
#pragma once

#include "content/music/it_module.h"
#include "content/music/song_plan.h"

namespace content {

ItModule ComposeSong(const SongPlan& song, const SampleQuality& quality);

// Seconds one pass through the form lasts (tempo beats a minute, four rows a beat).
double SongSeconds(const SongPlan& song);

}  // namespace content
