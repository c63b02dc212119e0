/*
 * Cuts a rectangle of a source surface into one of several glyph sprite forms and draws it back.
 * Each Create first cuts the request to the source with CutFromSource, then builds its form: a
 * keyed copy, a run stream built in two passes (runs gathered into growable arrays, then packed
 * into one u16 block), coordinate pairs with colours and bounds, or an AND mask plus an OR colour
 * surface. The run and pixel-list Draw methods clip to the target's clip rectangle themselves; the
 * plain and masked kinds leave drawing to Surface blits.
 */
#include "engine/graphics/glyph_sprite.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

struct CutRect {
  i32 x, y, w, h;
};

// The rectangle cut to the source; false when nothing of it lies inside.
bool CutFromSource(const Surface& source, i32 x, i32 y, i32 w, i32 h, CutRect& out) {
  if (!source.pixels) return false;
  // A zero side means the rest of the source from x or y: x 10, w 0 on a 64-wide source gives
  // right 64, so width 54.
  if (w == 0) w = source.width;
  if (h == 0) h = source.height;
  // 64-bit, so x + w cannot wrap; a negative x or y only loses what lies before 0, e.g. x -5, w 20
  // gives left 0, width 15.
  const i64 left = std::max<i64>(x, 0);
  const i64 top = std::max<i64>(y, 0);
  const i64 right = std::min<i64>(static_cast<i64>(x) + w, source.width);
  const i64 bottom = std::min<i64>(static_cast<i64>(y) + h, source.height);
  // Also rejects negative sizes and rectangles lying wholly beside, above or below the source.
  if (right <= left || bottom <= top) return false;
  out = {static_cast<i32>(left), static_cast<i32>(top), static_cast<i32>(right - left),
         static_cast<i32>(bottom - top)};
  return true;
}

// Uses source.width as the row stride, as every loop here does.
const u16* SourceRow(const Surface& source, i32 x, i32 y) {
  return source.pixels + static_cast<size_t>(y) * source.width + x;
}

// One run of opaque pixels found while scanning, before the stream is built.
struct PendingRun {
  i32 x, y, n, first;  // first: index of its first pixel in the pixel buffer
};

// Runs shorter than this are copied pixel by pixel.
constexpr i32 kBlockCopyRun = 64;

}  // namespace

bool GlyphSprite::Create(const Surface&, i32, i32, i32, i32) { return false; }
void GlyphSprite::Draw(Surface&, i32, i32, i32) const {}

// The pixel-list kind has no GlyphSpriteKind value and is not made here.
GlyphSprite* NewGlyphSprite(i32 kind) {
  switch (kind) {
    case GlyphSpriteMasked:
      return new (std::nothrow) MaskedGlyphSprite;
    case GlyphSpriteRuns:
      return new (std::nothrow) RleGlyphSprite;
    case GlyphSpritePlain:
      return new (std::nothrow) PlainGlyphSprite;
    default:
      return nullptr;
  }
}

// ---- Plain -------------------------------------------------------------------

bool PlainGlyphSprite::Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) {
  CutRect r;
  if (!CutFromSource(source, x, y, w, h, r) || !m_surface.Create(r.w, r.h)) return false;
  m_surface.BlitRect(source, r.x, r.y, r.w, r.h, 0, 0);
  return true;
}

void PlainGlyphSprite::Draw(Surface& target, i32 x, i32 y, i32 alpha) const {
  // Clamped before narrowing, so 300 draws as 255 and -4 as 0 rather than wrapping.
  target.BlitAlphaKeyed(m_surface, x, y, static_cast<u8>(std::clamp(alpha, 0, 255)), ColorKey);
}

// ---- Runs --------------------------------------------------------------------

RleGlyphSprite::~RleGlyphSprite() { delete[] m_stream; }

bool RleGlyphSprite::Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) {
  CutRect r;
  if (!CutFromSource(source, x, y, w, h, r)) return false;
  // First pass: every non-key pixel in row-major order, plus each run's place; the stream size is
  // known only after both are complete.
  GrowArray<u16> opaque;
  GrowArray<PendingRun> runs;
  opaque.m_growBy = 64;
  runs.m_growBy = 16;
  for (i32 row = 0; row < r.h; ++row) {
    const u16* src = SourceRow(source, r.x, r.y + row);
    i32 col = 0;
    while (col < r.w) {
      if (src[col] == ColorKey) {
        ++col;
        continue;
      }
      // first is where this run's pixels start in opaque, so packing copies them with one memcpy.
      PendingRun run{col, row, 0, opaque.m_count};
      for (; col < r.w && src[col] != ColorKey; ++col)
        if (!opaque.Add(src[col])) return false;
      run.n = opaque.m_count - run.first;
      if (!runs.Add(run)) return false;
    }
  }
  // 1 word for the count, 3 header words per run, then every pixel: runs of 5 and 3 pixels give 1
  // + 6 + 8 = 15.
  const size_t words = 1 + 3 * static_cast<size_t>(runs.m_count) + static_cast<size_t>(opaque.m_count);
  u16* stream = new (std::nothrow) u16[words];
  if (!stream) return false;
  u16* out = stream;
  *out++ = static_cast<u16>(runs.m_count);
  for (i32 i = 0; i < runs.m_count; ++i) {
    const PendingRun& run = runs.m_data[i];
    *out++ = static_cast<u16>(run.x);
    *out++ = static_cast<u16>(run.y);
    *out++ = static_cast<u16>(run.n);
    std::memcpy(out, opaque.m_data + run.first, sizeof(u16) * run.n);
    out += run.n;
  }
  // Swapped only once the new stream is complete, so a failed Create keeps the previous sprite.
  delete[] m_stream;
  m_stream = stream;
  m_streamLength = static_cast<i32>(words);
  return true;
}

