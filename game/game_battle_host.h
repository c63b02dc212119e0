// GameBattleHost: the game object's answers to what the battle asks of the
// program around it (images through the image cache, texts from data.pak,
// the error that ends the game, the quit flag, the kind of network game, and
// its own share of a new battle).
#pragma once

#include "battle/battle_host.h"

class GameApplication;

class GameBattleHost final : public BattleHost {
 public:
  explicit GameBattleHost(GameApplication& game) : m_game(game) {}

  Surface* SetBackgroundPanel(const char* name) override;
  bool AcquireImage(const char* name, Surface** image) override;
  void ReleaseImage(Surface* image) override;
  u8* LoadText(const char* name) override;
  void ReportError(const char* text) override;
  void RequestQuit() override;
  bool IsNetworkClient() const override;
  bool IsNetworkGame() const override;
  void OnBattleStarted() override;
  void ShowWeaponList(const WeaponList& list) override;
  void PlaySound(const char* name, bool loop) override;
  void StopSoundByName(const char* name) override;

 private:
  GameApplication& m_game;
};
