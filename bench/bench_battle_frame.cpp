// The composite "battle frame": what one frame of a busy battle draws, in
// our library and, where equivalents exist, in pixman. Time per iteration is
// the time per frame.
//
// Per frame: the land copied over the whole screen; 20 rotated 32 x 32
// sprites (smooth); 300 particles as additive crosses; 5 explosion glows
// (64 x 64 scaled to 160 x 160, additive); 25 text lines of 40 keyed glyphs;
// a full-width 32-pixel band at 50 %; a full-screen additive flash; the
// screen copied and a 200 x 200 heat haze drawn from the copy. pixman has no
// displacement effect: its frame does the copy but not the haze.
#include <cmath>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "engine/graphics/displacement.h"
#include "engine/graphics/surface.h"

namespace {

// Counts of each element drawn per frame; both the ours and the pixman frame draw from the same
// placement lists, so changing a count changes what one iteration means for both.
constexpr int kSprites = 20, kParticles = 300, kGlows = 5, kLines = 25, kGlyphsPerLine = 40;
// Size of one glyph cell in pixels; the strip built below holds 96 cells side by side, so it is
// kGlyphW * 96 = 576 pixels wide and kGlyphH tall.
constexpr int kGlyphW = 6, kGlyphH = 12;

// A position plus the cosine and sine of a rotation; only sprites use c and s, and text lines set
// them to zero.
struct Placement {
  int x, y;
  float c, s;
};

// Every surface and placement list for one battle frame, built once from fixed seeds so that each
// iteration of either benchmark draws the same inputs.
struct Frame {
  int w, h;
  Surface screen, land, sprite, flare, strip, screenCopy, normals, haze;
  std::vector<Placement> sprites, particles, glows, lines;

  explicit Frame(const bench::Size& size) : w(size.w), h(size.h) {
    bench::RandomImage(screen, w, h, 1);
    bench::RandomImage(land, w, h, 2);
    bench::RandomSprite(sprite, 32, 32, 3);
    bench::RandomImage(flare, 64, 64, 4);
    for (int i = 0; i < 64 * 64; ++i) flare.pixels[i] &= 0x39E7;  // dim flare colours
    bench::RandomSprite(strip, kGlyphW * 96, kGlyphH, 5);
    screenCopy.Create(w, h);
    bench::RandomImage(normals, 64, 64, 6);
    haze.Create(64, 64);
    // The haze map is built here, once at setup, so the per-frame cost of the heat haze is only
    // the BlitDisplaced call in DrawOurs.
    BuildDisplacementMap(screen, normals, haze, 0.5f, 70.0f);
    // Fixed seed, so placements repeat from run to run and match between the ours and pixman
    // benchmarks.
    bench::Rng rng(7);
    // Picks a whole-degree angle converted to radians (0.017453292 is pi / 180) and a position in
    // [0, w - margin) by [0, h - margin); e.g. at width 640 a glow with margin 160 gets x in
    // 0..479, so its 160-pixel square ends by column 639. It needs w and h larger than margin.
    auto place = [&](int margin) {
      const float a = static_cast<float>(rng.Next() % 360) * 0.017453292f;
      return Placement{static_cast<int>(rng.Next() % (w - margin)), static_cast<int>(rng.Next() % (h - margin)),
                       std::cos(a), std::sin(a)};
    };
    for (int i = 0; i < kSprites; ++i) sprites.push_back(place(32));
    for (int i = 0; i < kParticles; ++i) particles.push_back(place(2));
    for (int i = 0; i < kGlows; ++i) glows.push_back(place(160));
    for (int i = 0; i < kLines; ++i) lines.push_back({4, 4 + (i * (h - 20)) / kLines, 0, 0});
  }

