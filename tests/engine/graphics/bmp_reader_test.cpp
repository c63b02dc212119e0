/*
 * Checks DecodeBmp, which turns a BMP file held in memory into RGB565 pixels, top row first,
 * against files that MakeBmp assembles from a BmpSpec. The spec fields given by position are
 * width, height, bits per pixel, compression, palette and pixel data; type and dataOffset are set
 * by name. Decode passes a byte count, so a file can be offered cut short, and its Decoded result
 * carries the status, size and pixels for comparison. Cases cover each accepted depth, RLE8
 * streams, rejected headers, truncation and null arguments.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/rgb565.h"
#include "support/decoded_image.h"
#include "support/image_builders.h"

namespace {

using testing_support::BmpSpec;
using testing_support::Bytes;
using testing_support::MakeBmp;

using testing_support::Decoded;

// The size may be smaller than the file, which lets tests feed any prefix of it.
Decoded Decode(const Bytes& file, size_t size) { return testing_support::DecodeWith(DecodeBmp, file, size); }
Decoded Decode(const Bytes& file) { return Decode(file, file.size()); }

constexpr u32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kGrey = 0x808080;
// Converts a 0xRRGGBB constant to the RGB565 value the decoder is expected to produce.
constexpr u16 C(u32 rgb) { return Rgb888To565(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct PixelCase {
  const char* name;
  BmpSpec spec;
  i32 width, height;
  std::vector<u16> expected;  // top row first
};

// Rows are stored bottom-up unless the height is negative. In the 1-bit case, the first stored row
// 010 reads blue, white, blue and is the bottom; the second, 101, is the top. In the 24-bit 2 x 2
// case the bytes are blue-green-red, so the stored rows give blue, green (bottom) and red, white
// (top).
TEST(DecodeBmp, DecodesEveryUncompressedDepthTopRowFirst) {
  const PixelCase cases[] = {
      {"1 bit, MSB first, rows padded to 4 bytes",
       {3, 2, 1, 0, {kBlue, kWhite}, {0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0}},
       3, 2, {C(kWhite), C(kBlue), C(kWhite), C(kBlue), C(kWhite), C(kBlue)}},
      {"4 bits, high nibble first",
       {3, 1, 4, 0, {0, kRed, kGreen, kBlue, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kWhite}, {0x1F, 0x20, 0, 0}},
       3, 1, {C(kRed), C(kWhite), C(kGreen)}},
      {"8 bits through the palette",
       {2, 2, 8, 0, std::vector<u32>(256, kGrey), {7, 0, 0, 0, 0, 7, 0, 0}},
       2, 2, {C(kGrey), C(kGrey), C(kGrey), C(kGrey)}},
      {"16 bits 5-5-5: 0x7FFF becomes 0xFFDF", {1, 1, 16, 0, {}, {0xFF, 0x7F, 0, 0}}, 1, 1, {0xFFDF}},
      {"16 bits: red and blue keep their place, bit 15 ignored",
       {2, 1, 16, 0, {}, {0x00, 0xFC, 0x1F, 0x80}}, 2, 1, {0xF800, 0x001F}},
      {"24 bits 2x2: two padding bytes after each 6-byte row",
       {2, 2, 24, 0, {}, {0xFF, 0, 0, 0, 0xFF, 0, 0xEE, 0xEE, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE}},
       2, 2, {C(kRed), C(kWhite), C(kBlue), C(kGreen)}},
      {"24 bits 1x1: one padding byte", {1, 1, 24, 0, {}, {0x10, 0x20, 0x30, 0xEE}}, 1, 1, {C(0x302010)}},
      {"32 bits: fourth byte ignored, no padding",
       {1, 2, 32, 0, {}, {0, 0, 0xFF, 0x12, 0xFF, 0, 0, 0x34}}, 1, 2, {C(kBlue), C(kRed)}},
      {"negative height: rows stored top-down",
       {1, -3, 24, 0, {}, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}}, 1, 3, {C(kRed), C(kGreen), C(kBlue)}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(MakeBmp(c.spec));
    ASSERT_EQ(d.result, S_OK);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    EXPECT_EQ(d.pixels, c.expected);
  }
}

// Uncompressed pixels are expected right after the palette, so an absurd data offset has no
// effect.
TEST(DecodeBmp, PixelsFollowThePaletteNotTheDataOffset) {
  BmpSpec spec{1, 1, 24, 0, {}, {0, 0, 0xFF, 0}};
  spec.dataOffset = 9999;  // ignored for uncompressed data
  const Decoded d = Decode(MakeBmp(spec));
  ASSERT_EQ(d.result, S_OK);
  EXPECT_EQ(d.pixels, std::vector<u16>{C(kRed)});
}

struct RejectCase {
  const char* name;
  BmpSpec spec;
};

// Each case must fail with E_FAIL, leave the width output untouched at -7, and return no pixels.
TEST(DecodeBmp, RejectsUnsupportedVariantsAndHostileSizes) {
  BmpSpec ba{1, 1, 24, 0, {}, {0, 0, 0, 0}};
  ba.type[1] = 'A';
  const RejectCase cases[] = {
      {"type BA", ba},
      {"bit fields compression", {1, 1, 16, 3, {}, {0, 0, 0, 0}}},
      {"RLE8 with 24 bits", {1, 1, 24, 1, {}, {0, 0, 0, 0}}},
      {"RLE4", {1, 1, 4, 2, std::vector<u32>(16, 0), {0, 1}}},
      {"2 bits", {1, 1, 2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"0 bits", {1, 1, 0, 0, {0}, {0, 0, 0, 0}}},
      {"64 bits", {1, 1, 64, 0, {}, Bytes(8, 0)}},
      {"width 0", {0, 1, 24, 0, {}, {0, 0, 0, 0}}},
      {"width -1", {-1, 1, 24, 0, {}, {0, 0, 0, 0}}},
      {"width INT_MAX", {INT_MAX, 1, 24, 0, {}, {0, 0, 0, 0}}},
      {"height 0", {1, 0, 24, 0, {}, {0, 0, 0, 0}}},
      {"height INT_MIN", {1, INT_MIN, 24, 0, {}, {0, 0, 0, 0}}},
      {"side 32768", {32768, 1, 24, 0, {}, {0, 0, 0, 0}}},
      {"65536 x 65536 wraps to 0 in 32 bits", {65536, 65536, 24, 0, {}, {0, 0, 0, 0}}},
      {"65500 x 65500", {65500, 65500, 8, 1, std::vector<u32>(256, 0), {0, 1}}},
      {"4097 x 4097 is over the pixel cap", {4097, 4097, 8, 1, std::vector<u32>(256, 0), {0, 1}}},
      {"32767 x 1 with the data missing", {32767, 1, 24, 0, {}, {0, 0, 0, 0}}},
      {"palette cut short", {1, 1, 8, 0, std::vector<u32>(255, 0), {}}},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(MakeBmp(c.spec));
    EXPECT_EQ(d.result, E_FAIL);
    EXPECT_EQ(d.width, -7);  // out values untouched
    EXPECT_TRUE(d.pixels.empty());
  }
}

// Each 9-byte row is padded to 12, and the top row is stored last, so its 3 padding bytes end the
// file. Any prefix of at least size - 3 bytes holds every pixel and must decode; anything shorter
// must fail.
TEST(DecodeBmp, EveryTruncationFailsUntilTheLastRowsPixelsAreIn) {
  // 3 x 2, 24 bits: 9 pixel bytes and 3 padding bytes per row.
  BmpSpec spec{3, 2, 24, 0, {}, Bytes(24, 0x40)};
  const Bytes file = MakeBmp(spec);
  const size_t lastPixelByte = file.size() - 3;
  for (size_t n = 0; n <= file.size(); ++n) {
    SCOPED_TRACE(n);
    const Decoded d = Decode(file, n);
    EXPECT_EQ(d.result, n >= lastPixelByte ? S_OK : E_FAIL);
  }
}

// Five 4-bit pixels take 3 bytes, padded to 4 per row. Every prefix up to size - 2 must fail, and
// only the whole file is checked for success.
TEST(DecodeBmp, EveryTruncationOfAPalettedFileFailsCleanly) {
  BmpSpec spec{5, 3, 4, 0, std::vector<u32>(16, kGreen), Bytes(12, 0x12)};
  const Bytes file = MakeBmp(spec);
  for (size_t n = 0; n < file.size() - 1; ++n) EXPECT_EQ(Decode(file, n).result, E_FAIL) << n;
  EXPECT_EQ(Decode(file).result, S_OK);
}

// RLE8 cases: palette entry 0 is the fill colour A; 1 is B, 2 is D.
constexpr u16 A = C(kGrey), B = C(kRed), D = C(kBlue);

struct RleCase {
  const char* name;
  i32 width, height;
  Bytes stream;
  std::vector<u16> expected;  // top row first
};

// Streams are count, index pairs. 0,0 ends a line, 0,1 ends the bitmap, 0,2,dx,dy moves, and 0,n
// with n of 3 or more starts an absolute run. In the end-of-line case, 1,1 puts B at the bottom
// row's column 0 and 0,0 fills the rest with A. Then 2,2 starts the top row with D, D and 0,1
// fills it out, so top-first reads D, D, A, A, B, A, A, A.
TEST(DecodeBmp, Rle8FollowsRunsEscapesAndTheStopRule) {
  const RleCase cases[] = {
      {"run clipped at the right edge, x stays there", 4, 1, {6, 1, 2, 2, 0, 1}, {B, B, B, B}},
      {"end of line fills the rest with entry 0", 4, 2, {1, 1, 0, 0, 2, 2, 0, 1}, {D, D, A, A, B, A, A, A}},
      {"delta fills dx pixels and wraps upward", 4, 2, {2, 1, 0, 2, 3, 0, 1, 2, 0, 1}, {A, D, A, A, B, B, A, A}},
      {"delta dy adds whole rows", 2, 3, {0, 2, 1, 1, 1, 2, 0, 1}, {A, A, A, D, A, A}},
      {"delta ending on the right edge wraps at once", 2, 2, {0, 2, 0, 1, 1, 2, 0, 1}, {D, A, A, A}},
      {"odd absolute run has a pad byte", 4, 1, {0, 3, 1, 2, 1, 0xEE, 1, 2, 0, 1}, {B, D, B, D}},
      {"absolute run counts past the edge", 2, 2, {0, 4, 1, 2, 1, 1, 1, 2, 0, 0, 2, 2}, {D, D, B, D}},
      {"input ending after the first line", 4, 3, {4, 1, 0, 0}, {A, A, A, A, A, A, A, A, B, B, B, B}},
      {"input ending inside a pair", 2, 1, {2, 1, 2}, {B, B}},
      {"input ending inside an absolute run", 3, 1, {1, 2, 0, 3, 1, 1}, {D, A, A}},
      {"delta past the top stops filling", 2, 1, {1, 2, 0, 2, 0, 255, 2, 1}, {D, A}},
      {"end of line past the top ends decoding", 1, 1, {1, 1, 0, 0, 1, 2}, {B}},
      {"empty stream: everything entry 0", 2, 2, {}, {A, A, A, A}},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<u32> palette(256, 0);
    palette[0] = kGrey;
    palette[1] = kRed;
    palette[2] = kBlue;
    BmpSpec spec{c.width, c.height, 8, 1, palette, c.stream};
    const Decoded d = Decode(MakeBmp(spec));
    ASSERT_EQ(d.result, S_OK);
    EXPECT_EQ(d.pixels, c.expected);
  }
}

// An offset beyond the file leaves no stream, so every pixel takes palette entry 0, here red.
TEST(DecodeBmp, Rle8DataOffsetPastTheEndGivesAnEmptyStream) {
  std::vector<u32> palette(256, kRed);
  BmpSpec spec{2, 1, 8, 1, palette, {2, 2, 0, 1}};
  spec.dataOffset = 0x7FFFFFFF;
  const Decoded d = Decode(MakeBmp(spec));
  ASSERT_EQ(d.result, S_OK);
  EXPECT_EQ(d.pixels, (std::vector<u16>{C(kRed), C(kRed)}));
}

// The offset skips the 54 header bytes, the 256 four-byte palette entries and the two 0xEE bytes,
// so decoding starts at the run 2,1.
TEST(DecodeBmp, Rle8ReadsFromTheDataOffset) {
  std::vector<u32> palette(256, 0);
  palette[1] = kRed;
  BmpSpec spec{2, 1, 8, 1, palette, {0xEE, 0xEE, 2, 1, 0, 1}};
  spec.dataOffset = 54 + 4 * 256 + 2;
  const Decoded d = Decode(MakeBmp(spec));
  ASSERT_EQ(d.result, S_OK);
  EXPECT_EQ(d.pixels, (std::vector<u16>{C(kRed), C(kRed)}));
}

// A null pixel or width out pointer is an argument error (E_INVALIDARG), but a null file pointer
// is reported as a decode failure (E_FAIL).
TEST(DecodeBmp, NullOutPointersAreRejected) {
  const Bytes file = MakeBmp(BmpSpec{1, 1, 24, 0, {}, {0, 0, 0, 0}});
  u16* p = nullptr;
  i32 w = 0, h = 0;
  EXPECT_EQ(DecodeBmp(file.data(), static_cast<u32>(file.size()), nullptr, &w, &h), E_INVALIDARG);
  EXPECT_EQ(DecodeBmp(file.data(), static_cast<u32>(file.size()), &p, nullptr, &h), E_INVALIDARG);
  EXPECT_EQ(DecodeBmp(nullptr, 100, &p, &w, &h), E_FAIL);
}

}  // namespace
