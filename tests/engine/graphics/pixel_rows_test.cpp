// Differential tests: every row loop of every SIMD level the machine has,
// against the scalar reference (row level) and against the naive per-pixel
// definitions (surface level, with random sizes, clips and offsets).
#include "engine/graphics/pixel_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "raster_reference.h"
#include "surface_fixture.h"

namespace {

using raster::RowOps;
using raster::SimdLevel;
using testing_raster::InterestingPixel;
using testing_raster::Pixels;
using testing_raster::RectArgs;
using testing_raster::RefRect;
using testing_raster::TestRandom;

// Builds the list from RowsFor in the order Scalar, Sse2, Avx2 and skips each level whose table is
// null, so the loops below see only tables that exist on this machine.
std::vector<SimdLevel> AvailableLevels() {
  std::vector<SimdLevel> levels;
  for (SimdLevel l : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2})
    if (raster::RowsFor(l)) levels.push_back(l);
  return levels;
}

// Dereferences RowsFor without a null check, so it is only called with levels that came from
// AvailableLevels.
std::string LevelName(SimdLevel l) { return raster::RowsFor(l)->name; }

// Restores the default level after a test that switched levels.
class SimdLevels : public ::testing::Test {
 protected:
  // UseSimdLevel switches the row table for everything in the process, so without this reset a
  // test that forces a level would leave it forced for every later test.
  void TearDown() override { raster::UseSimdLevel(raster::DefaultSimdLevel()); }
};

// A row with guard pixels on both sides at a random alignment, so that a
// loop reading or writing outside [0, n) is caught.
struct GuardedRow {
  // The comparisons below cover exactly kGuard pixels on each side of [0, n), so a stray access up
  // to 24 pixels before or after the row is seen.
  static constexpr int kGuard = 24;
  // Everything outside the row is filled with 0xDEAD. Because ref and got are built from the same
  // values, a loop that writes past the row changes a guard in one buffer and not in the other.
  std::vector<u16> data;
  int offset, n;
  GuardedRow(TestRandom& rng, int n_, const std::vector<u16>& values) : n(n_) {
    // The extra 0..15 pixels move the row start through 16 positions, which is 32 bytes of u16.
    // Each loop therefore meets both aligned and unaligned starts.
    offset = kGuard + rng.Range(0, 15);
    // Leaves exactly kGuard guard pixels after the row, so an over-read or over-write at the tail
    // lands in guard memory.
    data.assign(offset + n + kGuard, 0xDEAD);
    for (int i = 0; i < n; ++i) data[offset + i] = values[i];
  }
  // Points at element 0 of the row. The range from p() - kGuard to p() + n + kGuard is always
  // inside data.
  u16* p() { return data.data() + offset; }
};

using RowCall = std::function<void(const RowOps&, u16* t, const u16* s, const u16* m, int n)>;

// Pairs a name for failure messages with a call that maps one RowOps member onto a shared (t, s,
// m, n) shape. Arguments that a member does not take are ignored.
struct RowCase {
  const char* name;
  RowCall call;
};

// color, a and key are captured by value, so the scalar call and the vector call of a case get
// identical arguments. andOr receives the map as its second argument and the source as its third.
std::vector<RowCase> RowCases(u16 color, u32 a, u16 key) {
  return {
      {"fill", [=](const RowOps& r, u16* t, const u16*, const u16*, int n) { r.fill(t, n, color); }},
      {"blendColor", [=](const RowOps& r, u16* t, const u16*, const u16*, int n) { r.blendColor(t, n, color, a); }},
      {"blend", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.blend(t, s, n, a); }},
      {"blendKeyed", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.blendKeyed(t, s, n, a, key); }},
      {"copyKeyed", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.copyKeyed(t, s, n, key); }},
      {"add", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.add(t, s, n); }},
      {"addColor", [=](const RowOps& r, u16* t, const u16*, const u16*, int n) { r.addColor(t, n, color); }},
      {"sub", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.sub(t, s, n); }},
      {"subColor", [=](const RowOps& r, u16* t, const u16*, const u16*, int n) { r.subColor(t, n, color); }},
      {"reverseSub", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.reverseSub(t, s, n); }},
      {"addOrSub", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.addOrSub(t, s, n); }},
      {"bitAnd", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.bitAnd(t, s, n); }},
      {"bitOr", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.bitOr(t, s, n); }},
      {"bitXor", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.bitXor(t, s, n); }},
      {"bitNot", [=](const RowOps& r, u16* t, const u16* s, const u16*, int n) { r.bitNot(t, s, n); }},
      {"andOr", [=](const RowOps& r, u16* t, const u16* s, const u16* m, int n) { r.andOr(t, m, s, n); }},
      {"alphaMap", [=](const RowOps& r, u16* t, const u16* s, const u16* m, int n) { r.alphaMap(t, s, m, n); }},
      {"tintMap", [=](const RowOps& r, u16* t, const u16*, const u16* m, int n) { r.tintMap(t, m, n, color); }},
  };
}

