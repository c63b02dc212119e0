// The band of dark lines with the screen's title that heads every front-end
// screen.
#include "screens/title_band.h"

#include "game/game_application.h"
#include "screens/screen_drawing.h"

i32 TitleBandHeight(const GameApplication& game) { return game.m_fonts[0].GetLineHeight() + 12; }

i32 DrawTitleBand(const GameApplication& game, Surface& target, const char* title) {
  const i32 height = TitleBandHeight(game);
  if (!title) return height;
  DrawDarkBand(target, 0, 4, game.m_screenWidth, height, 255, 128);
  game.m_fonts[0].DrawTextTo(&target, game.m_screenWidth / 2, 8, TextCenter, title);
  return height;
}

