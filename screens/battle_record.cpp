#include "screens/battle_record.h"

#include <cstdio>

#include "battle/game_settings.h"
#include "game/game_content.h"
#include "screens/screen_drawing.h"

void DrawBattleRecord(const GameSettings& settings, const GameContent& content, Surface& target, i32 x, i32 y) {
  const BitmapFont& font = content.m_fonts[2];
  char line[64];
  std::snprintf(line, sizeof line, "%d Battles Won - %d Lost", static_cast<int>(settings.m_wins),
                static_cast<int>(settings.m_losses));
  font.DrawTextTo(&target, x, y, TextCenter, line);
  y += font.GetLineHeight();
  const i32 won = static_cast<i32>(settings.m_wins);
  const i32 counts[3] = {won / 100, (won % 100) / 10, won % 10};
  Surface* medals[3] = {FindOptionalImage("gui\\battle won 100.bmp", content.m_dataPath.CStr()),
                        FindOptionalImage("gui\\battle won 10.bmp", content.m_dataPath.CStr()),
                        FindOptionalImage("gui\\battle won.bmp", content.m_dataPath.CStr())};
  if (!medals[0] || !medals[1] || !medals[2]) return;
  for (i32 row = 0; row < 3; ++row) {
    if (counts[row] == 0) continue;
    const Surface& medal = *medals[row];
    const i32 left = x - counts[row] * medal.width / 2;
    for (i32 k = 0; k < counts[row]; ++k) target.BlitKeyed(medal, left + k * medal.width, y, ColorKey);
    y += medal.height;
  }
}