TEST(PixelRows, VectorLevelsAreOfferedWhereTheProcessorHasThem) {
  // Guards the differential tests below against silently testing only the
  // scalar rows.
#if defined(__x86_64__)
  EXPECT_NE(raster::RowsFor(SimdLevel::Sse2), nullptr);
  // Requires the AVX2 table to be offered exactly when the processor reports AVX2, neither more
  // nor less.
  EXPECT_EQ(raster::RowsFor(SimdLevel::Avx2) != nullptr, __builtin_cpu_supports("avx2") != 0);
  // On x86-64 the best level is Avx2 where the processor has it and Sse2 otherwise.
  EXPECT_EQ(raster::BestSimdLevel(), __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2);
#endif
  // UseSimdLevel returns the level it actually selected. Scalar must always be selectable as
  // itself.
  EXPECT_EQ(raster::UseSimdLevel(SimdLevel::Scalar), SimdLevel::Scalar);
  EXPECT_STREQ(raster::Rows().name, "scalar");
  // This is a plain TEST with no fixture TearDown, so it restores the default level itself.
  raster::UseSimdLevel(raster::DefaultSimdLevel());
}

TEST(PixelRows, TheSimdSettingForcesALevelNoHigherThanTheBest) {
  const SimdLevel best = raster::BestSimdLevel();
  // The expected result for "sse2" is capped at the best level, so a machine whose best level is
  // below Sse2 expects best instead.
  const SimdLevel sse2 = best < SimdLevel::Sse2 ? best : SimdLevel::Sse2;
  // Each setting is paired with the level DefaultSimdLevel must give. Unset, empty, wrongly cased
  // ("SSE2") and unknown ("neon") settings all fall back to best. "avx2" also expects best, which
  // is Avx2 only where the processor has it.
  const struct {
    const char* setting;
    SimdLevel level;
  } cases[] = {
      {nullptr, best}, {"scalar", SimdLevel::Scalar}, {"sse2", sse2}, {"avx2", best}, {"", best},
      {"SSE2", best},  {"neon", best},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    // A null setting stands for an unset value and is labelled "(unset)" in the trace above.
    plat::OverrideSetting(plat::Setting::SimdLevel, c.setting);
    EXPECT_EQ(raster::DefaultSimdLevel(), c.level);
    raster::UseSimdLevel(raster::DefaultSimdLevel());
    // Besides the level itself, applying the default must make Rows() the table that belongs to
    // that level.
    EXPECT_STREQ(raster::Rows().name, raster::RowsFor(c.level)->name);
  }
  // The override is cleared before restoring, so DefaultSimdLevel reads the real setting again.
  plat::ClearSettingOverride(plat::Setting::SimdLevel);
  raster::UseSimdLevel(raster::DefaultSimdLevel());
}

