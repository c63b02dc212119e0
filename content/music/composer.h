// The composer: turns a song's specification into a complete tracker module
// (instruments, patterns, order list). Deterministic: the same specification
// gives the same module, byte for byte.
#pragma once

#include "content/music/it_module.h"
#include "content/music/song_spec.h"

namespace content {

ItModule ComposeSong(const SongSpec& song, const SampleQuality& quality);

// Seconds one pass through the form lasts (tempo beats a minute, four rows a beat).
double SongSeconds(const SongSpec& song);

}  // namespace content
