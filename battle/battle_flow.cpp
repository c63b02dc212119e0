// Battle flow: the end of every battle frame. The HUD's upkeep, the deaths
// of a Deathmatch, the end of a battle with its winner, and what follows it:
// the next battle of a war, or the way back to the menus. Also the taunts.
#include <cstdio>

#include "battle/battle.h"
#include "battle/battle_overlays.h"
#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

constexpr i32 kDeathTauntPercent = 30;
// A finished battle is shown this many real seconds before the game goes
// on by itself; an attract battle shorter.
constexpr float kEndShowSeconds = 60.0f;
constexpr float kAttractEndSeconds = 20.0f;
constexpr float kFastTestEndSeconds = 3.0f;
constexpr i32 kDemoNormal = 1;
constexpr i32 kDemoFastTest = 2;
// The losers of a Rounds battle blow up one after another: the first five
// seconds after the end, then every 0.5 to 1.5 seconds, once per 1000 of the
// winning team's points per tank.
constexpr float kFirstLoserBlast = 5.0f;
constexpr i32 kPointsPerLoserBlast = 1000;
constexpr i32 kMaxMessage = 256;
constexpr float kTauntRiseBodies = 3.0f;
constexpr const char* kNoProgressLine = "No tank can hurt another: the battle is a draw.";

i32 FirstDeathWeapon(const GrowArray<WeaponDef*>& inventory) {
  for (i32 i = 0; i < inventory.m_count; ++i)
    if (inventory.m_data[i] && inventory.m_data[i]->Kind() == KindDeath) return i;
  return -1;
}

// Takes entry `index` out of the tank's inventory, keeping the selection on
// the entry it was on (or the nearest one left).
void RemoveEntry(Tank& tank, i32 index) {
  tank.m_inventory.RemoveAt(index, 1);
  if (index < tank.m_selected) --tank.m_selected;
  if (tank.m_selected >= tank.m_inventory.m_count) tank.m_selected = tank.m_inventory.m_count - 1;
  if (tank.m_selected < 0 && tank.m_inventory.m_count > 0) tank.m_selected = 0;
}

}  // namespace