TEST(PixelRows, ScalarRowsFollowThePixelFormulas) {
  // Spot checks that tie the reference rows to pixel565.h; the vector rows
  // are then compared with them below.
  u16 t[3] = {0xFFFF, 0x0000, 0x1234};
  // The third source pixel is the key, so the keyed blend must leave t[2] as it was.
  const u16 s[3] = {0x0000, 0xFFFF, ColorKey};
  // The alpha of 32 lies in the 0..63 range the row functions take, the same range as a in the
  // random test below.
  raster::kScalarRows.blendKeyed(t, s, 3, 32, ColorKey);
  // A white target with a black source at alpha 32 must give 0x7BEF.
  EXPECT_EQ(t[0], 0x7BEF);
  EXPECT_EQ(t[1], Blend565(0, 0xFFFF, 32));
  EXPECT_EQ(t[2], 0x1234);
  // Map values work as in the BlitAlphaMapRect reference below: 0 keeps the target, 0xFFFF takes
  // the source, and any other value blends by (m & 31) * 2.
  u16 m[3] = {0x0000, 0xFFFF, 0x0010};
  u16 t2[3] = {0x1111, 0x1111, 0x0000};
  const u16 s2[3] = {0xFFFF, 0xFFFF, 0xFFFF};
  raster::kScalarRows.alphaMap(t2, s2, m, 3);
  EXPECT_EQ(t2[0], 0x1111);
  EXPECT_EQ(t2[1], 0xFFFF);
  // 0x0010 & 31 is 16, and 16 * 2 is 32, so a white source over a black target at 32 gives 0x7BEF,
  // the same value as t[0].
  EXPECT_EQ(t2[2], 0x7BEF);
}

TEST_F(SimdLevels, EveryRowEqualsTheScalarRowOnRandomRows) {
  TestRandom rng(2024);
  for (SimdLevel level : AvailableLevels()) {
    const RowOps& rows = *raster::RowsFor(level);
    for (int iter = 0; iter < 400; ++iter) {
      // The first 68 iterations try every length from 0 to 67 once, including the empty row. After
      // that, lengths are random.
      const int n = iter < 68 ? iter : rng.Range(0, 67);
      // Three times in four the key is ColorKey; otherwise it is a random pixel, so keyed loops
      // cannot rely on one fixed key value.
      const u16 key = rng.Range(0, 3) ? ColorKey : rng.Pixel();
      const u16 color = InterestingPixel(rng, key);
      // Alpha covers the whole 0..63 range that the row functions take.
      const u32 a = static_cast<u32>(rng.Range(0, 63));
      std::vector<u16> tv(n), sv(n), mv(n);
      for (int i = 0; i < n; ++i) {
        tv[i] = InterestingPixel(rng, key);
        sv[i] = InterestingPixel(rng, key);
        // Two thirds of map pixels come from InterestingPixel. The rest are the two special values
        // 0 and 0xFFFF, in equal shares.
        mv[i] = rng.Range(0, 2) ? InterestingPixel(rng, key) : static_cast<u16>(rng.Range(0, 1) ? 0 : 0xFFFF);
      }
      for (const RowCase& c : RowCases(color, a, key)) {
        // Each case gets fresh buffers, each with its own random alignment, and ref and got start
        // from the same target values.
        GuardedRow ref(rng, n, tv), got(rng, n, tv), src(rng, n, sv), map(rng, n, mv);
        c.call(raster::kScalarRows, ref.p(), src.p(), map.p(), n);
        c.call(rows, got.p(), src.p(), map.p(), n);
        // The slices include both guard zones, so a write outside the row counts as a mismatch
        // even when the row itself is right.
        const std::vector<u16> want(ref.p() - GuardedRow::kGuard, ref.p() + n + GuardedRow::kGuard);
        const std::vector<u16> have(got.p() - GuardedRow::kGuard, got.p() + n + GuardedRow::kGuard);
        ASSERT_EQ(have, want) << LevelName(level) << " " << c.name << " n=" << n << " a=" << a;
      }
    }
  }
}

