/*
 * Draws and measures text from a glyph strip. LoadGlyphTable fills two parallel arrays, widths and
 * left columns, from the marker row. Measuring and drawing index both through GlyphIndex. Drawing
 * goes either through per-glyph sprites from BuildGlyphSprites, used while their count matches the
 * table, or through DrawGlyph, which blits by style. The text sink is one file-wide pointer shared
 * by every font, and each draw reports to it before any pixels are written.
 */
#include "engine/graphics/bitmap_font.h"

#include <cstring>
#include <new>

#include "engine/graphics/glyph_sprite.h"

namespace {
TextSink* g_textSink = nullptr;
}  // namespace

BitmapFont::~BitmapFont() { FreeGlyphSprites(); }

void BitmapFont::SetTextSink(TextSink* sink) { g_textSink = sink; }

TextSink* BitmapFont::GetTextSink() { return g_textSink; }

void BitmapFont::ReportArea(const Surface* target, i32 left, i32 top, i32 right, i32 bottom, AreaKind kind) {
  if (g_textSink && target) g_textSink->OnAreaDrawn(AreaDrawn{target, left, top, right, bottom, kind});
}

void BitmapFont::Report(const Surface* target, i32 x, i32 y, i32 flags, const char* text, i32 boxWidth,
                        i32 boxHeight) const {
  if (g_textSink && target) g_textSink->OnTextDrawn(TextDrawn{this, target, x, y, flags, text, boxWidth, boxHeight});
}

bool BitmapFont::LoadGlyphTable() {
  // The counts are reset first, so a failed load leaves an empty table in which every character
  // measures 0.
  m_widths.m_count = 0;
  m_offsets.m_count = 0;
  if (!HasStrip()) return false;
  if (!m_widths.SetCapacity(kGlyphSlots, false) || !m_offsets.SetCapacity(kGlyphSlots, false)) return false;
  // Only row 0, the marker row, is scanned.
  const u16* row = pixels;
  i32 x = 0;
  while (x < width) {
    if (row[x] != GlyphMarkerColor) {
      ++x;
      continue;
    }
    const i32 start = x;
    while (x < width && row[x] == GlyphMarkerColor) ++x;
    // Runs longer than 255 wrap (widths are bytes); blits clip what they read.
    if (!m_offsets.Add(static_cast<u16>(start)) || !m_widths.Add(static_cast<u8>(x - start))) {
      m_widths.m_count = 0;
      m_offsets.m_count = 0;
      return false;
    }
  }
  return true;
}

i32 BitmapFont::GlyphWidth(i32 index) const {
  return index >= 0 && index < m_widths.m_count ? m_widths.m_data[index] : 0;
}

i32 BitmapFont::GlyphOffset(i32 index) const {
  return index >= 0 && index < m_offsets.m_count ? m_offsets.m_data[index] : 0;
}

// Row 0 holds the markers, so a 12-row strip with line spacing 2 gives 11 + 2 = 13.
i32 BitmapFont::GetLineHeight() const { return height - 1 + m_lineSpacing; }

i32 BitmapFont::GetCharWidth(unsigned char c) const {
  const i32 index = GlyphIndex(c);
  // GlyphIndex is always 0..255, so only the upper bound needs checking.
  return index < m_widths.m_count ? m_widths.m_data[index] + m_charSpacing : 0;
}

i32 BitmapFont::MeasureChars(const unsigned char* text, size_t count) const {
  i32 total = 0;
  for (size_t i = 0; i < count; ++i) total += GetCharWidth(text[i]);
  return total;
}

