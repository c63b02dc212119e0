// Resampling an image to a new size, and two small pixel helpers.
#include <cmath>
#include <utility>

#include "engine/base/grow_array.h"

#include "engine/graphics/surface.h"

namespace {

bool ValidNewSize(i32 w, i32 h) { return w >= 1 && h >= 1 && w <= 65535 && h <= 65535; }

// Exactly half size: every target pixel the 2 x 2 box average (sum >> 2 per
// channel). With key awareness, three or four key samples give key; with one
// or two, the lower-left sample (when not key) stands in for the first key
// sample among lower-right, upper-right and upper-left.
void HalfSize(Surface& t, const Surface& src, bool keyAware, u16 key) {
  for (i32 y = 0; y < t.height; ++y) {
    const u16* r0 = src.pixels + static_cast<size_t>(2 * y) * src.width;
    const u16* r1 = r0 + src.width;
    u16* out = t.pixels + static_cast<size_t>(y) * t.width;
    for (i32 x = 0; x < t.width; ++x) {
      u16 ul = r0[2 * x], ur = r0[2 * x + 1], ll = r1[2 * x], lr = r1[2 * x + 1];
      if (keyAware) {
        const int keys = (ul == key) + (ur == key) + (ll == key) + (lr == key);
        if (keys >= 3) {
          out[x] = key;
          continue;
        }
        if (keys > 0 && ll != key) {
          if (lr == key)
            lr = ll;
          else if (ur == key)
            ur = ll;
          else if (ul == key)
            ul = ll;
        }
      }
      const u32 r = (Red565(ul) + Red565(ur) + Red565(ll) + Red565(lr)) >> 2;
      const u32 g = (Green565(ul) + Green565(ur) + Green565(ll) + Green565(lr)) >> 2;
      const u32 b = (Blue565(ul) + Blue565(ur) + Blue565(ll) + Blue565(lr)) >> 2;
      out[x] = Pack565(r, g, b);
    }
  }
}

// 12-bit fixed-point bilinear. Horizontal sums are exact; each vertical
// product is shifted right by 12 on its own (truncating) before the two are
// added, and the channel is that sum >> 12.
//
// The horizontal sums of a source row are the same for every target row
// that reads it, so they are made once per source row (and the columns'
// source positions once per picture); every value fits 32 bits.
namespace bilinear {

struct Columns {
  u32 sx, sx1, wx;
};

// The horizontal sums of one source row, channel by channel.
void RowSums(const u16* row, const Columns* columns, i32 width, u32* red, u32* green, u32* blue) {
  for (i32 x = 0; x < width; ++x) {
    const Columns& c = columns[x];
    const u16 a = row[c.sx], b = row[c.sx1];
    const u32 wa = 4096 - c.wx;
    red[x] = Red565(b) * c.wx + Red565(a) * wa;
    green[x] = Green565(b) * c.wx + Green565(a) * wa;
    blue[x] = Blue565(b) * c.wx + Blue565(a) * wa;
  }
}

}  // namespace bilinear

// False when its working rows cannot be allocated (the target is then
// left unfinished).
bool BilinearFixed(Surface& t, const Surface& src) {
  const u32 stepX = static_cast<u32>(static_cast<float>(src.width) / static_cast<float>(t.width) * 4096.0f);
  const u32 stepY = static_cast<u32>(static_cast<float>(src.height) / static_cast<float>(t.height) * 4096.0f);
  const u32 lastX = src.width - 1u, lastY = src.height - 1u;
  const i32 w = t.width;
  GrowArray<bilinear::Columns> columns;
  GrowArray<u32> sums;  // the two source rows in use: [0] the upper, [1] the lower
  if (!columns.SetCapacity(w, false) || !sums.SetCapacity(6 * w, false)) return false;
  u64 fx = 0;
  for (i32 x = 0; x < w; ++x, fx += stepX) {
    u32 sx = static_cast<u32>(fx >> 12);
    if (sx > lastX) sx = lastX;
    columns.m_data[x] = {sx, sx < lastX ? sx + 1 : sx, static_cast<u32>(fx & 0xFFF)};
  }
  u32* red[2] = {sums.m_data, sums.m_data + w};
  u32* green[2] = {sums.m_data + 2 * w, sums.m_data + 3 * w};
  u32* blue[2] = {sums.m_data + 4 * w, sums.m_data + 5 * w};
  i64 haveUpper = -1, haveLower = -1;  // source rows the sums hold
  u64 fy = 0;
  for (i32 y = 0; y < t.height; ++y, fy += stepY) {
    u32 sy = static_cast<u32>(fy >> 12);
    if (sy > lastY) sy = lastY;
    const u32 sy1 = sy < lastY ? sy + 1 : sy;
    const u32 wy = static_cast<u32>(fy & 0xFFF);
    if (haveUpper != sy) {
      if (haveLower == sy) {  // moving down one row: the lower sums become the upper
        std::swap(red[0], red[1]);
        std::swap(green[0], green[1]);
        std::swap(blue[0], blue[1]);
        haveLower = -1;
      } else {
        bilinear::RowSums(src.pixels + static_cast<size_t>(sy) * src.width, columns.m_data, w, red[0], green[0], blue[0]);
      }
      haveUpper = sy;
    }
    if (haveLower != sy1) {
      bilinear::RowSums(src.pixels + static_cast<size_t>(sy1) * src.width, columns.m_data, w, red[1], green[1], blue[1]);
      haveLower = sy1;
    }
    const u32 wt = 4096 - wy;
    u16* out = t.pixels + static_cast<size_t>(y) * w;
    for (i32 x = 0; x < w; ++x) {
      const u32 r = (((red[0][x] * wt) >> 12) + ((red[1][x] * wy) >> 12)) >> 12;
      const u32 g = (((green[0][x] * wt) >> 12) + ((green[1][x] * wy) >> 12)) >> 12;
      const u32 b = (((blue[0][x] * wt) >> 12) + ((blue[1][x] * wy) >> 12)) >> 12;
      out[x] = Pack565(r, g, b);
    }
  }
  return true;
}

// The same weighting in floats: the source position is x * (old / new),
// floored; each channel is truncated to its field.
void BilinearFloat(Surface& t, const Surface& src) {
  const float stepX = static_cast<float>(src.width) / static_cast<float>(t.width);
  const float stepY = static_cast<float>(src.height) / static_cast<float>(t.height);
  const i32 lastX = src.width - 1, lastY = src.height - 1;
  for (i32 y = 0; y < t.height; ++y) {
    const float py = static_cast<float>(y) * stepY;
    const float fly = std::floor(py);
    const i32 sy = fly < static_cast<float>(lastY) ? static_cast<i32>(fly) : lastY;
    const i32 sy1 = sy < lastY ? sy + 1 : sy;
    const float wy = py - fly;
    u16* out = t.pixels + static_cast<size_t>(y) * t.width;
    for (i32 x = 0; x < t.width; ++x) {
      const float px = static_cast<float>(x) * stepX;
      const float flx = std::floor(px);
      const i32 sx = flx < static_cast<float>(lastX) ? static_cast<i32>(flx) : lastX;
      const i32 sx1 = sx < lastX ? sx + 1 : sx;
      const float wx = px - flx;
      const u16 p00 = src.pixels[sy * src.width + sx], p10 = src.pixels[sy * src.width + sx1];
      const u16 p01 = src.pixels[sy1 * src.width + sx], p11 = src.pixels[sy1 * src.width + sx1];
      auto channel = [&](u32 (*field)(u16), u32 max) {
        const float top = static_cast<float>(field(p00)) * (1.0f - wx) + static_cast<float>(field(p10)) * wx;
        const float bottom = static_cast<float>(field(p01)) * (1.0f - wx) + static_cast<float>(field(p11)) * wx;
        const float v = top * (1.0f - wy) + bottom * wy;
        return v >= static_cast<float>(max) ? max : static_cast<u32>(v);
      };
      out[x] = Pack565(channel([](u16 p) { return Red565(p); }, 31), channel([](u16 p) { return Green565(p); }, 63),
                       channel([](u16 p) { return Blue565(p); }, 31));
    }
  }
}

}  // namespace