TEST_F(SimdLevels, RectangleKeyedCopyEqualsTheScalarOneWithStrides) {
  TestRandom rng(77);
  for (SimdLevel level : AvailableLevels()) {
    const RowOps& rows = *raster::RowsFor(level);
    for (int iter = 0; iter < 300; ++iter) {
      const int w = rng.Range(0, 67), h = rng.Range(0, 5);
      // Each stride is the width plus 0..7 pixels, so there are gaps between rows that both the
      // scalar and the vector copy must leave alone.
      const int tStride = w + rng.Range(0, 7), sStride = w + rng.Range(0, 7);
      // The extra pixel keeps each buffer non-empty when h is 0.
      std::vector<u16> tv(static_cast<size_t>(tStride) * h + 1), sv(static_cast<size_t>(sStride) * h + 1);
      for (u16& p : tv) p = InterestingPixel(rng);
      for (u16& p : sv) p = InterestingPixel(rng);
      // ref and got are built from the same tv, so the whole buffer, gaps included, must come out
      // the same.
      GuardedRow ref(rng, static_cast<int>(tv.size()), tv), got(rng, static_cast<int>(tv.size()), tv);
      GuardedRow src(rng, static_cast<int>(sv.size()), sv);
      raster::kScalarRows.copyKeyedRect(ref.p(), tStride, src.p(), sStride, w, h, ColorKey);
      rows.copyKeyedRect(got.p(), tStride, src.p(), sStride, w, h, ColorKey);
      const int n = static_cast<int>(tv.size());
      const std::vector<u16> want(ref.p() - GuardedRow::kGuard, ref.p() + n + GuardedRow::kGuard);
      const std::vector<u16> have(got.p() - GuardedRow::kGuard, got.p() + n + GuardedRow::kGuard);
      ASSERT_EQ(have, want) << LevelName(level) << " " << w << "x" << h;
    }
  }
}

TEST_F(SimdLevels, GatherEqualsThePlainGatherForScaledColumnTables) {
  TestRandom rng(91);
  for (SimdLevel level : AvailableLevels()) {
    const RowOps& rows = *raster::RowsFor(level);
    for (int iter = 0; iter < 400; ++iter) {
      const int srcWidth = rng.Range(1, 80), n = rng.Range(0, 67);
      std::vector<u16> src(static_cast<size_t>(srcWidth));
      for (u16& p : src) p = rng.Pixel();
      // Column tables as scaling makes them (non-decreasing, from 16.16
      // steps small and large), and now and then arbitrary ones.
      std::vector<i32> cols(static_cast<size_t>(n));
      // The step runs from 1 to 3 * 65536 in 16.16 fixed point, which is up to three source pixels
      // per output. The start lies anywhere inside the source row.
      const i64 step = rng.Range(1, 3 * 65536), start = rng.Range(0, srcWidth * 65536 - 1);
      for (int i = 0; i < n; ++i) {
        // For example, start 0 with step 32768 gives the columns 0, 0, 1, 1, 2, and so on. Columns
        // past the row end are clamped to srcWidth - 1 on the next line.
        const i64 c = (start + step * i) >> 16;
        // Every fifth iteration (iter % 5 == 4) uses arbitrary columns in place of non-decreasing
        // ones, so gather cannot depend on the columns being ordered.
        cols[i] = iter % 5 == 4 ? rng.Range(0, srcWidth - 1) : static_cast<i32>(c < srcWidth ? c : srcWidth - 1);
      }
      // Room for one block of kGatherPlanBytes per eight outputs plus one more. For example, n =
      // 17 gets 3 blocks and n = 0 gets 1.
      std::vector<u8> plan(static_cast<size_t>(n / 8 + 1) * raster::kGatherPlanBytes);
      rows.gatherPlan(cols.data(), n, srcWidth, plan.data());
      // The source row is the last thing in its buffer: loads may not run past it.
      std::vector<u16> got(n), want(n);
      rows.gather(got.data(), src.data(), cols.data(), plan.data(), n);
      // The expected result is the plain indexed lookup that gather must reproduce.
      for (int i = 0; i < n; ++i) want[i] = src[cols[i]];
      ASSERT_EQ(got, want) << LevelName(level) << " width " << srcWidth << " n " << n << " step " << step;
    }
  }
}

// A random scene: target and source (sizes 0..67), a random clip and
// placement, run once through the library and once through the reference.
struct RowScene {
  // target receives the library's result and expected receives the reference's. Both start with
  // the same pixels and clip, and map has the same size as src.
  Surface target, expected, src, map;
  RectArgs args;
  u8 alpha;
  u16 key, color;
  int mode;
};

