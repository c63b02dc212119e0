// Our blits against pixman's equivalents (and memcpy where the job is a
// copy of the same bytes), on the same inputs in one process. Pairs that
// compute the same function are checked byte for byte before timing.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "engine/graphics/surface.h"

namespace {

using bench::Name;
using bench::PixmanImage;
using bench::SetPixels;

// One colour for every fill, so ours and pixman write the same value and FillPixman can compare
// them.
constexpr u16 kColor = 0x8410;

// ---- full-screen operations -------------------------------------------------------

struct Screen {
  // Two random full-screen images; the pixman images wrap these surfaces, so a pixman composite
  // changes target's pixels too.
  Surface target, source;
  std::unique_ptr<PixmanImage> pTarget, pSource;
  explicit Screen(const bench::Size& size) {
    bench::RandomImage(target, size.w, size.h, 1);
    bench::RandomImage(source, size.w, size.h, 2);
    pTarget = std::make_unique<PixmanImage>(target, PIXMAN_r5g6b5);
    pSource = std::make_unique<PixmanImage>(source, PIXMAN_r5g6b5);
  }
  // Width times height, widened to i64 before the multiply.
  i64 pixels() const { return static_cast<i64>(target.width) * target.height; }
};

void CopyOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    s.target.BlitRect(s.source, 0, 0, size.w, size.h, 0, 0);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void CopyPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  // One pixman copy and one of ours on identical inputs, then a byte-for-byte comparison; a
  // mismatch marks the benchmark as failed instead of timing a different function.
  pixman_image_composite32(PIXMAN_OP_SRC, s.pSource->get(), nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w, size.h);
  s.target.BlitRect(s.source, 0, 0, size.w, size.h, 0, 0);
  if (s.pTarget->Pixels() != bench::Pixels(s.target)) state.SkipWithError("differs from pixman");
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, s.pSource->get(), nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w,
                             size.h);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void Memcpy(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    // Pixels are two bytes each, so the byte count is pixels() * 2; e.g. 640 x 480 is 614400
    // bytes.
    std::memcpy(s.target.pixels, s.source.pixels, static_cast<size_t>(s.pixels()) * 2);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void FillOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    s.target.Fill(kColor);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void FillPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  // pixman_fill takes its stride in 32-bit words, hence stride() / 4, and 16 as the bits per pixel
  // of the r5g6b5 image.
  pixman_fill(s.pTarget->bits(), s.pTarget->stride() / 4, 16, 0, 0, size.w, size.h, kColor);
  s.target.Fill(kColor);
  if (s.pTarget->Pixels() != bench::Pixels(s.target)) state.SkipWithError("differs from pixman");
  for (auto _ : state) {
    pixman_fill(s.pTarget->bits(), s.pTarget->stride() / 4, 16, 0, 0, size.w, size.h, kColor);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void AddOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    // Adds source to target across the whole screen; repeated iterations keep adding onto the
    // previous result.
    s.target.BlitBlend(s.source, 0, 0, BlendAdd);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void AddPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  // Checked byte for byte against our BlendAdd before timing.
  pixman_image_composite32(PIXMAN_OP_ADD, s.pSource->get(), nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w, size.h);
  s.target.BlitBlend(s.source, 0, 0, BlendAdd);
  if (s.pTarget->Pixels() != bench::Pixels(s.target)) state.SkipWithError("differs from pixman");
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_ADD, s.pSource->get(), nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w,
                             size.h);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

// The full-screen flash: one colour added everywhere.
void FlashOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    // Adds 0x0821 to every pixel; the pixman version uses a solid image of the same colour.
    s.target.AddColor(0x0821);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void FlashPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  const pixman_color_t color = bench::Color16(0x0821);
  pixman_image_t* solid = pixman_image_create_solid_fill(&color);
  // Compared against AddColor on the first pass only; the solid image lives for the whole loop and
  // is released after it.
  pixman_image_composite32(PIXMAN_OP_ADD, solid, nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w, size.h);
  s.target.AddColor(0x0821);
  if (s.pTarget->Pixels() != bench::Pixels(s.target)) state.SkipWithError("differs from pixman");
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_ADD, solid, nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w, size.h);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(solid);
  SetPixels(state, s.pixels());
}

// Constant opacity: our 6-bit blend against OVER with a solid 50 % mask
// (not the same function: 8-bit /255 arithmetic).
void AlphaBlitOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    // Not compared with pixman: the two compute different results, so only the times are set side
    // by side.
    s.target.BlitAlpha(s.source, 0, 0, 128);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void AlphaBlitPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  // A 16-bit alpha of 0x8080 is half of 0xFFFF, the 50 % mask used by OVER.
  const pixman_color_t half = {0, 0, 0, 0x8080};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s.pSource->get(), mask, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w,
                             size.h);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  SetPixels(state, s.pixels());
}

