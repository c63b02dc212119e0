/*
 * Answers the battle's requests through references to the game object's parts, and keeps no state
 * of its own. The network answers all come from two flags, m_isNetworkGame and m_isServer. Session
 * gives the link only while a network game is on. The bubbles and help texts go into the shared
 * popup managers and are drawn on g_screen. The font queries check the slot first.
 */
#include "game/game_battle_host.h"

#include <algorithm>

#include "audio/game_sound.h"
#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "battle/weapon_list.h"
#include "engine/resources/resource_factories.h"
#include "battle/battle_overlays.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/high_score_table.h"
#include "game/input_state.h"
#include "game/network_link.h"
#include "game/screen_layout.h"
#include "game/session_links.h"

GameBattleHost::GameBattleHost(const GameParts& parts)
    : m_game(parts.game),
      m_layout(parts.layout),
      m_content(parts.content),
      m_input(parts.input),
      m_links(parts.links),
      m_battle(parts.battle),
      m_sound(parts.sound) {}

Surface* GameBattleHost::SetBackgroundPanel(const char* name) {
  return m_game.SetBackgroundPanel(name, false) ? m_content.m_panelImage : nullptr;
}

// The pointer is cleared first, so a failed acquire leaves the caller with null.
bool GameBattleHost::AcquireImage(const char* name, Surface** image) {
  *image = nullptr;
  return m_game.AcquireImage(name, image);
}

// A null image is skipped. The cache is asked to release it under an empty name.
void GameBattleHost::ReleaseImage(Surface* image) {
  if (image) g_imageCache.Release(String(), image);
}

// Returns null when LoadTextFile fails. The lookup uses the data folder.
u8* GameBattleHost::LoadText(const char* name) {
  u8* text = nullptr;
  if (FAILED(LoadTextFile(name, &text, m_content.m_dataPath.CStr()))) return nullptr;
  return text;
}

void GameBattleHost::ReportError(const char* text) { m_game.ReportError("%s", text); }

void GameBattleHost::LogNote(const char* text) { m_game.DebugLog("%s", text); }

void GameBattleHost::RequestQuit() { m_game.m_quit = 1; }

// A client is in a network game but not its server; IsNetworkHost below is the opposite case.
bool GameBattleHost::IsNetworkClient() const { return m_links.m_isNetworkGame && !m_links.m_isServer; }

bool GameBattleHost::IsNetworkGame() const { return m_links.m_isNetworkGame != 0; }

void GameBattleHost::OnBattleStarted() { m_content.m_speechPopups.Clear(); }

void GameBattleHost::PlaySound(const char* name, bool loop) { m_game.PlaySound(name, false, loop); }

void GameBattleHost::StopSoundByName(const char* name) { m_sound.StopSoundByName(name); }
// Null outside a network game even when m_network is set. OnTankRemoved checks m_network itself
// instead.
NetworkLink* GameBattleHost::Session() const { return m_links.m_isNetworkGame ? m_links.m_network : nullptr; }

bool GameBattleHost::IsNetworkHost() const { return m_links.m_isNetworkGame && m_links.m_isServer; }

void GameBattleHost::OnTankRemoved(Tank* tank) {
  if (m_links.m_network) m_links.m_network->OnTankRemoved(tank);
}

// Only a host with a session starts. The status box and the server update come only after
// StartBattle succeeds.
void GameBattleHost::StartNetworkBattle() {
  NetworkLink* s = Session();
  if (!s || !m_links.m_isServer) return;
  if (!s->StartBattle()) return;
  m_game.ShowStatusBox("Syncing server, please wait...", true);
  s->UpdateServer();
}

// Without a session the game goes to the main menu. A host sends everyone back to the lobby. A
// client does nothing here.
void GameBattleHost::LeaveBattle() {
  NetworkLink* s = Session();
  if (!s) {
    m_game.SetState(StateMainMenu);
    return;
  }
  if (m_links.m_isServer) s->ReturnToLobby();
}

void GameBattleHost::ShowWeaponList(const WeaponList& list) { FillWeaponListBox(list, m_content.m_weaponList); }

bool GameBattleHost::IsMenuOpen() const { return m_game.m_state == StateGameMenu; }

bool GameBattleHost::IsAttractRunning() const { return m_game.m_attractRunning != 0; }

void GameBattleHost::AddHelpPopup(const char* text, i32 x, i32 y) {
  m_content.m_helpPopups.Add(&g_screen, text, x, y, 1, 0, -1, -1);
}