void MakeRowScene(RowScene& sc, TestRandom& rng) {
  testing_raster::RandomSurface(sc.target, rng, 67, 67);
  testing_raster::RandomClip(sc.target, rng);
  testing_raster::CopyWithClip(sc.expected, sc.target);
  testing_raster::RandomSurface(sc.src, rng, 67, 67);
  // The map must have the source's size, because the references index it with source coordinates.
  ASSERT_TRUE(sc.map.Create(sc.src.width, sc.src.height));
  for (int i = 0; i < sc.src.width * sc.src.height; ++i) {
    const int pick = rng.Range(0, 3);
    // Range(0, 3) gives four picks: 0 and 0xFFFF each come up one time in four, and a random pixel
    // comes up the other half of the time.
    sc.map.pixels[i] = pick == 0 ? 0 : pick == 1 ? 0xFFFF : rng.Pixel();
  }
  sc.args = testing_raster::RandomRectArgs(rng, sc.src, sc.target);
  // The list sits on both sides of the alpha >> 2 boundaries: 3 >> 2 is 0 while 4 >> 2 is 1, along
  // with 127/128 and 254/255. Half the scenes take one of these values and the rest take any byte.
  const u8 alphas[] = {0, 1, 3, 4, 127, 128, 200, 254, 255};
  sc.alpha = rng.Range(0, 1) ? alphas[rng.Range(0, 8)] : static_cast<u8>(rng.Range(0, 255));
  sc.key = ColorKey;
  sc.color = InterestingPixel(rng);
  // Modes -1 and 8 are the unknown modes that the BlitBlend table test expects to draw nothing.
  sc.mode = rng.Range(-1, 8);
}

// run is applied to the scene's target and reference to its expected surface. The two sides never
// touch each other's surface.
struct SurfaceCase {
  const char* name;
  std::function<void(RowScene&)> run;        // the library
  std::function<void(RowScene&)> reference;  // the definition
};