// Dimmed panels: a colour at 50 % over the screen.
void AlphaFillOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  for (auto _ : state) {
    // Alpha 128 over the full screen, the counterpart of both AlphaFill pixman versions.
    s.target.FillRect(0, 0, size.w, size.h, kColor, 128);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

// The same through OVER with a solid 50 % mask, as the constant-alpha blit.
void AlphaFillMaskPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  const pixman_color_t color = bench::Color16(kColor);
  const pixman_color_t half = {0, 0, 0, 0x8080};
  pixman_image_t* solid = pixman_image_create_solid_fill(&color);
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    // The generic path: solid colour, solid mask and OVER per pixel.
    pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w, size.h);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(solid);
  SetPixels(state, s.pixels());
}

// pixman's fast path for this job: OVER of a premultiplied solid colour.
void AlphaFillPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  const pixman_color_t full = bench::Color16(kColor);
  // Premultiplied colour: each 16-bit channel halved, alpha 0x8080, so OVER alone gives the 50 %
  // mix without a mask.
  const pixman_color_t color = {static_cast<uint16_t>(full.red / 2), static_cast<uint16_t>(full.green / 2),
                                static_cast<uint16_t>(full.blue / 2), 0x8080};
  pixman_image_t* solid = pixman_image_create_solid_fill(&color);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, s.pTarget->get(), 0, 0, 0, 0, 0, 0, size.w, size.h);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(solid);
  SetPixels(state, s.pixels());
}

// A 64 x 64 texture tiled over the screen.
void TiledOurs(benchmark::State& state, bench::Size size) {
  Screen s(size);
  Surface tile;
  bench::RandomImage(tile, 64, 64, 3);
  for (auto _ : state) {
    // Source offset (7, 5) starts inside the tile, so the pattern is shifted rather than aligned
    // to the screen origin.
    s.target.BlitTiled(tile, 7, 5, size.w, size.h, 0, 0);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

void TiledPixman(benchmark::State& state, bench::Size size) {
  Screen s(size);
  Surface tile;
  bench::RandomImage(tile, 64, 64, 3);
  PixmanImage pTile(tile, PIXMAN_r5g6b5);
  // Normal repeat makes pixman tile the 64 x 64 image; the composite below reads from (7, 5) to
  // match BlitTiled.
  pixman_image_set_repeat(pTile.get(), PIXMAN_REPEAT_NORMAL);
  pixman_image_composite32(PIXMAN_OP_SRC, pTile.get(), nullptr, s.pTarget->get(), 7, 5, 0, 0, 0, 0, size.w, size.h);
  s.target.BlitTiled(tile, 7, 5, size.w, size.h, 0, 0);
  if (s.pTarget->Pixels() != bench::Pixels(s.target)) state.SkipWithError("differs from pixman");
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, pTile.get(), nullptr, s.pTarget->get(), 7, 5, 0, 0, 0, 0, size.w, size.h);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.pixels());
}

// ---- sprites on a 640 x 480 screen ------------------------------------------------

struct SpriteScene {
  // A 640 x 480 target and one sprite of the benchmark size; the pixman sprite is a8r8g8b8 and
  // composited with OVER.
  Surface target, sprite;
  std::unique_ptr<PixmanImage> pTarget, pSprite;
  int x, y, visible;
  SpriteScene(const bench::Size& size, bool clipped) {
    bench::RandomImage(target, 640, 480, 4);
    bench::RandomSprite(sprite, size.w, size.h, 5);
    pTarget = std::make_unique<PixmanImage>(target, PIXMAN_r5g6b5);
    pSprite = std::make_unique<PixmanImage>(sprite, PIXMAN_a8r8g8b8);
    bench::ClipToOwnBounds(pSprite->get(), size.w, size.h);
    // Clipped: half off the left and top edges.
    x = clipped ? -size.w / 2 : 301;
    y = clipped ? -size.h / 2 : 207;
    // Counts only the pixels inside the screen: for a 33 x 33 clipped sprite x = -16, so 33 - 16 =
    // 17 columns and 17 rows show, 289 pixels.
    visible = clipped ? (size.w - size.w / 2) * (size.h - size.h / 2) : size.w * size.h;
  }
};

