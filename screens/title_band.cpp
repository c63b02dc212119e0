// The band across the top of the steel-panel screens: striped dark rows
// with the screen's title in font 0.
#include "game/game_application.h"

i32 GameApplication::TitleBandHeight() const { return m_fonts[0].GetLineHeight() + 12; }

i32 GameApplication::DrawTitleBand(const char* title, bool measureOnly) {
  const BitmapFont& font = m_fonts[0];
  const i32 height = TitleBandHeight();
  if (measureOnly || m_drawingOff) return height;
  for (i32 y = 4; y + 1 < height; y += 2) {
    g_screen.DrawHLine(y, 0, m_screenWidth, 0x0000, 255);
    g_screen.DrawHLine(y + 1, 0, m_screenWidth, 0x0000, 128);
  }
  if (title) font.DrawTextTo(&g_screen, m_screenWidth / 2, 8, TextCenter, title);
  return height;
}
