// Discs drawn from the circle span table: additive, dithered and textured.
//
// The table gives 2r rows, cy - r to cy + r - 1, each covering the columns
// cx + left .. cx + right - 1 (right exclusive, like DrawHLine, so radius 1
// covers nothing). Rows and spans are cut to the surface bounds.
#include "engine/base/math_tables.h"
#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

// Calls span(row index k, y, first x, end x) for each row of the disc that
// reaches the surface, with the columns cut to the surface; `start` is the
// span's first column before the cut.
template <typename Span>
void ForDiscSpans(const Surface& s, i32 cx, i32 cy, i32 r, Span span) {
  const raster::Box bounds = raster::BoundsBox(s);
  if (r < 1 || r > Surface::kMaxRadius || bounds.Empty()) return;
  if (static_cast<i64>(cx) + r < 0 || static_cast<i64>(cx) - r >= bounds.right || static_cast<i64>(cy) + r < 0 ||
      static_cast<i64>(cy) - r >= bounds.bottom)
    return;
  const GrowArray<i16>* left = nullptr;
  const GrowArray<i16>* right = nullptr;
  if (!CircleSpanTable::Get(r, left, right)) return;
  for (i32 k = 0; k < 2 * r; ++k) {
    const i32 y = cy - r + k;
    if (y < 0 || y >= bounds.bottom) continue;
    const i32 start = cx + left->m_data[k];
    const i32 x0 = start < 0 ? 0 : start;
    const i32 end = cx + right->m_data[k];
    const i32 x1 = end > bounds.right ? bounds.right : end;
    if (x0 < x1) span(k, y, x0, x1, start);
  }
  CircleSpanTable::Release(r, left, right);
}

}  // namespace

void Surface::FillCircleAdd(i32 cx, i32 cy, i32 r, u16 color) {
  // A disc wholly inside the clip is added directly, any other is cut to the
  // surface bounds: either way every disc pixel inside the surface is added.
  const raster::RowOps& rows = raster::Rows();
  ForDiscSpans(*this, cx, cy, r, [&](i32, i32 y, i32 x0, i32 x1, i32) {
    rows.addColor(pixels + static_cast<size_t>(y) * width + x0, x1 - x0, color);
  });
}

void Surface::FillCircleDithered(i32 cx, i32 cy, i32 r, u16 color, u8 alpha) {
  if (alpha == 0 || r < 1) return;
  if (alpha >= 128) {
    FillCircle(cx, cy, r, color, alpha);
    return;
  }
  // Twice the opacity on half the pixels.
  const u32 a = (static_cast<u32>(static_cast<i32>(alpha * 2.007874)) & 255u) >> 2;
  ForDiscSpans(*this, cx, cy, r, [&](i32, i32 y, i32 x0, i32 x1, i32) {
    u16* row = pixels + static_cast<size_t>(y) * width;
    for (i32 x = ((x0 + y) & 1) ? x0 + 1 : x0; x < x1; x += 2) row[x] = Blend565(row[x], color, a);
  });
}

void Surface::FillCircleTextured(const Surface& texture, i32 cx, i32 cy, i32 r, u16 color, u8 alpha) {
  if (alpha == 0 || r < 1 || !texture.pixels) return;
  const u32 a = WeightFromAlpha(alpha);
  const i32 tw = texture.width, th = texture.height;
  // A checkerboard: colour where x + y is even, the texture where it is odd.
  // Texture rows follow the disc rows; columns count from each span's start.
  ForDiscSpans(*this, cx, cy, r, [&](i32 k, i32 y, i32 x0, i32 x1, i32 start) {
    u16* row = pixels + static_cast<size_t>(y) * width;
    const u16* texRow = texture.pixels + static_cast<size_t>(k % th) * tw;
    for (i32 x = x0; x < x1; ++x) {
      const u16 s = ((x + y) & 1) ? texRow[(x - start) % tw] : color;
      row[x] = Blend565(row[x], s, a);
    }
  });
}