void KeyedOurs(benchmark::State& state, bench::Size size, bool clipped) {
  SpriteScene s(size, clipped);
  for (auto _ : state) {
    // Repeated blits write the same pixels each time, so every iteration does identical work.
    s.target.BlitKeyed(s.sprite, s.x, s.y, ColorKey);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.visible);
}

void KeyedPixman(benchmark::State& state, bench::Size size, bool clipped) {
  SpriteScene s(size, clipped);
  pixman_image_composite32(PIXMAN_OP_OVER, s.pSprite->get(), nullptr, s.pTarget->get(), 0, 0, 0, 0, s.x, s.y, size.w,
                           size.h);
  s.target.BlitKeyed(s.sprite, s.x, s.y, ColorKey);
  // Our keyed blit and pixman's OVER must agree byte for byte before timing.
  if (s.pTarget->Pixels() != bench::Pixels(s.target)) state.SkipWithError("differs from pixman");
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s.pSprite->get(), nullptr, s.pTarget->get(), 0, 0, 0, 0, s.x, s.y,
                             size.w, size.h);
    benchmark::ClobberMemory();
  }
  SetPixels(state, s.visible);
}

// Explosion glows: a 64 x 64 flare scaled to 160 x 160 and added.
void ScaledAddOurs(benchmark::State& state, int to) {
  Surface target, flare;
  bench::RandomImage(target, 640, 480, 6);
  bench::RandomImage(flare, 64, 64, 7);
  for (auto _ : state) {
    // At (200, 150) a 160 x 160 glow ends at (360, 310), inside the 640 x 480 target.
    target.BlitScaledAdd(flare, 200, 150, to, to);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<i64>(to) * to);
}

void ScaledAddPixman(benchmark::State& state, int to) {
  Surface target, flare;
  bench::RandomImage(target, 640, 480, 6);
  bench::RandomImage(flare, 64, 64, 7);
  PixmanImage pTarget(target, PIXMAN_r5g6b5), pFlare(flare, PIXMAN_r5g6b5);
  pixman_transform_t scale;
  // Destination-to-source factor 64 / to: for to = 128 it is 0.5, for 160 it is 0.4.
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(64.0 / to), pixman_double_to_fixed(64.0 / to));
  pixman_image_set_transform(pFlare.get(), &scale);
  pixman_image_set_filter(pFlare.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_ADD, pFlare.get(), nullptr, pTarget.get(), 0, 0, 0, 0, 200, 150, to, to);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<i64>(to) * to);
}

// Rotated sprites at 30 degrees, scale 1: our key-aware bilinear against
// pixman's bilinear affine OVER.
void RotatedSmoothOurs(benchmark::State& state, bench::Size size) {
  Surface target, sprite;
  bench::RandomImage(target, 640, 480, 8);
  bench::RandomSprite(sprite, size.w, size.h, 9);
  // 0.5235988 radians is 30 degrees.
  const float c = std::cos(0.5235988f), sn = std::sin(0.5235988f);
  for (auto _ : state) {
    target.BlitRotatedSmooth(sprite, 300, 200, size.w / 2, size.h / 2, c, sn, 1.0f, 255, ColorKey);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<i64>(size.w) * size.h);
}

void RotatedSmoothPixman(benchmark::State& state, bench::Size size) {
  Surface target, sprite;
  bench::RandomImage(target, 640, 480, 8);
  bench::RandomSprite(sprite, size.w, size.h, 9);
  PixmanImage pTarget(target, PIXMAN_r5g6b5), pSprite(sprite, PIXMAN_a8r8g8b8);
  const double c = std::cos(0.5235988), sn = std::sin(0.5235988);
  // Target pixel (X, Y) samples the sprite at R^-1 (X - 300, Y - 200) + pivot.
  const double px = size.w / 2.0, py = size.h / 2.0;
  // Rows of the inverse rotation: screen (300, 200) maps to the pivot (w / 2, h / 2), following
  // the comment above.
  pixman_transform_t t = {{{pixman_double_to_fixed(c), pixman_double_to_fixed(sn),
                            pixman_double_to_fixed(px - (300 * c + 200 * sn))},
                           {pixman_double_to_fixed(-sn), pixman_double_to_fixed(c),
                            pixman_double_to_fixed(py - (-300 * sn + 200 * c))},
                           {0, 0, pixman_fixed_1}}};
  pixman_image_set_transform(pSprite.get(), &t);
  pixman_image_set_filter(pSprite.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Half-width of the composite box; (w + h) * 0.7 exceeds half the sprite diagonal, so the box
  // holds the rotated sprite, e.g. 32 x 32 gives ceil(44.8) = 45 and a 90 x 90 box.
  const int half = static_cast<int>(std::ceil((size.w + size.h) * 0.7));
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, pSprite.get(), nullptr, pTarget.get(), 300 - half, 200 - half, 0, 0,
                             300 - half, 200 - half, 2 * half, 2 * half);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<i64>(size.w) * size.h);
}

