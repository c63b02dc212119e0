// Surface: the one image type of the program, a 5-6-5 pixel buffer with a
// clip rectangle, and every drawing operation on it.
//
// Layout: width x height pixels, row after row, stride = width (no padding).
// The clip rectangle is exclusive on the right and bottom and always lies
// inside the surface. Width and height are at most 65535.
//
// Ownership: a Surface frees the buffers it owns (from Create, CopyFrom,
// TakeOver, EncodeRuns, and blocks adopted with AttachPixels). A view
// (AttachView) or a borrowed buffer (AttachPixels with adopt = false, such as
// the framework's back buffer) is never freed by it, so forgetting Detach is
// harmless.
//
// Drawing never fails: whatever lies outside the source, the clip rectangle or
// the surface bounds (each operation names its rule) is silently dropped. A
// Surface with no pixels (empty, or holding only a run list) is drawn into and
// read from as if it were 0 x 0. Coordinates, sizes, radii and scales of any
// value are safe: out-of-range, non-finite or absurd values draw nothing or
// are clamped, and no operation loops longer than the visible area warrants.
//
// No virtual functions: BitmapFont and Landscape derive from it, so never
// delete a derived object through a Surface pointer.
#pragma once

#include "engine/graphics/pixel565.h"
#include "platform/types.h"

// Raster operations of BlitBlend / BlitBlendRect.
enum BlendMode : i32 {
  BlendAdd = 0,              // saturating t + s; source 0 skipped
  BlendSubtract = 1,         // clamped t - s; source 0 skipped
  BlendAnd = 2,              // t & s
  BlendOr = 3,               // t | s; source 0 skipped
  BlendXor = 4,              // t ^ s
  BlendNot = 5,              // ~s (the target is not read)
  BlendReverseSubtract = 6,  // clamped s - t; source 0 skipped
  BlendAddOrSubtract = 7,    // source green < 32: clamped s - t, else saturating t + s
};

// Operations of FillRectOp. Any other value stores 0.
enum RasterOp : i32 {
  RasterAdd = 0,      // saturating pixel + color
  RasterSubtract = 1, // clamped pixel - color
  RasterAnd = 2,
  RasterOr = 3,
  RasterXor = 4,
  RasterChecker = 8,  // color on the pixels whose x + y is odd
};

// Bit flags of Surface::Resize.
enum ResizeFlags : i32 {
  ResizeNearest = 1,   // BlitStretched of the original
  ResizeKeyAware = 2,  // key-aware 2x2 average at exactly half size
  ResizeFloat = 4,     // bilinear weights in floats
};

class Surface {
 public:
  u16 width = 0;
  u16 height = 0;
  u16* pixels = nullptr;      // null when empty or when only a run list is held
  u16* runList = nullptr;     // the run-length form (see EncodeRuns), or null
  u16 clipLeft = 0;
  u16 clipTop = 0;
  u16 clipRight = 0;          // exclusive
  u16 clipBottom = 0;         // exclusive
  u8 runsShapeOnly = 0;       // runs carry no pixel values
  u16 firstRow = 0;           // for a view into a run list: its first source row
  bool ownsMemory = false;    // Free deletes pixels and runList only when set

  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // ---- Lifecycle -----------------------------------------------------------

