/*
 * Draws the button in a fixed order: face, edge lines, softened corners, black outline, caption,
 * and finally the optional half-opaque veil, which also darkens the caption. The Rect overload
 * turns right and bottom into a width and a height.
 */
#include "engine/widgets/bevel_button.h"

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"

void DrawBevelButton(Surface* target, const BitmapFont* font, i32 x, i32 y, i32 w, i32 h, const char* text,
                     bool dimmed) {
  if (!target) return;
  target->FillRect(x + 2, y + 2, x + w - 2, y + h - 2, kBevelFaceColor, 255);
  // Lines leave out their end points.
  target->DrawLine(x + 1, y + h - 2, x + w - 1, y + h - 2, kBevelShadowColor);
  target->DrawLine(x + w - 2, y + 1, x + w - 2, y + h - 2, kBevelShadowColor);
  target->DrawLine(x + 1, y + 1, x + w - 1, y + 1, kBevelLightColor);
  target->DrawLine(x + 1, y + 1, x + 1, y + h - 1, kBevelLightColor);
  // Where light and shadow meet, the face colour softens the corner.
  target->PutPixel(x + w - 2, y + 1, kBevelFaceColor);
  target->PutPixel(x + 1, y + h - 2, kBevelFaceColor);
  target->DrawRect(x, y, x + w, y + h, 0x0000, 255);
  // Reports the button's area as a text box, so the font's text checks accept the caption drawn
  // inside it.
  BitmapFont::ReportArea(target, x, y, x + w, y + h, AreaKind::TextBox);
  if (font && text) {
    const i32 lh = font->GetLineHeight();
    // The caption is centred on the line height and moved down by half the line spacing. Example:
    // with h 20, line height 10 and spacing 2, the text y is y + 5 + 1.
    font->DrawTextTo(target, x + w / 2, y + (h - lh) / 2 + font->GetLineSpacing() / 2, TextCenter, text);
  }
  if (dimmed) target->FillRect(x, y, x + w, y + h, 0x0000, 128);
}

void DrawBevelButton(Surface* target, const BitmapFont* font, const Rect& rect, const char* text, bool dimmed) {
  DrawBevelButton(target, font, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, text, dimmed);
}
