// The texts over a finished battle: who won, what the player might try next,
// and the statistics below them.
#include <cstdio>

#include "battle/battle.h"
#include "battle/battle_overlays.h"
#include "battle/tank.h"

namespace {

constexpr i32 kTitleFont = 0;
constexpr i32 kHelpFont = 2;
constexpr i32 kMaxText = 256;
constexpr i32 kHighestOfferedDifficulty = 9;
constexpr const char* kWhopper = "Whopper";
// In a network game the lifetime record stands this many help lines lower.
constexpr i32 kNetworkRecordLines = 4;

}  // namespace

void Battle::DrawVictory(Surface* target) {
  if (!target || m_host->IsMenuOpen()) return;
  const MatchState& match = m_settings.m_matchState;
  const bool deathmatch = match.m_gameType == GameDeathmatch;
  const bool warOver = match.m_currentBattle >= match.m_numBattles;
  const bool networked = m_host->IsNetworkGame();
  const i32 x = m_screenWidth / 2;
  const i32 h = m_host->GetFontLineHeight(kTitleFont);
  const i32 s = m_host->GetFontLineHeight(kHelpFont);
  i32 y = h;
  char text[kMaxText];

  // 1. The title.
  // A Deathmatch whose last tanks could not hurt each other ended as a draw.
  const bool noProgress = match.endGameEvent == kEndNoProgress;
  const char* title = nullptr;
  if (!m_winner || (deathmatch && !warOver)) {
    if (noProgress)
      title = "Draw!";
    else if (deathmatch && warOver)
      title = "All tanks are dead!";
    else if (!deathmatch)
      title = "Draw!";
  } else if (!AllComputers()) {
    const bool local = networked ? m_winner == m_localTank : m_winner->m_computerLevel == 0;
    title = local ? "Victory!" : "Defeat!";
    if (local) UpdateFireworks(m_frameGameTime, target);
  }
  if (title) {
    m_host->DrawCenteredText(kTitleFont, x, y, title);
    y = h / 2 + 2 * h;
  }

  // 2. The winner.
  if (m_winner) {
    const char* format = !deathmatch ? "%s wins the battle!"
                         : warOver   ? "%s wins the war!"
                                     : "%s is winning the war.";
    std::snprintf(text, sizeof text, format, m_winner->m_name.CStr());
    m_host->DrawCenteredText(kTitleFont, x, y, text);
    y += h / 2 + h;
  }

  // 2b. Why nobody won.
  if (noProgress) {
    m_host->DrawCenteredText(kHelpFont, x, y, "No tank can hurt another:");
    m_host->DrawCenteredText(kHelpFont, x, y + s, "the battle is a draw.");
    y += s / 2 + 2 * s;
  }

  // 3. A word to the player, or where the war stands.
  bool advised = false;
  if (!networked && m_winner) {
    if (m_settings.m_detail == DetailWargame && m_winner->m_name.Equals(kWhopper)) {
      m_host->DrawCenteredText(kHelpFont, x, y, "Too bad you were defeated.");
      m_host->DrawCenteredText(kHelpFont, x, y + s, "Would you like to play again?");
      advised = true;
    } else if (m_settings.m_numHumans >= 1 && m_settings.m_numComputers >= 1 && m_winner->m_computerLevel == 0 &&
               m_settings.m_difficulty <= kHighestOfferedDifficulty && (!deathmatch || warOver)) {
      m_host->DrawCenteredText(kHelpFont, x, y, "Try playing with a higher difficulty");
      m_host->DrawCenteredText(kHelpFont, x, y + s, "or against more computers.");
      advised = true;
    }
  }
  if (!advised && deathmatch && !warOver) {
    m_host->DrawCenteredText(kHelpFont, x, y, "The War is not over yet.");
    std::snprintf(text, sizeof text, "Battle %d of %d completed.", match.m_currentBattle, match.m_numBattles);
    m_host->DrawCenteredText(kHelpFont, x, y + s, text);
    advised = true;
  }
  if (advised) y += 2 * s;

  // 4.-6. The statistics and the lifetime record (a network host goes on by
  // itself from the battle flow, drawn or not).
  const i32 bottom = m_overlays ? m_overlays->DrawStatistics(y) : y;
  if (m_overlays && m_winner && m_winner->m_computerLevel == 0 && warOver)
    m_overlays->DrawBattleRecord(networked ? bottom + kNetworkRecordLines * s : bottom);
}