bool Surface::Resize(i32 newWidth, i32 newHeight, i32 flags, u16 key) {
  if (newWidth == width && newHeight == height) return true;
  if (!ValidNewSize(newWidth, newHeight) || !pixels) return false;
  Surface copy;
  if (!copy.CopyFrom(*this)) return false;
  return ResizeInto(copy, newWidth, newHeight, flags, key);
}

bool Surface::ResizeInto(const Surface& src, i32 newWidth, i32 newHeight, i32 flags, u16 key) {
  // Resampling into itself would free the pixels it reads.
  if (&src == this) return Resize(newWidth, newHeight, flags, key);
  if (!ValidNewSize(newWidth, newHeight) || !src.pixels) return false;
  if (newWidth != width || newHeight != height || !pixels) {
    if (!Create(newWidth, newHeight)) return false;
  }
  SetClipRect(0, 0, width, height);
  if (flags & ResizeNearest) {
    BlitStretched(src, 0, 0, width, height, 255);
  } else if (width == src.width / 2 && height == src.height / 2) {
    HalfSize(*this, src, (flags & ResizeKeyAware) != 0, key);
  } else if (flags & ResizeFloat) {
    BilinearFloat(*this, src);
  } else if (!BilinearFixed(*this, src)) {
    return false;
  }
  return true;
}

i32 PowerOfTwoShift(i32 n) {
  for (i32 k = 1; k <= 12; ++k)
    if (n == (1 << k)) return k;
  return 0;
}

u16 Dither565(i32 r, i32 g, i32 b, i32 x, i32 y) {
  // Bit patterns setting 1 to 7 of 8 positions, and each row's offset into them.
  static constexpr u8 kPattern[8] = {0x00, 0x10, 0x44, 0x92, 0xAA, 0x6D, 0xBB, 0xEF};
  static constexpr u8 kRowOffset[8] = {1, 5, 2, 7, 4, 0, 6, 3};
  auto clampByte = [](i32 v) { return static_cast<u32>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  const u32 offset = kRowOffset[static_cast<u32>(y) & 7];
  // eighths: the cut-off part of the channel in eighths of one step.
  auto raise = [&](u32 eighths, u32 position) { return (kPattern[eighths] >> ((position + offset) & 7)) & 1u; };
  const u32 r8 = clampByte(r), g8 = clampByte(g), b8 = clampByte(b);
  const u32 px = static_cast<u32>(x);
  u32 r5 = (r8 >> 3) + raise(r8 & 7, px);
  u32 g6 = (g8 >> 2) + raise((g8 & 3) * 2, px + 2);
  u32 b5 = (b8 >> 3) + raise(b8 & 7, px + 3);
  return Pack565(r5 > 31 ? 31 : r5, g6 > 63 ? 63 : g6, b5 > 31 ? 31 : b5);
}
