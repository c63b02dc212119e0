// Shared inputs and helpers of the raster benchmarks: fixed-seed images and
// sprites, pixman images over the same pixels, and the naming convention
// "Family/ours|pixman|memcpy/Size" that the summary pairs up into ratios.
#pragma once

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/surface.h"

namespace bench {

struct Size {
  int w, h;
  const char* name;
};

inline constexpr Size kScreens[] = {
    {240, 320, "240x320"}, {320, 240, "320x240"}, {640, 480, "640x480"}, {800, 480, "800x480"}, {1024, 768, "1024x768"}};
inline constexpr Size kSprites[] = {
    {16, 16, "16x16"}, {32, 32, "32x32"}, {64, 64, "64x64"}, {128, 128, "128x128"}, {37, 23, "37x23"}};

class Rng {
 public:
  explicit Rng(u64 seed) : m_state(seed) {}
  u32 Next() {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<u32>(m_state >> 33);
  }

 private:
  u64 m_state;
};

inline void RandomImage(Surface& s, int w, int h, u64 seed) {
  s.Create(w, h);
  Rng rng(seed);
  for (int i = 0; i < w * h; ++i) s.pixels[i] = static_cast<u16>(rng.Next());
}

// A sprite: random pixels inside an ellipse, the key outside it (about 30 %).
inline void RandomSprite(Surface& s, int w, int h, u64 seed) {
  RandomImage(s, w, h, seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
      u16& p = s.pixels[y * w + x];
      if (dx * dx + dy * dy > 0.89) p = ColorKey;
      else if (p == ColorKey) p = 0xF81E;
    }
}

// A pixman image with its own (4-byte aligned) rows, filled from a surface:
// r5g6b5 as it is, or a8r8g8b8 with the key transparent and the channels
// bit-replicated (so that storing back to 5-6-5 gives the pixel again).
class PixmanImage {
 public:
  PixmanImage(const Surface& s, pixman_format_code_t format) : m_w(s.width), m_h(s.height) {
    const int bpp = PIXMAN_FORMAT_BPP(format) / 8;
    m_stride = ((m_w * bpp + 3) / 4) * 4;
    m_data.assign(static_cast<size_t>(m_stride / 4) * m_h + 1, 0);
    auto* bytes = reinterpret_cast<u8*>(m_data.data());
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        const u16 p = s.pixels[y * m_w + x];
        if (bpp == 2) {
          reinterpret_cast<u16*>(bytes + y * m_stride)[x] = p;
        } else {
          const u32 r = Red565(p), g = Green565(p), b = Blue565(p);
          reinterpret_cast<u32*>(bytes + y * m_stride)[x] =
              p == ColorKey ? 0 : 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
      }
    m_image = pixman_image_create_bits(format, m_w, m_h, m_data.data(), m_stride);
  }
  ~PixmanImage() { pixman_image_unref(m_image); }
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
  pixman_image_t* get() const { return m_image; }
  int stride() const { return m_stride; }
  u32* bits() { return m_data.data(); }
  // The pixels as 5-6-5 (for r5g6b5 images).
  std::vector<u16> Pixels() const {
    std::vector<u16> out;
    auto* bytes = reinterpret_cast<const u8*>(m_data.data());
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) out.push_back(reinterpret_cast<const u16*>(bytes + y * m_stride)[x]);
    return out;
  }

 private:
  int m_w, m_h, m_stride;
  std::vector<u32> m_data;
  pixman_image_t* m_image;
};

inline std::vector<u16> Pixels(const Surface& s) {
  return std::vector<u16>(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
}

// Pixman's composite region is clipped to the source only with a client clip
// and source clipping on; our blits draw only where the source has pixels.
inline void ClipToOwnBounds(pixman_image_t* image, int w, int h) {
  pixman_region32_t region;
  pixman_region32_init_rect(&region, 0, 0, w, h);
  pixman_image_set_clip_region32(image, &region);
  pixman_region32_fini(&region);
  pixman_image_set_has_client_clip(image, 1);
  pixman_image_set_source_clipping(image, 1);
}

inline pixman_color_t Color16(u16 p, u16 alpha = 0xFFFF) {
  const u32 r = Red565(p), g = Green565(p), b = Blue565(p);
  return {static_cast<uint16_t>((r << 3 | r >> 2) * 257), static_cast<uint16_t>((g << 2 | g >> 4) * 257),
          static_cast<uint16_t>((b << 3 | b >> 2) * 257), alpha};
}

inline void SetPixels(benchmark::State& state, i64 pixelsPerIteration) {
  state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(pixelsPerIteration) / 1e6,
                                               benchmark::Counter::kIsIterationInvariantRate);
}

inline std::string Name(const char* family, const char* who, const char* size) {
  return std::string(family) + "/" + who + "/" + size;
}

}  // namespace bench
