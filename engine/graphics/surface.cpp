// Surface lifecycle, clip rectangle and whole-surface operations.
#include "engine/graphics/surface.h"

#include <cstring>

#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface_clip.h"

Surface g_screen;

namespace {

// Zero is accepted, so a 0-sized request gives an empty Surface rather than an error; the upper
// bound of 65535 matches the u16 width and height fields.
bool ValidSize(i32 width, i32 height) { return width >= 0 && height >= 0 && width <= 65535 && height <= 65535; }

// Runs a row operation over the whole buffer in pieces whose length fits i32.
template <typename Op>
void ForWholeBuffer(u16* pixels, size_t count, Op op) {
  // Each piece is at most 2^30 pixels, so its length fits the i32 that row operations take. The
  // largest surface, 65535 x 65535 = 4294836225 pixels, runs as three full pieces plus one of
  // 1073610753.
  constexpr size_t kPiece = size_t{1} << 30;
  while (count > 0) {
    const size_t n = count < kPiece ? count : kPiece;
    op(pixels, static_cast<i32>(n));
    pixels += n;
    count -= n;
  }
}

}  // namespace

Surface::~Surface() { Free(); }

// Views and borrowed buffers only lose their pointers here. The zeroed size and clip make every
// later operation treat the Surface as 0 x 0.
void Surface::Free() {
  if (ownsMemory) {
    FreePixels(pixels);
    FreePixels(runList);
  }
  pixels = nullptr;
  runList = nullptr;
  ownsMemory = false;
  width = height = 0;
  clipLeft = clipTop = clipRight = clipBottom = 0;
  runsShapeOnly = 0;
  firstRow = 0;
}

// Unlike Free, runsShapeOnly is left as it was, so callers that need it cleared do that
// themselves.
void Surface::Detach() {
  pixels = nullptr;
  runList = nullptr;
  ownsMemory = false;
  width = height = 0;
  clipLeft = clipTop = clipRight = clipBottom = 0;
  firstRow = 0;
}

bool Surface::Create(i32 w, i32 h) {
  Free();
  if (!ValidSize(w, h)) return false;
  // Free has already emptied the Surface, so a 0-sized request returns true with nothing
  // allocated.
  if (w == 0 || h == 0) return true;
  u16* block = AllocPixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (!block) return false;
  pixels = block;
  ownsMemory = true;
  width = static_cast<u16>(w);
  height = static_cast<u16>(h);
  SetClipRect(0, 0, w, h);
  return true;
}

bool Surface::CreateFromPixels(const u16* source, i32 w, i32 h) {
  // The source may lie in this Surface's own buffer: copy before freeing.
  if (!ValidSize(w, h) || (!source && w > 0 && h > 0)) {
    Free();
    return false;
  }
  // The product is taken in size_t because 65535 * 65535 does not fit in i32.
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  u16* block = count ? AllocPixels(count) : nullptr;
  if (count && !block) {
    Free();
    return false;
  }
  if (count) std::memcpy(block, source, count * sizeof(u16));
  Free();
  // A zero count leaves the Surface empty; no block was allocated, so nothing leaks.
  if (!count) return true;
  pixels = block;
  ownsMemory = true;
  width = static_cast<u16>(w);
  height = static_cast<u16>(h);
  SetClipRect(0, 0, w, h);
  return true;
}

bool Surface::CopyFrom(const Surface& src) {
  if (&src == this) return true;
  if (!src.pixels && (src.width || src.height || src.runList)) {
    Free();
    return false;
  }
  // A source with no pixels and no size passes 0 x 0, which gives an empty copy and true.
  return CreateFromPixels(src.pixels, src.pixels ? src.width : 0, src.pixels ? src.height : 0);
}

i32 Surface::AttachPixels(u16* buffer, i32 w, i32 h, bool adopt) {
  if (buffer == pixels) {
    // Re-attaching the buffer held now: only size, clip and ownership change.
    pixels = nullptr;
    ownsMemory = false;
  }
  // Any owned run list is still freed here, even when the pixel buffer is being re-attached.
  Free();
  if (!buffer || !ValidSize(w, h) || w == 0 || h == 0) {
    // A rejected adopted buffer is freed at once, because no Surface will own it.
    if (adopt) FreePixels(buffer);
    return 0;
  }
  pixels = buffer;
  ownsMemory = adopt;
  width = static_cast<u16>(w);
  height = static_cast<u16>(h);
  SetClipRect(0, 0, w, h);
  return 0;
}

