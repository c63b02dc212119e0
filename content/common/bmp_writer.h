// Writes 24-bit uncompressed BMP files for the content generators.
//
// The game's strips and sprites need exact colours (the transparent key
// 0xF81F, the glyph marker 0x07FF), which only a true-colour format keeps:
// this writer stores every pixel as 8-bit B, G, R with no palette and no
// compression, bottom-up rows padded to 4 bytes, a 14-byte file header and
// a 40-byte info header. Callers hand over top-down RGB rows.
// Limits: width and height 1..kMaxBmpSide; anything else is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

constexpr int kMaxBmpSide = 65535;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A top-down RGB picture: pixel (x, y) is pixels[y * width + x].
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  RgbImage() = default;
  RgbImage(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Rgb& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The whole file in memory; empty when the size is out of range.
std::vector<uint8_t> EncodeBmp24(const RgbImage& image);

// Encodes and writes the file; false when the size is out of range or the
// file cannot be written completely.
bool WriteBmp24(const std::string& path, const RgbImage& image);

}  // namespace content