// A slot outside 0..kFontCount-1 gives 0 instead of indexing past the array.
i32 GameBattleHost::GetFontLineHeight(i32 slot) const {
  return slot >= 0 && slot < GameContent::kFontCount ? m_content.m_fonts[slot].GetLineHeight() : 0;
}

bool GameBattleHost::IsKeysOnly() const { return m_layout.m_keysOnly != 0; }

// An unbound action (negative key) or a key beyond the key table counts as not held.
bool GameBattleHost::IsActionHeld(i32 action) const {
  const i32 key = m_content.m_controls.GetKey(action);
  return key >= 0 && key < InputState::kKeyDownSize && m_input.m_keyDown[key];
}

void GameBattleHost::KeepFrameRateUp() { m_game.m_powerSaveTime = 0.0f; }

bool GameBattleHost::IsStylusHeld() const { return m_input.m_pointer.left != 0; }

void GameBattleHost::OnBattleReset() {
  // A line being typed stays open with its text; an empty one closes, so it
  // swallows no keys of the new battle.
  if (m_input.m_chatInput.Length() == 0) m_input.m_chatActive = 0;
  // The overlays may be absent, and then this step is skipped.
  if (m_game.m_battleOverlays) {
    m_game.m_battleOverlays->CloseDepot();
    m_game.m_battleOverlays->StartBattle();
  }
  // Turns count from 1 again in every battle.
  m_links.m_autoPlayTurn = -1;
  // A client keeps its place in the master's list alive between battles.
  if (!m_links.m_isNetworkGame || m_links.m_isServer || !m_links.m_master) return;
  // The keep-alive goes out once more than 1200 seconds have passed. At 1201 s the timer restarts
  // and the master is updated; at 1199 s nothing is sent.
  if (m_links.m_keepAliveTimer.GetElapsedSeconds() > kKeepAliveSeconds) {
    m_links.m_keepAliveTimer.Reset();
    m_links.m_master->UpdateClient();
  }
}

void GameBattleHost::AddSpeechPopup(const char* text, i32 x, i32 y) {
  m_content.m_speechPopups.Add(&g_screen, text, x, y, 1, 0, -1, -1);
}

void GameBattleHost::DropFrontSpeechPopup() { m_content.m_speechPopups.PopFront(); }

void GameBattleHost::AddTauntPopup(const char* text, i32 x, i32 y, i32 areaWidth, i32 areaHeight) {
  // The bubble hangs in the world but is laid out inside the part of it the
  // screen shows, so a tank near the screen's edge keeps its words on it.
  const i32 viewWidth = std::min(areaWidth, m_layout.m_screenWidth);
  // Example: area 1000, screen 320, camera at 900. viewWidth is 320, and viewLeft is clamped to
  // [0, 680], which gives 680. The bubble is laid out at x-680 within 320 pixels and then shifted
  // back by 680. If the area is narrower than the screen, viewLeft is 0.
  const i32 viewLeft = std::clamp(TruncToInt(m_battle.CameraX()), 0, std::max(0, areaWidth - viewWidth));
  PopupManager& bubbles = m_content.m_speechPopups;
  const i32 before = bubbles.Count();
  bubbles.Add(&g_screen, text, x - viewLeft, y, 0, 0, viewWidth, areaHeight);
  // Add may refuse the text. Then the count is unchanged and there is nothing to shift.
  if (bubbles.Count() == before) return;
  Popup& added = *bubbles.m_popups.m_data[bubbles.Count() - 1];
  added.m_anchorX += viewLeft;
  added.m_left += viewLeft;
  added.m_right += viewLeft;
}

void GameBattleHost::ExpireSpeechPopups(float maxAge, i32 viewLeft, i32 viewRight) {
  PopupManager& bubbles = m_content.m_speechPopups;
  while (const Popup* front = bubbles.Front()) {
    // The loop stops at the first bubble that is young enough and anchored inside [viewLeft,
    // viewRight]. Stale bubbles behind it stay until they reach the front.
    if (front->m_age <= maxAge && front->m_anchorX >= viewLeft && front->m_anchorX <= viewRight) break;
    bubbles.PopFront();
  }
}

void GameBattleHost::ShowStatusBox(const char* text) { m_game.ShowStatusBox(text, false); }

// An invalid slot draws nothing.
void GameBattleHost::DrawCenteredText(i32 slot, i32 x, i32 y, const char* text) {
  if (slot >= 0 && slot < GameContent::kFontCount) m_content.m_fonts[slot].DrawTextTo(&g_screen, x, y, TextCenter, text);
}
void GameBattleHost::RecordHighScores() { ::RecordHighScores(m_battle.Tanks()); }
