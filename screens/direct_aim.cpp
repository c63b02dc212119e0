// Direct aim: a drag around one's own tank sets angle and power (the arrow
// shows them), and while the tank may drive, a tap in its move band drives
// it there. The aim never uses the event, so the panel still sees it.
#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "engine/base/fast_math.h"
#include "game/game_application.h"

namespace {

constexpr u16 kArrowColor = 0x07E0;
constexpr float kArrowLength = 15.0f;
constexpr i32 kArrowPoints = 7;
constexpr float kArrow[kArrowPoints][2] = {{1.0f, 0.0f},   {1.5f, 10.0f}, {4.0f, 10.0f}, {0.0f, 15.0f},
                                            {-4.0f, 10.0f}, {-1.5f, 10.0f}, {-1.0f, 0.0f}};

}  // namespace

bool GameApplication::UpdateDirectAim(bool click) {
  if (!click) m_aimArrowShown = 0;
  if (m_state != StateBattle || m_helpPopups.Count() > 0 || m_framePopups.Count() > 0) return false;
  if (AnyBattlePopupOpen() || m_depotOpen) return false;
  if (m_pointer.y >= m_screenHeight - m_panelHeight) return false;
  if (m_chatActive && m_noKeyboard) return false;
  Tank* tank = m_battle.CurrentTank();
  if (!tank || (m_isNetworkGame && tank != m_battle.m_localTank)) return false;
  if (tank->m_computerLevel != 0) return false;

  const Vec2 camera(m_battle.m_cameraX, m_battle.m_cameraY);
  const Vec2 pointer(static_cast<float>(m_pointer.x) + camera.x, static_cast<float>(m_pointer.y) + camera.y);
  const MatchState& match = m_matchState;

  if (!m_pointer.left) return false;

  const Vec2 c = tank->GetCenterF();
  const Vec2 muzzle = tank->ComputeMuzzlePos();
  const float r0 = ApproxDistance(muzzle.x - c.x, muzzle.y - c.y);
  const float reach = std::max(1.0f, static_cast<float>(m_directAimReach));
  const float rmax = r0 + reach;
  const Vec2 toPointer(pointer.x - c.x, pointer.y - c.y);
  float d = ApproxDistance(toPointer.x, toPointer.y);
  if (d <= r0) return false;
  d = std::min(d, rmax);

  // While the tank may drive, the stylus drives it within its band on the
  // screen; a touch outside the band is taken too.
  if (click && match.m_moveRange > 0.0f) {
    const float range = match.m_moveRange;
    const float left = std::max(tank->m_pos.x - range, camera.x);
    const float right = std::min(tank->m_pos.x + range, camera.x + static_cast<float>(m_screenWidth));
    if (pointer.x >= left && pointer.x <= right) {
      BattleCommand move = MakeCommand(CommandMove, tank->m_id);
      move.value = pointer.x - tank->m_pos.x;
      m_battle.Apply(move, CommandSource::Local());
    }
    return true;
  }

  if (click) {
    if (m_pointerEvent == PointerLeftDown && m_pointerDragMode == 0) m_pointerDragMode = 1;
    if (m_pointerDragMode != 1) return false;
    BattleCommand aim = MakeCommand(CommandAim, tank->m_id);
    aim.power = (d - r0) / reach * kMaxTankPower;
    aim.angle = VectorAngle(toPointer.x, toPointer.y);
    if (m_relativeTurrets) aim.angle -= tank->m_hullAngle + 90.0f;
    m_battle.Apply(aim, CommandSource::Local());
    return false;
  }

  if (m_pointerDragMode != 1 || !m_battle.Drawing()) return false;
  const float scale = (d - r0) / kArrowLength;
  const float turn = tank->GetAimAngle() - 90.0f;
  i32 points[2 * kArrowPoints];
  for (i32 i = 0; i < kArrowPoints; ++i) {
    const Vec2 p = Vec2(kArrow[i][0] * scale, kArrow[i][1] * scale + r0).Rotated(turn);
    points[2 * i] = TruncToInt(c.x + p.x - camera.x);
    points[2 * i + 1] = TruncToInt(c.y + p.y - camera.y);
  }
  for (i32 i = 0; i < kArrowPoints; ++i) {
    const i32 j = (i + 1) % kArrowPoints;
    g_screen.DrawThickLine(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], 3, kPixelBlack);
  }
  g_screen.DrawPolyline(points, 2 * kArrowPoints, kArrowColor, true);
  m_aimArrowShown = 1;
  return false;
}