  // Frees, then allocates width x height uninitialised pixels. False (and the
  // Surface empty) when a size is negative or above 65535, or memory runs
  // out. A width or height of 0 gives an empty Surface and true.
  bool Create(i32 width, i32 height);
  // Create, then copy width x height pixels (which may lie in this Surface's
  // own buffer). False, leaving the Surface empty, when Create fails or
  // pixels is null.
  bool CreateFromPixels(const u16* pixels, i32 width, i32 height);
  // Deep copy of src's pixels at src's size, clip whole. A copy of itself
  // changes nothing and is true; a source holding only a run list gives false.
  bool CopyFrom(const Surface& src);
  // Uses the given buffer as this Surface's pixels without copying; size as
  // given, clip whole; returns 0. With adopt the Surface frees the buffer
  // later (through FreePixels: blocks from AllocPixels); without it the buffer
  // stays the caller's. An owned buffer held before is freed first. A size
  // outside 0..65535 or a null buffer leaves the Surface empty (result still 0).
  i32 AttachPixels(u16* pixels, i32 width, i32 height, bool adopt = true);
  // Takes other's buffers and size, clip whole; other ends up detached.
  void TakeOver(Surface& other);
  // A Surface sharing src's memory, never freed by it. For pixels, rows start
  // at src.pixels + y * src.width + x with a stride of width: exact for bands
  // of whole rows. A view that would reach outside src's buffer is empty.
  // For a run-list src: no pixels, the run of src that begins row y.
  void AttachView(const Surface& src, i32 x, i32 y, i32 width, i32 height);
  // Forgets pixels and run list without freeing them; size, clip and firstRow 0.
  void Detach();
  // Frees what it owns; size, clip, runsShapeOnly and firstRow 0.
  void Free();

  // ---- Clip rectangle --------------------------------------------------------

  // Each value is taken as an unsigned 16-bit number, then cut to the surface;
  // right below left is raised to left (likewise bottom), so the rectangle may
  // end up empty.
  void SetClipRect(i32 left, i32 top, i32 right, i32 bottom);
  void SetClipArea(i32 x, i32 y, i32 width, i32 height);
  void GetClipRect(i32& left, i32& top, i32& right, i32& bottom) const;
  bool IsClipped() const;

  // ---- Whole surface (clip rectangle when IsClipped) ------------------------

  void Clear();
  void Fill(u16 color);
  void AddColor(u16 color);
  // Saturating add at one pixel inside the clip rectangle; returns the new
  // value, or 0 outside the clip (nothing written).
  u16 AddPixel(i32 x, i32 y, u16 color);

  // ---- Copy family (copy clipping: source bounds, then clip rectangle) ------

