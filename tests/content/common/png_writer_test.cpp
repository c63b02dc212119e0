/*
 * Tests the RGB PNG encoder by walking its output chunk by chunk. Each checksum is checked against
 * a bitwise CRC, and the header must give the size, 8-bit depth and colour type 2. The test then
 * expects exactly IHDR, IDAT and IEND, and unpacks the single stored zlib block to check the
 * filtered rows and their Adler-32.
 */
#include "content/common/png_writer.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// PNG stores its integers big-endian.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The PNG checksum, bit by bit (the writer uses a table).
uint32_t SlowCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the reversed
    // polynomial is XORed in only on a set bit.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

TEST(PngWriter, ChunksCarryValidChecksumsAndThePixelsInRowOrder) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};  // 2 x 2
  const std::vector<uint8_t> png = content::EncodePngRgb(rgb, 2, 2);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  size_t at = 8;
  std::vector<std::string> types;
  std::vector<uint8_t> idat;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes beyond
  // the data.
  while (at + 12 <= png.size()) {
    const uint32_t length = Be32(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    types.push_back(type);
    // The CRC covers the type and data but not the length field.
    EXPECT_EQ(Be32(png, at + 8 + length), SlowCrc(png.data() + at + 4, length + 4)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(Be32(png, at + 8), 2u);
      EXPECT_EQ(Be32(png, at + 12), 2u);
      EXPECT_EQ(png[at + 16], 8);  // bits
      EXPECT_EQ(png[at + 17], 2);  // RGB
    }
    if (type == "IDAT") idat.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // zlib header, one final stored block of 2 x (1 + 6) bytes, then Adler-32.
  ASSERT_EQ(idat.size(), 2u + 5u + 14u + 4u);
  // Block header byte 1: final block, type 00 (stored, no compression).
  EXPECT_EQ(idat[2], 1);
  EXPECT_EQ(idat[3] | (idat[4] << 8), 14);
  const std::vector<uint8_t> raw(idat.begin() + 7, idat.begin() + 21);
  // Each row starts with filter byte 0 (none), followed by its 6 RGB bytes.
  EXPECT_EQ(raw, (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 9, 8, 7}));
  uint32_t a = 1, b = 0;
  // Adler-32: a sums the bytes from 1, and b sums the running values of a, both mod 65521; the
  // result is stored big-endian after the data.
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(Be32(idat, 21), (b << 16) | a);
}

}  // namespace
