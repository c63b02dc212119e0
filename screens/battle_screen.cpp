// The battle screen (battle_screen.h): entering the battle, its frame, and
// the overlays the battle's frame draws with it.
#include "screens/battle_screen.h"

#include "battle/float_to_int.h"
#include "game/game_application.h"
#include "screens/battle_record.h"
#include "screens/keyboard_panel.h"
#include "screens/menu_screen.h"

namespace {

constexpr u8 kHighDetailPopupAlpha = 210;
// A stylus held on the panel repeats its press after this long, this often.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatPeriod = 0.08f;

}  // namespace

BattleScreen::BattleScreen(GameApplication& game)
    : m_depot(game), m_hud(game, m_panel, m_depot), m_panel(game, m_depot, m_hud), m_game(game) {}

void BattleScreen::Enter(i32 fromState) {
  GameApplication& g = m_game;
  g.ForceFullRefresh();
  g.m_loadStep = 0;
  g.m_sound.m_throttle.m_names.Free();
  g.m_sound.m_throttle.m_timers.Free();
  g.m_frameCount = 0;
  g.m_framesThisSecond = 0;
  // Back from the in-game menu the battle goes on at the speed it had: the
  // menu's frames may have sped it up for a held stylus, and a speed the
  // player set there took effect at once (SetPlayerUpdateScale).
  if (fromState == StateGameMenu) return;
  g.m_battle.m_baseUpdateScale = g.m_matchState.m_updateScale;
  // The attract battle runs at a speed of its own: the player's stays the
  // one to come back to.
  if (!g.m_attractRunning) {
    g.m_updateScaleCopy = g.m_matchState.m_updateScale;
    g.m_updateScaleSaved = 1;
  }
}

void BattleScreen::Update(float) {
  m_game.UpdateBattleState();
  if (m_game.m_state == StateBattle) m_game.AutoPlayTurn();
}

// ---- What the battle's frame draws with it ------------------------------------

void BattleScreen::UpdatePanel(float dt, bool paused) {
  GameApplication& g = m_game;
  g.m_pointerIdleTime += dt;
  if (paused) return;
  g.m_helpPopups.Update(dt);
  g.m_speechPopups.Update(dt);
  g.m_tooltipPopups.Update(dt);
  g.m_framePopups.Update(dt);
  const bool drawing = g.m_battle.Drawing();
  const bool popupOpen = m_panel.AnyPopupOpen();
  // An open pop-up stands over the labels; else the labels over the band.
  if (drawing) m_panel.Update();
  if (drawing && popupOpen) m_hud.DrawTankLabels(g_screen);
  if (drawing) m_panel.Draw(g_screen);
  if (drawing && !popupOpen) m_hud.DrawTankLabels(g_screen);
  // A stylus held on the panel repeats its press: after 0.4 s, every 0.08 s.
  if (g.m_pointer.left && g.m_pressTimer.GetElapsedSeconds() > kRepeatDelay) {
    g.m_pointerEvent = PointerNone;
    m_panel.m_repeatTime += dt;
    while (m_panel.m_repeatTime > kRepeatPeriod) {
      if (m_panel.Pointer()) g.PlayClickSound();
      m_panel.m_repeatTime -= kRepeatPeriod;
    }
  } else {
    m_panel.m_repeatTime = 0.0f;
  }
}

void BattleScreen::DrawHud() {
  m_hud.Update();
  m_hud.Draw(g_screen);
}

void BattleScreen::DrawPopups() {
  GameApplication& g = m_game;
  const u8 alpha = g.m_detail == DetailHigh ? kHighDetailPopupAlpha : 255;
  // The depot overlay and its tooltips sit over the battle while it is open.
  if (m_depot.m_open) {
    m_depot.Update(g.m_frameTime);
    m_depot.Draw(g_screen);
    g.m_tooltipPopups.DrawFront(&g_screen, alpha, 0, 0);
  } else {
    g.m_tooltipPopups.Clear();
  }
  // Speech bubbles hang in the world: they scroll with it.
  if (!m_depot.m_open)
    g.m_speechPopups.DrawFront(&g_screen, alpha, -TruncToInt(g.m_battle.m_cameraX), -TruncToInt(g.m_battle.m_cameraY));
  if (g.m_battle.CountHumanTanks() > 0) g.m_helpPopups.DrawFront(&g_screen, alpha, 0, 0);
  g.m_framePopups.DrawFront(&g_screen, alpha, 0, 0);
}

void BattleScreen::ClosePopups() { m_panel.ClosePopups(); }

void BattleScreen::CloseDepot() { m_depot.m_open = 0; }

i32 BattleScreen::DrawStatistics(i32 y) {
  // The results show the teams' table under the winner.
  m_hud.m_statsTableShown = 1;
  m_hud.m_textBottom = m_hud.DrawInfo(nullptr, y);
  return m_hud.DrawInfo(&g_screen, y);
}

void BattleScreen::DrawGameMenu() {
  static_cast<const GameMenuScreen&>(m_game.ScreenFor(StateGameMenu)).DrawOverBattle(g_screen);
}

void BattleScreen::DrawBattleRecord(i32 y) { ::DrawBattleRecord(m_game, m_game, g_screen, m_game.m_screenWidth / 2, y); }

void BattleScreen::DrawChatKeyboard() {
  // Only a device without a keyboard draws it (DrawOnScreenKeyboard checks).
  if (m_game.m_chatActive) DrawOnScreenKeyboard(m_game, m_game, g_screen);
}
