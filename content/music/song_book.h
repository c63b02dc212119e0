// The game's music: every song's plan, and which file each becomes.
// The six modules are the game's own fallback music; the eleven streams are
// the album "Tidewane", of which four are studio renderings of module songs.
#pragma once

#include <span>
#include <string_view>

#include "content/music/song_plan.h"

namespace content {

struct MusicFile {
  std::string_view name;  // the file name in the music folder, as the game spells it
  const SongPlan* song;
};

std::span<const MusicFile> ModuleFiles();
std::span<const MusicFile> StreamFiles();

}  // namespace content
