#include "game/game_battle_host.h"

#include "battle/weapon_list.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"
#include "game/network_link.h"

Surface* GameBattleHost::SetBackgroundPanel(const char* name) {
  return m_game.SetBackgroundPanel(name, false) ? m_game.m_panelImage : nullptr;
}

bool GameBattleHost::AcquireImage(const char* name, Surface** image) {
  *image = nullptr;
  return m_game.AcquireImage(name, image);
}

void GameBattleHost::ReleaseImage(Surface* image) {
  if (image) g_imageCache.Release(String(), image);
}

u8* GameBattleHost::LoadText(const char* name) {
  u8* text = nullptr;
  if (FAILED(LoadTextFile(name, &text, m_game.m_dataPath.CStr()))) return nullptr;
  return text;
}

void GameBattleHost::ReportError(const char* text) { m_game.ReportError("%s", text); }

void GameBattleHost::RequestQuit() { m_game.m_quit = 1; }

bool GameBattleHost::IsNetworkClient() const { return m_game.m_isNetworkGame && !m_game.m_isServer; }

bool GameBattleHost::IsNetworkGame() const { return m_game.m_isNetworkGame != 0; }

void GameBattleHost::OnBattleReset() {
  if (!m_game.m_isNetworkGame || m_game.m_isServer || !m_game.m_master) return;
  if (m_game.m_keepAliveTimer.GetElapsedSeconds() > kKeepAliveSeconds) {
    m_game.m_keepAliveTimer.Reset();
    m_game.m_master->UpdateClient();
  }
}

void GameBattleHost::OnBattleStarted() { m_game.m_speechPopups.Clear(); }

NetworkLink* GameBattleHost::Session() const { return m_game.m_isNetworkGame ? m_game.m_network : nullptr; }

bool GameBattleHost::IsNetworkHost() const { return m_game.m_isNetworkGame && m_game.m_isServer; }

void GameBattleHost::OnTankRemoved(Tank* tank) {
  if (m_game.m_network) m_game.m_network->OnTankRemoved(tank);
}

void GameBattleHost::SendItem(i32 action, const Crate& crate) {
  if (NetworkLink* s = Session()) s->SendItem(action, crate);
}

void GameBattleHost::SendPlayerWeapons(Tank* tank) {
  if (NetworkLink* s = Session()) s->SendPlayerWeapons(tank);
}

void GameBattleHost::SendUpdate(Tank* tank) {
  if (NetworkLink* s = Session()) s->SendUpdate(tank);
}

void GameBattleHost::SendRequest(Tank* tank, i32 packetId, u16 weaponId, float parameter) {
  if (NetworkLink* s = Session()) s->SendRequest(tank, packetId, weaponId, parameter);
}

void GameBattleHost::SendMatchState() {
  if (NetworkLink* s = Session()) s->SendMatchState();
}

void GameBattleHost::SendLandscapeUpdate() {
  if (NetworkLink* s = Session()) s->SendLandscapeUpdate();
}

void GameBattleHost::SendPlayer(Tank* tank, i32 packetId) {
  if (NetworkLink* s = Session()) s->SendPlayer(tank, packetId);
}

void GameBattleHost::BroadcastMessage(const char* text) {
  if (NetworkLink* s = Session()) s->BroadcastMessage(text);
}

void GameBattleHost::MarkTeamOut(Tank* tank) {
  if (NetworkLink* s = Session()) s->MarkTeamOut(tank);
}

void GameBattleHost::SendServerReady() {
  if (NetworkLink* s = Session()) s->SendServerReady();
}

void GameBattleHost::StartNetworkBattle() {
  NetworkLink* s = Session();
  if (!s || !m_game.m_isServer) return;
  if (!s->StartBattle()) return;
  m_game.ShowStatusBox("Syncing server, please wait...", true);
  s->UpdateServer();
}

void GameBattleHost::LeaveBattle() {
  NetworkLink* s = Session();
  if (!s) {
    m_game.SetState(StateMainMenu);
    return;
  }
  if (m_game.m_isServer) s->ReturnToLobby();
}

void GameBattleHost::ShowStatusBox(const char* text) { m_game.ShowStatusBox(text, true); }

void GameBattleHost::ShowWeaponList(const WeaponList& list) { FillWeaponListBox(list, m_game.m_weaponList); }
