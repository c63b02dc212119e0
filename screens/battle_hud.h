// The battle's heads-up display: the minimap (minimap.cpp), the battle
// information and the teams' table (battle_info.cpp), the direct aim and the
// move band (direct_aim.cpp), the labels over the tanks (tank_labels.cpp)
// and the wind indicator (wind_indicator.cpp). The battle screen owns it:
// the battle frame updates and draws it while the land is drawn, the panel
// draws the wind indicator in its band, and the routing offers it the
// stylus before the panel.
//
// Drawing reads only: every flag the HUD keeps between frames is written by
// Update and by the stylus.
#pragma once

#include "platform/types.h"

class Battle;
class BattlePanel;
class BitmapFont;
class GameServices;
class Surface;
class WeaponsDepot;
struct GameContent;
struct GameParts;
struct GameSettings;
struct InputState;
struct MinimapLayout;
struct ScreenLayout;
struct SessionLinks;

class BattleHud {
 public:
  // The first line of the battle information.
  static constexpr i32 kInfoTop = 3;
  // What the stylus press started.
  enum DragMode : i32 { DragNone = 0, DragAim = 1, DragMinimap = 2, DragInfo = 3 };

  // The panel's pop-ups and the depot hide the direct aim.
  BattleHud(const GameParts& parts, const BattlePanel& panel, const WeaponsDepot& depot);
  BattleHud(const BattleHud&) = delete;
  BattleHud& operator=(const BattleHud&) = delete;

  // Before the HUD is drawn: the minimap's rectangle, the direct aim's
  // arrow and the battle information's bottom.
  void Update();
  // The minimap, the battle information and the direct aim's arrow.
  void Draw(Surface& target) const;
  // The pointer event being routed (the game's m_pointerEvent at
  // m_pointer), offered to the battle information, the minimap and the
  // direct aim in turn; true when one used it.
  bool Pointer();

  // The battle information from row y (the teams' table below it when
  // shown) onto target, or only measured when target is null; its bottom.
  i32 DrawInfo(Surface* target, i32 y) const;
  void DrawTankLabels(Surface& target) const;
  // A bar of half-width hw and half-height bh centred at (x, y), filled to
  // fraction (0..1) in colour and the rest in backColour.
  void DrawStatusBar(Surface& target, i32 x, i32 y, i32 hw, i32 bh, float fraction, u16 colour,
                     u16 backColour) const;
  // The wind indicator's frame: whether the speed changed since the last
  // (the indicator is red for that frame). Only while the wind blows.
  void UpdateWindIndicator();
  // False when there is no wind to show.
  bool DrawWindIndicator(Surface& target) const;

  u8 m_statsTableShown = 0;
  u8 m_aimArrowShown = 0;
  i32 m_minimapRect[4] = {};  // left, top, width, height (width 0: no minimap)
  i32 m_textBottom = 0;       // the battle information's bottom in the last frame
  float m_lastWindSpeed = -1.0f;  // the wind indicator's speed in the last frame
  i32 m_pointerDragMode = DragNone;

 private:
  MinimapLayout Minimap() const;
  void StoreMinimapRect(const MinimapLayout& m);
  void DrawMinimap(Surface& target) const;
  bool MinimapPointer();
  bool InfoPointer();
  // The arrow's seven corners on the screen; false when no arrow shows.
  bool AimArrow(i32* points) const;
  void DrawAimArrow(Surface& target) const;
  bool AimPointer();
  void DrawTeamLine(Surface* target, const BitmapFont& font, i32 x, i32 y, i32 flags, i32 team) const;
  i32 DrawStatsTable(Surface* target, i32 y, const i32* teams, i32 teamCount) const;

  GameServices& m_game;
  const GameSettings& m_settings;
  const ScreenLayout& m_layout;
  const GameContent& m_content;
  const InputState& m_input;
  const SessionLinks& m_links;
  Battle& m_battle;
  const BattlePanel& m_panel;
  const WeaponsDepot& m_depot;
  u8 m_windChanged = 0;  // the speed differs from the frame before
};
