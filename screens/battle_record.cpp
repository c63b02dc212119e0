/*
 * Draws the win/loss text line centred on x, then stacks one medal row per digit of the wins
 * beneath it, each row centred on x and advancing y by its medal's height; rows whose count is
 * zero are skipped. Medals are clipped to the target's clip rectangle, so even a huge count only
 * draws the visible ones.
 */
#include "screens/battle_record.h"

#include <algorithm>
#include <cstdio>

#include "battle/game_settings.h"
#include "game/game_content.h"
#include "screens/screen_drawing.h"

void DrawBattleRecord(const GameSettings& settings, const GameContent& content, Surface& target, i32 x, i32 y) {
  const BitmapFont& font = content.m_fonts[2];
  char line[64];
  std::snprintf(line, sizeof line, "%u Battles Won - %u Lost", static_cast<unsigned>(settings.m_wins),
                static_cast<unsigned>(settings.m_losses));
  font.DrawTextTo(&target, x, y, TextCenter, line);
  y += font.GetLineHeight();
  // Counted as read from settings.dat: a damaged count of millions gives a
  // row far wider than the screen, of which only what it shows is drawn.
  const u32 won = settings.m_wins;
  // The hundreds row counts every full hundred, so 1234 wins gives rows of 12, 3 and 4 medals.
  const i64 counts[3] = {won / 100, (won % 100) / 10, won % 10};
  Surface* medals[3] = {FindOptionalImage("gui\\battle won 100.bmp", content.m_dataPath.CStr()),
                        FindOptionalImage("gui\\battle won 10.bmp", content.m_dataPath.CStr()),
                        FindOptionalImage("gui\\battle won.bmp", content.m_dataPath.CStr())};
  if (!medals[0] || !medals[1] || !medals[2]) return;
  i32 clipLeft, clipTop, clipRight, clipBottom;
  target.GetClipRect(clipLeft, clipTop, clipRight, clipBottom);
  for (i32 row = 0; row < 3; ++row) {
    if (counts[row] == 0) continue;
    const Surface& medal = *medals[row];
    const i64 w = medal.width;
    // Centres the row on x: 3 medals 20 wide at x = 120 start at 90.
    const i64 left = x - counts[row] * w / 2;
    i64 first = 0;
    i64 end = counts[row];
    if (w > 0) {
      // Integer division truncates toward zero, so one extra medal is taken on each side. With
      // left = -100, w = 20 and clip 0..240, k runs from 4 to 17, which covers the visible span.
      first = std::max<i64>(0, (clipLeft - left) / w - 1);
      end = std::min<i64>(end, (clipRight - left) / w + 1);
    }
    for (i64 k = first; k < end; ++k)
      target.BlitKeyed(medal, static_cast<i32>(left + k * w), y, ColorKey);
    y += medal.height;
  }
}
