// BitmapFont: text drawn from a glyph strip, a 5-6-5 picture holding the
// glyphs of character codes 32..255 side by side.
//
// The strip (this Surface) has a marker row on top: glyph k (code 32 + k) is
// a run of GlyphMarkerColor pixels whose first column is the glyph's left
// edge and whose length is its width (1..255); columns between runs are gaps.
// Rows 1..height-1 hold the glyphs, ColorKey where transparent. LoadGlyphTable
// reads the runs; a strip must be at least 2 rows high.
//
// Text is bytes, read as unsigned: glyph index = (code + 224) & 255, so codes
// 32..255 use glyphs 0..223 and codes 0..31 use 224..255, which only a strip
// with more than 224 runs has (they then count in measuring but are never
// drawn). A character without a glyph measures 0 and draws nothing.
//
// Drawing follows the target's clip rectangle (the blits clip); a null target
// draws nothing. A text sink (SetTextSink; none in the game) hears of every
// text drawn, so tests can check what a screen wrote and where without
// comparing pixels; screens also report the boxes they lay text into and
// the panels they cover it with (ReportArea). Formatted drawing goes through vsnprintf into fixed buffers
// (1024 bytes; the box printers the format's length + 1024): longer output is
// cut, never overrun. Never pass outside text as a format: draw it with
// DrawTextTo / DrawTextBox, or through "%s".
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/graphics/surface.h"
#include "platform/types.h"

class BitmapFont;
class GlyphSprite;

constexpr u16 GlyphMarkerColor = 0x07FF;

// How a glyph's pixels reach the target.
enum GlyphStyle : i32 {
  GlyphStyleKeyed = 0,     // the glyph's own colours, ColorKey transparent
  GlyphStyleTinted = 1,    // the glyph as an intensity mask for the text colour
  GlyphStyleTextured = 2,  // the glyph as an alpha map over the texture
  GlyphStyleOpaque = 3,    // the whole glyph cell copied
};

// Bits of the flags argument.
enum TextFlags : i32 {
  TextCenter = 1,   // centred on x
  TextRight = 2,    // right-aligned at x
  TextMeasure = 4,  // measure only, draw nothing
};

// One text a font drew: the call's own position and flags (before centring
// or right alignment). A text box reports its whole text once, at the box's
// top-left, with boxWidth and boxHeight as given (-1 = no limit); a plain
// text reports -1 and -1 there. The text is only valid during the call.
struct TextDrawn {
  const BitmapFont* font;
  const Surface* target;
  i32 x;
  i32 y;
  i32 flags;
  const char* text;
  i32 boxWidth;
  i32 boxHeight;
};

// A rectangle a screen drew that matters to where text may go: a box laid
// out for text (a button, a cell, a row: a text whose anchor lies inside it
// must fit inside it), or an opaque panel laid over what was drawn before
// (texts under it are hidden). Right and bottom are exclusive. WorldBegin
// and WorldEnd enclose texts that belong to a scrolling world (the labels
// of tanks) rather than to the screen: the view cuts them at its edges.
enum class AreaKind : i32 { TextBox, Cover, WorldBegin, WorldEnd };
struct AreaDrawn {
  const Surface* target;
  i32 left;
  i32 top;
  i32 right;
  i32 bottom;
  AreaKind kind;
};

class TextSink {
 public:
  virtual void OnTextDrawn(const TextDrawn& drawn) = 0;
  virtual void OnAreaDrawn(const AreaDrawn&) {}

 protected:
  ~TextSink() = default;
};

// The look of the text; popups swap a whole record in and out.
struct FontStyle {
  i32 style = GlyphStyleKeyed;
  u8 shadow = 0;  // non-zero: tinted and textured glyphs get a shadow, opaque ones a filled gap
  i32 shadowDx = 1;
  i32 shadowDy = 1;
  u16 shadowColor = 0;
  u16 textColor = 0xFFFF;
  const Surface* texture = nullptr;  // textured style; must have the strip's size
};

class BitmapFont : public Surface {
 public:
  // Printf and PrintfBox format into this many bytes (output cut to 1023).
  static constexpr i32 kFormatBufferSize = 1024;
  static constexpr i32 kGlyphSlots = 224;

  BitmapFont() = default;
  ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // Reads the glyph table from the marker row, replacing any table read
  // before. False when the strip has no pixels, is under 2 rows high (no
  // glyph rows) or the table cannot be allocated.
  bool LoadGlyphTable();

  void SetTarget(Surface* target) { m_target = target; }
  Surface* GetTarget() const { return m_target; }
  void SetCharSpacing(i32 spacing) { m_charSpacing = spacing; }
  i32 GetCharSpacing() const { return m_charSpacing; }
  void SetLineSpacing(i32 spacing) { m_lineSpacing = spacing; }
  i32 GetLineSpacing() const { return m_lineSpacing; }
  const FontStyle& GetStyle() const { return m_style; }
  void SetStyle(const FontStyle& style) { m_style = style; }
  const String& GetName() const { return m_name; }
  void SetName(const String& name) { m_name = name; }

