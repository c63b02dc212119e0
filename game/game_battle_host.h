// GameBattleHost: the game's answers to what the battle asks of the
// program around it (images through the image cache, texts from data.pak,
// the error that ends the game, the quit flag, the kind of network game, and
// its own share of a new battle), from the parts of the game object it is
// handed.
#pragma once

#include "battle/battle_host.h"

class Battle;
class GameServices;
class GameSound;
class NetworkLink;
struct GameContent;
struct GameParts;
struct InputState;
struct ScreenLayout;
struct SessionLinks;

class GameBattleHost final : public BattleHost {
 public:
  // Keeps references only: the game object makes its host before its
  // battle, so the parts need not be constructed yet.
  explicit GameBattleHost(const GameParts& parts);

  Surface* SetBackgroundPanel(const char* name) override;
  bool AcquireImage(const char* name, Surface** image) override;
  void ReleaseImage(Surface* image) override;
  u8* LoadText(const char* name) override;
  void ReportError(const char* text) override;
  void LogNote(const char* text) override;
  void RequestQuit() override;
  bool IsNetworkClient() const override;
  bool IsNetworkGame() const override;
  void OnBattleStarted() override;
  // A network client sends the master its keep-alive once the last one is
  // older than kKeepAliveSeconds.
  static constexpr float kKeepAliveSeconds = 1200.0f;
  void OnTankRemoved(Tank* tank) override;

  // The network session's share (nothing without a session).
  bool IsNetworkHost() const override;
  void StartNetworkBattle() override;
  void LeaveBattle() override;
  void ShowStatusBox(const char* text) override;
  void ShowWeaponList(const WeaponList& list) override;

  // Sound, messages and input state.
  void PlaySound(const char* name, bool loop) override;
  void StopSoundByName(const char* name) override;
  void AddHelpPopup(const char* text, i32 x, i32 y) override;
  i32 GetFontLineHeight(i32 slot) const override;
  bool IsKeysOnly() const override;
  bool IsActionHeld(i32 action) const override;
  void KeepFrameRateUp() override;
  bool IsMenuOpen() const override;
  bool IsStylusHeld() const override;
  bool IsAttractRunning() const override;

  // A new battle: the host's share of the last one goes.
  void OnBattleReset() override;

  // Speech bubbles, the status box, the victory texts and leaving a battle.
  void AddSpeechPopup(const char* text, i32 x, i32 y) override;
  void DropFrontSpeechPopup() override;
  void AddTauntPopup(const char* text, i32 x, i32 y, i32 areaWidth, i32 areaHeight) override;
  void ExpireSpeechPopups(float maxAge, i32 viewLeft, i32 viewRight) override;
  void DrawCenteredText(i32 slot, i32 x, i32 y, const char* text) override;
  void RecordHighScores() override;

 private:
  // The session while one is open, else null.
  NetworkLink* Session() const;
  GameServices& m_game;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  InputState& m_input;
  SessionLinks& m_links;
  Battle& m_battle;
  GameSound& m_sound;
};
