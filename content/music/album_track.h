// One track of the album as the game's music folder holds it: the song
// composed at studio quality, played through the tracker library, given its
// hall and mastering, and encoded as an MP3 with the album's tags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/music/song_plan.h"

namespace content {

struct AlbumTrack {
  const SongPlan* song = nullptr;
  int number = 0;     // the track number in the tags, from 1
  int maxOrders = 0;  // > 0: play only the first orders (a short excerpt)
};

// The MP3 bytes, or empty with the reason in `error`.
std::vector<uint8_t> RenderAlbumTrack(const AlbumTrack& track, std::string& error);

}  // namespace content
