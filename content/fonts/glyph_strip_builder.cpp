#include "content/fonts/glyph_strip_builder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace content {
namespace {

bool HasInk(const GlyphCoverage& g) { return g.width > 0 && g.rows > 0; }

Rgb Mix(Rgb from, Rgb to, int weight) {
  auto channel = [weight](int a, int b) { return static_cast<uint8_t>(a + ((b - a) * weight + 127) / 255); };
  return Rgb{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

// Below this coverage a pixel does not earn an outline around it: faint
// anti-aliasing fringes would otherwise thicken the outline.
constexpr int kOutlineThreshold = 96;
// Below this coverage a pixel of a font without outline stays transparent.
constexpr int kSolidThreshold = 128;

// A glyph in its final colours, one pixel larger than its coverage on every
// side (room for the outline); pen coordinates of its top-left pixel.
struct Painted {
  int x = 0;
  int top = 0;  // rows above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::optional<Rgb>> pixels;
  int inkLeft = 0;  // pen columns of the first and one past the last painted column
  int inkRight = 0;
};

Painted Paint(const GlyphCoverage& g, const StripStyle& style) {
  Painted p;
  p.x = g.left - 1;
  p.top = g.top + 1;
  p.width = g.width + 2;
  p.rows = g.rows + 2;
  p.pixels.assign(static_cast<size_t>(p.width) * p.rows, std::nullopt);
  auto coverageAt = [&](int px, int py) -> int {
    const int gx = px - 1;
    const int gy = py - 1;
    if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.rows) return 0;
    return g.coverage[static_cast<size_t>(gy) * g.width + gx];
  };
  int first = p.width;
  int last = -1;
  for (int py = 0; py < p.rows; ++py) {
    for (int px = 0; px < p.width; ++px) {
      const int c = coverageAt(px, py);
      std::optional<Rgb> out;
      if (!style.outlined) {
        if (c >= kSolidThreshold) out = style.textColor;
      } else if (c > 0) {
        out = Mix(kOutlineRgb, style.textColor, c);
      } else {
        bool nearInk = false;
        for (int dy = -1; dy <= 1 && !nearInk; ++dy)
          for (int dx = -1; dx <= 1 && !nearInk; ++dx) nearInk = coverageAt(px + dx, py + dy) >= kOutlineThreshold;
        if (nearInk) out = kOutlineRgb;
      }
      if (out) {
        first = std::min(first, px);
        last = std::max(last, px);
      }
      p.pixels[static_cast<size_t>(py) * p.width + px] = out;
    }
  }
  if (last >= 0) {
    p.inkLeft = p.x + first;
    p.inkRight = p.x + last + 1;
  }
  return p;
}

// The cell of a painted glyph: its pen column and width. It starts as the
// advance from the pen position, widened by the outline on both sides. A
// negative adjustment trims blank columns, from the right side first;
// painted pixels are never cut, so a glyph whose ink overhangs its advance
// widens its cell.
std::pair<int, int> CellSpan(const GlyphCoverage& g, const Painted& painted, const StripStyle& style) {
  const int pad = style.outlined ? 1 : 0;
  int left = -pad;
  int right = g.advance + pad;
  const bool inked = painted.inkRight > painted.inkLeft;
  if (inked) {
    for (int n = style.advanceAdjust; n < 0; ++n) {
      if (right > painted.inkRight) --right;
      else if (left < painted.inkLeft) ++left;
    }
  } else if (style.advanceAdjust < 0) {
    right = std::max(left + 1, right + style.advanceAdjust);
  }
  if (style.advanceAdjust > 0) right += style.advanceAdjust;
  if (inked) {
    left = std::min(left, painted.inkLeft);
    right = std::max(right, painted.inkRight);
  }
  return {left, std::clamp(right - left, 1, kMaxGlyphWidth)};
}

}  // namespace

int GlyphCellWidth(const GlyphCoverage& glyph, const StripStyle& style) {
  return CellSpan(glyph, Paint(glyph, style), style).second;
}

GlyphStrip BuildGlyphStrip(const std::vector<GlyphCoverage>& glyphs, const StripStyle& style) {
  const int pad = style.outlined ? 1 : 0;
  int ascent = 0;
  int descent = 0;
  for (const GlyphCoverage& g : glyphs) {
    if (!HasInk(g)) continue;
    ascent = std::max(ascent, g.top);
    descent = std::max(descent, g.rows - g.top);
  }
  int glyphHeight = ascent + descent + 2 * pad;
  // Rows a short font must add are split above and below the glyphs, so
  // that text stays centred in its cell.
  const int extra = std::max(0, style.minGlyphHeight - glyphHeight);
  glyphHeight += extra;
  int baselineRow = 1 + extra / 2 + pad + ascent;
  if (style.maxGlyphHeight > 0 && glyphHeight > style.maxGlyphHeight) {
    baselineRow -= glyphHeight - style.maxGlyphHeight;
    glyphHeight = style.maxGlyphHeight;
  }

  struct Cell {
    Painted painted;
    int left;  // pen column of the cell's first column
    int width;
  };
  std::vector<Cell> cells;
  int stripWidth = 0;
  for (const GlyphCoverage& g : glyphs) {
    Painted painted = Paint(g, style);
    const auto [left, width] = CellSpan(g, painted, style);
    cells.push_back({std::move(painted), left, width});
    stripWidth += width + 1;
  }

  GlyphStrip strip;
  strip.baseline = baselineRow;
  strip.image = RgbImage(std::max(1, stripWidth - 1), glyphHeight + 1, kKeyRgb);
  int x0 = 0;
  for (const Cell& cell : cells) {
    strip.offsets.push_back(x0);
    strip.widths.push_back(cell.width);
    for (int x = 0; x < cell.width; ++x) strip.image.At(x0 + x, 0) = kMarkerRgb;
    const Painted& p = cell.painted;
    for (int py = 0; py < p.rows; ++py) {
      const int row = baselineRow - p.top + py;
      if (row < 1 || row > glyphHeight) continue;
      for (int px = 0; px < p.width; ++px) {
        const int col = p.x + px - cell.left;
        const std::optional<Rgb>& pixel = p.pixels[static_cast<size_t>(py) * p.width + px];
        if (pixel && col >= 0 && col < cell.width) strip.image.At(x0 + col, row) = *pixel;
      }
    }
    x0 += cell.width + 1;
  }
  return strip;
}

}  // namespace content
