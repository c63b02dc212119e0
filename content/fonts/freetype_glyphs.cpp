#include "content/fonts/freetype_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "content/fonts/windows1252.h"

namespace content {
namespace {

constexpr uint32_t kNoBreakSpace = 0xA0;

// Copies the rendered bitmap of the face's current glyph into coverage.
void TakeBitmap(FT_GlyphSlot slot, GlyphCoverage& out) {
  const FT_Bitmap& bm = slot->bitmap;
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.width = static_cast<int>(bm.width);
  out.rows = static_cast<int>(bm.rows);
  out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
  for (int y = 0; y < out.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      int value = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else if (bm.num_grays > 1)
        value = row[x] * 255 / (bm.num_grays - 1);
      out.coverage[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(value);
    }
  }
}

}  // namespace

bool RenderGlyphs(const std::string& faceFile, int pixelSize, GlyphRender render,
                  std::vector<GlyphCoverage>& glyphs, std::string& error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  FT_Face face = nullptr;
  bool ok = false;
  if (FT_New_Face(library, faceFile.c_str(), 0, &face) != 0) {
    error = "cannot open " + faceFile;
  } else if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = "cannot size " + faceFile;
  } else {
    const FT_Int32 flags = FT_LOAD_RENDER | (render == GlyphRender::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    int spaceAdvance = 0;
    glyphs.assign(kGlyphCount, GlyphCoverage{});
    ok = true;
    for (int k = 0; k < kGlyphCount && ok; ++k) {
      const uint8_t code = static_cast<uint8_t>(kFirstGlyphCode + k);
      uint32_t unicode = Windows1252ToUnicode(code);
      if (unicode == kNoBreakSpace) unicode = ' ';
      GlyphCoverage& g = glyphs[k];
      const FT_UInt index = unicode ? FT_Get_Char_Index(face, unicode) : 0;
      if (index == 0) {
        g.advance = spaceAdvance;
        continue;
      }
      if (FT_Load_Glyph(face, index, flags) != 0) {
        error = "cannot render character " + std::to_string(code) + " of " + faceFile;
        ok = false;
        break;
      }
      TakeBitmap(face->glyph, g);
      g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
      if (code == ' ') spaceAdvance = g.advance;
    }
  }
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}

}  // namespace content
