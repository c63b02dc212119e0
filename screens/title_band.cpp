// The band of dark lines with the screen's title that heads every front-end
// screen.
#include "game/game_application.h"
#include "screens/screen_drawing.h"

i32 GameApplication::TitleBandHeight() const { return m_fonts[0].GetLineHeight() + 12; }

i32 GameApplication::DrawTitleBand(const char* title, bool measureOnly) {
  const i32 height = TitleBandHeight();
  if (measureOnly || !title) return height;
  DrawDarkBand(g_screen, 0, 4, m_screenWidth, height, 255, 128);
  m_fonts[0].DrawTextTo(&g_screen, m_screenWidth / 2, 8, TextCenter, title);
  return height;
}
