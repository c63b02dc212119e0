/*
 * Turns tracker module bytes into floating-point stereo and then finishes that audio. RenderModule
 * plays the module once through libopenmpt into a StereoAudio. AddHall extends the audio by two
 * seconds and adds a reverb tail from parallel comb filters and series allpass filters, scaled to
 * the audio's rate. Master scales the result towards a peak and bends anything above a knee
 * smoothly instead of clipping. Both edit the StereoAudio in place.
 */
#include "content/music/module_renderer.h"

#include <algorithm>
#include <cmath>

#include <libopenmpt/libopenmpt.h>

namespace content {

bool RenderModule(std::span<const uint8_t> module, int rate, StereoAudio& out, std::string& error) {
  int code = 0;
  const char* message = nullptr;
  openmpt_module* player = openmpt_module_create_from_memory2(module.data(), module.size(), nullptr, nullptr, nullptr,
                                                              nullptr, &code, &message, nullptr);
  if (!player) {
    error = message ? message : "the module was refused";
    openmpt_free_string(message);
    return false;
  }
  openmpt_free_string(message);
  // A repeat count of 0 plays the song once, so the read loop below ends when the song does.
  openmpt_module_set_repeat_count(player, 0);
  openmpt_module_set_render_param(player, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 8);
  out.rate = rate;
  out.left.clear();
  out.right.clear();
  constexpr size_t kBlock = 4096;
  float left[kBlock], right[kBlock];
  for (;;) {
    const size_t n = openmpt_module_read_float_stereo(player, rate, kBlock, left, right);
    if (n == 0) break;
    out.left.insert(out.left.end(), left, left + n);
    out.right.insert(out.right.end(), right, right + n);
  }
  openmpt_module_destroy(player);
  return true;
}

namespace {

// A feedback comb filter. It returns the sample delayed by the line length and stores the input
// plus feedback times a one-pole low-passed copy of that output, so higher damping dulls the
// repeats.
class Comb {
 public:
  explicit Comb(int length) : m_line(length, 0.0f) {}
  float Process(float x, float feedback, float damping) {
    const float y = m_line[m_pos];
    m_store = y + damping * (m_store - y);
    m_line[m_pos] = x + m_store * feedback;
    m_pos = (m_pos + 1) % m_line.size();
    return y;
  }

 private:
  std::vector<float> m_line;
  size_t m_pos = 0;
  float m_store = 0.0f;
};

class Allpass {
 public:
  explicit Allpass(int length) : m_line(length, 0.0f) {}
  float Process(float x) {
    const float delayed = m_line[m_pos];
    m_line[m_pos] = x + delayed * 0.5f;
    m_pos = (m_pos + 1) % m_line.size();
    return delayed - x;
  }

 private:
  std::vector<float> m_line;
  size_t m_pos = 0;
};

}  // namespace

void AddHall(StereoAudio& audio, float roomSize, float damping, float wet) {
  // Delay lengths at 44.1 kHz; the right side is spread by a few samples.
  static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static constexpr int kAllpasses[] = {556, 441, 341, 225};
  // The lengths are tuned for 44.1 kHz and scaled to the rate. At 22050 Hz the 1116-sample comb
  // becomes 558 samples.
  const double scale = audio.rate / 44100.0;
  const size_t tail = static_cast<size_t>(audio.rate * 2);
  const size_t n = audio.left.size() + tail;
  audio.left.resize(n, 0.0f);
  audio.right.resize(n, 0.0f);
  // Both passes take their input from these dry copies. Without them, the wet signal added to the
  // left side in the first pass would feed the right side's hall.
  const std::vector<float> dryLeft = audio.left, dryRight = audio.right;
  for (int side = 0; side < 2; ++side) {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    for (int c : kCombs) combs.emplace_back(static_cast<int>((c + 23 * side) * scale));
    for (int a : kAllpasses) allpasses.emplace_back(static_cast<int>((a + 23 * side) * scale));
    std::vector<float>& x = side ? audio.right : audio.left;
    for (size_t i = 0; i < n; ++i) {
      const float in = (dryLeft[i] + dryRight[i]) * 0.015f;  // both sides feed both halls
      float y = 0.0f;
      for (Comb& comb : combs) y += comb.Process(in, roomSize, damping);
      for (Allpass& allpass : allpasses) y = allpass.Process(y);
      x[i] += y * wet;
    }
  }
}

void Master(StereoAudio& audio, float peak) {
  float most = 0.0f;
  for (float v : audio.left) most = std::max(most, std::fabs(v));
  for (float v : audio.right) most = std::max(most, std::fabs(v));
  // Silent audio is left as it is, which also avoids dividing by a zero reference.
  if (most <= 0.0f) return;
  // Level so that the loudest tenth of a percent sits at the peak; the few
  // samples above are bent down smoothly instead of clipping.
  std::vector<float> magnitudes;
  magnitudes.reserve(audio.left.size() / 16 + 1);
  for (size_t i = 0; i < audio.left.size(); i += 16) magnitudes.push_back(std::max(std::fabs(audio.left[i]), std::fabs(audio.right[i])));
  // Only every 16th frame is measured. at selects the value with a thousandth of the measurements
  // above it; for 1000 measurements that is index 998.
  const size_t at = magnitudes.size() - 1 - magnitudes.size() / 1000;
  std::nth_element(magnitudes.begin(), magnitudes.begin() + at, magnitudes.end());
  // The reference never drops below half the true peak. This limits the gain so the loudest sample
  // reaches at most 1.8 times peak before shaping.
  const float reference = std::max(magnitudes[at], most * 0.5f);
  const float gain = peak * 0.9f / reference;
  const float knee = peak * 0.9f;
  auto shape = [&](float v) {
    v *= gain;
    const float a = std::fabs(v);
    if (a <= knee) return v;
    const float over = (a - knee) / (peak - knee);
    // Above the knee (90% of peak), values follow a tanh curve that approaches peak but never
    // reaches it. With peak 1, an input of 1.2 gives over = 3 and about 0.9995.
    const float bent = knee + (peak - knee) * std::tanh(over);
    return v < 0 ? -bent : bent;
  };
  for (float& v : audio.left) v = shape(v);
  for (float& v : audio.right) v = shape(v);
}

}  // namespace content
