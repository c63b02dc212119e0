// Whole-image pixel operations: colour replacement and outlines.
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

// When IsClipped() is false the buffer is scanned as one run of width * height pixels; otherwise
// only the clip rectangle's rows are.
void Surface::ReplaceColor(u16 from, u16 to) {
  if (!pixels) return;
  if (!IsClipped()) {
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i)
      if (pixels[i] == from) pixels[i] = to;
    return;
  }
  for (i32 y = clipTop; y < clipBottom; ++y) {
    u16* row = pixels + static_cast<size_t>(y) * width;
    for (i32 x = clipLeft; x < clipRight; ++x)
      if (row[x] == from) row[x] = to;
  }
}

// The centre must lie in the surface and hold shapeColor; only neighbours inside the clip
// rectangle are recoloured.
void Surface::OutlineColorAt(i32 x, i32 y, u16 shapeColor, u16 fromColor, u16 toColor) {
  if (!raster::Inside(raster::BoundsBox(*this), x, y)) return;
  if (pixels[static_cast<size_t>(y) * width + x] != shapeColor) return;
  const raster::Box clip = raster::ClipBox(*this);
  for (i32 ny = y - 1; ny <= y + 1; ++ny)
    for (i32 nx = x - 1; nx <= x + 1; ++nx) {
      if ((nx == x && ny == y) || !raster::Inside(clip, nx, ny)) continue;
      u16& p = pixels[static_cast<size_t>(ny) * width + nx];
      if (p == fromColor) p = toColor;
    }
}

void Surface::OutlineColor(u16 shapeColor, u16 fromColor, u16 toColor) {
  // An empty clip rectangle or a surface without pixels leaves everything unchanged.
  if (!pixels || clipLeft >= clipRight || clipTop >= clipBottom) return;
  const i32 right = clipRight - 1, bottom = clipBottom - 1;
  // The border, where neighbours may fall outside the clip rectangle.
  OutlineColorAt(0, 0, shapeColor, fromColor, toColor);
  OutlineColorAt(right, 0, shapeColor, fromColor, toColor);
  OutlineColorAt(right, bottom, shapeColor, fromColor, toColor);
  OutlineColorAt(0, bottom, shapeColor, fromColor, toColor);
  for (i32 x = clipLeft; x < right; ++x) {
    OutlineColorAt(x, 0, shapeColor, fromColor, toColor);
    OutlineColorAt(x, bottom, shapeColor, fromColor, toColor);
  }
  for (i32 y = clipTop; y < bottom; ++y) {
    OutlineColorAt(0, y, shapeColor, fromColor, toColor);
    OutlineColorAt(right, y, shapeColor, fromColor, toColor);
  }
  // The inner pixels, whose neighbours all lie inside; changes are seen by
  // later pixels of the scan.
  for (i32 y = clipTop + 1; y < bottom; ++y)
    for (i32 x = clipLeft + 1; x < right; ++x) {
      // Inner neighbours need no bounds test, as the inner range stays one pixel within the clip
      // rectangle on every side.
      if (pixels[static_cast<size_t>(y) * width + x] != shapeColor) continue;
      for (i32 ny = y - 1; ny <= y + 1; ++ny)
        for (i32 nx = x - 1; nx <= x + 1; ++nx) {
          u16& p = pixels[static_cast<size_t>(ny) * width + nx];
          // The centre is excluded so that a shapeColor equal to fromColor does not recolour the
          // shape pixel itself.
          if (p == fromColor && (nx != x || ny != y)) p = toColor;
        }
    }
}

void Surface::OutlineShapes(u16 backColor, u16 outlineColor) {
  if (!pixels) return;
  for (i32 y = clipTop; y < clipBottom; ++y)
    for (i32 x = clipLeft; x < clipRight; ++x) {
      const u16 p = GetPixel(x, y);
      // Outline pixels are skipped as sources, so outlines painted earlier in the scan do not
      // spread further.
      if (p == backColor || p == outlineColor) continue;
      // GetPixel reads 0 outside the clip rectangle and PutPixel ignores those positions, so
      // neighbours beyond the clip stay unchanged even when backColor is 0.
      for (i32 ny = y - 1; ny <= y + 1; ++ny)
        for (i32 nx = x - 1; nx <= x + 1; ++nx)
          if ((nx != x || ny != y) && GetPixel(nx, ny) == backColor) PutPixel(nx, ny, outlineColor);
    }
}
