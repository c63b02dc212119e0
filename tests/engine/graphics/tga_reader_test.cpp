/*
 * Tests DecodeTga through DecodeWith, which returns the result code, the size and the 565 pixels
 * top row first. Files are built with MakeTga from a TgaSpec whose header fields each case sets.
 * The tests cover uncompressed type 2 and run-length type 10 at 16, 24 and 32 bits, and skipping
 * of the ID field and colour map. They also cover refusal of other image types, depths, colour-map
 * types and sizes, and failure on every prefix of a valid file.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/rgb565.h"
#include "support/decoded_image.h"
#include "support/image_builders.h"

namespace {

using testing_support::Bytes;
using testing_support::MakeTga;
using testing_support::TgaSpec;

using testing_support::Decoded;

// The size argument lets a test decode only a prefix of the same bytes.
Decoded Decode(const Bytes& file, size_t size) { return testing_support::DecodeWith(DecodeTga, file, size); }
Decoded Decode(const Bytes& file) { return Decode(file, file.size()); }

constexpr u16 kRed = Rgb888To565(255, 0, 0), kGreen = Rgb888To565(0, 255, 0), kBlue = Rgb888To565(0, 0, 255);

// Only type, depth, size and pixel bytes are set. Every other header field keeps its TgaSpec
// default.
TgaSpec Spec(u8 type, u8 depth, i16 w, i16 h, Bytes pixels) {
  TgaSpec s;
  s.imageType = type;
  s.depth = depth;
  s.width = w;
  s.height = h;
  s.pixels = std::move(pixels);
  return s;
}

struct PixelCase {
  const char* name;
  TgaSpec spec;
  std::vector<u16> expected;  // top row first
};

TEST(DecodeTga, DecodesRawAndRunLengthData) {
  TgaSpec withMap = Spec(2, 24, 1, 1, {0, 0, 0xFF});
  // Before the pixel, the decoder must step over 3 ID bytes and a map of 2 entries of 2 bytes
  // each.
  withMap.idLength = 3;
  withMap.colourMapType = 1;
  withMap.colourMapLength = 2;
  withMap.colourMapEntryBits = 15;  // two whole bytes per entry
  TgaSpec topDownDescriptor = Spec(2, 24, 1, 2, {0, 0, 0xFF, 0xFF, 0, 0});
  topDownDescriptor.descriptor = 0x20;
  // 24-bit pixels are stored blue, green, red, so {0, 0, 0xFF} is red. Type 10 packet headers with
  // the top bit set are runs; the low seven bits plus one give the count. So 0x01 is two raw
  // pixels and 0x81 is a run of two. 0xFFFF as 1-5-5-5 is 31 in each channel, which widens to
  // 0xFFDF in 565. 0x84 announces five pixels, but width 3 keeps three.
  const PixelCase cases[] = {
      {"16-bit type 2: raw 5-6-5 words in stored row order",
       Spec(2, 16, 1, 2, {0x34, 0x12, 0xCD, 0xAB}), {0x1234, 0xABCD}},
      {"24-bit type 2 is flipped: the first stored row is the bottom",
       Spec(2, 24, 2, 2, {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF}),
       {kBlue, 0xFFFF, kRed, kGreen}},
      {"32-bit type 2 ignores alpha", Spec(2, 32, 1, 2, {0, 0, 0xFF, 0x00, 0xFF, 0, 0, 0x80}), {kBlue, kRed}},
      {"the descriptor does not change the row order", topDownDescriptor, {kBlue, kRed}},
      {"ID and colour map are skipped", withMap, {kRed}},
      {"type 10: a raw packet then a run packet",
       Spec(10, 24, 2, 2, {0x01, 0, 0, 0xFF, 0, 0xFF, 0, 0x81, 0xFF, 0, 0}), {kBlue, kBlue, kRed, kGreen}},
      {"type 10 16-bit pixels are 1-5-5-5", Spec(10, 16, 1, 1, {0x80, 0xFF, 0xFF}), {0xFFDF}},
      {"a packet passing the last pixel is cut and decoding ends",
       Spec(10, 24, 3, 1, {0x84, 0, 0xFF, 0, 0xEE, 0xEE}), {kGreen, kGreen, kGreen}},
      {"a raw packet passing the last pixel is cut too",
       Spec(10, 32, 1, 1, {0x05, 0xFF, 0, 0, 0}), {kBlue}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(MakeTga(c.spec));
    ASSERT_EQ(d.result, S_OK);
    EXPECT_EQ(d.width, c.spec.width);
    EXPECT_EQ(d.height, c.spec.height);
    EXPECT_EQ(d.pixels, c.expected);
  }
}

TEST(DecodeTga, RejectsUnsupportedVariantsAndHostileSizes) {
  TgaSpec badMap = Spec(2, 24, 1, 1, {0, 0, 0});
  badMap.colourMapType = 2;
  TgaSpec hugeMap = Spec(2, 24, 1, 1, {0, 0, 0});
  hugeMap.colourMapType = 1;
  hugeMap.colourMapLength = 0xFFFF;
  hugeMap.colourMapEntryBits = 32;
  Bytes hugeMapFile = MakeTga(hugeMap);
  hugeMapFile.resize(40);  // the map the header announces is not there
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"colour-mapped type 1", MakeTga(Spec(1, 24, 1, 1, {0, 0, 0}))},
      {"grayscale type 3", MakeTga(Spec(3, 24, 1, 1, {0, 0, 0}))},
      {"run-length colour-mapped type 9", MakeTga(Spec(9, 24, 1, 1, {0, 0, 0}))},
      {"depth 8", MakeTga(Spec(2, 8, 1, 1, {0}))},
      {"depth 15", MakeTga(Spec(2, 15, 1, 1, {0, 0}))},
      {"colour-map type 2", MakeTga(badMap)},
      {"width 0", MakeTga(Spec(2, 24, 0, 1, {}))},
      {"negative width and height", MakeTga(Spec(2, 24, -2, -2, Bytes(12, 0)))},
      {"height -1", MakeTga(Spec(2, 24, 1, -1, {0, 0, 0}))},
      {"32767 x 32767 is over the pixel cap", MakeTga(Spec(2, 24, 32767, 32767, {}))},
      {"32767 x 1 with the data missing", MakeTga(Spec(2, 24, 32767, 1, {0, 0, 0}))},
      {"colour map past the end", hugeMapFile},
      {"raw 16-bit data one byte short", MakeTga(Spec(2, 16, 2, 1, {0, 0, 0}))},
      {"run-length data running out", MakeTga(Spec(10, 24, 4, 1, {0x81, 0, 0, 0}))},
      {"run-length packet header missing", MakeTga(Spec(10, 24, 1, 1, {}))},
      {"header cut short", Bytes(17, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(c.file);
    EXPECT_EQ(d.result, E_FAIL);
    // Every failure leaves width at -7 and pixels empty.
    EXPECT_EQ(d.width, -7);
    EXPECT_TRUE(d.pixels.empty());
  }
}

TEST(DecodeTga, EveryTruncationFails) {
  // Two raw pixels and a run of four fill the 3 x 2 image after a 2-byte ID. Every shorter prefix
  // must fail, and only the whole file decodes.
  TgaSpec spec = Spec(10, 24, 3, 2, {0x01, 1, 2, 3, 4, 5, 6, 0x83, 7, 8, 9});
  spec.idLength = 2;
  const Bytes rle = MakeTga(spec);
  const Bytes raw = MakeTga(Spec(2, 32, 2, 2, Bytes(16, 0x77)));
  for (const Bytes* file : {&rle, &raw}) {
    for (size_t n = 0; n < file->size(); ++n) EXPECT_EQ(Decode(*file, n).result, E_FAIL) << n;
    EXPECT_EQ(Decode(*file).result, S_OK);
  }
}

}  // namespace
