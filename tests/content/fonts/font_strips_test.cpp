// Checks of the generated font strips, read the way the game reads them.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/fonts/font_catalog.h"
#include "content/fonts/font_slots.h"
#include "content/fonts/freetype_glyphs.h"
#include "content/fonts/glyph_topology.h"
#include "content/fonts/strip_loader.h"
#include "engine/graphics/bitmap_font.h"

namespace content {
namespace {

constexpr u16 kBackground = 0x2945;
constexpr u16 kWhite565 = 0xFFFF;
constexpr u16 kBlack565 = 0x0000;

// "Barrowgun: déjà vu — ÀÉÎÕÜ ñç 0123 €" in the game's code page.
constexpr const char* kSample = "Barrowgun: d\xE9j\xE0 vu \x97 \xC0\xC9\xCE\xD5\xDC \xF1\xE7 0123 \x80";

std::string StripPath(const char* name) { return std::string(BG_FONT_STRIP_DIR) + "/" + name + ".bmp"; }

void Load(const char* name, BitmapFont& font) {
  ASSERT_TRUE(LoadFontStripFile(StripPath(name), font)) << name;
}

// Pixels of glyph `index` below the marker row, row by row.
std::vector<u16> GlyphPixels(const BitmapFont& font, int index) {
  std::vector<u16> out;
  const int x0 = font.GlyphOffset(index);
  for (int y = 1; y < font.height; ++y)
    for (int x = 0; x < font.GlyphWidth(index); ++x) out.push_back(font.pixels[y * font.width + x0 + x]);
  return out;
}

// The ink of glyph `index` as the strip draws it, row by row: every painted
// pixel, or on an outlined strip those nearer the text colour than the
// outline's.
std::vector<uint8_t> GlyphInk(const BitmapFont& font, int index, const FontSpec& spec) {
  auto distance = [](u16 p, Rgb c) {
    const int r = ((p >> 11) << 3) - c.r, g = (((p >> 5) & 63) << 2) - c.g, b = ((p & 31) << 3) - c.b;
    return r * r + g * g + b * b;
  };
  std::vector<uint8_t> ink;
  for (u16 p : GlyphPixels(font, index)) {
    const bool painted = p != ColorKey;
    ink.push_back(painted && (!spec.outlined || distance(p, spec.textColor) < distance(p, Rgb{0, 0, 0})) ? 1 : 0);
  }
  return ink;
}

// The ink with its blank columns on either side taken off: two glyphs that
// draw the same strokes compare equal whatever their spacing.
std::vector<std::vector<uint8_t>> TrimmedColumns(const std::vector<uint8_t>& ink, int width, int rows) {
  std::vector<std::vector<uint8_t>> columns;
  for (int x = 0; x < width; ++x) {
    std::vector<uint8_t> column;
    for (int y = 0; y < rows; ++y) column.push_back(ink[static_cast<size_t>(y) * width + x]);
    columns.push_back(std::move(column));
  }
  auto blank = [](const std::vector<uint8_t>& c) { return std::find(c.begin(), c.end(), 1) == c.end(); };
  while (!columns.empty() && blank(columns.back())) columns.pop_back();
  while (!columns.empty() && blank(columns.front())) columns.erase(columns.begin());
  return columns;
}

bool HasInk(const BitmapFont& font, int index) {
  for (u16 p : GlyphPixels(font, index))
    if (p != ColorKey) return true;
  return false;
}

TEST(FontStrips, EveryStripHasTheStripFormat) {
  for (size_t i = 0; i < kFontCatalogSize; ++i) {
    const char* name = kFontCatalog[i].name;
    BitmapFont font;
    Load(name, font);
    ASSERT_EQ(font.GlyphCount(), BitmapFont::kGlyphSlots) << name;
    EXPECT_GE(font.height, 2) << name;
    for (int k = 0; k < font.GlyphCount(); ++k) EXPECT_GE(font.GlyphWidth(k), 1) << name << " glyph " << k;
    // The marker row holds markers and key-coloured gaps only.
    for (int x = 0; x < font.width; ++x) {
      const u16 p = font.pixels[x];
      ASSERT_TRUE(p == GlyphMarkerColor || p == ColorKey) << name << " column " << x;
    }
  }
}

TEST(FontStrips, EverySlotKeepsALineHeightOfAtLeastOne) {
  for (int screen = 0; screen < kScreenClassCount; ++screen) {
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
      const FontSlot& s = kFontSlots[screen][slot];
      BitmapFont font;
      Load(s.name, font);
      font.SetLineSpacing(s.lineSpacing);
      EXPECT_GE(font.GetLineHeight(), 1) << s.name << " in slot " << slot << " of screen class " << screen;
    }
  }
}

TEST(FontStrips, SampleLineDrawsInsideItsBoxAndMeasuresAsTheTableSays) {
  std::set<std::tuple<std::string, int>> seen;
  for (const auto& screen : kFontSlots) {
    for (const FontSlot& s : screen) {
      if (!seen.insert({s.name, s.charSpacing}).second) continue;
      BitmapFont font;
      Load(s.name, font);
      font.SetCharSpacing(s.charSpacing);

      int expected = 0;
      int glyphs = 0;
      for (const char* c = kSample; *c; ++c) {
        const int index = static_cast<unsigned char>(*c) - 32;
        expected += font.GlyphWidth(index) + s.charSpacing;
        ++glyphs;
      }
      EXPECT_EQ(font.GetTextWidth(kSample), expected) << s.name;

      const int x0 = 10;
      const int y0 = 6;
      Surface target;
      ASSERT_TRUE(target.Create(expected + 2 * x0, font.height + 2 * y0));
      target.Fill(kBackground);
      EXPECT_EQ(font.DrawTextTo(&target, x0, y0, 0, kSample), expected) << s.name;

      // The glyph cells span the measured width less the spacing after the last one.
      const int boxRight = x0 + expected - s.charSpacing;
      const int boxBottom = y0 + font.height - 1;
      int drawn = 0;
      for (int y = 0; y < target.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
          if (target.pixels[y * target.width + x] == kBackground) continue;
          ++drawn;
          ASSERT_TRUE(x >= x0 && x < boxRight && y >= y0 && y < boxBottom)
              << s.name << " drew outside its box at " << x << "," << y;
        }
      }
      EXPECT_GT(drawn, glyphs) << s.name;
    }
  }
}

