// pixman as an independent oracle: where it computes the same function as
// our blits bit for bit (copy, fill, keyed copy, tiling, saturating add on
// r5g6b5), random scenes must come out byte for byte equal.
#include <gtest/gtest.h>
#include <pixman.h>

#include <functional>
#include <vector>

#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "support/pixman_image.h"
#include "raster_reference.h"
#include "surface_fixture.h"

namespace {

using testing_raster::Pixels;
using testing_raster::TestRandom;

using testing_support::PixmanImage;

// Holds the blit arguments that both our call and pixman's composite receive.
struct Scene {
  Surface target, src;
  int srcX, srcY, w, h, dstX, dstY;
};

void MakeScene(Scene& sc, TestRandom& rng) {
  // Both surfaces are at least 1x1, and w and h are never negative, unlike the random scenes in
  // the row tests.
  ASSERT_TRUE(sc.target.Create(rng.Range(1, 67), rng.Range(1, 67)));
  for (int i = 0; i < sc.target.width * sc.target.height; ++i) sc.target.pixels[i] = testing_raster::InterestingPixel(rng);
  testing_raster::RandomClip(sc.target, rng);
  ASSERT_TRUE(sc.src.Create(rng.Range(1, 67), rng.Range(1, 67)));
  for (int i = 0; i < sc.src.width * sc.src.height; ++i) sc.src.pixels[i] = testing_raster::InterestingPixel(rng);
  sc.srcX = rng.Range(-20, sc.src.width + 5);
  sc.srcY = rng.Range(-20, sc.src.height + 5);
  sc.w = rng.Range(0, 75);
  sc.h = rng.Range(0, 75);
  sc.dstX = rng.Range(-80, sc.target.width + 10);
  sc.dstY = rng.Range(-80, sc.target.height + 10);
}

// The pixman side returns the pixel values it computed. The test runs it before ours, while the
// target still holds the scene's starting pixels.
struct OracleCase {
  const char* name;
  std::function<void(Scene&)> ours;
  std::function<std::vector<u16>(Scene&)> pixman;
};

std::vector<u16> Composite(Scene& sc, pixman_op_t op, pixman_format_code_t srcFormat, bool repeat) {
  PixmanImage dst(sc.target), src(sc.src, srcFormat);
  // pixman's destination is clipped to the target's clip rectangle, so it writes only where our
  // blits may write.
  dst.ClipTo(sc.target);
  if (repeat) {
    // Normal repeat wraps source coordinates around the source size, which is the behaviour
    // BlitTiled is compared with.
    pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_NORMAL);
  } else {
    // Our blits draw only where the source has pixels: clip pixman's
    // composite to the source's bounds too.
    src.ClipTo(sc.src);
    pixman_image_set_has_client_clip(src.get(), 1);
    // Both flags are set so that the client clip set on the source also limits which source pixels
    // the composite reads.
    pixman_image_set_source_clipping(src.get(), 1);
  }
  // There is no mask image. The source origin is (srcX, srcY), the destination origin is (dstX,
  // dstY), and both sides cover w by h.
  pixman_image_composite32(op, src.get(), nullptr, dst.get(), sc.srcX, sc.srcY, 0, 0, sc.dstX, sc.dstY, sc.w, sc.h);
  return dst.Pixels();
}

