/*
 * Encodes a top-down RGB image as a complete 24-bit BMP in memory, and writes that to a file;
 * EncodeBmp24 checks the size and lays out header and rows, while WriteBmp24 only adds the file
 * handling.
 */
#include "content/common/bmp_writer.h"

#include <cstdio>

#include "engine/graphics/bmp_layout.h"

namespace content {

std::vector<uint8_t> EncodeBmp24(const RgbImage& image) {
  // A pixel vector whose length differs from width × height is refused too, since At indexes it
  // unchecked.
  if (image.width < 1 || image.height < 1 || image.width > kMaxBmpSide || image.height > kMaxBmpSide ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return {};
  const uint32_t stride = Bmp24Stride(static_cast<uint32_t>(image.width));
  const uint32_t offset = kBmp24HeaderSize;
  // Zero-filled, so any row padding past the 3 × width pixel bytes stays 0.
  std::vector<uint8_t> out(offset + static_cast<size_t>(stride) * image.height, 0);
  PutBmp24Header(out.data(), static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height));

  for (int y = 0; y < image.height; ++y) {
    // Rows are stored bottom-up: with height 4, image row 0 lands in file row 3.
    uint8_t* row = out.data() + offset + static_cast<size_t>(image.height - 1 - y) * stride;
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      row[3 * x] = p.b;
      row[3 * x + 1] = p.g;
      row[3 * x + 2] = p.r;
    }
  }
  return out;
}

bool WriteBmp24(const std::string& path, const RgbImage& image) {
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  if (bytes.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Checked separately because buffered data can fail to reach the file only at close.
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace content
