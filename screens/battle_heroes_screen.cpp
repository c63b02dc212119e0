#include "screens/battle_heroes_screen.h"

#include <algorithm>
#include <cstdio>

#include "game/game_application.h"
#include "screens/title_band.h"
#include "game/high_score_table.h"
#include "screens/battle_record.h"
#include "screens/screen_drawing.h"

namespace {

// Names in the tables come from settings.dat: shown bounded and printable.
constexpr i32 kMaxShownHeroName = 32;

Rect HeroesExitButton(const GameApplication& game) {
  const i32 bh = game.m_fonts[1].GetLineHeight() + 4;
  const i32 x = (game.m_screenWidth - 100) / 2;
  const i32 y = game.m_screenHeight - 2 * bh;
  return Rect{x, y, x + 100, y + bh};
}

}  // namespace

void BattleHeroesScreen::Enter(i32) { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }

void BattleHeroesScreen::Draw(Surface& target) {
  GameApplication& g = m_game;
  const BitmapFont& font = g.m_fonts[0];
  const i32 h = font.GetLineHeight();
  g.DrawBackgroundPanel();
  const i32 t = DrawTitleBand(g, target, "Battle Heroes");
  const bool deathmatch = g.m_matchState.m_gameType == GameDeathmatch;
  const HighScoreTable& table = deathmatch ? g_heroKills : g_heroScores;
  const i32 x0 = g.m_menuMargin + 10;
  const i32 x1 = g.m_screenWidth - g.m_menuMargin - 10;
  i32 y = t + h / 2;
  font.DrawTextTo(&target, x0, y, 0, "Callsign");
  font.DrawTextTo(&target, x1, y, TextRight, deathmatch ? "Kills" : "Score");
  y += h;
  // h / 8 below the line, but never less than a row: small fonts make it 2 or less.
  target.FillRect(x0, y + 2, x1, std::max(y + h / 8, y + 3), 0xFFFF, 255);
  const i32 count = table.Count();
  if (count == 0) {
    font.DrawTextTo(&target, x0, y, 0, "No heroes yet.");
    y += h;
  }
  for (i32 i = 0; i < count; ++i, y += h) {
    const String name = ShowableName(table.m_names.m_data[i].CStr(), kMaxShownHeroName);
    char line[64];
    if (name.Length() > 0) {
      std::snprintf(line, sizeof line, "%d. %s", static_cast<int>(i + 1), name.CStr());
      font.DrawTextTo(&target, x0, y, 0, line);
    }
    std::snprintf(line, sizeof line, "%d", static_cast<int>(table.m_scores.m_data[i]));
    font.DrawTextTo(&target, x1, y, TextRight, line);
  }
  DrawBattleRecord(g, g, target, g.m_screenWidth / 2, y);
  if (!g.m_smartphone) DrawBevelButton(&target, &g.m_fonts[1], HeroesExitButton(g), "Exit", false);
}

bool BattleHeroesScreen::Pointer(i32 event) {
  GameApplication& g = m_game;
  if (event != PointerLeftUp || g.m_smartphone) return false;
  if (!PointInRect(HeroesExitButton(g), POINT{g.m_pointer.x, g.m_pointer.y})) return false;
  g.SetState(StateMainMenu);
  g.m_menu.SelectItem(-1);
  return true;
}

// Any key leaves.
void BattleHeroesScreen::Key(i32) {
  m_game.SetState(StateMainMenu);
  m_game.PlayClickSound();
}