i32 BitmapFont::GetTextWidth(const char* text) const {
  if (!text) return 0;
  return MeasureChars(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

bool BitmapFont::SpritesReady() const {
  // Sprites are used only while they match the current table; a reload with a different run count
  // falls back to blits.
  return m_spriteKind != 0 && m_sprites.m_count == m_widths.m_count;
}

void BitmapFont::DrawGlyph(Surface& target, i32 index, i32 x, i32 y) const {
  // Callers check the index against the widths count; the offsets array has the same count.
  const i32 srcX = m_offsets.m_data[index];
  const i32 w = m_widths.m_data[index];
  // Glyph rows start at row 1, below the marker row.
  const i32 h = height - 1;
  switch (m_style.style) {
    case GlyphStyleKeyed:
      target.BlitKeyedRect(*this, srcX, 1, w, h, x, y, ColorKey);
      break;
    case GlyphStyleTinted:
    case GlyphStyleTextured:
      // The shadow is drawn first so the text lands on top of it.
      if (m_style.shadow)
        target.BlitTintMapRect(*this, m_style.shadowColor, srcX, 1, w, h, x + m_style.shadowDx, y + m_style.shadowDy);
      if (m_style.style == GlyphStyleTinted)
        target.BlitTintMapRect(*this, m_style.textColor, srcX, 1, w, h, x, y);
      else if (m_style.texture)  // draws nothing unless the texture has the strip's size
        target.BlitAlphaMapRect(*m_style.texture, *this, srcX, 1, w, h, x, y);
      break;
    case GlyphStyleOpaque:
      target.BlitRect(*this, srcX, 1, w, h, x, y);
      // With a shadow, opaque glyphs also fill the spacing gap to their right in the shadow
      // colour, at alpha 255.
      if (m_style.shadow) target.FillRect(x + w, y, x + w + m_charSpacing, y + h, m_style.shadowColor, 255);
      break;
    default:
      break;
  }
}

void BitmapFont::DrawChars(Surface* target, i32 x, i32 y, const unsigned char* text, size_t count) const {
  if (!target) return;
  const bool sprites = SpritesReady();
  for (size_t i = 0; i < count; ++i) {
    const unsigned char c = text[i];
    const i32 index = GlyphIndex(c);
    // A character without a glyph neither draws nor advances.
    if (index >= m_widths.m_count) continue;
    // Codes below 32 that do have a glyph advance x by its width but are never drawn.
    if (c >= 32) {
      if (sprites)
        m_sprites.m_data[index]->Draw(*target, x, y, 255);
      else
        DrawGlyph(*target, index, x, y);
    }
    x += m_widths.m_data[index] + m_charSpacing;
  }
}

i32 BitmapFont::DrawTextTo(Surface* target, i32 x, i32 y, i32 flags, const char* text) const {
  if (!HasStrip() || !text || !*text) return 0;
  const unsigned char* chars = reinterpret_cast<const unsigned char*>(text);
  const size_t count = std::strlen(text);
  const i32 textWidth = MeasureChars(chars, count);
  // Measuring returns before Report, so the sink never hears of it.
  if (flags & TextMeasure) return textWidth;
  // The sink gets x before alignment.
  Report(target, x, y, flags, text, -1, -1);
  // Centring halves with integer division: a width of 15 shifts x left by 7.
  if (flags & TextCenter) x -= textWidth / 2;
  if (flags & TextRight) x -= textWidth;
  DrawChars(target, x, y, chars, count);
  return textWidth;
}

bool BitmapFont::BuildGlyphSprites(i32 kind) {
  // Old sprites go first. Since m_spriteKind is set only at the end, any later failure leaves it
  // None and text falls back to blits.
  FreeGlyphSprites();
  if (kind == GlyphSpriteNone || !HasStrip()) return false;
  // One slot per glyph in the current table.
  if (!m_sprites.SetCapacity(m_widths.m_count, false)) return false;
  for (i32 i = 0; i < m_widths.m_count; ++i) {
    // A glyph of no columns (a run of a multiple of 256 markers) draws
    // nothing, as it does without sprites: a cut of width 0 would take the
    // rest of the strip, so it gets the base sprite, which draws nothing.
    const bool empty = m_widths.m_data[i] == 0;
    GlyphSprite* sprite = empty ? new (std::nothrow) GlyphSprite : NewGlyphSprite(kind);
    if (!sprite) return false;
    if ((!empty && !sprite->Create(*this, m_offsets.m_data[i], 1, m_widths.m_data[i], height - 1)) ||
        !m_sprites.Add(sprite)) {
      // Only the sprite not yet in the array is deleted here; those already added stay until
      // FreeGlyphSprites.
      delete sprite;
      return false;
    }
  }
  // Set only after every glyph has its sprite, which makes SpritesReady true.
  m_spriteKind = kind;
  return true;
}

void BitmapFont::FreeGlyphSprites() {
  // The font owns each sprite, so each is deleted before the array is released.
  for (i32 i = 0; i < m_sprites.m_count; ++i) delete m_sprites.m_data[i];
  m_sprites.Free();
  m_spriteKind = GlyphSpriteNone;
}
