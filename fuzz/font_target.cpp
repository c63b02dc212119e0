// Fuzz entry for a font strip from data.pak: the marker row read into the
// glyph table, then text drawn with it in every style, wrapped into boxes
// and through every sprite kind. Whatever the strip (no runs, runs past 255
// columns or more than 256 of them, one row, odd spacings), drawing stays on
// the target and every text box gives a stop inside its text.
//
// The bytes: the strip's width (16-bit, held to 1..1024), character spacing,
// line spacing and a style byte, then the strip's pixels row by row (16-bit
// 5-6-5, at most 64 rows).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/byte_cursor.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/glyph_sprite.h"
#include "fuzz/fuzz_targets.h"

namespace {

constexpr i32 kMaxStripWidth = 1024;
constexpr i32 kMaxStripRows = 64;

// Every code but 0, then a text with blanks and breaks for the boxes.
void AllCodes(char* text) {
  for (int c = 1; c < 256; ++c) text[c - 1] = static_cast<char>(c);
  text[255] = '\0';
}

void DrawAll(const BitmapFont& font, Surface& target, const char* codes) {
  font.DrawTextTo(&target, -3, 2, 0, codes);
  font.DrawTextTo(&target, 20, -1, TextCenter, codes);
  font.DrawTextTo(&target, 40, 5, TextRight, "Wind 12.5 ab");
  static const char* const kBoxTexts[] = {"one two  three\r\n\r\nfour five six seven eight", "\r\n", " ", "a\r\nb c"};
  for (const char* text : kBoxTexts) {
    for (i32 w : {-1, 1, 17}) {
      for (i32 h : {-1, 0, 9}) {
        const char* stop = nullptr;
        i32 widest = 0;
        font.DrawTextBox(&target, 2, 3, w, h, 0, text, &stop, &widest, -1);
        if (!stop || stop < text || stop > text + std::strlen(text)) std::abort();
        font.DrawTextBox(&target, 2, 3, w, h, TextCenter, text, &stop, nullptr, 5);
      }
    }
    font.GetWrappedHeight(text, 11, nullptr);
  }
  const String fitted = FitText(font, codes, 30);
  if (fitted.Length() > std::strlen(codes) + 3) std::abort();
}

}  // namespace

int FuzzFontStrip(const u8* data, size_t size) {
  ByteCursor in(data, size);
  const u16 widthField = in.ReadU16();
  const i8 charSpacing = static_cast<i8>(in.ReadU8());
  const i8 lineSpacing = static_cast<i8>(in.ReadU8());
  const u8 styleByte = in.ReadU8();
  if (in.Failed()) return 0;
  const i32 width = 1 + widthField % kMaxStripWidth;
  const size_t pixels = in.Remaining() / 2;
  const i32 rows = static_cast<i32>(std::min<size_t>(pixels / static_cast<size_t>(width), kMaxStripRows));
  if (rows == 0) return 0;

  BitmapFont font;
  if (!font.Create(width, rows)) return 0;
  for (i32 i = 0; i < width * rows; ++i) font.pixels[i] = in.ReadU16();
  font.LoadGlyphTable();
  if (font.GlyphCount() > width) std::abort();
  for (i32 k = 0; k < font.GlyphCount(); ++k)
    if (font.GlyphOffset(k) + 1 > width) std::abort();
  font.SetCharSpacing(charSpacing);
  font.SetLineSpacing(lineSpacing);

  Surface texture;
  texture.Create(width, rows);
  texture.Fill(0x5AEB);
  FontStyle style;
  style.style = styleByte & 3;
  style.shadow = (styleByte >> 2) & 1;
  style.shadowDx = ((styleByte >> 3) & 3) - 1;
  style.shadowDy = ((styleByte >> 5) & 3) - 1;
  style.texture = &texture;
  font.SetStyle(style);

  Surface target;
  if (!target.Create(48, 24)) return 0;
  target.Fill(0);
  char codes[256];
  AllCodes(codes);
  DrawAll(font, target, codes);
  for (i32 kind : {GlyphSpriteMasked, GlyphSpriteRuns, GlyphSpritePlain}) {
    font.BuildGlyphSprites(kind);
    font.DrawTextTo(&target, -2, 1, 0, codes);
    font.DrawTextTo(&target, 47, 23, 0, codes);
  }
  font.SetTarget(&target);
  font.Printf(1, 1, 0, "%s %d", "Power", 1000);
  font.PrintfBox(0, 0, 20, 20, "%s", "a b c d e f g");
  return 0;
}