void Battle::UpdateBattleFlow(float dt, float T) {
  MatchState& match = m_settings.m_matchState;
  const bool networked = m_host->IsNetworkGame();
  const bool client = m_host->IsNetworkClient();
  const bool menuOpen = m_host->IsMenuOpen();
  const bool paused = !networked && menuOpen;
  Surface* screen = Drawing() ? m_screen : nullptr;

  // 1. HUD upkeep.
  if (m_overlays) m_overlays->UpdatePanel(dt, paused);
  if (!paused) {
    m_floatingTexts.Update(T);
    if (screen)
      m_floatingTexts.Draw(*screen, TruncToInt(m_cameraX), TruncToInt(m_cameraY), m_settings.m_detail == DetailHigh,
                           m_settings.m_detail == DetailWargame);
    if (screen && m_overlays) m_overlays->DrawPopups();
  }

  // 2. The deaths of a Deathmatch, and its end.
  if (match.m_gameType == GameDeathmatch) {
    for (i32 i = 0; i < m_tanks.m_count; ++i) {
      Tank* tank = m_tanks.m_data[i];
      if (tank->m_life > 0.0f || tank->m_dead) continue;
      if (!tank->IsSentry()) {
        ++tank->m_deaths;
        if (Tank* killer = tank->m_lastAttacker) {
          const bool teamKill = killer->m_team == tank->m_team;
          killer->m_kills += teamKill ? -1 : 1;
          AddCredits(*killer, teamKill ? -m_settings.m_creditKill : m_settings.m_creditKill, CreditForKill);
          // The killer's team sees the new credits at once.
          SyncTeamInventory(killer);
        }
        SayTaunt(m_deathTaunts, kDeathTauntPercent, tank);
        // A death weapon goes off once: it leaves the inventory (the team's,
        // which shares it) as it launches. Kept, it went off again at every
        // later death of its owner or of a team mate, battle after battle.
        const i32 death = FirstDeathWeapon(tank->m_inventory);
        if (death >= 0) {
          WeaponDef* weapon = tank->m_inventory.m_data[death];
          RemoveEntry(*tank, death);
          SyncTeamInventory(tank);
          RefreshWeaponList();
          FireWeapon(tank, weapon, true);
        }
      }
      ExplodeTank(tank);
      if (match.m_turnPhase == TurnAiming && i == m_currentTank) NextTurn();
    }
    // One team left, or nothing has brought the end nearer for so long that
    // the last tanks cannot hurt each other: a draw.
    const bool decided = CountLivingTeams() < 2;
    if (match.m_turnPhase == TurnAiming && (decided || NoProgressLeft() || match.endGameEvent == kEndNoProgress)) {
      // A client's battle ends when its host's record says so (ApplyHostMatch).
      if (match.endGameEvent == 0 && !client) {
        match.endGameEvent = decided ? kEndDecided : kEndNoProgress;
        EndBattle();
      }
      if (screen) DrawVictory(screen);
    }
  }

  // 3. The end of a Rounds battle, and the losers' blasts.
  if (match.m_gameType == GameRounds && match.m_turnPhase == TurnAiming &&
      match.m_currentRound > match.m_numRounds) {
    if (match.endGameEvent == 0 && !client) {
      match.endGameEvent = kEndDecided;
      EndBattle();
    }
    if (match.endGameEvent != 0 && m_loserBlastCount < m_loserBlastMax && m_endTimer > m_loserBlastTime) {
      ExplodeLosers();
      ++m_loserBlastCount;
      m_loserBlastTime += UnitDraw(m_random) + 0.5f;
    }
    if (screen) DrawVictory(screen);
  }

  // 4. A finished battle goes on by itself after a while (offline).
  if (match.endGameEvent != 0) {
    const bool attract = m_host->IsAttractRunning();
    const bool done = m_endTimer > kEndShowSeconds ||
                      (attract && m_settings.m_demoMode == kDemoNormal && m_endTimer > kAttractEndSeconds) ||
                      (attract && m_settings.m_demoMode == kDemoFastTest && m_endTimer > kFastTestEndSeconds);
    if (done && !networked) ContinueAfterBattle(false);
    // A network host goes on once its players have seen the statistics long
    // enough, whether or not it draws them: a dedicated host may draw nothing.
    if (m_host->IsNetworkHost() && !menuOpen && match.m_turnClock >= match.m_statTime) ContinueAfterBattle(true);
    m_endTimer += dt;
  }

  // 5. The start countdown, the chat keyboard, or the in-game menu.
  if (!screen) return;
  if (!menuOpen) {
    if (match.m_startCountdown > 0.0f) {
      char text[kMaxMessage];
      std::snprintf(text, sizeof text, "Starting battle in %.0f", static_cast<double>(match.m_startCountdown));
      m_host->ShowStatusBox(text);
    }
    if (m_overlays) m_overlays->DrawChatKeyboard();
  } else if (m_overlays) {
    m_overlays->DrawGameMenu();
  }
}

