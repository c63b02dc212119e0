/*
 * Tests the 24-bit BMP encoder and its file writer. Header fields are read back at fixed
 * little-endian offsets. Pixel rows must be stored bottom-up in BGR order, each padded with zeros
 * to a multiple of four bytes. Empty, oversized or size-mismatched images must encode to an empty
 * buffer, and WriteBmp24 must write exactly the encoded bytes and return false when the target
 * folder does not exist.
 */
#include "content/common/bmp_writer.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace content {
namespace {

// The top byte is widened before the 24-bit shift because a byte of 128 or more shifted as an int
// would overflow.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(BmpWriter, HeaderDescribesUncompressedBottomUp24Bit) {
  RgbImage image(3, 2, Rgb{1, 2, 3});
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  const uint32_t stride = 12;  // 9 bytes of pixels padded to 4
  // 54 is the 14-byte file header plus the 40-byte info header; 3 pixels of 3 bytes make 9, padded
  // to 12, so two rows give 78 bytes in all.
  ASSERT_EQ(bytes.size(), 54u + stride * 2);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(U32(bytes, 2), bytes.size());
  EXPECT_EQ(U32(bytes, 10), 54u);
  EXPECT_EQ(U32(bytes, 14), 40u);
  EXPECT_EQ(static_cast<int32_t>(U32(bytes, 18)), 3);
  // A positive height marks rows stored bottom-up.
  EXPECT_EQ(static_cast<int32_t>(U32(bytes, 22)), 2);
  EXPECT_EQ(U16(bytes, 26), 1);
  EXPECT_EQ(U16(bytes, 28), 24);
  // Zero is the uncompressed method; the next field is the pixel data size.
  EXPECT_EQ(U32(bytes, 30), 0u);
  EXPECT_EQ(U32(bytes, 34), stride * 2);
}

// At width 1 a row holds 3 bytes, and one zero byte pads it to 4; the bottom row (0,255,254) comes
// first, reversed to 254,255,0.
TEST(BmpWriter, StoresRowsBottomUpAsBgrWithZeroPadding) {
  RgbImage image(1, 2, Rgb{});
  image.At(0, 0) = Rgb{255, 0, 255};  // top row
  image.At(0, 1) = Rgb{0, 255, 254};  // bottom row
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  ASSERT_EQ(bytes.size(), 54u + 2 * 4);
  const std::vector<uint8_t> firstStored(bytes.begin() + 54, bytes.begin() + 58);
  const std::vector<uint8_t> secondStored(bytes.begin() + 58, bytes.begin() + 62);
  EXPECT_EQ(firstStored, (std::vector<uint8_t>{254, 255, 0, 0}));
  EXPECT_EQ(secondStored, (std::vector<uint8_t>{255, 0, 255, 0}));
}

TEST(BmpWriter, RefusesSizesOutsideTheFormat) {
  struct Case {
    int width, height;
  };
  // Zero width, zero height and one past kMaxBmpSide must each be refused.
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{kMaxBmpSide + 1, 1}}) {
    RgbImage image;
    image.width = c.width;
    image.height = c.height;
    image.pixels.assign(static_cast<size_t>(c.width) * c.height, Rgb{});
    EXPECT_TRUE(EncodeBmp24(image).empty()) << c.width << "x" << c.height;
  }
  // Three pixels for a 2 x 2 image: the pixel count disagrees with width times height.
  RgbImage mismatched(2, 2, Rgb{});
  mismatched.pixels.pop_back();
  EXPECT_TRUE(EncodeBmp24(mismatched).empty());
}

TEST(BmpWriter, WritesTheEncodedBytesAndReportsAnUnwritablePath) {
  testing_support::TempDir dir;
  RgbImage image(5, 3, Rgb{9, 8, 7});
  ASSERT_TRUE(WriteBmp24(dir.Host("a.bmp"), image));
  std::ifstream in(dir.Host("a.bmp"), std::ios::binary);
  const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, EncodeBmp24(image));
  // Unlike WriteFileBytes, this call must report failure rather than create the folder.
  EXPECT_FALSE(WriteBmp24(dir.Host("missing folder/a.bmp"), image));
}

}  // namespace
}  // namespace content