void RleGlyphSprite::Draw(Surface& target, i32 x, i32 y, i32) const {
  if (!m_stream || !target.pixels) return;
  const u16* in = m_stream;
  const i32 runCount = *in++;
  for (i32 i = 0; i < runCount; ++i) {
    const i64 tx = static_cast<i64>(x) + in[0];
    const i64 ty = static_cast<i64>(y) + in[1];
    const i32 n = in[2];
    const u16* src = in + 3;
    in += 3 + n;
    if (ty < target.clipTop || ty >= target.clipBottom) continue;
    const i64 from = std::max<i64>(tx, target.clipLeft);
    const i64 to = std::min<i64>(tx + n, target.clipRight);
    if (from >= to) continue;
    u16* dst = target.pixels + static_cast<size_t>(ty) * target.width + from;
    // Skips pixels cut off on the left: tx -3, n 10, clipLeft 0 gives from 0, to 7, src advanced
    // 3, 7 pixels copied.
    src += from - tx;
    const i32 count = static_cast<i32>(to - from);
    if (count >= kBlockCopyRun) {
      std::memcpy(dst, src, sizeof(u16) * count);
    } else {
      for (i32 k = 0; k < count; ++k) dst[k] = src[k];
    }
  }
}

// ---- Pixel list ----------------------------------------------------------------

bool PixelListGlyphSprite::Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) {
  CutRect r;
  if (!CutFromSource(source, x, y, w, h, r)) return false;
  // Freed only after the cut succeeds: a missed rectangle keeps the old list, an allocation
  // failure below leaves none.
  m_coords.Free();
  m_colors.Free();
  m_coords.m_growBy = 6;
  m_colors.m_growBy = 6;
  m_minX = m_maxX = m_minY = m_maxY = 0;
  for (i32 row = 0; row < r.h; ++row) {
    const u16* src = SourceRow(source, r.x, r.y + row);
    for (i32 col = 0; col < r.w; ++col) {
      if (src[col] == ColorKey) continue;
      // Pair i (column, row) belongs to colour i.
      if (!m_coords.Add(static_cast<u16>(col)) || !m_coords.Add(static_cast<u16>(row)) || !m_colors.Add(src[col])) {
        m_coords.Free();
        m_colors.Free();
        return false;
      }
    }
  }
  for (i32 i = 0; i < m_colors.m_count; ++i) {
    const i32 px = m_coords.m_data[2 * i];
    const i32 py = m_coords.m_data[2 * i + 1];
    // The first pixel seeds all four bounds; with no pixels they stay 0.
    if (i == 0) {
      m_minX = m_maxX = px;
      m_minY = m_maxY = py;
      continue;
    }
    m_minX = std::min(m_minX, px);
    m_maxX = std::max(m_maxX, px);
    m_minY = std::min(m_minY, py);
    m_maxY = std::max(m_maxY, py);
  }
  return true;
}

void PixelListGlyphSprite::Draw(Surface& target, i32 x, i32 y, i32) const {
  if (!target.pixels) return;
  for (i32 i = 0; i < m_colors.m_count; ++i) {
    const i64 px = static_cast<i64>(x) + m_coords.m_data[2 * i];
    const i64 py = static_cast<i64>(y) + m_coords.m_data[2 * i + 1];
    // Each pixel is clipped on its own, so only visible pixels are written.
    if (px < target.clipLeft || px >= target.clipRight || py < target.clipTop || py >= target.clipBottom) continue;
    target.pixels[static_cast<size_t>(py) * target.width + static_cast<size_t>(px)] = m_colors.m_data[i];
  }
}

// ---- Masked --------------------------------------------------------------------

bool MaskedGlyphSprite::Create(const Surface& source, i32 x, i32 y, i32 w, i32 h) {
  CutRect r;
  // Any failure, a missed rectangle included, leaves both surfaces freed rather than one half
  // built.
  if (!CutFromSource(source, x, y, w, h, r) || !m_mask.Create(r.w, r.h) || !m_color.Create(r.w, r.h)) {
    m_mask.Free();
    m_color.Free();
    return false;
  }
  for (i32 row = 0; row < r.h; ++row) {
    const u16* src = SourceRow(source, r.x, r.y + row);
    u16* mask = m_mask.pixels + static_cast<size_t>(row) * r.w;
    u16* color = m_color.pixels + static_cast<size_t>(row) * r.w;
    for (i32 col = 0; col < r.w; ++col) {
      const bool key = src[col] == ColorKey;
      // A key pixel keeps the target (AND 0xFFFF, OR 0); an opaque one replaces it (AND 0, OR the
      // colour).
      mask[col] = key ? 0xFFFF : 0;
      color[col] = key ? 0 : src[col];
    }
  }
  return true;
}

void MaskedGlyphSprite::Draw(Surface& target, i32 x, i32 y, i32) const { target.BlitAndOr(m_color, m_mask, x, y); }
