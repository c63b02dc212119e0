// Checks of the generated font strips, read the way the game reads them.
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "content/fonts/font_catalog.h"
#include "content/fonts/font_slots.h"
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
