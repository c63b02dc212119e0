// The weapons depot: the battle overlay in which a player buys and sells.
// It shows and spends the purse of the tank this device's player commands
// (Battle::ControlledTank); buying and selling are the battle's rules, asked
// for with Buy, Sell and AutoBuy commands naming the weapon. The battle screen owns
// it: while it is open it takes the battle's pointer events, keys and
// wheel, and the battle frame updates and draws it over the battle.
//
// Every call lays the depot out from the screen size, the depot's fonts (as
// "Small Buy Fonts" chooses them), the enabled weapons and the stored first
// row (weapons_depot_layout.cpp); drawing and the stylus use that one
// layout.
#pragma once

#include "battle/battle_command.h"
#include "engine/base/rect.h"
#include "engine/base/string.h"
#include "engine/graphics/surface.h"
#include "platform/types.h"
#include "screens/weapons_depot_layout.h"

class Battle;
class BitmapFont;
class GameServices;
class Tank;
struct GameContent;
struct GameParts;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;
struct WeaponDef;

class WeaponsDepot {
 public:
  explicit WeaponsDepot(const GameParts& parts);
  WeaponsDepot(const WeaponsDepot&) = delete;
  WeaponsDepot& operator=(const WeaponsDepot&) = delete;

  // "$" on the panel or the depot's key: opens the depot when the current
  // tank is a person's that may buy (in a network game always, after the
  // client sent its aim to the host).
  void Open();
  // The depot's frame before it is drawn: the rows kept in view, the help
  // boxes asked for (that frame shows them instead of the depot), the
  // tooltips, the quantities the "Qty" column shows and sorts by, and the
  // pictures.
  void Update(float dt);
  void Draw(Surface& target);
  // The pointer event being routed (the game's m_pointerEvent at
  // m_pointer); true when it was used (routing then clicks).
  bool Pointer();
  // The battle's keys while the depot is open; true when the key was one of
  // the depot's.
  bool Key(i32 key);
  void Wheel(i32 notches);
  // The selection one row up or down, the first row following; a click.
  void SelectPrevious();
  void SelectNext();
  // The tank whose purse the depot shows and spends: the one this device's
  // player commands; null when there is none or no valid current tank.
  const Tank* DepotTank() const;
  // Buys or sells one of the weapon of that row of the enabled weapons (a
  // row outside the list does nothing).
  void Trade(i32 row, CommandType type);
  // The automatic buyer for the depot's tank (its button and the keys-only
  // '5'); the accepted or refused sound is the battle's answer.
  void AutoBuy();
  DepotLayout Layout() const;
  // What the depot says about a weapon after its description.
  static String WeaponTooltipText(const WeaponDef& weapon);

  u8 m_open = 0;
  i32 m_selected = 0;     // a row of the enabled weapons
  i32 m_visibleRows = 0;  // rows that fit, at most the weapon count
  i32 m_firstRow = 0;
  i32 m_stats = 0;        // 0 the first column set, 1 the second
  u8 m_helpPending = 0;   // the next depot frame adds its help boxes

 private:
  // The layout with the first row, the visible rows and the selection held
  // to the weapons there are (every frame and every event); false when
  // there is nothing to show.
  bool Settle(DepotLayout& layout);
  void AcquireImages();
  void QueueTooltips(const DepotLayout& layout);
  void DrawButton(Surface& target, const BitmapFont* font, const Rect& rect, const char* text, bool disabled) const;

  GameServices& m_game;
  GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
  const SessionLinks& m_links;
  Battle& m_battle;
  u8 m_shown = 0;         // this frame's update left the depot to be drawn
  Surface m_backdrop;     // the game's depot image at the depot's size
  // The depot's own pictures (image cache's), acquired at its first frame.
  Surface* m_buttonSkin = nullptr;
  Surface* m_sortArrowUpImage = nullptr;
  Surface* m_sortArrowDownImage = nullptr;
  Surface* m_smartphoneBandImage = nullptr;
  u8 m_imagesAcquired = 0;
};
