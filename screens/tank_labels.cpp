// The labels over every tank: life, armour/hazmat and shield bars, the name
// in a box of the team colour, and the details when asked for or pointed at.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "game/game_content.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/battle_hud.h"

namespace {

constexpr u16 kLifeColor = 0x07E0;
constexpr u16 kLifeBack = 0xF800;
constexpr u16 kShieldColor = 0x001F;
constexpr u16 kShieldBack = 0x8410;
constexpr u16 kArmorColor = 0xFFE0;
constexpr u16 kHazmatColor = 0xFFFF;
constexpr u8 kShadeAlpha = 80;
constexpr u8 kNameBoxAlpha = 128;

}  // namespace

// Draws a bar of half-width hw and half-height bh centred on (x, y): a black frame, the left part
// filled in colour in proportion to fraction, and at high detail a bevel and the rest in
// backColour.
void BattleHud::DrawStatusBar(Surface& target, i32 x, i32 y, i32 hw, i32 bh, float fraction, u16 colour,
                              u16 backColour) const {
  // A NaN or infinite fraction draws an empty bar instead of reaching the float-to-int conversion;
  // others are held to 0..1.
  const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  target.FillRect(x - hw, y - bh, x + hw, y + bh, kPixelBlack, 255);
  const i32 left = x - hw + 1, top = y - bh + 1, bottom = y + bh - 1;
  // A full bar fills 2*hw-1 pixels. For example, hw = 10 and f = 0.5 gives trunc(19 * 0.5) = 9, so
  // right = x - 1.
  const i32 right = x - hw + TruncToInt(static_cast<float>(2 * hw - 1) * f);
  target.FillRect(left, top, right, bottom, colour, 255);
  // Below high detail the function returns here, so the unfilled part keeps the frame's black and
  // backColour is never drawn.
  if (m_settings.m_detail != DetailHigh) return;
  // The bevel needs a fill at least one pixel wide and tall; an empty bar has right = x - hw,
  // which is less than left.
  if (right > left && bottom > top) {
    target.DrawHLine(top, left, right, kPixelWhite, kShadeAlpha);
    target.DrawVLine(left, top, bottom, kPixelWhite, kShadeAlpha);
    target.DrawHLine(bottom - 1, left, right, kPixelBlack, kShadeAlpha);
    target.DrawVLine(right - 1, top, bottom, kPixelBlack, kShadeAlpha);
  }
  // std::max keeps the back fill starting at left when the coloured part is empty.
  target.FillRect(std::max(left, right), top, x + hw - 1, bottom, backColour, 255);
}

