// The minimap: the whole land's profile in the top left, the part the screen
// shows as a box and every tank as a square of its team colour. Dragging on
// it scrolls the camera. Only when the land is wider than the screen.
#include <algorithm>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/battle_hud.h"
#include "screens/minimap_layout.h"

// Builds the layout afresh from the screen width, the size flag, the land's size and the current
// camera on every call. Drawing and dragging therefore always read the same numbers as the camera
// is now.
MinimapLayout BattleHud::Minimap() const {
  const Battle& battle = m_battle;
  const Landscape& land = battle.Land();
  return LayOutMinimap(m_layout.m_screenWidth, m_layout.m_doubleSize != 0, land.Width(), land.Height(),
                       battle.CameraX());
}

// Stores left, top, width and height, not right and bottom. A hidden map stores four zeros.
void BattleHud::StoreMinimapRect(const MinimapLayout& m) {
  if (!m.shown) {
    m_minimapRect[0] = m_minimapRect[1] = m_minimapRect[2] = m_minimapRect[3] = 0;
    return;
  }
  m_minimapRect[0] = m.left;
  m_minimapRect[1] = m.top;
  m_minimapRect[2] = m.width;
  m_minimapRect[3] = m.height;
}

// A drag starts only on a left press inside the map while no other drag runs. The camera then
// follows the pointer for as long as the left button stays down. Every path returns false.
bool BattleHud::MinimapPointer() {
  const InputState& input = m_input;
  const MinimapLayout m = Minimap();
  StoreMinimapRect(m);
  if (!m.shown) return false;
  const i32 right = m.left + m.width, bottom = m.top + m.height;
  const POINT p{input.m_pointer.x, input.m_pointer.y};
  const Rect area{m.left, m.top, right, bottom};
  if (input.m_pointerEvent == PointerLeftDown && m_pointerDragMode == DragNone && PointInRect(area, p))
    m_pointerDragMode = DragMinimap;
  if (m_pointerDragMode == DragMinimap && input.m_pointer.left) {
    // Centres the view box under the pointer. For example, with left 3, width 141, worldWidth 1000
    // and viewWidth 45, a pointer at x 100 gives (100 - 22 - 3) / 141 * 1000, about 532.
    const float x = static_cast<float>(p.x - m.viewWidth / 2 - m.left) / static_cast<float>(m.width) *
                    static_cast<float>(m.worldWidth);
    m_battle.ScrollCameraTo(x, static_cast<float>(m_layout.m_screenWidth));
    m_game.m_idleTime = 0.0f;
  }
  return false;
}

void BattleHud::DrawMinimap(Surface& target) const {
  const MinimapLayout m = Minimap();
  if (!m.shown) return;
  const Battle& battle = m_battle;
  const Landscape& land = battle.Land();
  const i32 right = m.left + m.width, bottom = m.top + m.height;
  // Background stripes start from the map's top row: even rows at alpha 255, odd rows at alpha 64.
  for (i32 row = m.top; row < bottom; ++row)
    target.DrawHLine(row, m.left, right, kPixelWhite, (row - m.top) % 2 == 0 ? 255 : 64);
  target.DrawRect(m.left, m.top, right, bottom, kPixelBlack, 255);
  // The view box starts one pixel inside viewX. It is striped more strongly (128 on odd rows),
  // then outlined at alpha 128.
  const i32 viewLeft = m.left + m.viewX + 1, viewRight = m.left + m.viewX + m.viewWidth;
  for (i32 row = m.top; row < bottom; ++row)
    target.DrawHLine(row, viewLeft, viewRight, kPixelWhite, (row - m.top) % 2 == 0 ? 255 : 128);
  target.FillRect(viewLeft, m.top, viewLeft + 1, bottom, kPixelBlack, 128);
  target.FillRect(viewRight - 1, m.top, viewRight, bottom, kPixelBlack, 128);
  target.DrawHLine(m.top, viewLeft, viewRight, kPixelBlack, 128);
  target.DrawHLine(bottom - 1, viewLeft, viewRight, kPixelBlack, 128);
  for (i32 i = 0; i < m.width; ++i) {
    // One land column per map pixel. The product is taken in 64 bits so that wide lands cannot
    // overflow i32. With width 141 and worldWidth 1000, pixel 140 reads column 992.
    const i32 column = static_cast<i32>(static_cast<i64>(i) * m.worldWidth / m.width);
    const i32 surface = m.top + TruncToInt(static_cast<float>(land.GetHeight(column)) * m.scaleY);
    target.DrawVLine(m.left + i, surface, bottom, kPixelBlack, 128);
  }

  // Half the side of each tank's square: 2 pixels, or 4 at double size.
  const i32 r = m_layout.m_doubleSize ? 4 : 2;
  const Tank* current = battle.CurrentTank();
  for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
    const Tank& tank = *battle.Tanks().m_data[i];
    if (tank.m_playState != TankInPlay) continue;
    // Keeps each square's centre at least 2 pixels inside the map. The std::max keeps clamp's
    // upper bound from falling below its lower bound on a map narrower than 4 pixels.
    const i32 x = m.left + std::clamp(TruncToInt(tank.m_pos.x * m.scaleX), 2, std::max(2, m.width - 2));
    const i32 y = m.top + std::clamp(TruncToInt(tank.m_pos.y * m.scaleY), 2, std::max(2, m.height - 2));
    target.FillRect(x - r, y - r, x + r, y + r, tank.m_teamColor, 255);
    // The current tank's square also gets a white outline.
    if (&tank == current) target.DrawRect(x - r, y - r, x + r, y + r, kPixelWhite, 255);
  }
}
