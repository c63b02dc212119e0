/*
 * Turns one song plan into MP3 bytes: compose, cut to the excerpt length, write and render the
 * module, add hall and mastering, then encode. Any failing step returns empty.
 */
#include "content/music/album_track.h"

#include "content/music/composer.h"
#include "content/music/module_renderer.h"
#include "content/music/mp3_encoder.h"

namespace content {

std::vector<uint8_t> RenderAlbumTrack(const AlbumTrack& track, std::string& error) {
  ItModule composed = ComposeSong(*track.song, kStudioQuality);
  // Trims only when maxOrders is positive and smaller than the order list. For example, 40 orders
  // with maxOrders 12 keeps the first 12.
  if (track.maxOrders > 0 && composed.orders.size() > static_cast<size_t>(track.maxOrders))
    composed.orders.resize(static_cast<size_t>(track.maxOrders));
  const std::vector<uint8_t> module = WriteItModule(composed);
  if (module.empty()) {
    error = "the module does not fit the format";
    return {};
  }
  StereoAudio audio;
  if (!RenderModule(module, 44100, audio, error)) return {};
  AddHall(audio, 0.82f, 0.35f, 0.22f);
  Master(audio, 0.89f);
  const Mp3Tags tags{std::string(track.song->title), "Halvorin", "Tidewane", track.number};
  std::vector<uint8_t> mp3 = EncodeMp3(audio, 22050, 48, tags);
  // An empty encoder result gets its reason here.
  if (mp3.empty()) error = "the encoder failed";
  return mp3;
}

}  // namespace content
