// MP3 files made with libmp3lame from float stereo audio: average bit rate,
// joint stereo, with the encoder's info frame (so players know the length)
// and ID3 tags naming the track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/music/module_renderer.h"

namespace content {

struct Mp3Tags {
  std::string title, artist, album;
  int track = 0;
};

// outputRate: the stream's sample rate (LAME resamples); kbps: the average
// bit rate the encoder aims for. Empty on failure.
std::vector<uint8_t> EncodeMp3(const StereoAudio& audio, int outputRate, int kbps, const Mp3Tags& tags);

}  // namespace content
