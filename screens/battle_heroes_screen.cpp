// Battle Heroes: the high-score table of the current game type, the
// player's battle record and medals; and the recording of a finished game's
// best teams.
#include <algorithm>
#include <cstdio>

#include "battle/tank.h"
#include "game/game_application.h"
#include "game/high_score_table.h"
#include "screens/screen_drawing.h"

namespace {

// Names in the tables come from settings.dat: shown bounded and printable.
constexpr i32 kMaxShownHeroName = 32;

Rect ExitButton(const GameApplication& game) {
  const i32 bh = game.m_fonts[1].GetLineHeight() + 4;
  const i32 x = (game.m_screenWidth - 100) / 2;
  const i32 y = game.m_screenHeight - 2 * bh;
  return Rect{x, y, x + 100, y + bh};
}

}  // namespace

void GameApplication::RecordHighScores() {
  const GrowArray<Tank*>& tanks = m_battle.m_tanks;
  GrowArray<i32> handled;
  for (i32 i = 0; i < tanks.m_count; ++i) {
    const Tank* tank = tanks.m_data[i];
    if (!tank || tank->m_computerLevel != 0) continue;
    bool seen = false;
    for (i32 k = 0; k < handled.m_count; ++k) seen = seen || handled.m_data[k] == tank->m_team;
    if (seen) continue;
    i64 points = 0;
    i64 kills = 0;
    i32 members = 0;
    for (i32 j = 0; j < tanks.m_count; ++j) {
      const Tank* other = tanks.m_data[j];
      if (!other || other->m_team != tank->m_team) continue;
      points += other->m_points;
      kills += other->m_kills;
      ++members;
    }
    const i64 average = members > 0 ? points / members : 0;
    g_heroScores.InsertScore(tank->m_name.CStr(), static_cast<i32>(average));
    g_heroKills.AddToTotal(tank->m_name.CStr(), static_cast<i32>(kills));
    handled.Add(tank->m_team);
  }
}

bool GameApplication::UpdateBattleHeroesScreen(bool click) {
  const Rect exit = ExitButton(*this);
  if (click) {
    if (m_pointerEvent != PointerLeftUp || m_smartphone) return false;
    if (!PointInRect(exit, POINT{m_pointer.x, m_pointer.y})) return false;
    SetState(StateMainMenu);
    m_menu.SelectItem(-1);
    return true;
  }

  const BitmapFont& font = m_fonts[0];
  const i32 h = font.GetLineHeight();
  DrawBackgroundPanel();
  const i32 t = DrawTitleBand("Battle Heroes", false);
  const bool deathmatch = m_matchState.m_gameType == GameDeathmatch;
  const HighScoreTable& table = deathmatch ? g_heroKills : g_heroScores;
  const i32 x0 = m_menuMargin + 10;
  const i32 x1 = m_screenWidth - m_menuMargin - 10;
  i32 y = t + h / 2;
  font.DrawTextTo(&g_screen, x0, y, 0, "Callsign");
  font.DrawTextTo(&g_screen, x1, y, TextRight, deathmatch ? "Kills" : "Score");
  y += h;
  // h / 8 below the line, but never less than a row: small fonts make it 2 or less.
  g_screen.FillRect(x0, y + 2, x1, std::max(y + h / 8, y + 3), 0xFFFF, 255);
  const i32 count = table.Count();
  if (count == 0) {
    font.DrawTextTo(&g_screen, x0, y, 0, "No heroes yet.");
    y += h;
  }
  for (i32 i = 0; i < count; ++i, y += h) {
    const String name = ShowableName(table.m_names.m_data[i].CStr(), kMaxShownHeroName);
    char line[64];
    if (name.Length() > 0) {
      std::snprintf(line, sizeof line, "%d. %s", static_cast<int>(i + 1), name.CStr());
      font.DrawTextTo(&g_screen, x0, y, 0, line);
    }
    std::snprintf(line, sizeof line, "%d", static_cast<int>(table.m_scores.m_data[i]));
    font.DrawTextTo(&g_screen, x1, y, TextRight, line);
  }
  DrawBattleRecord(m_screenWidth / 2, y);
  if (!m_smartphone) DrawBevelButton(&g_screen, &m_fonts[1], exit, "Exit", false);
  return false;
}

void GameApplication::DrawBattleRecord(i32 x, i32 y) {
  const BitmapFont& font = m_fonts[2];
  char line[64];
  std::snprintf(line, sizeof line, "%d Battles Won - %d Lost", static_cast<int>(m_wins), static_cast<int>(m_losses));
  font.DrawTextTo(&g_screen, x, y, TextCenter, line);
  y += font.GetLineHeight();
  const i32 won = static_cast<i32>(m_wins);
  const i32 counts[3] = {won / 100, (won % 100) / 10, won % 10};
  Surface* medals[3] = {FindOptionalImage("gui\\battle won 100.bmp", m_dataPath.CStr()),
                        FindOptionalImage("gui\\battle won 10.bmp", m_dataPath.CStr()),
                        FindOptionalImage("gui\\battle won.bmp", m_dataPath.CStr())};
  if (!medals[0] || !medals[1] || !medals[2]) return;
  for (i32 row = 0; row < 3; ++row) {
    if (counts[row] == 0) continue;
    const Surface& medal = *medals[row];
    const i32 left = x - counts[row] * medal.width / 2;
    for (i32 k = 0; k < counts[row]; ++k) g_screen.BlitKeyed(medal, left + k * medal.width, y, ColorKey);
    y += medal.height;
  }
}
