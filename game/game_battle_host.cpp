#include "game/game_battle_host.h"

#include "engine/resources/resource_factories.h"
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

void GameBattleHost::PlaySound(const char* name, bool loop) { m_game.PlaySound(name, false, loop); }

void GameBattleHost::StopSoundByName(const char* name) { m_game.StopSoundByName(name); }
