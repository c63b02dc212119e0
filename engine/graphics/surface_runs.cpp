// The run-length form of keyed images: encoding, queries and drawing.
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

// Words of one run: header plus pixels unless shape-only.
size_t RunWords(const u16* run, bool shapeOnly) { return 3 + (shapeOnly ? 0 : run[0]); }

}  // namespace

// Two passes over the same scan: the first counts words (one for the terminator, then three header
// words per run plus its pixels unless shapeOnly), and the second writes count, x, y and pixels;
// for example, a row of key, A, B, key, C gives runs (2, 1, y, A, B) and (1, 4, y, C), ten words
// in all. Runs never cross rows and are written in row order.
bool Surface::EncodeRuns(u16 key, bool shapeOnly) {
  if (!pixels) return false;
  size_t words = 1;
  for (u32 y = 0; y < height; ++y) {
    const u16* row = pixels + static_cast<size_t>(y) * width;
    for (u32 x = 0; x < width;) {
      if (row[x] == key) {
        ++x;
        continue;
      }
      u32 end = x;
      while (end < width && row[end] != key) ++end;
      words += 3 + (shapeOnly ? 0 : end - x);
      x = end;
    }
  }
  // The old list goes first; if allocation then fails, runList stays null and the pixels are kept.
  if (ownsMemory) FreePixels(runList);
  runList = nullptr;
  u16* list = AllocPixels(words);
  if (!list) return false;
  u16* out = list;
  for (u32 y = 0; y < height; ++y) {
    const u16* row = pixels + static_cast<size_t>(y) * width;
    for (u32 x = 0; x < width;) {
      if (row[x] == key) {
        ++x;
        continue;
      }
      u32 end = x;
      while (end < width && row[end] != key) ++end;
      *out++ = static_cast<u16>(end - x);
      *out++ = static_cast<u16>(x);
      *out++ = static_cast<u16>(y);
      if (!shapeOnly)
        for (u32 i = x; i < end; ++i) *out++ = row[i];
      x = end;
    }
  }
  *out = 0;
  // On success the pixel buffer is released, and the surface holds only the runs, which it owns.
  if (ownsMemory) FreePixels(pixels);
  pixels = nullptr;
  runList = list;
  ownsMemory = true;
  runsShapeOnly = shapeOnly ? 1 : 0;
  return true;
}

i32 Surface::CountNonKey(u16 key) const {
  if (!pixels) return 0;
  size_t count = 0;
  const size_t total = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < total; ++i) count += pixels[i] != key;
  // The count saturates at INT32_MAX instead of wrapping.
  return count > INT32_MAX ? INT32_MAX : static_cast<i32>(count);
}

i32 Surface::RunListLength() const {
  if (!runList) return 0;
  size_t words = 1;
  // The stride depends on runsShapeOnly, which must match the layout EncodeRuns wrote.
  for (const u16* run = runList; run[0] != 0; run += RunWords(run, runsShapeOnly)) words += RunWords(run, runsShapeOnly);
  return words > INT32_MAX ? INT32_MAX : static_cast<i32>(words);
}

const u16* Surface::FindRunAtRow(i32 row) const {
  if (!runList) return nullptr;
  const u16* run = runList;
  while (run[0] != 0 && run[2] < row) run += RunWords(run, runsShapeOnly);
  return run;
}

namespace {

// Walks the run pixels of src that fall inside the clipped source rectangle
// and calls draw(target pixel, run pixel) for each. Mirrored turns the
// picture left to right within the source width.
template <typename Draw>
void ForVisibleRuns(Surface& target, const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY,
                    bool mirrored, Draw draw) {
  // Shape-only lists have no pixels to copy, so nothing is drawn.
  if (!src.runList || src.runsShapeOnly || !target.pixels) return;
  raster::CopyRect r;
  if (!raster::ClipCopyRect(src.width, src.height, target, srcX, srcY, w, h, dstX, dstY, r)) return;
  const i64 row0 = static_cast<i64>(src.firstRow) + r.srcY, row1 = row0 + r.h;
  const i64 col0 = r.srcX, col1 = static_cast<i64>(r.srcX) + r.w;
  // The stride 3 + count holds here only because shape-only lists were rejected above.
  for (const u16* run = src.runList; run[0] != 0; run += 3 + run[0]) {
    const i64 n = run[0], x = run[1], y = run[2];
    // Runs are in row order, so the first run past the rectangle ends the walk.
    if (y >= row1) break;
    if (y < row0) continue;
    // Columns of the run in the (possibly mirrored) source picture.
    const i64 first = mirrored ? static_cast<i64>(src.width) - x - n : x;
    const i64 a = first > col0 ? first : col0;
    const i64 b = first + n < col1 ? first + n : col1;
    if (a >= b) continue;
    u16* t = target.pixels + static_cast<size_t>(r.dstY + (y - row0)) * target.width + (r.dstX + (a - col0));
    const u16* p = run + 3;
    for (i64 c = a; c < b; ++c) {
      // Pixel at picture column c: index c - first, or from the far end when mirrored.
      const i64 k = mirrored ? n - 1 - (c - first) : c - first;
      draw(*t++, p[k]);
    }
  }
}

}  // namespace

void Surface::BlitRuns(const Surface& src, i32 x, i32 y) {
  BlitRunsRect(src, 0, 0, src.width, src.height, x, y, 255, false);
}

void Surface::BlitRunsRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u8 alpha,
                           bool mirrored) {
  if (alpha == 255) {
    ForVisibleRuns(*this, src, srcX, srcY, w, h, dstX, dstY, mirrored, [](u16& t, u16 s) { t = s; });
    return;
  }
  const u32 a = WeightFromAlpha(alpha);
  // Low opacities can map to a zero weight, which would leave the target unchanged.
  if (a == 0) return;
  ForVisibleRuns(*this, src, srcX, srcY, w, h, dstX, dstY, mirrored,
                 [a](u16& t, u16 s) { t = Blend565(t, s, a); });
}

void Surface::BlitRunsColorRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u16 color) {
  ForVisibleRuns(*this, src, srcX, srcY, w, h, dstX, dstY, false,
                 [color](u16& t, u16 m) { t = Blend565(t, color, (m & 31u) * 2); });
}
