#include "content/fonts/font_strip.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "content/fonts/font_slots.h"
#include "content/fonts/freetype_glyphs.h"

namespace content {

bool MakeFontStrip(const FontSpec& spec, const std::vector<std::string>& fontDirs, GlyphStrip& strip,
                   std::string& error) {
  std::string face;
  for (const std::string& dir : fontDirs) {
    std::error_code ignored;
    if (std::filesystem::exists(dir + "/" + spec.faceFile, ignored)) {
      face = dir + "/" + spec.faceFile;
      break;
    }
  }
  if (face.empty()) {
    error = std::string("no ") + spec.faceFile + " in the font folders";
    return false;
  }
  StripStyle style;
  style.textColor = spec.textColor;
  style.outlined = spec.outlined;
  style.advanceAdjust = spec.advanceAdjust;
  // Lines of a drawn font stand at least an em and a pixel apart (outlines
  // may overlap by a pixel); the game's negative line spacings are meant to
  // take up spare rows above and below the glyphs.
  const int comfortable = spec.pixelSize + 1 + (spec.outlined ? 1 : 0);
  style.minGlyphHeight = std::max(RequiredGlyphHeight(spec.name, comfortable), spec.minGlyphHeight);
  style.maxGlyphHeight = spec.maxGlyphHeight;
  std::vector<GlyphCoverage> glyphs;
  if (!RenderGlyphs(face, spec.pixelSize, spec.render, &style, glyphs, error)) return false;
  strip = BuildGlyphStrip(glyphs, style);
  return true;
}

}  // namespace content
