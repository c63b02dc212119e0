// Direct aim: a drag around one's own tank sets angle and power (the arrow
// shows them), and while the tank may drive, a tap in its move band drives
// it there. The aim never uses the event, so the panel still sees it.
#include <algorithm>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "engine/base/fast_math.h"
#include "game/game_content.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/battle_hud.h"
#include "screens/battle_panel.h"
#include "screens/weapons_depot.h"

namespace {

constexpr u16 kArrowColor = 0x07E0;
constexpr float kArrowLength = 15.0f;
constexpr i32 kArrowPoints = 7;
constexpr float kArrow[kArrowPoints][2] = {{1.0f, 0.0f},   {1.5f, 10.0f}, {4.0f, 10.0f}, {0.0f, 15.0f},
                                            {-4.0f, 10.0f}, {-1.5f, 10.0f}, {-1.0f, 0.0f}};

// The held stylus around the tank that aims: the tank, the camera, the
// stylus in the world, the tank's centre, the barrel's length r0, the reach
// beyond it and the stylus's distance from the centre (held to the reach).
struct AimReach {
  const Tank* tank = nullptr;
  Vec2 camera;
  Vec2 pointer;
  Vec2 centre;
  Vec2 toPointer;
  float r0 = 0.0f;
  float reach = 0.0f;
  float d = 0.0f;
};

// False when the direct aim takes no part: another screen or pop-up is over
// the battle, the stylus is on the panel or up, it is not a person's turn
// on this device, or the stylus is within the barrel's length.
bool Reach(const GameServices& game, const ScreenLayout& layout, const GameContent& content, const InputState& input,
           const Battle& battle, bool covered, AimReach& out) {
  if (game.m_state != StateBattle || content.m_helpPopups.Count() > 0 || content.m_framePopups.Count() > 0)
    return false;
  if (covered) return false;
  if (input.m_pointer.y >= layout.m_screenHeight - layout.m_panelHeight) return false;
  if (input.m_chatActive && layout.ShowsOnScreenKeyboard()) return false;
  const Tank* tank = battle.ControlledTank();
  if (!tank || !battle.IsControlledTurn()) return false;
  if (!input.m_pointer.left) return false;

  out.tank = tank;
  out.camera = Vec2(battle.CameraX(), battle.CameraY());
  out.pointer =
      Vec2(static_cast<float>(input.m_pointer.x) + out.camera.x, static_cast<float>(input.m_pointer.y) + out.camera.y);
  out.centre = tank->GetCenterF();
  const Vec2 muzzle = tank->ComputeMuzzlePos();
  out.r0 = ApproxDistance(muzzle.x - out.centre.x, muzzle.y - out.centre.y);
  out.reach = std::max(1.0f, static_cast<float>(layout.m_directAimReach));
  out.toPointer = Vec2(out.pointer.x - out.centre.x, out.pointer.y - out.centre.y);
  const float d = ApproxDistance(out.toPointer.x, out.toPointer.y);
  if (d <= out.r0) return false;
  out.d = std::min(d, out.r0 + out.reach);
  return true;
}

}  // namespace

bool BattleHud::AimPointer() {
  AimReach a;
  if (!Reach(m_game, m_layout, m_content, m_input, m_battle, m_panel.AnyPopupOpen() || m_depot.m_open, a))
    return false;
  const Tank* tank = a.tank;
  const MatchState& match = m_settings.m_matchState;

  // While the tank may drive, the stylus drives it within its band on the
  // screen; a touch outside the band is taken too.
  if (match.m_moveRange > 0.0f) {
    const float range = match.m_moveRange;
    const float left = std::max(tank->m_pos.x - range, a.camera.x);
    const float right = std::min(tank->m_pos.x + range, a.camera.x + static_cast<float>(m_layout.m_screenWidth));
    if (a.pointer.x >= left && a.pointer.x <= right) {
      BattleCommand move = MakeCommand(CommandMove, tank->m_id);
      move.value = a.pointer.x - tank->m_pos.x;
      m_battle.Apply(move, CommandSource::Local());
    }
    return true;
  }

  if (m_input.m_pointerEvent == PointerLeftDown && m_pointerDragMode == DragNone) m_pointerDragMode = DragAim;
  if (m_pointerDragMode != DragAim) return false;
  BattleCommand aim = MakeCommand(CommandAim, tank->m_id);
  aim.power = (a.d - a.r0) / a.reach * kMaxTankPower;
  aim.angle = VectorAngle(a.toPointer.x, a.toPointer.y);
  if (m_settings.m_relativeTurrets) aim.angle -= tank->m_hullAngle + 90.0f;
  m_battle.Apply(aim, CommandSource::Local());
  return false;
}

bool BattleHud::AimArrow(i32* points) const {
  AimReach a;
  if (!Reach(m_game, m_layout, m_content, m_input, m_battle, m_panel.AnyPopupOpen() || m_depot.m_open, a))
    return false;
  if (m_pointerDragMode != DragAim || !m_battle.Drawing()) return false;
  const float scale = (a.d - a.r0) / kArrowLength;
  const float turn = a.tank->GetAimAngle() - 90.0f;
  for (i32 i = 0; i < kArrowPoints; ++i) {
    const Vec2 p = Vec2(kArrow[i][0] * scale, kArrow[i][1] * scale + a.r0).Rotated(turn);
    points[2 * i] = TruncToInt(a.centre.x + p.x - a.camera.x);
    points[2 * i + 1] = TruncToInt(a.centre.y + p.y - a.camera.y);
  }
  return true;
}

void BattleHud::DrawAimArrow(Surface& target) const {
  i32 points[2 * kArrowPoints];
  if (!AimArrow(points)) return;
  for (i32 i = 0; i < kArrowPoints; ++i) {
    const i32 j = (i + 1) % kArrowPoints;
    target.DrawThickLine(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], 3, kPixelBlack);
  }
  target.DrawPolyline(points, 2 * kArrowPoints, kArrowColor, true);
}
