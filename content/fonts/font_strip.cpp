#include "content/fonts/font_strip.h"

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
  // Lines of a drawn font stand at least an em and a pixel apart (outlines
  // may overlap by a pixel); the game's negative line spacings are meant to
  // take up spare rows above and below the glyphs.
  const int comfortable = spec.pixelSize + 1 + (spec.outlined ? 1 : 0);
  style.minGlyphHeight = RequiredGlyphHeight(spec.name, comfortable);
  strip = BuildGlyphStrip(glyphs, style);
  return true;
}

}  // namespace content
