// Operations with no pixman equivalent, measured alone to catch regressions:
// lines, circles, scattered pixels, polygons, rotation, resizing, runs,
// displacement and glyph lines.
#include <cmath>
#include <vector>

#include "bench_support.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/displacement.h"
#include "engine/graphics/surface.h"

namespace {

using bench::SetPixels;

void Lines(benchmark::State& state) {
  Surface target;
  bench::RandomImage(target, 640, 480, 1);
  bench::Rng rng(2);
  std::vector<i32> ends(4 * 256);
  for (i32& v : ends) v = static_cast<i32>(rng.Next() % 600) + 20;
  i64 steps = 0;
  // Counts the pixels each line touches as its longer axis, so (20,30) to (120,50) adds 100; the
  // wrap of y below can shorten a line, which this count ignores.
  for (size_t i = 0; i < ends.size(); i += 4)
    steps += std::max(std::abs(ends[i + 2] - ends[i]), std::abs(ends[i + 3] - ends[i + 1]));
  const u8 alpha = static_cast<u8>(state.range(0));
  for (auto _ : state) {
    for (size_t i = 0; i < ends.size(); i += 4) {
      // Alpha 255 takes the opaque line routine and any other value the blended one; the y ends
      // taken mod 460 stay inside the 480 rows.
      if (alpha == 255)
        target.DrawLine(ends[i], ends[i + 1] % 460, ends[i + 2], ends[i + 3] % 460, 0xFFFF);
      else
        target.DrawLineAlpha(ends[i], ends[i + 1] % 460, ends[i + 2], ends[i + 3] % 460, 0xFFFF, alpha);
    }
    benchmark::ClobberMemory();
  }
  SetPixels(state, steps);
}

void Circles(benchmark::State& state) {
  InitLookupTables();
  Surface target;
  bench::RandomImage(target, 640, 480, 3);
  const i32 r = static_cast<i32>(state.range(0)), kind = static_cast<i32>(state.range(1));
  for (auto _ : state) {
    // Kinds 0 and 3 draw outlines (opaque, then at alpha 128), kind 1 a fill blended at 128, kind
    // 2 an additive fill.
    switch (kind) {
      case 0: target.DrawCircle(320, 240, r, 0xFFFF, 255); break;
      case 1: target.FillCircle(320, 240, r, 0x8410, 128); break;
      case 2: target.FillCircleAdd(320, 240, r, 0x0821); break;
      default: target.DrawCircleAlpha(320, 240, r, 0xFFFF, 128); break;
    }
    benchmark::ClobberMemory();
  }
  // Outlines count about 2πr pixels and fills πr², so r = 100 gives 630 or 31400.
  SetPixels(state, kind == 0 || kind == 3 ? static_cast<i64>(6.3 * r) : static_cast<i64>(3.14 * r * r));
}

void ScatteredPixels(benchmark::State& state) {
  Surface target;
  bench::RandomImage(target, 640, 480, 4);
  bench::Rng rng(5);
  std::vector<i32> xy(2 * 10000);
  // Positions span -10 to 649 and -10 to 489, so some points fall off the 640 x 480 target and go
  // through its bounds checks.
  for (size_t i = 0; i < xy.size(); i += 2) xy[i] = rng.Next() % 660 - 10, xy[i + 1] = rng.Next() % 500 - 10;
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (size_t i = 0; i < xy.size(); i += 2) {
      if (kind == 0) target.PutPixel(xy[i], xy[i + 1], 0xFFFF);
      else if (kind == 1) target.AddPixel(xy[i], xy[i + 1], 0x0821);
      else if (kind == 2) target.BlendPixel(xy[i], xy[i + 1], 0xFFFF, 100);
      else target.PlotSubpixel(xy[i] + 0.25f, xy[i + 1] + 0.5f, 0xFFFF);
    }
    benchmark::ClobberMemory();
  }
  SetPixels(state, 10000);
}

void Polygons(benchmark::State& state) {
  Surface target;
  bench::RandomImage(target, 640, 480, 6);
  const int n = static_cast<int>(state.range(0));
  std::vector<i32> points;
  for (int i = 0; i < n; ++i) {
    // A star for 12 points, a regular polygon otherwise.
    const double a = 2 * 3.14159265 * i / n, rr = (n == 12 && (i & 1)) ? 80 : 200;
    points.push_back(320 + static_cast<i32>(rr * std::cos(a)));
    points.push_back(240 + static_cast<i32>(rr * std::sin(a)));
  }
  for (auto _ : state) {
    target.FillPolygon(points.data(), n, 0x1234, 255);
    benchmark::ClobberMemory();
  }
  // One item is one whole polygon, so the reported rate is polygons per second rather than pixels.
  SetPixels(state, 1);
}

