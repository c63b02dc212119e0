// Text for the generated art, drawn two ways:
//  - with the game's own font strips (the files the build made for data.pak),
//    exactly as the game draws them: small labels on keys, buttons and bands;
//  - large and anti-aliased from the same DejaVu faces through the font
//    generator's FreeType renderer: titles and logos, with outline and shadow.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/fonts/glyph_strip_builder.h"
#include "content/images/picture.h"
#include "engine/graphics/bitmap_font.h"

namespace content {

class TextPainter {
 public:
  // stripDir: the generated font strips; faceDir: the DejaVu faces.
  TextPainter(std::string stripDir, std::string faceDir);

  // The strip font of that name ("Arial 14"), loaded once; null when missing.
  BitmapFont* Font(const std::string& name);

  // Draws with the strip's own colours (white text, dark outlines); flags as
  // BitmapFont's (TextCenter, TextRight). Returns the width, 0 without the font.
  int Draw(Surface& target, const std::string& font, int x, int y, int flags, const char* text);
  // The same text recoloured: the glyph's brightness scales `color` (so white
  // becomes the colour and dark outlines stay dark).
  int DrawColored(Surface& target, const std::string& font, int x, int y, int flags, const char* text, u16 color);
  int Width(const std::string& font, const char* text);
  int LineHeight(const std::string& font);

  struct BigText {
    std::string face = "DejaVuSansCondensed-Bold.ttf";
    int pixelSize = 48;
    Color top = Hex(0xFFFFFF), bottom = Hex(0xFFFFFF);  // fill gradient over the glyph height
    Color outline = Hex(0x000000);
    float outlineWidth = 0.0f;  // pixels
    Color shadow = Hex(0x000000);
    float shadowAlpha = 0.0f;
    int shadowOffset = 2;
    int spacing = 0;  // extra pixels between letters
  };
  // Big anti-aliased text centred on x (TextCenter) or starting at x; y is the
  // top of the tallest glyph. Returns the width drawn.
  int DrawBig(Picture& target, int x, int y, int flags, const std::string& text, const BigText& style);
  int BigWidth(const std::string& text, const BigText& style);

 private:
  struct Face {
    std::vector<GlyphCoverage> glyphs;
    int ascent = 0;  // highest glyph top above the baseline
  };
  const Face* LoadFace(const std::string& face, int pixelSize);

  std::string m_stripDir, m_faceDir;
  std::map<std::string, std::unique_ptr<BitmapFont>> m_fonts;
  std::map<std::string, std::unique_ptr<Face>> m_faces;
};

}  // namespace content
