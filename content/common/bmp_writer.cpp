#include "content/common/bmp_writer.h"

#include <cstdio>

namespace content {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const RgbImage& image) {
  if (image.width < 1 || image.height < 1 || image.width > kMaxBmpSide || image.height > kMaxBmpSide ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return {};
  const uint32_t stride = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  const uint32_t dataSize = stride * static_cast<uint32_t>(image.height);
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  std::vector<uint8_t> out(offset + static_cast<size_t>(dataSize), 0);

  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, offset + dataSize);
  PutU32(out, 10, offset);
  PutU32(out, 14, kInfoHeaderSize);
  PutU32(out, 18, static_cast<uint32_t>(image.width));
  PutU32(out, 22, static_cast<uint32_t>(image.height));  // positive: rows stored bottom-up
  PutU16(out, 26, 1);                                    // planes
  PutU16(out, 28, 24);                                   // bits per pixel
  PutU32(out, 30, 0);                                    // BI_RGB
  PutU32(out, 34, dataSize);
  PutU32(out, 38, 2835);  // 72 dpi, informative only
  PutU32(out, 42, 2835);

  for (int y = 0; y < image.height; ++y) {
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
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace content
