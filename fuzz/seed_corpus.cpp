// Seed corpora, generated: one small valid file per variant each reader
// takes, so the fuzzer starts from inputs that reach every decoding path.
#include "fuzz/fuzz_targets.h"
#include "tests/support/image_builders.h"

namespace {

using testing_support::BmpSpec;
using testing_support::JpegSpec;
using testing_support::TgaSpec;

FuzzBytes Pattern(size_t n) {
  FuzzBytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<u8>(i * 29 + 7);
  return out;
}

std::vector<u32> Palette(size_t n) {
  std::vector<u32> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<u32>(i * 0x030507);
  return out;
}

std::vector<FuzzBytes> BmpSeeds() {
  std::vector<FuzzBytes> seeds;
  // 5 x 3 at every uncompressed depth: rows need padding at all of them but 32.
  for (u16 bits : {1, 4, 8, 16, 24, 32}) {
    const size_t stride = (5u * bits + 31) / 32 * 4;
    BmpSpec spec{5, 3, bits, 0, bits <= 8 ? Palette(size_t{1} << bits) : std::vector<u32>{}, Pattern(stride * 3)};
    seeds.push_back(testing_support::MakeBmp(spec));
  }
  seeds.push_back(testing_support::MakeBmp(BmpSpec{2, -2, 24, 0, {}, Pattern(16)}));
  // RLE8 with a run, an absolute run with its pad byte, a delta, end of line, end of bitmap.
  seeds.push_back(testing_support::MakeBmp(
      BmpSpec{6, 4, 8, 1, Palette(256), {3, 1, 0, 3, 4, 5, 6, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 0, 7, 8, 0, 1}}));
  return seeds;
}

TgaSpec Tga(u8 type, u8 depth, FuzzBytes pixels) {
  TgaSpec spec;
  spec.imageType = type;
  spec.depth = depth;
  spec.width = 3;
  spec.height = 2;
  spec.pixels = std::move(pixels);
  return spec;
}

std::vector<FuzzBytes> TgaSeeds() {
  std::vector<FuzzBytes> seeds;
  for (u8 depth : {16, 24, 32}) {
    const size_t bytes = depth / 8u;
    seeds.push_back(testing_support::MakeTga(Tga(2, depth, Pattern(6 * bytes))));
    // A raw packet of 2 pixels, then a run of 4.
    FuzzBytes rle = {0x01};
    const FuzzBytes raw = Pattern(3 * bytes);
    rle.insert(rle.end(), raw.begin(), raw.begin() + static_cast<long>(2 * bytes));
    rle.push_back(0x83);
    rle.insert(rle.end(), raw.begin() + static_cast<long>(2 * bytes), raw.end());
    seeds.push_back(testing_support::MakeTga(Tga(10, depth, rle)));
  }
  TgaSpec mapped = Tga(2, 24, Pattern(18));
  mapped.idLength = 5;
  mapped.colourMapType = 1;
  mapped.colourMapLength = 3;
  mapped.colourMapEntryBits = 24;
  seeds.push_back(testing_support::MakeTga(mapped));
  return seeds;
}

std::vector<FuzzBytes> JpegSeeds() {
  return {
      testing_support::MakeJpeg(JpegSpec{16, 16, 3, 90, false}),
      testing_support::MakeJpeg(JpegSpec{13, 9, 3, 50, true}),
      testing_support::MakeJpeg(JpegSpec{8, 8, 1, 90, false}),
  };
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"bmp", FuzzBmp, BmpSeeds},
      {"tga", FuzzTga, TgaSeeds},
      {"jpeg", FuzzJpeg, JpegSeeds},
  };
  return targets;
}