std::vector<OracleCase> Cases() {
  return {
      {"copy (SRC)", [](Scene& s) { s.target.BlitRect(s.src, s.srcX, s.srcY, s.w, s.h, s.dstX, s.dstY); },
       [](Scene& s) { return Composite(s, PIXMAN_OP_SRC, PIXMAN_r5g6b5, false); }},
      {"keyed copy (OVER a8r8g8b8 with alpha 0/255)",
       [](Scene& s) { s.target.BlitKeyedRect(s.src, s.srcX, s.srcY, s.w, s.h, s.dstX, s.dstY, ColorKey); },
       [](Scene& s) { return Composite(s, PIXMAN_OP_OVER, PIXMAN_a8r8g8b8, false); }},
      {"tiling (SRC, repeat normal)", [](Scene& s) { s.target.BlitTiled(s.src, s.srcX, s.srcY, s.w, s.h, s.dstX, s.dstY); },
       [](Scene& s) { return Composite(s, PIXMAN_OP_SRC, PIXMAN_r5g6b5, true); }},
      {"additive (ADD r5g6b5)",
       [](Scene& s) { s.target.BlitBlendRect(s.src, s.srcX, s.srcY, s.w, s.h, s.dstX, s.dstY, BlendAdd); },
       [](Scene& s) { return Composite(s, PIXMAN_OP_ADD, PIXMAN_r5g6b5, false); }},
      {"fill (SRC solid)",
       [](Scene& s) { s.target.FillRect(s.dstX, s.dstY, s.dstX + s.w, s.dstY + s.h, s.src.pixels[0], 255); },
       [](Scene& s) {
         PixmanImage dst(s.target);
         dst.ClipTo(s.target);
         const u16 c = s.src.pixels[0];
         // Each 5-bit or 6-bit channel is shifted into the top bits of pixman's 16-bit channel, so
         // the SRC fill into r5g6b5 reproduces the pixel exactly. For example, red 31 becomes
         // 0xF800.
         const pixman_color_t color = {static_cast<uint16_t>(Red565(c) << 11), static_cast<uint16_t>(Green565(c) << 10),
                                       static_cast<uint16_t>(Blue565(c) << 11), 0xFFFF};
         // MakeScene keeps dstX and dstY at -80 or more and w and h at 75 or less, so the
         // narrowing casts do not wrap.
         const pixman_rectangle16_t rect = {static_cast<int16_t>(s.dstX), static_cast<int16_t>(s.dstY),
                                            static_cast<uint16_t>(s.w), static_cast<uint16_t>(s.h)};
         pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst.get(), &color, 1, &rect);
         return dst.Pixels();
       }},
      {"additive colour (ADD solid)",
       [](Scene& s) { s.target.FillRectOp(s.dstX, s.dstY, s.dstX + s.w, s.dstY + s.h, s.src.pixels[0], RasterAdd); },
       [](Scene& s) {
         PixmanImage dst(s.target);
         dst.ClipTo(s.target);
         const u16 c = s.src.pixels[0];
         const u32 r = Red565(c), g = Green565(c), b = Blue565(c);
         // 8-bit replicated channels, as pixman widens 5-6-5 pixels itself.
         const pixman_color_t color = {static_cast<uint16_t>((r << 3 | r >> 2) * 257),
                                       static_cast<uint16_t>((g << 2 | g >> 4) * 257),
                                       static_cast<uint16_t>((b << 3 | b >> 2) * 257), 0xFFFF};
         const pixman_rectangle16_t rect = {static_cast<int16_t>(s.dstX), static_cast<int16_t>(s.dstY),
                                            static_cast<uint16_t>(s.w), static_cast<uint16_t>(s.h)};
         pixman_image_fill_rectangles(PIXMAN_OP_ADD, dst.get(), &color, 1, &rect);
         return dst.Pixels();
       }},
  };
}

TEST(PixmanOracle, SameFunctionsGiveTheSameBytes) {
  TestRandom rng(565);
  // Runs every level the machine offers and skips those RowsFor reports as absent.
  for (raster::SimdLevel level : {raster::SimdLevel::Scalar, raster::SimdLevel::Sse2, raster::SimdLevel::Avx2}) {
    if (!raster::RowsFor(level)) continue;
    raster::UseSimdLevel(level);
    for (const OracleCase& c : Cases()) {
      for (int iter = 0; iter < 120; ++iter) {
        Scene sc;
        MakeScene(sc, rng);
        const std::vector<u16> expected = c.pixman(sc);
        c.ours(sc);
        ASSERT_EQ(Pixels(sc.target), expected)
            << raster::Rows().name << " " << c.name << " iteration " << iter << " target " << sc.target.width << "x"
            << sc.target.height << " clip " << sc.target.clipLeft << "," << sc.target.clipTop << "-"
            << sc.target.clipRight << "," << sc.target.clipBottom << " src " << sc.src.width << "x" << sc.src.height
            << " " << sc.srcX << "," << sc.srcY << " " << sc.w << "x" << sc.h << " -> " << sc.dstX << "," << sc.dstY;
      }
    }
  }
  // There is no fixture in this file, so the test restores the default level itself.
  raster::UseSimdLevel(raster::DefaultSimdLevel());
}

}  // namespace
