#include "game/game_battle_host.h"

#include "engine/resources/resource_factories.h"
#include "battle/tank.h"
#include "battle/weapon_list.h"
#include "game/game_application.h"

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

void GameBattleHost::OnBattleStarted() { m_game.m_speechPopups.Clear(); }

void GameBattleHost::ShowWeaponList(const WeaponList& list) { FillWeaponListBox(list, m_game.m_weaponList); }

void GameBattleHost::DrawBattlePopups() {
  GameApplication& g = m_game;
  const u8 alpha = g.m_detail == DetailHigh ? 210 : 255;
  if (g.m_depotOpen) {
    g.UpdateWeaponsDepot(g.m_frameTime, false);
    g.m_tooltipPopups.DrawFront(&g_screen, alpha, 0, 0);
  } else {
    // Bubbles point at world points: shifted by the scroll.
    g.m_speechPopups.DrawFront(&g_screen, alpha, -static_cast<i32>(g.m_battle.m_cameraX),
                               -static_cast<i32>(g.m_battle.m_cameraY));
  }
  bool person = false;
  for (i32 i = 0; i < g.m_battle.m_tanks.m_count && !person; ++i)
    person = g.m_battle.m_tanks.m_data[i]->m_computerLevel == 0;
  if (person) g.m_helpPopups.DrawFront(&g_screen, alpha, 0, 0);
  g.m_framePopups.DrawFront(&g_screen, alpha, 0, 0);
}

void GameBattleHost::CloseDepot() { m_game.m_depotOpen = 0; }

void GameBattleHost::OnBattleEnded() { m_game.m_depotOpen = 0; }
