// The battle screen: the battle state's frame and input, and what the
// battle's frame has the screens draw with it (BattleOverlays). It owns the
// battle's control panel, its heads-up display and the weapons depot, and
// routes the stylus, the keys and the wheel among them
// (battle_input.cpp): the depot takes everything while it is open; else
// the stylus goes to the HUD before the panel, and the keys drive the tank
// that aims.
//
// The battle itself draws into the game's screen from inside its frame
// (GameServices::UpdateBattleState), calling the overlays at their
// places; each overlay brings its part up to date and draws it there.
#pragma once

#include "battle/battle_overlays.h"
#include "game/screen.h"
#include "screens/battle_hud.h"
#include "screens/battle_panel.h"
#include "screens/weapons_depot.h"

class Battle;
class Surface;
class GameServices;
class GameSound;
class Tank;
struct GameContent;
struct GameParts;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;

class BattleScreen : public Screen, public BattleOverlays {
 public:
  explicit BattleScreen(const GameParts& parts);

  void Enter(i32 fromState) override;
  void Update(float dt) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;
  void Wheel(i32 notches) override;

  void UpdatePanel(float dt, bool paused) override;
  void DrawHud() override;
  void DrawPopups() override;
  void ClosePopups() override;
  void StartBattle() override;
  void CloseDepot() override;
  i32 DrawStatistics(i32 y) override;
  void DrawBattleRecord(i32 y) override;
  void DrawGameMenu() override;
  void DrawChatKeyboard() override;

  // The screen's parts; each is given the game's parts and the screen's
  // parts it works with.
  WeaponsDepot m_depot;
  BattleHud m_hud;
  BattlePanel m_panel;

 private:
  // A battle key of the tank that aims; true when it clicks.
  bool HandleBattleKey(i32 key);
  // Drives the tank by a key's step; false while it has no move range.
  bool MoveByKey(const Tank* tank, bool right);
  // The panel's weapon list moves by one entry (wrapping) and the tank's
  // selection follows; false (nothing moved) when the battle refused it.
  bool StepWeaponSelection(const Tank* tank, i32 step);
  // The chat box while the line is open or a line came in lately.
  void DrawChat(Surface& target);

  GameServices& m_game;
  GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  InputState& m_input;
  const SessionLinks& m_links;
  Battle& m_battle;
  GameSound& m_sound;
};