  void BlitRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY);
  void Blit(const Surface& src, i32 x, i32 y);
  // Source pixel (srcX + k, srcY + j) lands on (dstX + w - 1 - k, dstY + j);
  // clipping never shifts the picture.
  void BlitMirrored(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY);
  // The source repeats as tiles (coordinates wrap); clip rectangle only.
  void BlitTiled(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY);
  void BlitTiledBlocks(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY);
  // Map (of exactly the source's size) value 0 keeps the target, 0xFFFF
  // copies, m blends with weight (m & 31) * 2.
  void BlitAlphaMapRect(const Surface& src, const Surface& alphaMap, i32 srcX, i32 srcY, i32 w, i32 h,
                        i32 dstX, i32 dstY);
  void BlitAlphaMap(const Surface& src, const Surface& alphaMap, i32 x, i32 y);
  // Mask value 0 keeps the target, m blends color with weight (m & 31) * 2.
  void BlitTintMapRect(const Surface& mask, u16 color, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX,
                       i32 dstY);
  void BlitTintMap(const Surface& mask, u16 color, i32 x, i32 y);
  // Opacity in the channels' low bits (red bit 11, green bit 5, blue bit 0).
  void BlitCodedAlpha(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY);
  // The whole source scaled to w x h, nearest texel, clip rectangle.
  void BlitScaled(const Surface& src, i32 x, i32 y, i32 w, i32 h, u16 key, u8 alpha, bool keyed);
  void BlitStretched(const Surface& src, i32 x, i32 y, i32 w, i32 h, u8 alpha);
  void BlitScaledAdd(const Surface& src, i32 x, i32 y, i32 w, i32 h);

  // ---- Blending blits (copy clipping) ---------------------------------------

  void BlitAlphaRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u8 alpha);
  void BlitAlpha(const Surface& src, i32 x, i32 y, u8 alpha);
  void BlitKeyedRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u16 key);
  void BlitKeyed(const Surface& src, i32 x, i32 y, u16 key);
  void BlitAlphaKeyedRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY,
                          u8 alpha, u16 key);
  void BlitAlphaKeyed(const Surface& src, i32 x, i32 y, u8 alpha, u16 key);
  void BlitBlendRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, i32 mode);
  void BlitBlend(const Surface& src, i32 x, i32 y, i32 mode);
  // target = (mask & target) | color; the two sources must have one size.
  void BlitAndOr(const Surface& colorSrc, const Surface& maskSrc, i32 x, i32 y);
  // Clears every pixel whose mask pixel has green below 43; false (nothing
  // changed) unless the mask has this Surface's size. Ignores the clip.
  bool ApplyGreenMask(const Surface& mask);
  // A frame over (left, top, right, bottom) built from src's 3 x 3 parts.
  void BlitFrame(const Surface& src, i32 left, i32 top, i32 right, i32 bottom, u8 alpha, u16 key,
                 bool keyed, i32 centreW, i32 centreH);

  // ---- Spans and pixels ------------------------------------------------------

  // Pixels x0..x1-1 of row y (x0..x1-1 of column x for DrawVLine). Surface
  // bounds: the clip rectangle is ignored. alpha 255 stores, else blends.
  void DrawHLine(i32 y, i32 x0, i32 x1, u16 color, u8 alpha);
  void DrawVLine(i32 x, i32 y0, i32 y1, u16 color, u8 alpha);
  // Clip rectangle.
  void PutPixel(i32 x, i32 y, u16 color);
  void PutPixelAlpha(i32 x, i32 y, u16 color, u8 alpha);
  u16 BlendPixel(i32 x, i32 y, u16 color, u8 alpha);  // always blends (255 -> weight 63)
  u16 GetPixel(i32 x, i32 y) const;                   // 0 outside the clip
  u16 InvertPixel(i32 x, i32 y);
  // A point at a fractional position spread over four pixels; surface bounds.
  void PlotSubpixel(float x, float y, u16 color);

  // ---- Lines (Bresenham; the end point is never drawn) ----------------------

  void DrawLine(i32 x0, i32 y0, i32 x1, i32 y1, u16 color);
  void DrawLineAlpha(i32 x0, i32 y0, i32 x1, i32 y1, u16 color, u8 alpha);
  void DrawLineAdd(i32 x0, i32 y0, i32 x1, i32 y1, u16 color);
  // A 3 x 3 brush of solid spans per step (surface bounds); width is unused.
  void DrawThickLine(i32 x0, i32 y0, i32 x1, i32 y1, i32 width, u16 color);
  // coords holds count values, two per point.
  void DrawPolyline(const i32* coords, i32 count, u16 color, bool closed);

  // ---- Rectangles --------------------------------------------------------------

  void FillRect(i32 left, i32 top, i32 right, i32 bottom, u16 color, u8 alpha);
  // Meant for rectangles known to lie inside the surface; cut to the surface
  // bounds anyway.
  void FillRectNoClip(i32 left, i32 top, i32 right, i32 bottom, u16 color, u8 alpha);
  void FillRectOp(i32 left, i32 top, i32 right, i32 bottom, u16 color, i32 op);
  void DrawRect(i32 left, i32 top, i32 right, i32 bottom, u16 color, u8 alpha);
  void InvertRect(i32 x, i32 y, i32 width, i32 height);

  // ---- Circles and ellipses ------------------------------------------------------
  // Radii above kMaxRadius draw nothing.

  static constexpr i32 kMaxRadius = 32767;
  void DrawCircle(i32 cx, i32 cy, i32 r, u16 color, u8 alpha);
  void FillCircle(i32 cx, i32 cy, i32 r, u16 color, u8 alpha);
  void DrawCircleAlpha(i32 cx, i32 cy, i32 r, u16 color, u8 alpha);
  void FillCircleAdd(i32 cx, i32 cy, i32 r, u16 color);
  void FillCircleDithered(i32 cx, i32 cy, i32 r, u16 color, u8 alpha);
  void FillCircleTextured(const Surface& texture, i32 cx, i32 cy, i32 r, u16 color, u8 alpha);
  void DrawEllipse(i32 cx, i32 cy, i32 rx, i32 ry, u16 color);
  void DrawHyperbola(i32 cx, i32 cy, i32 a, i32 b, u16 color);

  // ---- Whole-image pixel operations ------------------------------------------

  void ReplaceColor(u16 from, u16 to);
  void OutlineColorAt(i32 x, i32 y, u16 shapeColor, u16 fromColor, u16 toColor);
  void OutlineColor(u16 shapeColor, u16 fromColor, u16 toColor);
  void OutlineShapes(u16 backColor, u16 outlineColor);

  // ---- Textured quads, polygons -----------------------------------------------

  // src rotated (cos, sin) and scaled about its point (pivotX, pivotY), which
  // lands on (x, y). Nearest texel, key skipped, clip rectangle.
  void BlitRotated(const Surface& src, i32 x, i32 y, i32 pivotX, i32 pivotY, float cos, float sin,
                   float scale, u8 alpha, u16 key);
  // The same quad with key-aware bilinear samples and soft edges; alpha is
  // not used; surface bounds.
  void BlitRotatedSmooth(const Surface& src, i32 x, i32 y, i32 pivotX, i32 pivotY, float cos, float sin,
                         float scale, u8 alpha, u16 key);
  // Convex quad, corners clockwise on the screen; spans through DrawHLine.
  void FillQuad(i32 x0, i32 y0, i32 x1, i32 y1, i32 x2, i32 y2, i32 x3, i32 y3, u16 color, u8 alpha);
  // Even-odd polygon of count (x, y) points; spans through DrawHLine.
  void FillPolygon(const i32* points, i32 count, u16 color, u8 alpha);

  // ---- Resizing ------------------------------------------------------------------

  // Resamples in place. Same size: true. False when memory runs out: unchanged
  // when the working copy fails, empty when the new buffer fails. A size
  // outside 1..65535 gives false and changes nothing.
  bool Resize(i32 width, i32 height, i32 flags, u16 key);
  bool ResizeInto(const Surface& src, i32 width, i32 height, i32 flags, u16 key);

  // ---- Run-length form (RunList) -------------------------------------------------
  // A stream of runs (count, x, y, then count pixels unless shape-only) in row
  // order, ended by a count of 0. A run never crosses a row end.

  bool EncodeRuns(u16 key, bool shapeOnly);
  i32 CountNonKey(u16 key) const;
  bool HasRuns() const { return runList != nullptr; }
  i32 RunListLength() const;
  const u16* FindRunAtRow(i32 row) const;
  // Stores every run's pixels at their places, inside the clip rectangle.
  void BlitRuns(const Surface& src, i32 x, i32 y);
  void BlitRunsRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u8 alpha,
                    bool mirrored);
  void BlitRunsColorRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY,
                         u16 color);
};

// Narrows a Surface's clip rectangle for the life of the object and puts the
// previous one back on every way out (callers that narrow g_screen's clip
// must restore it).
class ClipScope {
 public:
  ClipScope(Surface& s, i32 left, i32 top, i32 right, i32 bottom) : m_surface(s) {
    s.GetClipRect(m_left, m_top, m_right, m_bottom);
    s.SetClipRect(left, top, right, bottom);
  }
  ~ClipScope() { m_surface.SetClipRect(m_left, m_top, m_right, m_bottom); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Surface& m_surface;
  i32 m_left, m_top, m_right, m_bottom;
};

// k for n = 2^k with 2 <= n <= 4096, else 0.
i32 PowerOfTwoShift(i32 n);
// Packs 8-bit channels into 5-6-5, raising a channel by one at the fraction of
// pixel positions its cut-off low bits stand for (an 8 x 8 ordered pattern).
u16 Dither565(i32 r, i32 g, i32 b, i32 x, i32 y);

// The Surface over the framework's back buffer that every screen draws into.
extern Surface g_screen;
