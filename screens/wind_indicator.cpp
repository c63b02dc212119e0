// The wind indicator in the top right: an arrow along the wind, or a square
// when it is calm, and the speed. It turns red in a frame whose speed
// differs from the frame before, so a change of wind catches the eye.
#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "engine/base/fast_math.h"
#include "engine/base/vec2.h"
#include "game/game_content.h"
#include "game/screen_layout.h"
#include "screens/battle_hud.h"

namespace {

constexpr u16 kCalmColor = 0x07E0;
constexpr u16 kChangedColor = 0xF800;
constexpr float kCalmSpeed = 0.09f;

}  // namespace

void BattleHud::UpdateWindIndicator() {
  if (m_settings.m_windStrength == 0) return;
  const Vec2 wind = m_battle.Wind();
  const float speed = ApproxDistance(wind.x, wind.y);
  m_windChanged = speed != m_lastWindSpeed ? 1 : 0;
  m_lastWindSpeed = speed;
}

bool BattleHud::DrawWindIndicator(Surface& target) const {
  if (m_settings.m_windStrength == 0) return false;
  const i32 r = m_layout.m_windIndicatorRadius;
  const i32 cx = m_layout.m_screenWidth - 3 * r, cy = 2 * r;
  const Vec2 wind = m_battle.Wind();
  const float speed = ApproxDistance(wind.x, wind.y);
  const u16 colour = m_windChanged ? kChangedColor : kCalmColor;

  if (speed > kCalmSpeed) {
    const float angle = VectorAngle(wind.x, wind.y);
    const float fr = static_cast<float>(r);
    const Vec2 shape[5] = {{-fr, -fr}, {-fr, fr}, {fr, fr}, {2.0f * fr, 0.0f}, {fr, -fr}};
    i32 points[10];
    for (i32 i = 0; i < 5; ++i) {
      const Vec2 p = shape[i].Rotated(angle);
      points[2 * i] = cx + TruncToInt(p.x);
      points[2 * i + 1] = cy + TruncToInt(p.y);
    }
    for (i32 i = 0; i < 5; ++i) {
      const i32 j = (i + 1) % 5;
      target.DrawThickLine(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], 3, kPixelBlack);
    }
    target.DrawPolyline(points, 10, colour, true);
  } else {
    target.DrawRect(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, kPixelBlack, 255);
    target.DrawRect(cx - r, cy - r, cx + r, cy + r, colour, 255);
    target.DrawRect(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1, kPixelBlack, 255);
  }
  const BitmapFont& font = m_content.m_fonts[1];
  font.PrintfTo(&target, cx, cy - font.GetLineHeight() / 2, TextCenter, "%d", TruncToInt(speed * 10.0f));
  return true;
}
