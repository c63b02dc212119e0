// make_music modules|streams MUSIC_DIR: composes the game's music into the
// folder beside the program. "modules" writes the six tracker modules the
// game falls back to; "streams" renders the album's eleven MP3 tracks.
// Fails when a manifest name has no song, or a song does not make its file.
#include <cstdio>
#include <string>
#include <string_view>

#include "content/common/file_output.h"
#include "content/manifest/resource_manifest.h"
#include "content/music/composer.h"
#include "content/music/module_renderer.h"
#include "content/music/mp3_encoder.h"
#include "content/music/song_book.h"

namespace {

const content::MusicFile* FindMusic(std::string_view leaf, bool streams) {
  for (const content::MusicFile& file : streams ? content::StreamFiles() : content::ModuleFiles())
    if (file.name == leaf) return &file;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc == 3 ? argv[1] : "";
  if (what != "modules" && what != "streams") {
    std::fprintf(stderr, "usage: make_music modules|streams MUSIC_DIR\n");
    return 2;
  }
  const bool streams = what == "streams";
  const std::string out = argv[2];
  const content::ResourceFormat format = streams ? content::ResourceFormat::Mp3Stream : content::ResourceFormat::ItModule;
  int failures = 0, track = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.format != format) continue;
    ++track;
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
    const std::vector<uint8_t> module = content::WriteItModule(content::ComposeSong(*music->song, content::kStudioQuality));
    content::StereoAudio audio;
    std::string error;
    if (module.empty() || !content::RenderModule(module, 44100, audio, error)) {
      std::fprintf(stderr, "make_music: %s: %s\n", path.c_str(), error.c_str());
      ++failures;
      continue;
    }
    content::AddHall(audio, 0.82f, 0.35f, 0.22f);
    content::Master(audio, 0.89f);
    const content::Mp3Tags tags{std::string(music->song->title), "Halvorin", "Tidewane", track};
    const std::vector<uint8_t> mp3 = content::EncodeMp3(audio, 22050, 48, tags);
    if (mp3.empty() || !content::WriteFileBytes(path, mp3)) ++failures;
  }
  return failures ? 1 : 0;
}
