// Header fields of valid BMP, TGA and JPEG files set to hostile values, one
// field at a time: every decode ends in a result, within the size caps, with
// every pixel it hands out really there (the sanitizers watch the reads).
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/image_limits.h"
#include "engine/graphics/pixel_memory.h"
#include "support/image_builders.h"

namespace {

using testing_support::Bytes;
using Decoder = HRESULT (*)(const u8*, u32, u16**, i32*, i32*);

const u32 kHostileValues[] = {0, 1, 0xFFFFFFFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 65500};

struct Field {
  size_t offset;
  int bytes;
};

void Put(Bytes& file, Field f, u32 value) {
  for (int i = 0; i < f.bytes; ++i) file[f.offset + i] = static_cast<u8>(value >> (8 * i));
}

void DecodeAndTouch(Decoder decode, const Bytes& file) {
  u16* pixels = nullptr;
  i32 w = 0, h = 0;
  const HRESULT result = decode(file.data(), static_cast<u32>(file.size()), &pixels, &w, &h);
  ASSERT_TRUE(result == S_OK || result == E_FAIL) << std::hex << result;
  if (result != S_OK) {
    EXPECT_EQ(pixels, nullptr);
    return;
  }
  ASSERT_TRUE(ImageSizeAllowed(w, h)) << w << " x " << h;
  u32 sum = 0;
  for (i64 i = 0; i < static_cast<i64>(w) * h; ++i) sum += pixels[i];
  (void)sum;
  FreePixels(pixels);
}

void Hammer(Decoder decode, const Bytes& valid, const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    for (u32 value : kHostileValues) {
      SCOPED_TRACE(testing::Message() << "offset " << f.offset << " value " << value);
      Bytes file = valid;
      Put(file, f, value);
      DecodeAndTouch(decode, file);
    }
  }
}

TEST(HostileHeaders, BmpFieldsNeverBreakTheReader) {
  // Data offset, width, height, bit count, compression.
  const std::vector<Field> fields = {{10, 4}, {18, 4}, {22, 4}, {28, 2}, {30, 4}};
  Hammer(DecodeBmp, testing_support::MakeBmp({3, 2, 24, 0, {}, Bytes(24, 0x33)}), fields);
  Hammer(DecodeBmp, testing_support::MakeBmp({4, 3, 8, 1, std::vector<u32>(256, 0x123456), {2, 1, 0, 2, 5, 5, 0, 0}}),
         fields);
  Hammer(DecodeBmp, testing_support::MakeBmp({5, 2, 1, 0, {0, 0xFFFFFF}, Bytes(8, 0xA5)}), fields);
}

TEST(HostileHeaders, TgaFieldsNeverBreakTheReader) {
  // ID length, colour-map type, image type, colour-map length, entry size,
  // width, height, depth.
  const std::vector<Field> fields = {{0, 1}, {1, 1}, {2, 1}, {5, 2}, {7, 1}, {12, 2}, {14, 2}, {16, 1}};
  testing_support::TgaSpec raw;
  raw.width = 3;
  raw.height = 2;
  raw.pixels = Bytes(18, 0x42);
  Hammer(DecodeTga, testing_support::MakeTga(raw), fields);
  testing_support::TgaSpec rle = raw;
  rle.imageType = 10;
  rle.pixels = {0x85, 1, 2, 3};
  Hammer(DecodeTga, testing_support::MakeTga(rle), fields);
}

TEST(HostileHeaders, JpegFrameSizesNeverBreakTheReader) {
  for (bool progressive : {false, true}) {
    const Bytes valid = testing_support::MakeJpeg({16, 8, 3, 80, progressive});
    for (u32 w : kHostileValues) {
      for (u32 h : kHostileValues) {
        SCOPED_TRACE(testing::Message() << w << " x " << h << (progressive ? " progressive" : ""));
        Bytes file = valid;
        testing_support::SetJpegFrameSize(file, static_cast<u16>(w), static_cast<u16>(h));
        DecodeAndTouch(DecodeJpeg, file);
      }
    }
  }
}

}  // namespace