void Surface::TakeOver(Surface& other) {
  if (&other == this) return;
  Free();
  pixels = other.pixels;
  runList = other.runList;
  ownsMemory = other.ownsMemory;
  runsShapeOnly = other.runsShapeOnly;
  firstRow = other.firstRow;
  width = other.width;
  height = other.height;
  // The clip is reset to the whole surface instead of being taken from other.
  clipLeft = clipTop = 0;
  clipRight = width;
  clipBottom = height;
  // other's ownsMemory becomes false, so its destructor will not free the buffers moved here.
  other.Detach();
  other.runsShapeOnly = 0;
}

void Surface::AttachView(const Surface& src, i32 x, i32 y, i32 w, i32 h) {
  if (&src == this) return;
  Free();
  if (!ValidSize(w, h) || w == 0 || h == 0 || x < 0 || y < 0) return;
  if (src.pixels) {
    // The bounds check runs in i64 to avoid overflow. For a 100 x 50 src with x = 10, y = 5, w =
    // 20 and h = 3, start is 510 and end is 570, within the 5000 pixels.
    const i64 start = static_cast<i64>(y) * src.width + x;
    const i64 end = start + static_cast<i64>(w) * h;
    if (end > static_cast<i64>(src.width) * src.height) return;
    pixels = src.pixels + start;
  } else if (src.runList) {
    // For a run list, x is ignored and the view starts at the run that begins row y.
    runList = const_cast<u16*>(src.FindRunAtRow(y));
    runsShapeOnly = src.runsShapeOnly;
    firstRow = static_cast<u16>(y > 65535 ? 65535 : y);
  } else {
    return;
  }
  ownsMemory = false;
  width = static_cast<u16>(w);
  height = static_cast<u16>(h);
  SetClipRect(0, 0, w, h);
}

void Surface::SetClipRect(i32 left, i32 top, i32 right, i32 bottom) {
  // Negative values wrap through u16 and are then clamped. On a 320-wide surface, left = -1
  // becomes 65535, is clamped to 320, and raises right to 320, so the clip is empty.
  u32 l = static_cast<u16>(left), t = static_cast<u16>(top);
  u32 r = static_cast<u16>(right), b = static_cast<u16>(bottom);
  if (l > width) l = width;
  if (t > height) t = height;
  r = r < l ? l : (r > width ? width : r);
  b = b < t ? t : (b > height ? height : b);
  clipLeft = static_cast<u16>(l);
  clipTop = static_cast<u16>(t);
  clipRight = static_cast<u16>(r);
  clipBottom = static_cast<u16>(b);
}

void Surface::SetClipArea(i32 x, i32 y, i32 w, i32 h) {
  // The sums are formed in u32 so they never overflow as signed values; SetClipRect then cuts them
  // to 16 bits.
  SetClipRect(x, y, static_cast<i32>(static_cast<u32>(x) + static_cast<u32>(w)),
              static_cast<i32>(static_cast<u32>(y) + static_cast<u32>(h)));
}

void Surface::GetClipRect(i32& left, i32& top, i32& right, i32& bottom) const {
  left = clipLeft;
  top = clipTop;
  right = clipRight;
  bottom = clipBottom;
}

bool Surface::IsClipped() const {
  return clipLeft != 0 || clipTop != 0 || clipRight != width || clipBottom != height;
}

void Surface::Clear() { Fill(0); }

void Surface::Fill(u16 color) {
  if (!pixels) return;
  // The whole surface is passed, and FillRect's clipping limits the fill to the clip rectangle;
  // alpha 255 makes it store rather than blend.
  if (IsClipped()) {
    FillRect(0, 0, width, height, color, 255);
  } else if (color == 0) {
    // Zero is the all-bits-clear value, so a byte fill gives the same result as a pixel fill.
    std::memset(pixels, 0, static_cast<size_t>(width) * height * sizeof(u16));
  } else {
    ForWholeBuffer(pixels, static_cast<size_t>(width) * height,
                   [color](u16* p, i32 n) { raster::Rows().fill(p, n, color); });
  }
}

void Surface::AddColor(u16 color) {
  if (!pixels) return;
  if (IsClipped()) {
    FillRectOp(0, 0, width, height, color, RasterAdd);
  } else {
    ForWholeBuffer(pixels, static_cast<size_t>(width) * height,
                   [color](u16* p, i32 n) { raster::Rows().addColor(p, n, color); });
  }
}

u16 Surface::AddPixel(i32 x, i32 y, u16 color) {
  // The clip check also guards the index: a Surface without pixels has a 0 x 0 clip and returns
  // here.
  if (!raster::Inside(raster::ClipBox(*this), x, y)) return 0;
  u16& p = pixels[static_cast<size_t>(y) * width + x];
  p = AddSat565(p, color);
  return p;
}
