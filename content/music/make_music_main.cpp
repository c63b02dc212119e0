// make_music modules|streams [PART/PARTS] MUSIC_DIR: composes the game's
// music into the folder beside the program. "modules" writes the six tracker
// modules the game falls back to; "streams" renders the album's eleven MP3
// tracks, or with PART/PARTS (1/4, 2/4, ...) every PARTS-th of them from the
// PART-th on, so that parts can render side by side.
// Fails when a manifest name has no song, or a song does not make its file.
#include <cstdio>
#include <string>
#include <string_view>

#include "content/common/file_output.h"
#include "content/manifest/resource_manifest.h"
#include "content/music/album_track.h"
#include "content/music/composer.h"
#include "content/music/song_book.h"

namespace {

const content::MusicFile* FindMusic(std::string_view leaf, bool streams) {
  for (const content::MusicFile& file : streams ? content::StreamFiles() : content::ModuleFiles())
    if (file.name == leaf) return &file;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 3 || argc == 4 ? argv[1] : "";
  int part = 1, parts = 1;
  if (argc == 4 && (std::sscanf(argv[2], "%d/%d", &part, &parts) != 2 || parts < 1 || part < 1 || part > parts))
    parts = 0;
  if ((what != "modules" && what != "streams") || parts == 0 || (what == "modules" && argc == 4)) {
    std::fprintf(stderr, "usage: make_music modules|streams [PART/PARTS] MUSIC_DIR\n");
    return 2;
  }
  const bool streams = what == "streams";
  const std::string out = argv[argc - 1];
  const content::ResourceFormat format = streams ? content::ResourceFormat::Mp3Stream : content::ResourceFormat::ItModule;
  int failures = 0, track = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.format != format) continue;
    ++track;
    if ((track - 1) % parts != part - 1) continue;
    const std::string_view leaf = content::LeafName(entry.name);
    const content::MusicFile* music = FindMusic(leaf, streams);
    if (!music) {
      std::fprintf(stderr, "make_music: no song for %.*s\n", static_cast<int>(leaf.size()), leaf.data());
      ++failures;
      continue;
    }
    const std::string path = out + "/" + std::string(leaf);
    if (!streams) {
      const std::vector<uint8_t> bytes = content::WriteItModule(content::ComposeSong(*music->song, content::kGameQuality));
      if (bytes.empty() || !content::WriteFileBytes(path, bytes)) ++failures;
      continue;
    }
    std::string error;
    const std::vector<uint8_t> mp3 = content::RenderAlbumTrack({music->song, track, 0}, error);
    if (mp3.empty()) {
      std::fprintf(stderr, "make_music: %s: %s\n", path.c_str(), error.c_str());
      ++failures;
      continue;
    }
    if (!content::WriteFileBytes(path, mp3)) ++failures;
  }
  return failures ? 1 : 0;
}
