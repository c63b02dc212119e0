// The battle information in the top left: the teams' scores, the battle or
// round, hints for the current tank, the turn time, and the teams' table of
// statistics, which a tap on a tank shows and hides.
#include <algorithm>
#include <cstdio>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/base/count_noun.h"
#include "game/game_content.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/battle_hud.h"

namespace {

// Teams beyond this many are neither listed nor put in the table.
constexpr i32 kMaxTeams = 64;
// One line of text to format.
using TextLine = char[256];
// Band rows alternate between these two alphas, which gives the current team's highlight its
// stripes.
constexpr u8 kBandAlphaA = 255;
constexpr u8 kBandAlphaB = 128;

// One row of the teams' table and its sort keys.
struct TeamRow {
  i32 team = 0;
  i32 kills = 0;
  float life = 0.0f;
};

}  // namespace

// A null target returns at once without measuring, so the caller moves y itself. Rounds show
// points, and other game types show life truncated to a whole percent. Under 240 pixels the
// trailing word is dropped, for example "Red: 75%" instead of "Red: 75% life".
void BattleHud::DrawTeamLine(Surface* target, const BitmapFont& font, i32 x, i32 y, i32 flags, i32 team) const {
  if (!target) return;
  const Battle& battle = m_battle;
  const bool rounds = m_settings.m_matchState.m_gameType == GameRounds;
  const bool narrow = m_layout.m_screenWidth < 240;
  const char* name = battle.GetTeamName(team);
  const i32 value = rounds ? battle.GetTeamPoints(team) : TruncToInt(battle.GetTeamLifePercent(team));
  TextLine text;
  if (rounds)
    std::snprintf(text, sizeof text, narrow ? "%s: %d" : "%s: %d %s", name, value, CountNoun(value, "point", "points"));
  else
    std::snprintf(text, sizeof text, narrow ? "%s: %d%%" : "%s: %d%% life", name, value);

  const Tank* current = battle.CurrentTank();
  // The current tank's team gets a striped band framed in its colour while the game has not ended.
  // The band reaches h/6 beyond the text on each side; h 12 gives 2 pixels.
  if (current && current->m_team == team && m_settings.m_matchState.endGameEvent == 0) {
    const i32 h = font.GetLineHeight();
    const i32 width = font.GetTextWidth(text);
    // The text's left edge follows the alignment flags, so the band lines up with what DrawTextTo
    // draws.
    const i32 left = (flags & TextCenter) ? x - width / 2 : ((flags & TextRight) ? x - width : x);
    const i32 pad = h / 6;
    const u16 colour = battle.GetTeamColor(team);
    for (i32 row = y; row < y + h; ++row)
      target->DrawHLine(row, left - pad, left + width + pad, colour, (row - y) % 2 == 0 ? kBandAlphaA : kBandAlphaB);
    target->DrawRect(left - pad, y, left + width + pad, y + h, colour, 255);
  }
  font.DrawTextTo(target, x, y, flags, text);
}

// A tap on a tank shows or hides the teams' table.
bool BattleHud::InfoPointer() {
  const Battle& battle = m_battle;
  const InputState& input = m_input;
  // Screen to world: the camera offsets, truncated, are added to the pointer.
  const POINT world{input.m_pointer.x + TruncToInt(battle.CameraX()), input.m_pointer.y + TruncToInt(battle.CameraY())};
  bool onTank = false;
  for (i32 i = 0; i < battle.Tanks().m_count && !onTank; ++i) {
    const Tank& tank = *battle.Tanks().m_data[i];
    onTank = !tank.m_dead && tank.ContainsPoint(world);
  }
  if (!onTank) return false;
  // A press on a live tank starts DragInfo. Only a release on a tank during that same drag toggles
  // the table. A release elsewhere returns false above, and Pointer then ends the drag.
  if (input.m_pointerEvent == PointerLeftDown && m_pointerDragMode == DragNone) m_pointerDragMode = DragInfo;
  if (input.m_pointerEvent == PointerLeftUp && m_pointerDragMode == DragInfo)
    m_statsTableShown = m_statsTableShown ? 0 : 1;
  return true;
}

