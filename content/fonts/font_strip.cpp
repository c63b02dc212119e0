#include "content/fonts/font_strip.h"

#include <algorithm>
#include <vector>

#include "content/fonts/font_slots.h"
#include "content/fonts/freetype_glyphs.h"

namespace content {

bool MakeFontStrip(const FontSpec& spec, const std::string& fontDir, GlyphStrip& strip, std::string& error) {
  std::vector<GlyphCoverage> glyphs;
  if (!RenderGlyphs(fontDir + "/" + spec.faceFile, spec.pixelSize, spec.render, glyphs, error)) return false;
  StripStyle style;
  style.textColor = spec.textColor;
  style.outlined = spec.outlined;
  style.advanceAdjust = spec.advanceAdjust;
  // Line height = glyph height + line spacing must stay at least 1.
  style.minGlyphHeight = std::max(1, 1 - TightestLineSpacing(spec.name));
  strip = BuildGlyphStrip(glyphs, style);
  return true;
}

}  // namespace content