  i32 GlyphCount() const { return m_widths.m_count; }
  // Width and left column of glyph `index` (0 outside the table).
  i32 GlyphWidth(i32 index) const;
  i32 GlyphOffset(i32 index) const;

  // Strip height - 1 + line spacing.
  i32 GetLineHeight() const;
  // Glyph width + char spacing, or 0 for a character without a glyph.
  i32 GetCharWidth(unsigned char c) const;
  i32 GetCharWidth(char c) const { return GetCharWidth(static_cast<unsigned char>(c)); }
  // Sum of GetCharWidth over the text; 0 for null.
  i32 GetTextWidth(const char* text) const;

  // Draws text with its top-left at (x, y) (see TextFlags) and returns its
  // width. 0, drawing nothing, without strip pixels or for a null or empty text.
  i32 DrawTextTo(Surface* target, i32 x, i32 y, i32 flags, const char* text) const;
  i32 DrawText(i32 x, i32 y, i32 flags, const char* text) const { return DrawTextTo(m_target, x, y, flags, text); }

  // printf-style DrawText / DrawTextTo. 0 for a null format or one longer
  // than 1023 characters (Printf also without strip pixels).
  i32 Printf(i32 x, i32 y, i32 flags, const char* format, ...) const __attribute__((format(printf, 5, 6)));
  i32 PrintfTo(Surface* target, i32 x, i32 y, i32 flags, const char* format, ...) const
      __attribute__((format(printf, 6, 7)));

  // Word-wrapped text in the box (x, y, w, h); w or h -1 = no limit. Lines
  // break at "\r\n" and, with a width limit, between words (single blanks).
  // With maxChars >= 0 only the first maxChars characters of the text are
  // drawn (the rest is laid out unseen). `stop`, when given, receives the
  // first character not laid out (where a following page starts); `maxWidth`
  // the widest extent drawn. Returns the number of lines.
  i32 DrawTextBox(Surface* target, i32 x, i32 y, i32 w, i32 h, i32 flags, const char* text, const char** stop,
                  i32* maxWidth, i32 maxChars) const;
  // printf-style DrawTextBox (no stop, no max width, no budget).
  i32 PrintfBoxTo(Surface* target, i32 x, i32 y, i32 w, i32 h, i32 flags, const char* format, ...) const
      __attribute__((format(printf, 8, 9)));
  // The same on the default target with flags 0; 0 without strip pixels or
  // for a format longer than 1023 characters.
  i32 PrintfBox(i32 x, i32 y, i32 w, i32 h, const char* format, ...) const __attribute__((format(printf, 6, 7)));
  // Height of the text wrapped to `width` (lines x line height); the widest
  // line's extent into maxWidth when given.
  i32 GetWrappedHeight(const char* text, i32 width, i32* maxWidth) const;

  // Cuts one sprite of `kind` (GlyphSpriteKind) per glyph, after which text
  // draws through the sprites. Kind 0 frees them and returns false. False on
  // a failure, keeping the sprites made so far (text then keeps drawing the
  // usual way).
  bool BuildGlyphSprites(i32 kind);
  void FreeGlyphSprites();
  i32 GetGlyphSpriteKind() const { return m_spriteKind; }

  // Tests: every later draw of a text into a target, by any font, is
  // reported to the sink first (null: none). Measuring reports nothing.
  static void SetTextSink(TextSink* sink);
  static TextSink* GetTextSink();
  // What a screen drew around its texts, for the sink (nothing without one).
  static void ReportArea(const Surface* target, i32 left, i32 top, i32 right, i32 bottom, AreaKind kind);

 private:
  bool HasStrip() const { return pixels != nullptr && height >= 2; }
  i32 GlyphIndex(unsigned char c) const { return (c + 224) & 255; }
  i32 MeasureChars(const unsigned char* text, size_t count) const;
  // Draws count characters left-aligned at (x, y) (nothing for a null target).
  void DrawChars(Surface* target, i32 x, i32 y, const unsigned char* text, size_t count) const;
  void DrawGlyph(Surface& target, i32 index, i32 x, i32 y) const;
  bool SpritesReady() const;
  void Report(const Surface* target, i32 x, i32 y, i32 flags, const char* text, i32 boxWidth, i32 boxHeight) const;

  GrowArray<u8> m_widths;
  GrowArray<u16> m_offsets;
  Surface* m_target = nullptr;
  i32 m_charSpacing = 0;
  i32 m_lineSpacing = 0;
  i32 m_spriteKind = 0;
  String m_name;
  FontStyle m_style;
  GrowArray<GlyphSprite*> m_sprites;
};

// `text` as it fits into `width` pixels of `font`: whole when it fits, else
// cut after the last character that leaves room for "..." (an empty text
// when not even that fits). For cells, columns and list rows that a long
// name would otherwise run out of.
String FitText(const BitmapFont& font, const char* text, i32 width);