// A null target only measures, and every line still moves y, so the returned bottom is the same
// whether or not it draws. Screens at least 480 wide use font 2 and others font 7. When the land
// is wider than the screen the text starts at mid-screen.
i32 BattleHud::DrawInfo(Surface* target, i32 y) const {
  const Battle& battle = m_battle;
  const MatchState& match = m_settings.m_matchState;
  const i32 W = m_layout.m_screenWidth;
  const BitmapFont& font = m_content.m_fonts[W >= 480 ? 2 : 7];
  const i32 h = font.GetLineHeight();
  const bool minimap = battle.Land().Width() > W;
  const i32 x = minimap ? W / 2 : 4;

  // The teams of the tanks in play, in tank order.
  i32 teams[kMaxTeams];
  i32 teamCount = 0;
  // Distinct teams of the tanks in play, in the order they are first met, capped at kMaxTeams.
  for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
    const Tank& tank = *battle.Tanks().m_data[i];
    if (tank.m_playState != TankInPlay) continue;
    bool known = false;
    for (i32 k = 0; k < teamCount && !known; ++k) known = teams[k] == tank.m_team;
    if (!known && teamCount < kMaxTeams) teams[teamCount++] = tank.m_team;
  }

  const Tank* current = battle.CurrentTank();
  const bool deathmatch = match.m_gameType == GameDeathmatch;
  if (match.endGameEvent == 0) {
    // One or two teams each get a line. With three or more, only the current tank's team is shown,
    // and nothing is shown without a current tank.
    if (teamCount < 3) {
      for (i32 k = 0; k < teamCount; ++k, y += h) DrawTeamLine(target, font, x, y, 0, teams[k]);
    } else if (current) {
      DrawTeamLine(target, font, x, y, 0, current->m_team);
      y += h;
    }
    if (W >= 240 && deathmatch) {
      if (target)
        font.PrintfTo(target, x, y, 0, "Battle %d of %d - Shot %d", match.m_currentBattle, match.m_numBattles,
                    match.m_numTurns);
      y += h;
    } else if (W >= 240 && match.m_currentRound <= match.m_numRounds) {
      if (target) font.PrintfTo(target, x, y, 0, "Round %d of %d", match.m_currentRound, match.m_numRounds);
      y += h;
    }
    // Kept at least 1 so that the wrapping box never has a width of zero or less.
    const i32 wrap = std::max(1, W - x);
    auto hint = [&](const char* text) {
      y += font.DrawTextBox(target, x, y, wrap, -1, target ? 0 : TextMeasure, text, nullptr, nullptr, -1) * h;
    };
    if (current) {
      TextLine text;
      if (!current->CanMove(battle.Land())) hint("Can't move underground.");
      if (current->m_jetTime > 0.0f) {
        std::snprintf(text, sizeof text, "Jet time remaining: %.0f", static_cast<double>(current->m_jetTime));
        hint(text);
      }
      const i32 s = current->m_selected;
      // A selection outside the inventory counts as no weapon.
      const WeaponDef* weapon = s >= 0 && s < current->m_inventory.m_count ? current->m_inventory.m_data[s] : nullptr;
      if (weapon && weapon->Kind() == KindDeath)
        hint("Death weapons are used automatically and cannot be fired manually.");
    }
    if (match.m_moveRange > 0.0f)
      hint(m_layout.m_keysOnly ? "Left/Right to move, FIRE to end." : "Click in the green area to move.");
    if (m_links.m_isNetworkGame && match.m_turnPhase == TurnAiming) {
      TextLine text;
      // Shown as (shot time - clock) x 0.1, never below 0. For example, 300 and 120 give "Time
      // 18".
      std::snprintf(text, sizeof text, "Time %.0f",
                    static_cast<double>(std::max(0.0f, (match.m_shotTime - match.m_turnClock) * 0.1f)));
      hint(text);
    }
  }

  // The table is drawn even after the game has ended, under whatever lines came before it.
  if (m_statsTableShown) y = DrawStatsTable(target, y, teams, teamCount);
  return y;
}

