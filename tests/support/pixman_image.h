// A pixman image over a copy of a surface's pixels, for the oracle tests and
// the benchmarks (pixman rows are padded to 4 bytes, ours are not). Formats:
// r5g6b5 (the same bits) or a8r8g8b8 with the colour key transparent and the
// channels bit-replicated.
#pragma once

#include <pixman.h>

#include <vector>

#include "engine/graphics/surface.h"

namespace testing_support {

class PixmanImage {
 public:
  explicit PixmanImage(const Surface& s, pixman_format_code_t format = PIXMAN_r5g6b5) : m_w(s.width), m_h(s.height) {
    const int bytesPerPixel = PIXMAN_FORMAT_BPP(format) / 8;
    m_stride = ((m_w * bytesPerPixel + 3) / 4) * 4;
    m_data.assign(static_cast<size_t>(m_stride / 4) * (m_h ? m_h : 1) + 1, 0);
    auto* bytes = reinterpret_cast<u8*>(m_data.data());
    for (int y = 0; y < m_h; ++y)
      for (int x = 0; x < m_w; ++x) {
        const u16 p = s.pixels[y * m_w + x];
        if (bytesPerPixel == 2) {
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

  // Draws into the image only inside the surface's clip rectangle.
  void ClipTo(const Surface& s) {
    pixman_region32_t region;
    pixman_region32_init_rect(&region, s.clipLeft, s.clipTop, s.clipRight - s.clipLeft, s.clipBottom - s.clipTop);
    pixman_image_set_clip_region32(m_image, &region);
    pixman_region32_fini(&region);
  }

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

}  // namespace testing_support