void BattleHud::DrawTankLabels(Surface& target) const {
  const GameSettings& settings = m_settings;
  const ScreenLayout& layout = m_layout;
  const Battle& battle = m_battle;
  const MatchState& match = settings.m_matchState;
  // No labels once the end-game event has started.
  if (match.endGameEvent > 0) return;
  const i32 camX = TruncToInt(battle.CameraX()), camY = TruncToInt(battle.CameraY());
  // The pointer is moved into world coordinates so ContainsPoint below can test it against the
  // tank.
  const POINT world{m_input.m_pointer.x + camX, m_input.m_pointer.y + camY};
  const i32 worldWidth = battle.Land().Width();
  const bool deathmatch = match.m_gameType == GameDeathmatch;
  const BitmapFont& nameFont = m_content.m_fonts[layout.m_doubleSize ? 2 : 7];
  const BitmapFont& detailFont = m_content.m_fonts[7];
  // Text drawn from here on is reported as in the world; the guard's destructor reports the end on
  // every way out of the function.
  BitmapFont::ReportArea(&target, 0, 0, layout.m_screenWidth, layout.m_screenHeight, AreaKind::WorldBegin);
  struct WorldEnd {
    Surface& target;
    ~WorldEnd() { BitmapFont::ReportArea(&target, 0, 0, 0, 0, AreaKind::WorldEnd); }
  } worldEnd{target};
  const i32 nameHeight = nameFont.GetLineHeight();
  const i32 detailHeight = detailFont.GetLineHeight();
  // Bars are twice as tall on a double-size layout.
  const i32 bh = layout.m_doubleSize ? 4 : 2;

  for (i32 i = 0; i < battle.Tanks().m_count; ++i) {
    Tank& tank = *battle.Tanks().m_data[i];
    // Only living tanks in play get labels.
    if (tank.m_dead || tank.m_playState != TankInPlay) continue;
    const i32 hw = TruncToInt(tank.m_bodySize.x) / 2;
    const float bodyHeight = tank.m_bodySize.y;
    const POINT centre = tank.GetCenter();
    const char* name = tank.m_name.CStr();
    const i32 nameWidth = nameFont.GetTextWidth(name);

    // The name box stays on the land.
    i32 x = centre.x;
    // The name box is held on the land in world coordinates before the camera is subtracted. For
    // example, nameWidth 40 and centre.x 10 give 10 - 20 - 2 < 0, so x = 22.
    if (x - nameWidth / 2 - 2 < 0)
      x = nameWidth / 2 + 2;
    else if (x + nameWidth / 2 + 4 > worldWidth)
      x = worldWidth - nameWidth / 2 - 4;
    x -= camX;
    // yb starts below the tank and moves down as each bar is drawn; yd is where the details block
    // ends, above the tank.
    i32 yb = centre.y + TruncToInt(1.5f * bodyHeight) - camY;
    i32 yd = yb - 2 * bh - TruncToInt(1.4f * bodyHeight);
    // Near the control band the label goes up over the tank.
    if (yb + nameHeight + bh + 4 > layout.m_screenHeight - layout.m_panelHeight) {
      // With bodyHeight 10 the bars move up 22 pixels and the details up 8.
      yb -= TruncToInt(2.2f * bodyHeight);
      yd -= TruncToInt(0.8f * bodyHeight);
    }

    if (deathmatch && settings.m_showPower) {
      // A zero maxLife draws an empty bar instead of dividing by zero.
      const float life = tank.m_maxLife > 0.0f ? tank.m_life / tank.m_maxLife : 0.0f;
      DrawStatusBar(target, x, yb, hw, bh, life, kLifeColor, kLifeBack);
      yb += bh + 2;
      if (tank.m_armor > 0.0f || tank.m_hazmat > 0.0f) {
        // This is a black strip three rows below the life bar: armour takes its left half and
        // hazmat its right half.
        target.FillRect(x - hw, yb - 1, x + hw, yb + 2, kPixelBlack, 255);
        if (tank.m_armor > 0.0f) target.DrawHLine(yb, x - hw + 1, x, kArmorColor, 255);
        if (tank.m_hazmat > 0.0f) target.DrawHLine(yb, x, x + hw - 1, kHazmatColor, 255);
        yb += 3;
      }
    }
    if (tank.m_shield > 0.0f && settings.m_showPower) {
      // The shield is scaled by 0.001, so 1000 fills the bar and more is clamped.
      DrawStatusBar(target, x, yb, hw, bh, tank.m_shield * 0.001f, kShieldColor, kShieldBack);
      yb += bh + 2;
    }
    if (settings.m_showTeamColor) {
      const i32 left = x - nameWidth / 2 - 2, right = x + nameWidth / 2 + 4;
      // The box uses the same bounds as the clamp above, so it is the part kept on the land.
      target.FillRect(left, yb, right, yb + nameHeight + 2, tank.m_teamColor, kNameBoxAlpha);
      target.DrawRect(left, yb, right, yb + nameHeight + 2, tank.m_teamColor, 255);
      nameFont.DrawTextTo(&target, x - nameWidth / 2, yb - 1, 0, name);
    }

    // Details are drawn only with tank stats on, or for the tank under the pointer.
    if (!settings.m_showTankStats && !tank.ContainsPoint(world)) continue;
    // The block is placed from three fixed lines plus one for each non-zero armour, hazmat and
    // shield, stacked up from yd.
    const i32 lines = 3 + (tank.m_armor > 0.0f) + (tank.m_shield > 0.0f) + (tank.m_hazmat > 0.0f);
    i32 y = yd - lines * detailHeight;
    char text[64];
    // Each call draws text centred on x and steps down one line.
    auto line = [&]() {
      detailFont.DrawTextTo(&target, x, y, TextCenter, text);
      y += detailHeight;
    };
    // The team and credits lines appear only outside network games.
    if (!m_links.m_isNetworkGame) {
      std::snprintf(text, sizeof text, "Team %d", tank.m_team + 1);
      line();
    }
    if (deathmatch)
      std::snprintf(text, sizeof text, "Life %.0f", static_cast<double>(tank.m_life));
    else
      std::snprintf(text, sizeof text, "Points %d", tank.m_points);
    line();
    if (tank.m_armor > 0.0f) {
      // Armour and hazmat are fractions shown as percent: 0.25 prints "Armor 25%".
      std::snprintf(text, sizeof text, "Armor %.0f%%", static_cast<double>(tank.m_armor * 100.0f));
      line();
    }
    if (tank.m_hazmat > 0.0f) {
      std::snprintf(text, sizeof text, "Hazmat %.0f%%", static_cast<double>(tank.m_hazmat * 100.0f));
      line();
    }
    if (tank.m_shield > 0.0f) {
      std::snprintf(text, sizeof text, "Shield %.0f", static_cast<double>(tank.m_shield));
      line();
    }
    if (!m_links.m_isNetworkGame) {
      std::snprintf(text, sizeof text, "Credits %.0f", static_cast<double>(tank.m_credits));
      line();
    }
  }
}