// Screens under 240 pixels wide get four columns, which drops accuracy and damage per hit. For
// example, W 320 gives left 5 and columns (320 - 10) / 6 = 51 wide. Column 1 moves right by a
// third of a column, to 73.
i32 BattleHud::DrawStatsTable(Surface* target, i32 y, const i32* teams, i32 teamCount) const {
  const Battle& battle = m_battle;
  const MatchState& match = m_settings.m_matchState;
  const i32 W = m_layout.m_screenWidth;
  const bool rounds = match.m_gameType == GameRounds;
  const BitmapFont& font = m_content.m_fonts[W >= 480 ? 2 : 7];
  const i32 h = font.GetLineHeight();
  const i32 columns = W < 240 ? 4 : 6;
  const i32 left = W < 480 ? 5 : (W < 1024 ? 30 : W / 4);
  const i32 columnWidth = std::max(1, (W - 2 * left) / columns);
  auto columnX = [&](i32 column) {
    i32 cx = left + column * columnWidth;
    if (column == 1 && W < 480) cx += columnWidth / 3;
    return cx;
  };
  // In rounds, column 1 has no title and column 2 shows points instead of deaths.
  const char* titles[6] = {"Name",   rounds ? "" : "Kills",           rounds ? "Points" : "Deaths",
                           "Life",   W < 640 ? "Acc" : "Accuracy", W < 640 ? "Dmg/hit" : "Damage/hit"};
  for (i32 c = 0; c < columns; ++c) font.DrawTextTo(target, columnX(c), y, 0, titles[c]);
  y += h;

  // Teams by kills, ties by the higher life.
  TeamRow rows[kMaxTeams];
  for (i32 k = 0; k < teamCount; ++k)
    rows[k] = TeamRow{teams[k], battle.GetTeamKills(teams[k]), battle.GetTeamLifePercent(teams[k])};
  // A stable sort keeps the tank order among teams equal in both kills and life.
  std::stable_sort(rows, rows + teamCount, [](const TeamRow& a, const TeamRow& b) {
    return a.kills != b.kills ? a.kills > b.kills : a.life > b.life;
  });
  // One line: its name, then kills and deaths (or points), life, accuracy
  // and damage per hit.
  auto drawRow = [&](const char* name, const TeamStats& stats, i32 points, float life) {
    TextLine cell;
    font.DrawTextTo(target, columnX(0), y, 0, name);
    if (!rounds) {
      std::snprintf(cell, sizeof cell, "%d", stats.kills);
      font.DrawTextTo(target, columnX(1), y, 0, cell);
    }
    std::snprintf(cell, sizeof cell, "%d", rounds ? points : stats.deaths);
    font.DrawTextTo(target, columnX(2), y, 0, cell);
    std::snprintf(cell, sizeof cell, "%d%%", TruncToInt(life));
    font.DrawTextTo(target, columnX(3), y, 0, cell);
    if (columns >= 6) {
      // Accuracy is hits per shot, truncated to a whole percent; for example, 3 hits in 4 shots
      // give 75%. It is 0 when no shot was fired.
      const i32 accuracy = stats.shots > 0.0f ? TruncToInt(stats.hits / stats.shots * 100.0f) : 0;
      std::snprintf(cell, sizeof cell, "%d%%", accuracy);
      font.DrawTextTo(target, columnX(4), y, 0, cell);
      const i32 perHit = stats.hits > 0.0f ? TruncToInt(stats.damage / stats.hits) : 0;
      std::snprintf(cell, sizeof cell, "%d", perHit);
      font.DrawTextTo(target, columnX(5), y, 0, cell);
    }
    y += h;
  };
  for (i32 k = 0; k < teamCount; ++k) {
    const i32 team = rows[k].team;
    const Tank* first = battle.FirstTankOfTeam(team);
    // The team's row bears its first tank's name, or is blank when no tank of the team is found.
    drawRow(first ? first->m_name.CStr() : "", battle.GetTeamStats(team), battle.GetTeamPoints(team), rows[k].life);
    // A sentry bears its owner's name and is no part of the team's life:
    // it gets a line of its own under the team's, named for what it is.
    for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
      const Tank& sentry = *battle.Tanks().m_data[i];
      if (sentry.m_team != team || !sentry.IsSentry() || sentry.m_playState != TankInPlay) continue;
      TeamStats own;
      own.shots = static_cast<float>(sentry.m_shots);
      own.hits = static_cast<float>(sentry.m_hits);
      own.damage = static_cast<float>(sentry.m_damageDealt);
      own.kills = sentry.m_kills;
      own.deaths = sentry.m_deaths;
      // A dead sentry, or one whose maximum life is not positive, shows 0% instead of dividing by
      // zero or less.
      const float life = sentry.m_dead || sentry.m_maxLife <= 0.0f ? 0.0f : sentry.m_life / sentry.m_maxLife * 100.0f;
      drawRow("  sentry", own, sentry.m_points, life);
    }
  }
  // The footer only appears in local games outside rounds, on screens at least 240 wide.
  if (!rounds && W >= 240 && !m_links.m_isNetworkGame) {
    font.DrawTextTo(target, W / 2, y, TextCenter, "The team with the most kills or life wins.");
    y += h;
  }
  return y;
}