void Battle::EndBattle() {
  MatchState& match = m_settings.m_matchState;
  ++m_settings.m_battlesPlayed;
  m_winner = nullptr;
  const bool noProgress = match.endGameEvent == kEndNoProgress;
  if (match.m_gameType == GameRounds)
    m_winner = IsDraw() ? nullptr : RoundsWinner();
  else
    m_winner = noProgress ? nullptr : DeathmatchWinner();

  const bool networked = m_host->IsNetworkGame();
  const bool host = m_host->IsNetworkHost();
  // The winner is this device's player: its own tank in a network game, a
  // human's offline.
  const bool localWin = m_winner && (networked ? m_winner == m_localTank : m_winner->m_computerLevel == 0);
  const bool warOver = match.m_gameType == GameRounds || match.m_currentBattle >= match.m_numBattles;
  if (warOver) {
    m_host->RecordHighScores();
    if (m_winner && !AllComputers()) {
      m_host->PlaySound(localWin ? "battle won.wav" : "battle lost.wav", false);
      m_host->PlayMusic(localWin ? "Airborne.it" : "Well.it", false);
    }
  }

  if (!networked) {
    if (localWin)
      ++m_settings.m_wins;
    else
      ++m_settings.m_losses;
  } else if (localWin && m_winner->m_computerLevel == 0) {
    ++m_settings.m_wins;
  } else if (m_localTank) {
    ++m_settings.m_losses;
  }

  // The losers of a Rounds battle blow up one after another.
  if (match.m_gameType == GameRounds) {
    m_loserBlastCount = 0;
    m_loserBlastTime = kFirstLoserBlast;
    m_loserBlastMax = 1;
    if (m_winner) {
      const i32 team = m_winner->m_team;
      const i32 members = CountTeamTanks(team);
      const i32 blasts = members > 0 ? GetTeamPoints(team) / kPointsPerLoserBlast / members : 0;
      if (blasts > 1) m_loserBlastMax = blasts;
    }
  }

  // The clients take the final tanks, then the end: they apply it when the
  // record with the end flag arrives, once per battle. The announcement
  // comes after it, so a player who has read it has the end counted.
  if (host) {
    for (i32 i = 0; i < m_tanks.m_count; ++i) PostPlayer(m_tanks.m_data[i], kPacketUpdatePlayer);
    PostMatch();
    char text[kMaxMessage];
    if (noProgress) PostBroadcast(kNoProgressLine);
    if (!warOver) {
      std::snprintf(text, sizeof text, "Battle %d of %d complete.", match.m_currentBattle, match.m_numBattles);
      PostBroadcast(text);
    } else if (m_winner) {
      std::snprintf(text, sizeof text, "%s has won.", m_winner->m_name.CStr());
      PostBroadcast(text);
    }
  }
  m_cameraManual = 0;
  // The depot and the control panel's pop-ups close.
  if (m_overlays) {
    m_overlays->CloseDepot();
    m_overlays->ClosePopups();
  }

  BattleEvent event;
  event.type = EventBattleEnd;
  event.tank = m_winner;
  event.round = match.m_currentRound;
  m_host->OnBattleEvent(event);
}

void Battle::ContinueAfterBattle(bool force) {
  MatchState& match = m_settings.m_matchState;
  if (!force) {
    if (m_host->IsNetworkClient()) {
      PostReady();
      return;
    }
    if (m_host->IsNetworkHost()) return;
  }
  match.endGameEvent = 0;
  m_endTimer = 0.0f;
  RemoveSentries();
  if (match.m_gameType == GameDeathmatch && match.m_currentBattle < match.m_numBattles) {
    ++match.m_currentBattle;
    ResetBattle();
    StartBattle();
    m_host->StartNetworkBattle();
    return;
  }
  m_host->LeaveBattle();
}

void Battle::SayTaunt(const GrowArray<String>* lines, i32 percent, Tank* tank) {
  if (m_host->IsNetworkGame() || !m_settings.m_chatter) return;
  if (ModDraw(m_fxRandom, 100) > percent) return;
  m_host->DropFrontSpeechPopup();
  if (!tank) tank = CurrentTank();
  if (!tank || tank->IsSentry() || !lines || lines->m_count == 0) return;
  const String& line = lines->m_data[ModDraw(m_fxRandom, lines->m_count)];
  String text(tank->m_name);
  text.Append(":\r\n");
  text.Append(line);
  const i32 x = TruncToInt(tank->m_pos.x);
  const i32 y = TruncToInt(tank->m_pos.y - kTauntRiseBodies * tank->m_bodySize.y);
  m_host->AddTauntPopup(text.CStr(), x, y, m_landscape.Width(), LandHeight());
}
