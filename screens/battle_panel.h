// The control panel: the band at the bottom of the battle through which a
// person aims and fires, its weapon list, power slider and angle dial, and
// the text band of small and keys-only screens. The battle screen owns it;
// the battle frame updates and draws it every frame and the routing offers
// it the stylus last. Update, Draw and Pointer share one layout
// (battle_panel_layout.h). Only the pop-up flags, the weapon list (the
// game's, which the battle fills) and the tutorial step persist between
// frames.
#pragma once

#include "engine/base/rect.h"
#include "platform/types.h"
#include "screens/battle_panel_layout.h"

class Battle;
class BattleHud;
class GameServices;
class Surface;
class WeaponsDepot;
struct GameContent;
struct GameParts;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;
struct WeaponDef;

class BattlePanel {
 public:
  // The depot opens from the "$" cell; the HUD's wind indicator stands in
  // the one-row band.
  BattlePanel(const GameParts& parts, WeaponsDepot& depot, BattleHud& hud);
  BattlePanel(const BattlePanel&) = delete;
  BattlePanel& operator=(const BattlePanel&) = delete;

  BattlePanelLayout Layout() const;
  // Before the panel is drawn: the tutorial's tips the first time the band
  // shows, the open weapon list laid out over its cell, the text band's
  // picture and the wind indicator's frame.
  void Update();
  void Draw(Surface& target) const;
  // The pointer event being routed (the game's m_pointerEvent at m_pointer,
  // PointerNone for the held stylus's repeat); true when it was used.
  bool Pointer();
  void ClosePopups();
  bool AnyPopupOpen() const;
  // White noise over a caption after an explosion ("Text Static"). It draws
  // from the program's generator: the pixels it moves depend on what is
  // under them.
  void DrawTextStatic(Surface& target, const Rect& rect) const;
  // The narrow band's menu button in its cell.
  void DrawMenuBars(Surface& target, const Rect& cell) const;

  u8 m_weaponListOpen = 0;
  u8 m_powerSliderOpen = 0;
  u8 m_angleDialOpen = 0;
  u8 m_moveBandOpen = 0;
  i32 m_lastListHit = -1;
  float m_repeatTime = 0.0f;  // the held stylus's repeat, seconds gathered

 private:
  // The weapon list pop-up over the weapon cell (drawn and hit alike).
  void LayOutWeaponList(const BattlePanelLayout& layout);
  void ShowTip(i32 tip, i32 x, i32 y);
  // The band of a device without a stylus, or of a screen under 240 wide.
  void DrawTextBand(Surface& target, const BattlePanelLayout& layout, const WeaponDef* weapon, i32 power, i32 angle,
                    i32 selected, i32 count) const;
  // The open power slider and angle dial, where the layout puts them.
  void DrawPopups(Surface& target, const BattlePanelLayout& layout, i32 power, i32 angle) const;

  GameServices& m_game;
  const GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
  const SessionLinks& m_links;
  Battle& m_battle;
  WeaponsDepot& m_depot;
  BattleHud& m_hud;
  Surface* m_smartphoneImage = nullptr;  // the text band's backdrop (image cache's)
};
