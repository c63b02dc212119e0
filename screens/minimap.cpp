// The minimap: the whole land's profile in the top left, the part the screen
// shows as a box and every tank as a square of its team colour. Dragging on
// it scrolls the camera. Only when the land is wider than the screen.
#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "game/game_application.h"
#include "screens/minimap_layout.h"

bool GameApplication::UpdateMinimap(bool click) {
  Landscape& land = m_battle.m_landscape;
  const MinimapLayout m =
      LayOutMinimap(m_screenWidth, m_doubleSize != 0, land.Width(), land.Height(), m_battle.m_cameraX);
  if (!m.shown) {
    m_minimapRect[0] = m_minimapRect[1] = m_minimapRect[2] = m_minimapRect[3] = 0;
    return false;
  }
  m_minimapRect[0] = m.left;
  m_minimapRect[1] = m.top;
  m_minimapRect[2] = m.width;
  m_minimapRect[3] = m.height;
  const i32 right = m.left + m.width, bottom = m.top + m.height;

  if (click) {
    const POINT p{m_pointer.x, m_pointer.y};
    const Rect area{m.left, m.top, right, bottom};
    if (m_pointerEvent == PointerLeftDown && m_pointerDragMode == 0 && PointInRect(area, p)) m_pointerDragMode = 2;
    if (m_pointerDragMode == 2 && m_pointer.left) {
      const float most = std::max(0.0f, static_cast<float>(m.worldWidth - m_screenWidth));
      const float x = static_cast<float>(p.x - m.viewWidth / 2 - m.left) / static_cast<float>(m.width) *
                      static_cast<float>(m.worldWidth);
      m_battle.m_cameraTargetX.x = std::clamp(x, 0.0f, most);
      m_battle.m_cameraX = m_battle.m_cameraTargetX.x;
      m_battle.m_cameraManual = 1;
      m_idleTime = 0.0f;
    }
    return false;
  }

  for (i32 row = m.top; row < bottom; ++row)
    g_screen.DrawHLine(row, m.left, right, kPixelWhite, (row - m.top) % 2 == 0 ? 255 : 64);
  g_screen.DrawRect(m.left, m.top, right, bottom, kPixelBlack, 255);
  const i32 viewLeft = m.left + m.viewX + 1, viewRight = m.left + m.viewX + m.viewWidth;
  for (i32 row = m.top; row < bottom; ++row)
    g_screen.DrawHLine(row, viewLeft, viewRight, kPixelWhite, (row - m.top) % 2 == 0 ? 255 : 128);
  g_screen.FillRect(viewLeft, m.top, viewLeft + 1, bottom, kPixelBlack, 128);
  g_screen.FillRect(viewRight - 1, m.top, viewRight, bottom, kPixelBlack, 128);
  g_screen.DrawHLine(m.top, viewLeft, viewRight, kPixelBlack, 128);
  g_screen.DrawHLine(bottom - 1, viewLeft, viewRight, kPixelBlack, 128);
  for (i32 i = 0; i < m.width; ++i) {
    const i32 column = static_cast<i32>(static_cast<i64>(i) * m.worldWidth / m.width);
    const i32 surface = m.top + TruncToInt(static_cast<float>(land.GetHeight(column)) * m.scaleY);
    g_screen.DrawVLine(m.left + i, surface, bottom, kPixelBlack, 128);
  }

  const i32 r = m_doubleSize ? 4 : 2;
  const Tank* current = m_battle.CurrentTank();
  for (i32 i = 0; i < m_battle.m_tanks.m_count; ++i) {
    const Tank& tank = *m_battle.m_tanks.m_data[i];
    if (tank.m_playState != TankInPlay) continue;
    const i32 x = m.left + std::clamp(TruncToInt(tank.m_pos.x * m.scaleX), 2, std::max(2, m.width - 2));
    const i32 y = m.top + std::clamp(TruncToInt(tank.m_pos.y * m.scaleY), 2, std::max(2, m.height - 2));
    g_screen.FillRect(x - r, y - r, x + r, y + r, tank.m_teamColor, 255);
    if (&tank == current) g_screen.DrawRect(x - r, y - r, x + r, y + r, kPixelWhite, 255);
  }
  return false;
}
