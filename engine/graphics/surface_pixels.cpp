// Spans and single pixels.
#include <cmath>

#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

// Fills the half-open span [x0, x1) of row y, clipped to the surface bounds rather than the clip
// rectangle; an empty or reversed span draws nothing.
void Surface::DrawHLine(i32 y, i32 x0, i32 x1, u16 color, u8 alpha) {
  if (!pixels || y < 0 || y >= height || x1 < 0 || x0 >= width) return;
  if (x0 < 0) x0 = 0;
  if (x1 > width) x1 = width;
  if (x1 <= x0) return;
  u16* t = pixels + static_cast<size_t>(y) * width + x0;
  if (alpha == 255)
    raster::Rows().fill(t, x1 - x0, color);
  else
    raster::Rows().blendColor(t, x1 - x0, color, WeightFromAlpha(alpha));
}

// Same column form over [y0, y1); when y1 <= y0 after clamping the loop does not run.
void Surface::DrawVLine(i32 x, i32 y0, i32 y1, u16 color, u8 alpha) {
  if (!pixels || x < 0 || x >= width || y1 < 0 || y0 >= height) return;
  if (y0 < 0) y0 = 0;
  if (y1 > height) y1 = height;
  u16* t = pixels + static_cast<size_t>(y0) * width + x;
  const u32 a = WeightFromAlpha(alpha);
  for (i32 y = y0; y < y1; ++y, t += width) *t = alpha == 255 ? color : Blend565(*t, color, a);
}

void Surface::PutPixel(i32 x, i32 y, u16 color) {
  // ClipBox of a surface without pixels is empty, so Inside fails and the buffer is never touched.
  if (raster::Inside(raster::ClipBox(*this), x, y)) pixels[static_cast<size_t>(y) * width + x] = color;
}

void Surface::PutPixelAlpha(i32 x, i32 y, u16 color, u8 alpha) {
  if (!raster::Inside(raster::ClipBox(*this), x, y)) return;
  u16& p = pixels[static_cast<size_t>(y) * width + x];
  p = alpha == 255 ? color : Blend565(p, color, WeightFromAlpha(alpha));
}

// Unlike PutPixelAlpha this blends even at alpha 255; it returns the new pixel, or 0 outside the
// clip.
u16 Surface::BlendPixel(i32 x, i32 y, u16 color, u8 alpha) {
  if (!raster::Inside(raster::ClipBox(*this), x, y)) return 0;
  u16& p = pixels[static_cast<size_t>(y) * width + x];
  p = Blend565(p, color, WeightFromAlpha(alpha));
  return p;
}

// Returns 0 outside the clip rectangle, which cannot be told apart from a stored 0.
u16 Surface::GetPixel(i32 x, i32 y) const {
  if (!raster::Inside(raster::ClipBox(*this), x, y)) return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

u16 Surface::InvertPixel(i32 x, i32 y) {
  if (!raster::Inside(raster::ClipBox(*this), x, y)) return 0;
  u16& p = pixels[static_cast<size_t>(y) * width + x];
  p = static_cast<u16>(~p);
  return p;
}

void Surface::PlotSubpixel(float x, float y, u16 color) {
  // Comparisons written so that NaN fails them: outside positions draw nothing.
  if (!pixels || !(x >= 0.0f && x < static_cast<float>(width)) || !(y >= 0.0f && y < static_cast<float>(height)))
    return;
  const float flx = std::floor(x), fly = std::floor(y);
  const i32 ix = static_cast<i32>(flx), iy = static_cast<i32>(fly);
  if (ix >= width || iy >= height) return;  // x just below width can round up
  const float fx = x - flx, fy = y - fly;
  // At the last column or row the neighbour folds onto the same pixel, which is then blended
  // twice.
  const i32 ix1 = ix + 1 < width ? ix + 1 : ix;
  const i32 iy1 = iy + 1 < height ? iy + 1 : iy;
  u16* row0 = pixels + static_cast<size_t>(iy) * width;
  u16* row1 = pixels + static_cast<size_t>(iy1) * width;
  // Positions less than 0.01 past a pixel's top-left corner on both axes write the colour
  // directly.
  if (fx < 0.01f && fy < 0.01f) {
    row0[ix] = color;
    return;
  }
  // Maps a coverage 0..1 to a weight 0..63; x = 10.25, y = 3.5 gives weights 23, 7, 23 and 7 for
  // the four pixels.
  auto weight = [](float w) { return (static_cast<u32>(static_cast<i32>(w * 255.0f)) & 255u) >> 2; };
  const float gx = 1.0f - fx, gy = 1.0f - fy;
  row0[ix] = Blend565(row0[ix], color, weight(gx * gy));
  row0[ix1] = Blend565(row0[ix1], color, weight(fx * gy));
  row1[ix] = Blend565(row1[ix], color, weight(gx * fy));
  row1[ix1] = Blend565(row1[ix1], color, weight(fx * fy));
}