std::vector<SurfaceCase> SurfaceCases() {
  using testing_raster::RefBlendMode;
  return {
      {"BlitRect",
       [](RowScene& s) { auto& a = s.args; s.target.BlitRect(s.src, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY); },
       [](RowScene& s) { RefRect(s.expected, s.src, s.args, [](u16, u16 p, int64_t, int64_t) { return p; }); }},
      {"BlitAlphaRect",
       [](RowScene& s) { auto& a = s.args; s.target.BlitAlphaRect(s.src, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY, s.alpha); },
       [](RowScene& s) {
         // At alpha 0 the reference draws nothing at all.
         if (s.alpha == 0) return;
         const u8 alpha = s.alpha;
         RefRect(s.expected, s.src, s.args, [alpha](u16 t, u16 p, int64_t, int64_t) {
           // Alpha 255 copies the source exactly. Any other alpha becomes 0..63 through alpha >>
           // 2; for example, 200 becomes 50.
           return alpha == 255 ? p : Blend565(t, p, alpha >> 2);
         });
       }},
      {"BlitKeyedRect",
       [](RowScene& s) { auto& a = s.args; s.target.BlitKeyedRect(s.src, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY, s.key); },
       [](RowScene& s) {
         const u16 key = s.key;
         RefRect(s.expected, s.src, s.args, [key](u16 t, u16 p, int64_t, int64_t) { return p == key ? t : p; });
       }},
      {"BlitAlphaKeyedRect",
       [](RowScene& s) {
         auto& a = s.args;
         s.target.BlitAlphaKeyedRect(s.src, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY, s.alpha, s.key);
       },
       [](RowScene& s) {
         if (s.alpha == 0) return;
         const u8 alpha = s.alpha;
         const u16 key = s.key;
         RefRect(s.expected, s.src, s.args, [alpha, key](u16 t, u16 p, int64_t, int64_t) {
           // The key is tested before alpha, so key pixels keep the target even at alpha 255.
           return p == key ? t : alpha == 255 ? p : Blend565(t, p, alpha >> 2);
         });
       }},
      {"BlitBlendRect",
       [](RowScene& s) { auto& a = s.args; s.target.BlitBlendRect(s.src, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY, s.mode); },
       [](RowScene& s) {
         const int mode = s.mode;
         RefRect(s.expected, s.src, s.args, [mode](u16 t, u16 p, int64_t, int64_t) { return RefBlendMode(t, p, mode); });
       }},
      {"BlitMirrored",
       [](RowScene& s) { auto& a = s.args; s.target.BlitMirrored(s.src, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY); },
       [](RowScene& s) {
         // Source (srcX + k, srcY + j) lands on (dstX + w - 1 - k, dstY + j).
         auto& a = s.args;
         Surface& t = s.expected;
         for (int64_t j = 0; j < a.h; ++j)
           for (int64_t k = 0; k < a.w; ++k) {
             // For example, with w = 4 the column k = 0 lands on dstX + 3. The target column is
             // computed in int64_t.
             const int64_t sx = a.srcX + k, sy = a.srcY + j, tx = int64_t{a.dstX} + a.w - 1 - k, ty = a.dstY + j;
             // Each pixel is skipped on its own when its source is outside the source surface or
             // its target is outside the clip.
             if (sx < 0 || sy < 0 || sx >= s.src.width || sy >= s.src.height || !testing_raster::InClip(t, tx, ty))
               continue;
             t.pixels[ty * t.width + tx] = s.src.pixels[sy * s.src.width + sx];
           }
       }},
      {"BlitAlphaMapRect",
       [](RowScene& s) { auto& a = s.args; s.target.BlitAlphaMapRect(s.src, s.map, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY); },
       [](RowScene& s) {
         const Surface& map = s.map;
         RefRect(s.expected, s.src, s.args, [&map](u16 t, u16 p, int64_t x, int64_t y) {
           // RefRect passes source coordinates, so the map pixel that pairs with each source pixel
           // sits at the same place in the map.
           const u16 m = map.pixels[y * map.width + x];
           // m & 31 takes the low five bits and doubles them to 0..62. For example, 0x0010 blends
           // at 32.
           return m == 0 ? t : m == 0xFFFF ? p : Blend565(t, p, (m & 31u) * 2);
         });
       }},
      {"BlitTintMapRect",
       [](RowScene& s) { auto& a = s.args; s.target.BlitTintMapRect(s.src, s.color, a.srcX, a.srcY, a.w, a.h, a.dstX, a.dstY); },
       [](RowScene& s) {
         const u16 color = s.color;
         RefRect(s.expected, s.src, s.args,
                 [color](u16 t, u16 m, int64_t, int64_t) { return m == 0 ? t : Blend565(t, color, (m & 31u) * 2); });
       }},
      {"BlitAndOr",
       [](RowScene& s) { s.target.BlitAndOr(s.src, s.map, s.args.dstX, s.args.dstY); },
       [](RowScene& s) {
         const Surface& map = s.map;
         // BlitAndOr always uses the whole source from (0, 0). The scene's arguments only supply
         // the placement.
         RectArgs whole{0, 0, s.src.width, s.src.height, s.args.dstX, s.args.dstY};
         RefRect(s.expected, s.src, whole, [&map](u16 t, u16 c, int64_t x, int64_t y) {
           // The map pixel at the source coordinate masks the target, and the source pixel is then
           // ORed in.
           return static_cast<u16>((map.pixels[y * map.width + x] & t) | c);
         });
       }},
      {"FillRect",
       [](RowScene& s) {
         auto& a = s.args;
         // FillRect takes the right and bottom edges as exclusive coordinates. Since w and h can
         // be as low as -3, empty and inverted rectangles are tried too.
         s.target.FillRect(a.dstX, a.dstY, a.dstX + a.w, a.dstY + a.h, s.color, s.alpha);
       },
       [](RowScene& s) {
         auto& a = s.args;
         Surface& t = s.expected;
         for (int64_t y = a.dstY; y < a.dstY + a.h; ++y)
           for (int64_t x = a.dstX; x < a.dstX + a.w; ++x)
             if (testing_raster::InClip(t, x, y)) {
               u16& p = t.pixels[y * t.width + x];
               p = s.alpha == 255 ? s.color : Blend565(p, s.color, s.alpha >> 2);
             }
       }},
      {"FillRectOp",
       [](RowScene& s) {
         auto& a = s.args;
         // (mode + 1) & 7 turns modes -1..8 into table indices. For example, mode -1 and mode 7
         // both pick index 0 (op 0), and mode 8 picks index 1 (op 1).
         const int ops[] = {0, 1, 2, 3, 4, 8, 5, -1};
         s.target.FillRectOp(a.dstX, a.dstY, a.dstX + a.w, a.dstY + a.h, s.color, ops[(s.mode + 1) & 7]);
       },
       [](RowScene& s) {
         auto& a = s.args;
         // The table must match the one used in run, so both sides apply the same op to the scene.
         const int ops[] = {0, 1, 2, 3, 4, 8, 5, -1};
         const int op = ops[(s.mode + 1) & 7];
         Surface& t = s.expected;
         for (int64_t y = a.dstY; y < a.dstY + a.h; ++y)
           for (int64_t x = a.dstX; x < a.dstX + a.w; ++x) {
             if (!testing_raster::InClip(t, x, y)) continue;
             u16& p = t.pixels[y * t.width + x];
             switch (op) {
               case 0: p = AddSat565(p, s.color); break;
               case 1: p = SubSat565(p, s.color); break;
               case 2: p &= s.color; break;
               case 3: p |= s.color; break;
               case 4: p ^= s.color; break;
               // Op 8 writes the color only where x + y is odd in target coordinates.
               case 8: if ((x + y) & 1) p = s.color; break;
               // Ops 5 and -1 both reach this branch and clear the pixel to 0.
               default: p = 0; break;
             }
           }
       }},
      {"DrawHLine",
       [](RowScene& s) { s.target.DrawHLine(s.args.dstY, s.args.dstX, s.args.dstX + s.args.w, s.color, s.alpha); },
       [](RowScene& s) {
         Surface& t = s.expected;
         const int64_t y = s.args.dstY;
         // The row is also checked against the surface height rather than the clip, so the clip
         // plays no part in either direction.
         if (y < 0 || y >= t.height) return;
         for (int64_t x = s.args.dstX; x < s.args.dstX + s.args.w; ++x) {
           if (x < 0 || x >= t.width) continue;  // surface bounds, not the clip
           u16& p = t.pixels[y * t.width + x];
           p = s.alpha == 255 ? s.color : Blend565(p, s.color, s.alpha >> 2);
         }
       }},
      {"AddColor",
       [](RowScene& s) { s.target.AddColor(s.color); },
       [](RowScene& s) {
         Surface& t = s.expected;
         // Adds the color to every pixel inside the clip, with no special case for a zero color.
         for (int64_t y = 0; y < t.height; ++y)
           for (int64_t x = 0; x < t.width; ++x)
             if (testing_raster::InClip(t, x, y)) t.pixels[y * t.width + x] = AddSat565(t.pixels[y * t.width + x], s.color);
       }},
  };
}

