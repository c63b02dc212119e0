/*
 * Draws the Battle Heroes screen: the kill table in deathmatch or the score table otherwise, with
 * column titles and an underline, then the player's battle record below the last row, and an Exit
 * button except on a smartphone. Nothing is kept between frames. The Exit rectangle is computed by
 * the same function for drawing and for taps, so the two always agree. A tap on Exit or any key
 * returns to the main menu.
 */
#include "screens/battle_heroes_screen.h"

#include <algorithm>
#include <cstdio>

#include "battle/game_settings.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/title_band.h"
#include "game/high_score_table.h"
#include "screens/battle_record.h"
#include "screens/screen_drawing.h"

namespace {

// Names in the tables come from settings.dat: shown bounded and printable.
constexpr i32 kMaxShownHeroName = 32;

// A button 100 pixels wide, centred, one line plus 4 high, whose top is two button heights above
// the screen's bottom. For example, h 14 on a screen 320 high gives rows 284 to 302.
Rect HeroesExitButton(const GameContent& content, const ScreenLayout& layout) {
  const i32 bh = content.m_fonts[1].GetLineHeight() + 4;
  const i32 x = (layout.m_screenWidth - 100) / 2;
  const i32 y = layout.m_screenHeight - 2 * bh;
  return Rect{x, y, x + 100, y + bh};
}

}  // namespace

BattleHeroesScreen::BattleHeroesScreen(const GameParts& parts)
    : m_game(parts.game), m_settings(parts.settings), m_layout(parts.layout), m_content(parts.content),
      m_input(parts.input) {}

void BattleHeroesScreen::Enter(i32) { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }

void BattleHeroesScreen::Draw(Surface& target) {
  const BitmapFont& font = m_content.m_fonts[0];
  const i32 h = font.GetLineHeight();
  m_game.DrawBackgroundPanel();
  const i32 t = DrawTitleBand(m_content, m_layout, target, "Battle Heroes");
  const bool deathmatch = m_settings.m_matchState.m_gameType == GameDeathmatch;
  // The deathmatch table holds kills; every other game type shows the score table.
  const HighScoreTable& table = deathmatch ? g_heroKills : g_heroScores;
  const i32 x0 = m_layout.m_menuMargin + 10;
  const i32 x1 = m_layout.m_screenWidth - m_layout.m_menuMargin - 10;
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
    // A name that shows as empty drops its rank too: only the score is drawn on that row.
    const String name = ShowableName(table.m_names.m_data[i].CStr(), kMaxShownHeroName);
    char line[64];
    if (name.Length() > 0) {
      std::snprintf(line, sizeof line, "%d. %s", static_cast<int>(i + 1), name.CStr());
      font.DrawTextTo(&target, x0, y, 0, line);
    }
    std::snprintf(line, sizeof line, "%d", static_cast<int>(table.m_scores.m_data[i]));
    font.DrawTextTo(&target, x1, y, TextRight, line);
  }
  // The record is centred under the last row, or under the "No heroes yet." line.
  DrawBattleRecord(m_settings, m_content, target, m_layout.m_screenWidth / 2, y);
  if (!m_game.IsSmartphone())
    DrawBevelButton(&target, &m_content.m_fonts[1], HeroesExitButton(m_content, m_layout), "Exit", false);
}

bool BattleHeroesScreen::Pointer(i32 event) {
  if (event != PointerLeftUp || m_game.IsSmartphone()) return false;
  const POINT p{m_input.m_pointer.x, m_input.m_pointer.y};
  if (!PointInRect(HeroesExitButton(m_content, m_layout), p)) return false;
  m_game.SetState(StateMainMenu);
  m_content.m_menu.SelectItem(-1);
  return true;
}

// Any key leaves.
void BattleHeroesScreen::Key(i32) {
  m_game.SetState(StateMainMenu);
  m_game.PlayClickSound();
}