TEST(FontStrips, PrintableCharactersHaveInkAndUndefinedCodesAreBlank) {
  // The code page's holes, and 127, a control character.
  const unsigned char undefinedCodes[] = {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (size_t i = 0; i < kFontCatalogSize; ++i) {
    const char* name = kFontCatalog[i].name;
    BitmapFont font;
    Load(name, font);
    for (int code = 32; code < 256; ++code) {
      const bool blank = code == ' ' || code == 0xA0 ||
                         std::memchr(undefinedCodes, code, sizeof undefinedCodes) != nullptr;
      EXPECT_EQ(HasInk(font, code - 32), !blank) << name << " code " << code;
    }
  }
}

TEST(FontStrips, AccentedLettersDifferFromTheirBaseLetters) {
  const std::pair<unsigned char, unsigned char> pairs[] = {
      {'e', 0xE9}, {'a', 0xE0}, {'A', 0xC5}, {'n', 0xF1}, {'c', 0xE7}, {'O', 0xD6}, {'u', 0xFC}, {'S', 0x8A},
  };
  for (size_t i = 0; i < kFontCatalogSize; ++i) {
    const char* name = kFontCatalog[i].name;
    BitmapFont font;
    Load(name, font);
    for (const auto& [base, accented] : pairs)
      EXPECT_NE(GlyphPixels(font, base - 32), GlyphPixels(font, accented - 32)) << name << " code " << int(accented);
  }
}

// The shape each face has drawn large, computed once per face.
const std::vector<GlyphTopology>& FaceTopology(const char* faceFile) {
  static std::map<std::string, std::vector<GlyphTopology>> faces;
  std::vector<GlyphTopology>& topology = faces[faceFile];
  if (topology.empty()) {
    std::string error;
    EXPECT_TRUE(ReferenceTopology(std::string(BG_LIBERATION_DIR) + "/" + faceFile, topology, error)) << error;
  }
  return topology;
}

// Glyphs a strip may draw with another shape than its face has large: what
// a cell of that em size or smaller cannot hold however the glyph is drawn.
struct ShapeAllowance {
  const char* characters;  // in the strips' code page
  int upToPixels;
  const char* why;
};
const ShapeAllowance kShapeAllowances[] = {
    {"%\x89", 26, "the rings stand within a pixel of the slash, so they join it"},
    {"\xBC\xBD\xBE", 12, "figures a third of an em high: they touch their slash and their counters fill"},
    {"@\xA9\xAE\xF8", 16, "a letter inside a ring, or a slash through a bold o: no pixel is left between them"},
    {"\"\x84\x93\x94\xAB\xBB", 16, "twin marks a pixel apart run together (\xAB and \xBB close into a loop)"},
    {"#,;\xC5\xE5", 16, "hair strokes (a comma's tail, an A's ring) fall below half a pixel and break, or fill"},
    {"$\xF7", 10, "the bar through the S closes its bowls; the dots of \xF7 need more rows than the x-height"},
};

bool ShapeAllowed(const FontSpec& spec, unsigned char code) {
  for (const ShapeAllowance& a : kShapeAllowances)
    if (spec.pixelSize <= a.upToPixels && std::strchr(a.characters, code)) return true;
  return false;
}

// Glyphs a strip may draw alike, two by two: the faces draw them alike by
// design, or a cell of that em size or smaller cannot tell them apart.
struct AlikeAllowance {
  const char* pairs;  // two characters per pair
  int upToPixels;
  const char* why;
};
constexpr int kAnySize = 1000;
const AlikeAllowance kAlikeAllowances[] = {
    {"Il", kAnySize, "a sans-serif capital I and small l are the same plain stroke"},
    {"-\xAD" ",\x82", kAnySize, "the soft hyphen is the hyphen; the low single quote is the comma"},
    {"'\x91" "'\x92" "\x91\x92" "\"\x93" "\"\x94" "\x93\x94", 18, "a quote's curl needs more pixels: each quote is a tick"},
    {"[]" "`\xB4", 9, "a bracket's feet and an accent's slant shrink to a single pixel"},
    {"\xCC\xCD" "\xD2\xD3", 10, "one row above a capital: its grave and acute accents are one pixel"},
};

bool AlikeAllowed(const FontSpec& spec, unsigned char a, unsigned char b) {
  for (const AlikeAllowance& allowance : kAlikeAllowances) {
    if (spec.pixelSize > allowance.upToPixels) continue;
    for (const char* p = allowance.pairs; p[0] && p[1]; p += 2) {
      const unsigned char x = static_cast<unsigned char>(p[0]), y = static_cast<unsigned char>(p[1]);
      if ((x == a && y == b) || (x == b && y == a)) return true;
    }
  }
  return false;
}

// Every glyph of every strip reads as its character: it keeps the closed
// counters and the separate pieces its face draws large (a '5' whose lower
// bowl closes onto its stem reads as a '6', an 'ñ' whose tilde rests on the
// 'n' as a blot, however many pixels tell them apart), and no two glyphs draw
// the same strokes but the pairs listed above.
TEST(FontStrips, EveryGlyphKeepsItsShapeAndReadsApart) {
  for (size_t i = 0; i < kFontCatalogSize; ++i) {
    const FontSpec& spec = kFontCatalog[i];
    SCOPED_TRACE(spec.name);
    BitmapFont font;
    Load(spec.name, font);
    const std::vector<GlyphTopology>& reference = FaceTopology(spec.faceFile);
    ASSERT_EQ(reference.size(), static_cast<size_t>(kGlyphCount));
    std::map<std::vector<std::vector<uint8_t>>, std::vector<unsigned char>> drawnAs;
    for (int index = 0; index < kGlyphCount; ++index) {
      const unsigned char code = static_cast<unsigned char>(kFirstGlyphCode + index);
      if (!HasInk(font, index)) continue;
      const int width = font.GlyphWidth(index);
      const int rows = font.height - 1;
      const std::vector<uint8_t> ink = GlyphInk(font, index, spec);
      const GlyphTopology shape = TopologyOf(ink, width, rows);
      if (!ShapeAllowed(spec, code)) {
        EXPECT_EQ(shape.holes, reference[index].holes) << "closed counters of code " << int(code);
        EXPECT_EQ(shape.pieces, reference[index].pieces) << "pieces of code " << int(code);
      }
      std::vector<unsigned char>& same = drawnAs[TrimmedColumns(ink, width, rows)];
      for (const unsigned char other : same)
        EXPECT_TRUE(AlikeAllowed(spec, other, code))
            << "codes " << int(other) << " and " << int(code) << " draw the same strokes";
      same.push_back(code);
    }
  }
}

TEST(FontStrips, GlyphColoursFollowTheName) {
  for (size_t i = 0; i < kFontCatalogSize; ++i) {
    const FontSpec& spec = kFontCatalog[i];
    BitmapFont font;
    Load(spec.name, font);
    const u16 text = spec.textColor == Rgb{0, 0, 0} ? kBlack565 : kWhite565;
    std::set<u16> colours;
    for (int k = 0; k < font.GlyphCount(); ++k)
      for (u16 p : GlyphPixels(font, k))
        if (p != ColorKey) colours.insert(p);
    EXPECT_TRUE(colours.count(text)) << spec.name;
    if (spec.outlined) {
      EXPECT_TRUE(colours.count(kBlack565)) << spec.name << " has no dark outline";
    } else {
      EXPECT_EQ(colours, std::set<u16>{text}) << spec.name;
    }
    if (std::strstr(spec.name, "black")) {
      EXPECT_EQ(text, kBlack565) << spec.name;
    }
    if (std::strstr(spec.name, "white")) {
      EXPECT_EQ(text, kWhite565) << spec.name;
    }
  }
}

}  // namespace
}  // namespace content