void Rotated(benchmark::State& state) {
  Surface target, sprite;
  bench::RandomImage(target, 640, 480, 7);
  bench::RandomSprite(sprite, 32, 32, 8);
  // Degrees become radians by the factor π/180; the sprite's count grows with the square of the
  // scale, 4096 pixels at scale 2.
  const float angle = static_cast<float>(state.range(0)) * 0.017453292f, scale = static_cast<float>(state.range(1));
  for (auto _ : state) {
    target.BlitRotated(sprite, 320, 240, 16, 16, std::cos(angle), std::sin(angle), scale, 255, ColorKey);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<i64>(32 * 32 * scale * scale));
}

void Resize(benchmark::State& state) {
  Surface original;
  bench::RandomImage(original, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 9);
  Surface s;
  const int w = static_cast<int>(state.range(2)), h = static_cast<int>(state.range(3));
  for (auto _ : state) {
    // Resize changes the surface in place, so each iteration copies the original back first; only
    // the output size is counted.
    s.CopyFrom(original);
    s.Resize(w, h, 0, ColorKey);
    benchmark::ClobberMemory();
  }
  SetPixels(state, static_cast<i64>(w) * h);
}

void Runs(benchmark::State& state) {
  Surface target, sprite, runs;
  bench::RandomImage(target, 640, 480, 10);
  bench::RandomSprite(sprite, 64, 64, 11);
  runs.CopyFrom(sprite);
  // The run encoding happens once before timing, so the loop measures just the keyed run blit.
  runs.EncodeRuns(ColorKey, false);
  for (auto _ : state) {
    target.BlitRunsRect(runs, 0, 0, 64, 64, 100, 100, 255, false);
    benchmark::ClobberMemory();
  }
  SetPixels(state, 64 * 64);
}

void Displaced(benchmark::State& state) {
  Surface screen, copy, normals, map;
  bench::RandomImage(screen, 640, 480, 12);
  // The copy is taken before the loop so the blit always reads the unchanged picture while it
  // writes over the screen's 200 x 200 area at (220, 140).
  copy.CopyFrom(screen);
  bench::RandomImage(normals, 64, 64, 13);
  map.Create(64, 64);
  BuildDisplacementMap(screen, normals, map, 0.5f, 70.0f);
  for (auto _ : state) {
    BlitDisplaced(copy, screen, map, 220, 140, 200, 200);
    benchmark::ClobberMemory();
  }
  SetPixels(state, 200 * 200);
}

// A line of 40 glyphs from a keyed strip (the fonts' default style).
void GlyphLine(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0)), glyphW = height / 2;
  Surface target, strip;
  bench::RandomImage(target, 640, 480, 14);
  bench::RandomSprite(strip, glyphW * 96, height, 15);
  for (auto _ : state) {
    // i * 37 % 96 scatters the glyphs picked from the 96-glyph strip (i = 3 takes glyph 15); at
    // height 28 the glyphs are 14 wide and the last starts at x 556.
    for (int i = 0; i < 40; ++i) target.BlitKeyedRect(strip, (i * 37 % 96) * glyphW, 0, glyphW, height, 10 + i * glyphW, 200, ColorKey);
    benchmark::ClobberMemory();
  }
  SetPixels(state, 40 * glyphW * height);
}

BENCHMARK(Lines)->Arg(255)->Arg(128);
// Every radius with every kind: 16 cases.
BENCHMARK(Circles)->ArgsProduct({{4, 16, 63, 100}, {0, 1, 2, 3}});
BENCHMARK(ScatteredPixels)->DenseRange(0, 3);
BENCHMARK(Polygons)->Arg(3)->Arg(12)->Arg(64);
BENCHMARK(Rotated)->ArgsProduct({{0, 30, 45}, {1, 2}});
BENCHMARK(Resize)->Args({640, 480, 320, 240})->Args({640, 480, 480, 360})->Args({1024, 768, 800, 600});
BENCHMARK(Runs);
BENCHMARK(Displaced);
BENCHMARK(GlyphLine)->Arg(12)->Arg(28);

}  // namespace
