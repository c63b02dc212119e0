// Writes a sample sheet of the generated font strips for a person to look at.
//
//   font_sheet <strip folder> <output .bmp>
//
// Top: the nine fonts of each screen class (below 240, 240-479, 480 and more
// pixels wide) on a screen of that size, with the spacings the game sets and
// texts like the ones each slot shows. Below: every glyph of every strip.
// Everything is drawn at 1:1 with the game's own font code.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/common/bmp_writer.h"
#include "content/fonts/font_catalog.h"
#include "content/fonts/font_slots.h"
#include "content/fonts/strip_loader.h"
#include "engine/graphics/bitmap_font.h"

namespace {

using content::FontSlot;

// The page background, the two ends of each screen's vertical gradient, the light panel behind
// black fonts and the darker panel behind slot 3's popup text.
constexpr u16 kPage = 0x18C3;
constexpr u16 kScreenTop = 0x10A8;
constexpr u16 kScreenBottom = 0x2A0C;
constexpr u16 kLightPanel = 0xC618;
constexpr u16 kPopupPanel = 0x4A69;
constexpr int kMargin = 12;

struct ScreenSize {
  int width, height;
};
// One size per screen class; the widths 176, 240 and 640 fall inside the class ranges of kScreens'
// index.
constexpr ScreenSize kScreens[content::kScreenClassCount] = {{176, 220}, {240, 320}, {640, 480}};

// What each slot shows in the game, roughly.
const char* const kSlotSamples[content::kFontSlotCount] = {
    "0 Play  Settings",
    "1 Angle 45 Power 750 v1.0",
    "2 Jump right in and start blasting away. D\xE9j\xE0 vu!",
    "3 You can also change the economy in the settings menu.",
    "4 (not drawn) Quick brown fox",
    "5 Buy  Sell  Auto Buy  Close",
    "6 (not drawn) Quick brown fox",
    "7 FPS 30  Spider  Ice  Zoltar",
    "8 Baby Missile  400  x10",
};

struct LoadedFont {
  std::string name;
  // Held by pointer, so each font keeps its address, and pointers from Find stay valid, however
  // the vector grows.
  std::unique_ptr<BitmapFont> font;
};

// Linear search by exact name; nullptr when no loaded font has it.
BitmapFont* Find(std::vector<LoadedFont>& fonts, const char* name) {
  for (LoadedFont& f : fonts)
    if (f.name == name) return f.font.get();
  return nullptr;
}

// Case-sensitive: "UPF Silkscreen ReMix 8 black" matches, "Arial Black 16 outlined" does not.
bool IsBlackFont(const char* name) { return std::string(name).find("black") != std::string::npos; }

void DrawScreen(Surface& page, int left, int top, int screenClass, std::vector<LoadedFont>& fonts) {
  const ScreenSize size = kScreens[screenClass];
  for (int y = 0; y < size.height; ++y) {
    // a runs 0..254 down the screen and a >> 2 gives 0..63; with height 220, row 219 gives a =
    // 253, blend 63.
    const u32 a = static_cast<u32>(y * 255 / size.height);
    page.FillRect(left, top + y, left + size.width, top + y + 1, Blend565(kScreenTop, kScreenBottom, a >> 2), 255);
  }
  // Clipping keeps long sample texts from spilling into the neighbouring screen.
  page.SetClipArea(left, top, size.width, size.height);
  int y = top + 2;
  for (int slot = 0; slot < content::kFontSlotCount; ++slot) {
    const FontSlot& s = content::kFontSlots[screenClass][slot];
    BitmapFont* font = Find(fonts, s.name);
    if (!font) continue;
    // Set before measuring because one font fills several slots with different spacings, such as
    // the outlined UPF strip at character spacing -1 and 1.
    font->SetCharSpacing(s.charSpacing);
    font->SetLineSpacing(s.lineSpacing);
    // At least 1, so a very negative line spacing cannot make the box height zero or negative.
    const int lineHeight = std::max(1, font->GetLineHeight());
    // Two lines of wrapped text show the line spacing at work.
    const int boxHeight = 2 * lineHeight;
    // A dry run with no surface counts the wrapped lines, capped at the two the box shows.
    const int lines = std::min(2, font->DrawTextBox(nullptr, left + 4, y, size.width - 8, boxHeight, TextMeasure,
                                                    kSlotSamples[slot], nullptr, nullptr, -1));
    // Down to the last glyph row, also where a tight line spacing lets lines overlap.
    const int textHeight = (lines - 1) * lineHeight + font->height - 1;
    if (IsBlackFont(s.name)) page.FillRect(left, y, left + size.width, y + textHeight, kLightPanel, 255);
    if (slot == 3) page.FillRect(left + 2, y, left + size.width - 2, y + textHeight, kPopupPanel, 255);
    font->DrawTextBox(&page, left + 4, y, size.width - 8, boxHeight, 0, kSlotSamples[slot], nullptr, nullptr, -1);
    y += textHeight + 3;
  }
  // Clipping goes back to the whole page so the titles and glyph charts drawn afterwards are not
  // cut.
  page.SetClipRect(0, 0, page.width, page.height);
}

// Every glyph of the font in rows of 32, on a fixed grid.
int DrawGlyphChart(Surface& page, int left, int top, BitmapFont& font, bool light, BitmapFont& label,
                   const char* name, bool measure) {
  // Every cell is as wide as the widest glyph plus 3 pixels, so glyphs line up in columns.
  int cell = 1;
  for (int k = 0; k < font.GlyphCount(); ++k) cell = std::max(cell, font.GlyphWidth(k));
  cell += 3;
  const int rowHeight = font.height - 1 + 3;
  // Seven rows of 32 cells hold the 224 codes 32..255.
  const int height = label.GetLineHeight() + 7 * rowHeight + 4;
  // Measure mode returns before drawing anything, so main can size the page using an uncreated
  // surface.
  if (measure) return height;
  label.DrawTextTo(&page, left, top, 0, name);
  const int gridTop = top + label.GetLineHeight();
  page.FillRect(left, gridTop, left + 32 * cell + 2, gridTop + 7 * rowHeight + 2, light ? kLightPanel : kScreenTop, 255);
  for (int code = 32; code < 256; ++code) {
    const int k = code - 32;
    const char text[2] = {static_cast<char>(code), 0};
    // Code 65 is k = 33, so it sits in column 1 of row 1.
    font.DrawTextTo(&page, left + 2 + (k % 32) * cell, gridTop + 2 + (k / 32) * rowHeight, 0, text);
  }
  return height;
}

content::RgbImage ToRgb(const Surface& s) {
  content::RgbImage image(s.width, s.height, content::Rgb{});
  for (int i = 0; i < s.width * s.height; ++i) {
    const u16 p = s.pixels[i];
    // The 5-6-5 fields are widened to 8 bits by repeating their top bits: r = 31 gives 248 | 7 =
    // 255, and 0 stays 0.
    const u32 r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    image.pixels[i] = content::Rgb{static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
                                   static_cast<uint8_t>((b << 3) | (b >> 2))};
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <strip folder> <output .bmp>\n", argv[0]);
    // Exit code 2 for a usage error, 1 for a failed load or write.
    return 2;
  }
  std::vector<LoadedFont> fonts;
  for (size_t i = 0; i < content::kFontCatalogSize; ++i) {
    const char* name = content::kFontCatalog[i].name;
    LoadedFont loaded{name, std::make_unique<BitmapFont>()};
    const std::string path = std::string(argv[1]) + "/" + name + ".bmp";
    // Any strip that is missing or unreadable stops the sheet.
    if (!content::LoadFontStripFile(path, *loaded.font)) {
      std::fprintf(stderr, "font_sheet: cannot load %s\n", path.c_str());
      return 1;
    }
    fonts.push_back(std::move(loaded));
  }
  // The catalogue holds this name, so the result is not null.
  BitmapFont& label = *Find(fonts, "Microsoft Sans Serif 14");
  label.SetCharSpacing(1);

  int width = kMargin;
  for (const ScreenSize& s : kScreens) width += s.width + kMargin;
  // The wide screen is the tallest of the three (480 rows), so it sets the height of the screen
  // band.
  int height = kMargin + label.GetLineHeight() + kScreens[content::kWideScreen].height + 2 * kMargin;
  Surface scratch;
  for (LoadedFont& f : fonts) {
    int cell = 1;
    for (int k = 0; k < f.font->GlyphCount(); ++k) cell = std::max(cell, f.font->GlyphWidth(k));
    // The page widens until the widest glyph chart fits: 32 cells, a 2-pixel panel border and both
    // margins.
    width = std::max(width, 2 * kMargin + 32 * (cell + 3) + 2);
    height += DrawGlyphChart(scratch, 0, 0, *f.font, false, label, "", true) + kMargin;
  }

  Surface page;
  // A page that cannot be created exits with 1.
  if (!page.Create(width, height)) return 1;
  page.Fill(kPage);
  int x = kMargin;
  const char* const titles[] = {"Below 240 wide (176 x 220)", "240 to 479 wide (240 x 320)", "480 and wider (640 x 480)"};
  for (int screen = 0; screen < content::kScreenClassCount; ++screen) {
    label.DrawTextTo(&page, x, kMargin, 0, titles[screen]);
    DrawScreen(page, x, kMargin + label.GetLineHeight(), screen, fonts);
    x += kScreens[screen].width + kMargin;
  }
  // The same offset as the height computed above, so the charts start right below the screen band.
  int y = kMargin + label.GetLineHeight() + kScreens[content::kWideScreen].height + 2 * kMargin;
  for (LoadedFont& f : fonts) {
    y += DrawGlyphChart(page, kMargin, y, *f.font, IsBlackFont(f.name.c_str()), label, f.name.c_str(), false) + kMargin;
  }
  if (!content::WriteBmp24(argv[2], ToRgb(page))) {
    std::fprintf(stderr, "font_sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