  // Order matters: the land copy resets the whole screen so every iteration starts from the same
  // picture, and screenCopy is taken after all other layers and before BlitDisplaced, so the haze
  // samples the finished frame rather than the screen it is writing.
  void DrawOurs() {
    screen.BlitRect(land, 0, 0, w, h, 0, 0);
    // Destination point p + 16 with pivot (16, 16) centres each sprite on its 32 x 32 cell; scale
    // 1 and opacity 255, with ColorKey pixels skipped.
    for (const Placement& p : sprites) screen.BlitRotatedSmooth(sprite, p.x + 16, p.y + 16, 16, 16, p.c, p.s, 1.0f, 255, ColorKey);
    for (const Placement& p : particles) {
      // Each particle adds 0x0821 to a plus of five pixels, the same five 1 x 1 rectangles the
      // pixman frame fills with ADD.
      screen.AddPixel(p.x, p.y, 0x0821);
      screen.AddPixel(p.x - 1, p.y, 0x0821);
      screen.AddPixel(p.x + 1, p.y, 0x0821);
      screen.AddPixel(p.x, p.y - 1, 0x0821);
      screen.AddPixel(p.x, p.y + 1, 0x0821);
    }
    for (const Placement& p : glows) screen.BlitScaledAdd(flare, p.x, p.y, 160, 160);
    for (const Placement& line : lines)
      for (int i = 0; i < kGlyphsPerLine; ++i)
        screen.BlitKeyedRect(strip, (i * 37 % 96) * kGlyphW, 0, kGlyphW, kGlyphH, line.x + i * kGlyphW, line.y, ColorKey);
    screen.FillRect(0, h - 32, w, h, 0x18E3, 128);
    screen.AddColor(0x0841);
    screenCopy.BlitRect(screen, 0, 0, w, h, 0, 0);
    // A 200 x 200 haze centred on the screen, read from the copy and written back into screen.
    BlitDisplaced(screenCopy, screen, haze, w / 2 - 100, h / 2 - 100, 200, 200);
  }
};

// Frame setup stays outside the timed loop; ClobberMemory keeps the frame's writes from being
// dropped, and the screen's pixel count goes to SetPixels once after the loop.
void BattleFrameOurs(benchmark::State& state, bench::Size size) {
  Frame f(size);
  for (auto _ : state) {
    f.DrawOurs();
    benchmark::ClobberMemory();
  }
  bench::SetPixels(state, static_cast<i64>(size.w) * size.h);
}

// Wraps Frame's surfaces as pixman images and builds every transform, rectangle and solid fill
// before the loop, so the timed part does only compositing.
void BattleFramePixman(benchmark::State& state, bench::Size size) {
  Frame f(size);
  bench::PixmanImage screen(f.screen, PIXMAN_r5g6b5), land(f.land, PIXMAN_r5g6b5), copy(f.screenCopy, PIXMAN_r5g6b5);
  bench::PixmanImage sprite(f.sprite, PIXMAN_a8r8g8b8), flare(f.flare, PIXMAN_r5g6b5), strip(f.strip, PIXMAN_a8r8g8b8);
  // Bilinear filtering, as the counterpart of BlitRotatedSmooth.
  pixman_image_set_filter(sprite.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  bench::ClipToOwnBounds(strip.get(), f.strip.width, f.strip.height);
  pixman_transform_t glowScale;
  // pixman transforms map destination to source, so the factor is 64 / 160 = 0.4: destination
  // column 100 samples flare column 40.
  pixman_transform_init_scale(&glowScale, pixman_double_to_fixed(64.0 / 160), pixman_double_to_fixed(64.0 / 160));
  pixman_image_set_transform(flare.get(), &glowScale);
  pixman_image_set_filter(flare.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  std::vector<pixman_rectangle16_t> crosses;
  // Five 1 x 1 rectangles per particle, 1500 in all, so the whole particle layer is one fill call.
  for (const Placement& p : f.particles) {
    const int16_t x = static_cast<int16_t>(p.x), y = static_cast<int16_t>(p.y);
    crosses.push_back({x, y, 1, 1});
    crosses.push_back({static_cast<int16_t>(x - 1), y, 1, 1});
    crosses.push_back({static_cast<int16_t>(x + 1), y, 1, 1});
    crosses.push_back({x, static_cast<int16_t>(y - 1), 1, 1});
    crosses.push_back({x, static_cast<int16_t>(y + 1), 1, 1});
  }
  std::vector<pixman_transform_t> turns;
  for (const Placement& p : f.sprites) {
    const double cx = p.x + 16, cy = p.y + 16;
    // Inverse rotation about the sprite centre: screen pixel (X, Y) samples the sprite at c X + s
    // Y + 16 - (c cx + s cy), and likewise for y, so the screen point (cx, cy) maps to the sprite
    // pivot (16, 16).
    turns.push_back({{{pixman_double_to_fixed(p.c), pixman_double_to_fixed(p.s), pixman_double_to_fixed(16 - (cx * p.c + cy * p.s))},
                      {pixman_double_to_fixed(-p.s), pixman_double_to_fixed(p.c), pixman_double_to_fixed(16 - (-cx * p.s + cy * p.c))},
                      {0, 0, pixman_fixed_1}}});
  }
  const pixman_color_t particle = bench::Color16(0x0821), flash = bench::Color16(0x0841);
  const pixman_color_t band = bench::Color16(0x18E3), half = {0, 0, 0, 0x8080};
  pixman_image_t* bandSolid = pixman_image_create_solid_fill(&band);
  pixman_image_t* halfMask = pixman_image_create_solid_fill(&half);
  pixman_image_t* flashSolid = pixman_image_create_solid_fill(&flash);
  const int w = f.w, h = f.h;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, land.get(), nullptr, screen.get(), 0, 0, 0, 0, 0, 0, w, h);
    for (size_t i = 0; i < f.sprites.size(); ++i) {
      pixman_image_set_transform(sprite.get(), &turns[i]);
      // A 46 x 46 window from p - 7, i.e. centred on p + 16, covers the rotated 32 x 32 sprite at
      // any angle, since its diagonal is about 45.3.
      const int x = f.sprites[i].x - 7, y = f.sprites[i].y - 7;
      pixman_image_composite32(PIXMAN_OP_OVER, sprite.get(), nullptr, screen.get(), x, y, 0, 0, x, y, 46, 46);
    }
    pixman_image_fill_rectangles(PIXMAN_OP_ADD, screen.get(), &particle, static_cast<int>(crosses.size()), crosses.data());
    for (const Placement& p : f.glows)
      pixman_image_composite32(PIXMAN_OP_ADD, flare.get(), nullptr, screen.get(), 0, 0, 0, 0, p.x, p.y, 160, 160);
    for (const Placement& line : f.lines)
      for (int i = 0; i < kGlyphsPerLine; ++i)
        pixman_image_composite32(PIXMAN_OP_OVER, strip.get(), nullptr, screen.get(), (i * 37 % 96) * kGlyphW, 0, 0, 0,
                                 line.x + i * kGlyphW, line.y, kGlyphW, kGlyphH);
    // The band is OVER with a solid 50 % mask (alpha 0x8080), the counterpart of FillRect at 128.
    pixman_image_composite32(PIXMAN_OP_OVER, bandSolid, halfMask, screen.get(), 0, 0, 0, 0, 0, h - 32, w, 32);
    pixman_image_composite32(PIXMAN_OP_ADD, flashSolid, nullptr, screen.get(), 0, 0, 0, 0, 0, 0, w, h);
    // The copy the haze would read; pixman has no displacement, so the frame stops here.
    pixman_image_composite32(PIXMAN_OP_SRC, screen.get(), nullptr, copy.get(), 0, 0, 0, 0, 0, 0, w, h);
    benchmark::ClobberMemory();
  }
  // The solid images were created before the loop and are released once after it.
  pixman_image_unref(bandSolid);
  pixman_image_unref(halfMask);
  pixman_image_unref(flashSolid);
  bench::SetPixels(state, static_cast<i64>(size.w) * size.h);
}

// Registers ours and pixman only for screens 320, 640 or 1024 wide, reported in microseconds.
int Register() {
  for (const bench::Size& size : bench::kScreens) {
    if (size.w != 640 && size.w != 1024 && size.w != 320) continue;
    benchmark::RegisterBenchmark(bench::Name("BattleFrame", "ours", size.name).c_str(), BattleFrameOurs, size)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(bench::Name("BattleFrame", "pixman", size.name).c_str(), BattleFramePixman, size)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}

// Initialising this global runs Register before main, which is how the benchmarks enter the
// registry.
const int g_registered = Register();

}  // namespace
