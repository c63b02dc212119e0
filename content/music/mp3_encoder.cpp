/*
 * Encodes float stereo audio into a complete MP3 file in memory with LAME. It configures the
 * encoder and tags, feeds the samples in blocks, flushes, then writes the finished info frame over
 * the start of the stream. The file is built as ID3v2 tag, then the frames, then the ID3v1 tag,
 * and a failure at any step gives an empty vector. Once lame_init succeeds, the handle is closed
 * on every path.
 */
#include "content/music/mp3_encoder.h"

#include <algorithm>

#include <lame/lame.h>

namespace content {

std::vector<uint8_t> EncodeMp3(const StereoAudio& audio, int outputRate, int kbps, const Mp3Tags& tags) {
  lame_global_flags* lame = lame_init();
  if (!lame) return {};
  lame_set_in_samplerate(lame, audio.rate);
  lame_set_out_samplerate(lame, outputRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_VBR(lame, vbr_abr);
  lame_set_VBR_mean_bitrate_kbps(lame, kbps);
  lame_set_quality(lame, 2);
  lame_set_bWriteVbrTag(lame, 1);
  // With automatic tag writing off, the tags stay out of the frame stream, so the first frame can
  // be overwritten by the info frame below. The tags are fetched and placed by hand at the end.
  lame_set_write_id3tag_automatic(lame, 0);
  id3tag_init(lame);
  id3tag_add_v2(lame);
  id3tag_set_title(lame, tags.title.c_str());
  id3tag_set_artist(lame, tags.artist.c_str());
  id3tag_set_album(lame, tags.album.c_str());
  const std::string track = std::to_string(tags.track);
  id3tag_set_track(lame, track.c_str());
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return {};
  }

  std::vector<uint8_t> frames;
  const size_t total = audio.left.size();
  constexpr size_t kBlock = 8192;
  // LAME's worst case for one call is 1.25 × samples + 7200 bytes. For 8192 samples that is 17440
  // bytes, which is also enough for the flush.
  std::vector<unsigned char> buffer(kBlock * 5 / 4 + 7200);
  bool ok = true;
  for (size_t pos = 0; pos < total && ok; pos += kBlock) {
    // The last block is the remainder. For example, 20000 samples are fed as 8192, 8192 and 3616.
    const int n = static_cast<int>(std::min(kBlock, total - pos));
    const int bytes = lame_encode_buffer_ieee_float(lame, audio.left.data() + pos, audio.right.data() + pos, n,
                                                    buffer.data(), static_cast<int>(buffer.size()));
    ok = bytes >= 0;
    if (ok) frames.insert(frames.end(), buffer.begin(), buffer.begin() + bytes);
  }
  if (ok) {
    const int bytes = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    ok = bytes >= 0;
    if (ok) frames.insert(frames.end(), buffer.begin(), buffer.begin() + bytes);
  }
  // The info frame that opens the stream is only complete now: put it in.
  if (ok) {
    std::vector<unsigned char> info(8192);
    const size_t size = lame_get_lametag_frame(lame, info.data(), info.size());
    // This replaces the placeholder LAME put as the first frame. The size check keeps the copy
    // inside the stream when little or nothing was encoded.
    if (size > 0 && size <= frames.size()) std::copy(info.begin(), info.begin() + size, frames.begin());
  }
  std::vector<uint8_t> file;
  if (ok) {
    // The first call, with no buffer, only returns the tag's size; the second call fills the
    // buffer.
    std::vector<unsigned char> tag(lame_get_id3v2_tag(lame, nullptr, 0));
    lame_get_id3v2_tag(lame, tag.data(), tag.size());
    file.insert(file.end(), tag.begin(), tag.end());
    file.insert(file.end(), frames.begin(), frames.end());
    std::vector<unsigned char> tail(lame_get_id3v1_tag(lame, nullptr, 0));
    lame_get_id3v1_tag(lame, tail.data(), tail.size());
    file.insert(file.end(), tail.begin(), tail.end());
  }
  lame_close(lame);
  return file;
}

}  // namespace content
