// The heads-up display's frame (battle_hud.h): the minimap, the battle
// information and the direct aim's arrow while the land is drawn, and the
// stylus offered to them in that order.
#include "screens/battle_hud.h"

#include "game/game_parts.h"
#include "game/input_state.h"
#include "screens/minimap_layout.h"

BattleHud::BattleHud(const GameParts& parts, const BattlePanel& panel, const WeaponsDepot& depot)
    : m_game(parts.game),
      m_settings(parts.settings),
      m_layout(parts.layout),
      m_content(parts.content),
      m_input(parts.input),
      m_links(parts.links),
      m_battle(parts.battle),
      m_panel(panel),
      m_depot(depot) {}

void BattleHud::Update() {
  StoreMinimapRect(Minimap());
  m_textBottom = DrawInfo(nullptr, kInfoTop);
  i32 points[14];
  m_aimArrowShown = AimArrow(points) ? 1 : 0;
}

void BattleHud::Draw(Surface& target) const {
  DrawMinimap(target);
  DrawInfo(&target, kInfoTop);
  DrawAimArrow(target);
}

bool BattleHud::Pointer() {
  bool used = InfoPointer();
  used = MinimapPointer() || used;
  if (m_pointerDragMode == DragNone || m_pointerDragMode == DragAim) used = AimPointer() || used;
  if (m_input.m_pointerEvent == PointerLeftUp) m_pointerDragMode = DragNone;
  return used;
}
