#include "content/fonts/freetype_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "content/fonts/glyph_topology.h"
#include "content/fonts/windows1252.h"

namespace content {
namespace {

constexpr uint32_t kNoBreakSpace = 0xA0;
// Coverage from which a pixel is ink (the strips' solid threshold).
constexpr int kInkCoverage = 128;
// The reference size: every counter of the faces is dozens of pixels wide
// here. Smaller enclosed specks are where two strokes meet at a sharp angle
// (the joins of 'M' and 'N'), not counters.
constexpr int kReferencePixels = 96;
constexpr int kReferenceMinHole = (kReferencePixels / 16) * (kReferencePixels / 16);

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

int Counters(const GlyphCoverage& g, int minArea) {
  std::vector<uint8_t> ink(g.coverage.size());
  for (size_t i = 0; i < ink.size(); ++i) ink[i] = g.coverage[i] >= kInkCoverage ? 1 : 0;
  return CountHoles(ink, g.width, g.rows, minArea);
}

// A face opened at one pixel size; closed with the object.
class SizedFace {
 public:
  SizedFace(const std::string& faceFile, int pixelSize, std::string& error) {
    if (FT_Init_FreeType(&m_library) != 0) {
      m_library = nullptr;
      error = "FreeType cannot start";
    } else if (FT_New_Face(m_library, faceFile.c_str(), 0, &m_face) != 0) {
      m_face = nullptr;
      error = "cannot open " + faceFile;
    } else if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      error = "cannot size " + faceFile;
    } else {
      m_ok = true;
    }
  }
  ~SizedFace() {
    if (m_face) FT_Done_Face(m_face);
    if (m_library) FT_Done_FreeType(m_library);
  }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  bool ok() const { return m_ok; }
  FT_Face face() const { return m_face; }

  // The face's glyph for strip glyph k, 0 when the code page or the face has none.
  FT_UInt GlyphIndex(int k) const {
    const uint8_t code = static_cast<uint8_t>(kFirstGlyphCode + k);
    uint32_t unicode = Windows1252ToUnicode(code);
    if (unicode == kNoBreakSpace) unicode = ' ';
    return unicode ? FT_Get_Char_Index(m_face, unicode) : 0;
  }

 private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
  bool m_ok = false;
};

std::string RenderError(int k, const std::string& faceFile) {
  return "cannot render character " + std::to_string(kFirstGlyphCode + k) + " of " + faceFile;
}

}  // namespace

int GlyphCounters(const GlyphCoverage& glyph) { return Counters(glyph, 1); }

bool ReferenceCounters(const std::string& faceFile, std::vector<int>& counters, std::string& error) {
  SizedFace sized(faceFile, kReferencePixels, error);
  if (!sized.ok()) return false;
  counters.assign(kGlyphCount, 0);
  for (int k = 0; k < kGlyphCount; ++k) {
    const FT_UInt index = sized.GlyphIndex(k);
    if (index == 0) continue;
    if (FT_Load_Glyph(sized.face(), index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
      error = RenderError(k, faceFile);
      return false;
    }
    GlyphCoverage g;
    TakeBitmap(sized.face()->glyph, g);
    counters[k] = Counters(g, kReferenceMinHole);
  }
  return true;
}

bool RenderGlyphs(const std::string& faceFile, int pixelSize, GlyphRender render,
                  std::vector<GlyphCoverage>& glyphs, std::string& error) {
  std::vector<int> reference;
  if (!ReferenceCounters(faceFile, reference, error)) return false;
  SizedFace sized(faceFile, pixelSize, error);
  if (!sized.ok()) return false;
  const FT_Int32 target = render == GlyphRender::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  int spaceAdvance = 0;
  glyphs.assign(kGlyphCount, GlyphCoverage{});
  for (int k = 0; k < kGlyphCount; ++k) {
    GlyphCoverage& g = glyphs[k];
    const FT_UInt index = sized.GlyphIndex(k);
    if (index == 0) {
      g.advance = spaceAdvance;
      continue;
    }
    if (FT_Load_Glyph(sized.face(), index, FT_LOAD_RENDER | target) != 0) {
      error = RenderError(k, faceFile);
      return false;
    }
    TakeBitmap(sized.face()->glyph, g);
    g.advance = static_cast<int>((sized.face()->glyph->advance.x + 32) >> 6);
    if (kFirstGlyphCode + k == ' ') spaceAdvance = g.advance;
    if (GlyphCounters(g) == reference[k]) continue;
    // The hinter moved a stroke onto another: the outline as drawn keeps
    // them apart. The advance stays the hinted one, so that text measures
    // as it did.
    if (FT_Load_Glyph(sized.face(), index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | target) != 0) {
      error = RenderError(k, faceFile);
      return false;
    }
    GlyphCoverage unhinted;
    TakeBitmap(sized.face()->glyph, unhinted);
    unhinted.advance = g.advance;
    if (GlyphCounters(unhinted) == reference[k]) g = std::move(unhinted);
  }
  return true;
}

}  // namespace content