TEST_F(SimdLevels, SurfaceOperationsEqualTheirDefinitionsOnRandomScenes) {
  TestRandom rng(1105);
  for (SimdLevel level : AvailableLevels()) {
    // Switching the process-wide level routes every Surface operation through this level's rows.
    // The fixture's TearDown restores the default afterwards.
    raster::UseSimdLevel(level);
    for (const SurfaceCase& c : SurfaceCases()) {
      for (int iter = 0; iter < 150; ++iter) {
        // Each iteration builds a fresh scene from the shared generator, so the scenes differ from
        // level to level and from case to case.
        RowScene sc;
        MakeRowScene(sc, rng);
        c.run(sc);
        c.reference(sc);
        // Pixels compares whole surfaces, so pixels outside the clip or the placed rectangle must
        // also be left unchanged.
        ASSERT_EQ(Pixels(sc.target), Pixels(sc.expected))
            << LevelName(level) << " " << c.name << " iteration " << iter << " target " << sc.target.width << "x"
            << sc.target.height << " src " << sc.src.width << "x" << sc.src.height << " args " << sc.args.srcX << ","
            << sc.args.srcY << " " << sc.args.w << "x" << sc.args.h << " -> " << sc.args.dstX << "," << sc.args.dstY
            << " alpha " << int(sc.alpha) << " mode " << sc.mode;
      }
    }
  }
}

}  // namespace