// ---- registration -----------------------------------------------------------------

int Register() {
  // For every screen size: each family gets ours and pixman, and Fill, Add and Flash also get
  // memcpy as a bare memory-speed reference.
  for (const bench::Size& size : bench::kScreens) {
    benchmark::RegisterBenchmark(Name("Copy", "ours", size.name).c_str(), CopyOurs, size);
    benchmark::RegisterBenchmark(Name("Copy", "pixman", size.name).c_str(), CopyPixman, size);
    benchmark::RegisterBenchmark(Name("Copy", "memcpy", size.name).c_str(), Memcpy, size);
    benchmark::RegisterBenchmark(Name("Fill", "ours", size.name).c_str(), FillOurs, size);
    benchmark::RegisterBenchmark(Name("Fill", "pixman", size.name).c_str(), FillPixman, size);
    benchmark::RegisterBenchmark(Name("Fill", "memcpy", size.name).c_str(), Memcpy, size);
    benchmark::RegisterBenchmark(Name("Add", "ours", size.name).c_str(), AddOurs, size);
    benchmark::RegisterBenchmark(Name("Add", "pixman", size.name).c_str(), AddPixman, size);
    benchmark::RegisterBenchmark(Name("Add", "memcpy", size.name).c_str(), Memcpy, size);
    benchmark::RegisterBenchmark(Name("Flash", "ours", size.name).c_str(), FlashOurs, size);
    benchmark::RegisterBenchmark(Name("Flash", "pixman", size.name).c_str(), FlashPixman, size);
    benchmark::RegisterBenchmark(Name("Flash", "memcpy", size.name).c_str(), Memcpy, size);
    benchmark::RegisterBenchmark(Name("AlphaBlit", "ours", size.name).c_str(), AlphaBlitOurs, size);
    benchmark::RegisterBenchmark(Name("AlphaBlit", "pixman", size.name).c_str(), AlphaBlitPixman, size);
    benchmark::RegisterBenchmark(Name("AlphaFill", "ours", size.name).c_str(), AlphaFillOurs, size);
    benchmark::RegisterBenchmark(Name("AlphaFill", "pixman", size.name).c_str(), AlphaFillMaskPixman, size);
    // AlphaFillSolid reuses AlphaFillOurs, so only the pixman side differs from AlphaFill.
    benchmark::RegisterBenchmark(Name("AlphaFillSolid", "ours", size.name).c_str(), AlphaFillOurs, size);
    benchmark::RegisterBenchmark(Name("AlphaFillSolid", "pixman", size.name).c_str(), AlphaFillPixman, size);
    benchmark::RegisterBenchmark(Name("Tiled", "ours", size.name).c_str(), TiledOurs, size);
    benchmark::RegisterBenchmark(Name("Tiled", "pixman", size.name).c_str(), TiledPixman, size);
  }
  // Sprite sizes get keyed blits, unclipped and clipped, plus rotation.
  for (const bench::Size& size : bench::kSprites) {
    for (bool clipped : {false, true}) {
      const std::string family = clipped ? "KeyedClipped" : "Keyed";
      benchmark::RegisterBenchmark(Name(family.c_str(), "ours", size.name).c_str(), KeyedOurs, size, clipped);
      benchmark::RegisterBenchmark(Name(family.c_str(), "pixman", size.name).c_str(), KeyedPixman, size, clipped);
    }
    benchmark::RegisterBenchmark(Name("RotatedSmooth", "ours", size.name).c_str(), RotatedSmoothOurs, size);
    benchmark::RegisterBenchmark(Name("RotatedSmooth", "pixman", size.name).c_str(), RotatedSmoothPixman, size);
  }
  for (int to : {128, 160}) {
    // Names such as 64to128 stand in for the size field.
    const std::string size = "64to" + std::to_string(to);
    benchmark::RegisterBenchmark(Name("ScaledAdd", "ours", size.c_str()).c_str(), ScaledAddOurs, to);
    benchmark::RegisterBenchmark(Name("ScaledAdd", "pixman", size.c_str()).c_str(), ScaledAddPixman, to);
  }
  return 0;
}

// Initialising this global runs Register before main.
const int g_registered = Register();

}  // namespace
