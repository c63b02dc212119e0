// The band of dark lines with the screen's title that heads every front-end
// screen.
#include "screens/title_band.h"

#include "game/game_content.h"
#include "game/screen_layout.h"
#include "screens/screen_drawing.h"

i32 TitleBandHeight(const GameContent& content) { return content.m_fonts[0].GetLineHeight() + 12; }

i32 DrawTitleBand(const GameContent& content, const ScreenLayout& layout, Surface& target, const char* title) {
  const i32 height = TitleBandHeight(content);
  if (!title) return height;
  DrawDarkBand(target, 0, 4, layout.m_screenWidth, height, 255, 128);
  content.m_fonts[0].DrawTextTo(&target, layout.m_screenWidth / 2, 8, TextCenter, title);
  return height;
}
