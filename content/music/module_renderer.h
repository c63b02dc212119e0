// Plays a tracker module through libopenmpt into memory, once through its
// order list: the studio renderings of the album start from these samples.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace content {

struct StereoAudio {
  int rate = 44100;
  std::vector<float> left, right;
  double Seconds() const { return static_cast<double>(left.size()) / rate; }
};

// False (with libopenmpt's reason in `error`) when the module does not load.
bool RenderModule(std::span<const uint8_t> module, int rate, StereoAudio& out, std::string& error);

// A stereo hall: Schroeder combs and allpasses per side, mixed in at `wet`.
void AddHall(StereoAudio& audio, float roomSize, float damping, float wet);

// Scales to the peak level, then rounds off any overshoot with a soft knee.
void Master(StereoAudio& audio, float peak);

}  // namespace content
