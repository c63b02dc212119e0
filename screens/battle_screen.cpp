// The battle screen (battle_screen.h): entering the battle, its frame, and
// the overlays the battle's frame draws with it.
#include "screens/battle_screen.h"

#include "audio/game_sound.h"
#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/battle_record.h"
#include "screens/chat_panel.h"
#include "screens/keyboard_panel.h"
#include "screens/menu_screen.h"

namespace {

constexpr u8 kHighDetailPopupAlpha = 210;
// A stylus held on the panel repeats its press after this long, this often.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatPeriod = 0.08f;
// The chat box over the battle: its lines, and its place's margin.
constexpr i32 kChatLines = 4;
constexpr i32 kChatMargin = 4;

}  // namespace

BattleScreen::BattleScreen(const GameParts& parts)
    : m_depot(parts),
      m_hud(parts, m_panel, m_depot),
      m_panel(parts, m_depot, m_hud),
      m_game(parts.game),
      m_settings(parts.settings),
      m_layout(parts.layout),
      m_content(parts.content),
      m_input(parts.input),
      m_links(parts.links),
      m_battle(parts.battle),
      m_sound(parts.sound) {}

void BattleScreen::Enter(i32 fromState) {
  GameServices& g = m_game;
  g.ForceFullRefresh();
  g.m_loadStep = 0;
  m_sound.m_throttle.m_names.Free();
  m_sound.m_throttle.m_timers.Free();
  g.m_frameCount = 0;
  g.m_framesThisSecond = 0;
  // Back from the in-game menu the battle goes on at the speed it had: the
  // menu's frames may have sped it up for a held stylus, and a speed the
  // player set there took effect at once (SetPlayerUpdateScale).
  if (fromState == StateGameMenu) return;
  m_battle.SetBaseUpdateScale(m_settings.m_matchState.m_updateScale);
  // The attract battle runs at a speed of its own: the player's stays the
  // one to come back to.
  if (!g.m_attractRunning) {
    g.m_updateScaleCopy = m_settings.m_matchState.m_updateScale;
    g.m_updateScaleSaved = 1;
  }
}

void BattleScreen::Update(float) {
  m_game.UpdateBattleState();
  if (m_game.m_state == StateBattle) m_game.AutoPlayTurn();
}

// ---- What the battle's frame draws with it ------------------------------------

void BattleScreen::UpdatePanel(float dt, bool paused) {
  m_input.m_pointerIdleTime += dt;
  if (m_battle.Drawing()) DrawChat(g_screen);
  if (paused) return;
  m_content.m_helpPopups.Update(dt);
  m_content.m_speechPopups.Update(dt);
  m_content.m_tooltipPopups.Update(dt);
  m_content.m_framePopups.Update(dt);
  const bool drawing = m_battle.Drawing();
  const bool popupOpen = m_panel.AnyPopupOpen();
  // The in-game menu over a network battle that goes on beneath it: the
  // tanks' labels would show through its entries.
  const bool labels = drawing && m_game.m_state != StateGameMenu;
  // An open pop-up stands over the labels; else the labels over the band.
  if (drawing) m_panel.Update();
  if (labels && popupOpen) m_hud.DrawTankLabels(g_screen);
  if (drawing) m_panel.Draw(g_screen);
  if (labels && !popupOpen) m_hud.DrawTankLabels(g_screen);
  // A stylus held on the panel repeats its press: after 0.4 s, every 0.08 s.
  if (m_input.m_pointer.left && m_input.m_pressTimer.GetElapsedSeconds() > kRepeatDelay) {
    m_input.m_pointerEvent = PointerNone;
    m_panel.m_repeatTime += dt;
    while (m_panel.m_repeatTime > kRepeatPeriod) {
      if (m_panel.Pointer()) m_game.PlayClickSound();
      m_panel.m_repeatTime -= kRepeatPeriod;
    }
  } else {
    m_panel.m_repeatTime = 0.0f;
  }
}

void BattleScreen::DrawChat(Surface& target) {
  const MessageLog& log = m_content.m_chatLog;
  const bool recent = log.Count() > 0 && log.m_sinceLastLine < log.m_displayTime;
  if (!m_input.m_chatActive && !recent) return;
  AdvanceChatPanel(m_game, m_content);
  const i32 W = m_layout.m_screenWidth;
  const i32* minimap = m_hud.m_minimapRect;
  // Under the results' text once the battle is over; else under the
  // minimap, or in the top right when the land needs none.
  if (m_settings.m_matchState.endGameEvent > 0)
    DrawChatPanel(m_game, m_content, m_layout, m_input, target, kChatMargin, m_hud.m_textBottom, W - 2 * kChatMargin,
                  kChatLines);
  else if (minimap[2] > 0)
    DrawChatPanel(m_game, m_content, m_layout, m_input, target, minimap[0], minimap[1] + minimap[3],
                  W / 2 - 2 * minimap[0], kChatLines);
  else
    DrawChatPanel(m_game, m_content, m_layout, m_input, target, W / 2 + kChatMargin, 0, W / 2 - 2 * kChatMargin,
                  kChatLines);
}

void BattleScreen::DrawHud() {
  m_hud.Update();
  m_hud.Draw(g_screen);
}

void BattleScreen::DrawPopups() {
  GameContent& c = m_content;
  const u8 alpha = m_settings.m_detail == DetailHigh ? kHighDetailPopupAlpha : 255;
  // The depot overlay and its tooltips sit over the battle while it is open.
  if (m_depot.m_open) {
    m_depot.Update(m_game.m_frameTime);
    m_depot.Draw(g_screen);
    c.m_tooltipPopups.DrawFront(&g_screen, alpha, 0, 0);
  } else {
    c.m_tooltipPopups.Clear();
  }
  // Speech bubbles hang in the world: they scroll with it.
  if (!m_depot.m_open)
    c.m_speechPopups.DrawFront(&g_screen, alpha, -TruncToInt(m_battle.CameraX()), -TruncToInt(m_battle.CameraY()));
  if (m_battle.CountHumanTanks() > 0) c.m_helpPopups.DrawFront(&g_screen, alpha, 0, 0);
  c.m_framePopups.DrawFront(&g_screen, alpha, 0, 0);
}

void BattleScreen::ClosePopups() { m_panel.ClosePopups(); }

void BattleScreen::StartBattle() {
  m_panel.ClosePopups();
  m_hud.m_statsTableShown = 0;
}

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

void BattleScreen::DrawBattleRecord(i32 y) {
  ::DrawBattleRecord(m_settings, m_content, g_screen, m_layout.m_screenWidth / 2, y);
}

void BattleScreen::DrawChatKeyboard() {
  // Only a device without a keyboard draws it (DrawOnScreenKeyboard checks).
  if (m_input.m_chatActive) DrawOnScreenKeyboard(m_content, m_layout, g_screen);
}
