// The control panel (battle_panel.h): its frame, its picture and its
// stylus, from the one layout.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/base/fast_math.h"
#include "engine/graphics/sprite_rotated.h"
#include "engine/resources/resource_factories.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "platform/random.h"
#include "screens/battle_hud.h"
#include "screens/battle_panel.h"
#include "screens/battle_panel_layout.h"
#include "screens/screen_drawing.h"
#include "screens/weapons_depot.h"

namespace {

// Fill behind the band's messages and the text band, and the cover over the power slider's unused
// part.
constexpr u16 kBandColor = 0x0100;
// Drawn over the countdown lights that are not lit.
constexpr u16 kLightCover = 0x4208;
constexpr u16 kCountdownColor = 0x07E0;
// Outline around FIRE on the local player's network turn, changing as the turn clock nears the
// shot time.
constexpr u16 kTurnGreen = 0x07E0;
constexpr u16 kTurnYellow = 0xFFE0;
constexpr u16 kTurnRed = 0xF800;
// Only pixels of exactly this colour are moved by ScatterPixels.
constexpr u16 kStaticColor = 0xFFFF;
// Index into m_fonts for the panel's captions and the weapon list.
constexpr i32 kPanelFont = 1;
// Weapon list height in lines; with more items than this the list gets arrow rows.
constexpr i32 kListRows = 10;
// The text band's texts: the name and PWR, and ANGL beside them.
constexpr i32 kBandTextX = 12;
constexpr i32 kBandAngleTextX = 90;
// The narrow band's menu button: three bars this wide, this far apart.
constexpr i32 kMenuBarWidth = 12;
constexpr i32 kMenuBarStep = 4;
// Static shows only while the battle's blast timer is under this, thinning as the timer nears it.
constexpr float kStaticSeconds = 0.5f;
// Caps one ScatterPixels call however large the requested count.
constexpr i32 kMaxScatterAttempts = 1000;
// Loaded once by Update for the text band with small buy fonts.
constexpr const char* kSmartphoneBand = "gui\\gui smartphone.bmp";
// The in-game menu.
constexpr i32 kStateGameMenu = StateGameMenu;

// Tip numbers given to ShowTip; a number with no case in TipText, such as 3, adds no popup.
enum BattleTip : i32 {
  TipWeapon = 0,
  TipPower = 1,
  TipAngle = 2,
  TipFire = 4,
  TipDirectAim = 5,
  TipMenu = 6,
  TipWind = 7,
  TipReset = 8,
  TipBuy = 9,
};

const char* TipText(i32 tip) {
  switch (tip) {
    case TipWeapon:
      return "Use the weapon selection control to choose which weapon you want to fire.  Tip: Some weapons affect "
             "a large area but do less damage, others affect a small area but do a lot of damage.";
    case TipPower:
      return "Use the power control to change how far the shot will go.  Tip: If you use a very powerful shot you "
             "will need to aim it very high, otherwise it will fly over your opponent.";
    case TipAngle:
      return "Use the angle control to change which direction the shot will go.  Tip: Using lower angles with "
             "spread type weapons is better than using high angles.";
    case TipFire:
      return "Use the FIRE button to shoot your opponent.  Choose your weapon type, power, and angle before firing.";
    case TipDirectAim:
      return "You can also click around your tank to directly control the power and angle of your next shot.  Try "
             "this after the help dialogs are finished.";
    case TipMenu:
      return "Use this menu button to change settings or quit the current game.";
    case TipWind:
      return "If wind is enabled this display shows the direction and speed of the wind.";
    case TipReset:
      return "Use the reset button to set power and angle to your last shot.";
    case TipBuy:
      return "Use the buy button to purchase more weapons.  By default the game is set to automatically buy you "
             "weapons.";
    default:
      return nullptr;
  }
}

// Integer midpoint, so odd spans round toward zero: left 0 and right 5 give 2.
POINT Middle(const Rect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// NaN and infinities become 0; finite values truncate toward zero, 12.9 to 12 and -3.7 to -3.
i32 Trunc(float value) { return std::isfinite(value) ? static_cast<i32>(value) : 0; }

// Item rows the list can show: height over line height, less two arrow rows when not plain; 100
// pixels of 10-pixel lines gives 10, or 8 with arrows. No font or a non-positive line height gives
// 0, avoiding a division by zero.
i32 ListVisibleRows(const ListBox& list) {
  const i32 line = list.m_font ? list.m_font->GetLineHeight() : 0;
  if (line <= 0) return 0;
  return list.m_height / line - (list.m_plain ? 0 : 2);
}

// Makes static by swapping random pixels of the given colour with a neighbour; a point of another
// colour is skipped but still uses an attempt. Rows in the upper half move down by 0 or 1 and rows
// in the lower half up by 0 or 1, so the pixels drift toward the middle row, while x moves by -1,
// 0 or 1. The neighbour may lie one pixel outside the rect.
void ScatterPixels(Surface& surface, const Rect& rect, i32 count, u16 colour) {
  const i32 spanX = rect.right - rect.left, spanY = rect.bottom - rect.top;
  const i32 attempts = std::min(count, kMaxScatterAttempts);
  for (i32 i = 0; i < attempts; ++i) {
    const i32 dx = spanX > 0 ? plat::rand() % spanX : 0;
    const i32 dy = spanY > 0 ? plat::rand() % spanY : 0;
    const i32 x = rect.left + dx, y = rect.top + dy;
    if (surface.GetPixel(x, y) != colour) continue;
    const i32 drift = plat::rand() % 2;
    const i32 ny = y < rect.top + spanY / 2 ? y + drift : y + drift - 1;
    const i32 nx = x + plat::rand() % 3 - 1;
    surface.PutPixel(x, y, surface.GetPixel(nx, ny));
    surface.PutPixel(nx, ny, colour);
  }
}

// The tank whose controls the band shows, or null when the band shows the
// end of the battle, a network player waiting for the next war, or nothing.
Tank* BandTank(const GameSettings& settings, const SessionLinks& links, const Battle& battle) {
  if (settings.m_matchState.endGameEvent > 0) return nullptr;
  // A network player whose local tank waits for the next war gets the waiting band instead.
  if (links.m_isNetworkGame && battle.LocalTank() && battle.LocalTank()->m_playState == TankWaiting) return nullptr;
  Tank* tank = battle.ShownTank();
  if (!battle.IsCurrentTankValid() || !tank) return nullptr;
  return tank;
}

}  // namespace

// Takes the shared battle state from the game parts, plus the depot opened by the buy cell and the
// HUD that handles the wind indicator.
BattlePanel::BattlePanel(const GameParts& parts, WeaponsDepot& depot, BattleHud& hud)
    : m_game(parts.game),
      m_settings(parts.settings),
      m_layout(parts.layout),
      m_content(parts.content),
      m_input(parts.input),
      m_links(parts.links),
      m_battle(parts.battle),
      m_depot(depot),
      m_hud(hud) {}

// Recomputed from the screen layout on every call, so Update, Draw and Pointer share the same
// geometry for the current screen.
BattlePanelLayout BattlePanel::Layout() const {
  const ScreenLayout& l = m_layout;
  return LayoutBattlePanel(l.m_screenWidth, l.m_screenHeight, l.m_panelHeight, l.m_doubleSize != 0, l.m_keysOnly != 0);
}

// Opening a popup from a cell tap calls this first, so at most one of these is open after the tap.
void BattlePanel::ClosePopups() {
  m_weaponListOpen = 0;
  m_powerSliderOpen = 0;
  m_angleDialOpen = 0;
  m_moveBandOpen = 0;
}

bool BattlePanel::AnyPopupOpen() const {
  return m_weaponListOpen || m_powerSliderOpen || m_angleDialOpen || m_moveBandOpen;
}

void BattlePanel::LayOutWeaponList(const BattlePanelLayout& l) {
  GameContent& c = m_content;
  // Line height is at least 1, so the list never gets zero height; with 12-pixel lines the list is
  // 120 pixels tall, its top 120 above y0, and two cells wide.
  const i32 line = std::max(1, c.m_fonts[kPanelFont].GetLineHeight());
  const i32 height = kListRows * line;
  c.m_weaponList.SetLayout(&g_screen, &c.m_fonts[kPanelFont], 0, l.y0 - height, 2 * l.cellWidth, height, 0, 0);
  // Arrow rows only when the items do not all fit.
  c.m_weaponList.m_plain = c.m_weaponList.Count() <= kListRows ? 1 : 0;
}

void BattlePanel::ShowTip(i32 tip, i32 x, i32 y) {
  const char* text = TipText(tip);
  // Unknown tips add nothing.
  if (!text) return;
  m_content.m_helpPopups.Add(&g_screen, text, x, y, 1, 0, -1, -1);
}

// ---- Every battle frame -----------------------------------------------------------

void BattlePanel::Update() {
  // Nothing to update while the band shows no tank's controls. On the text band only the keys
  // tutorial line, the open weapon list and the smartphone image are handled; the full panel also
  // adds the cell tips and the wind indicator.
  GameContent& c = m_content;
  Tank* tank = BandTank(m_settings, m_links, m_battle);
  if (!tank) return;
  const i32 s = tank->m_selected;
  const BattlePanelLayout l = Layout();
  Battle& battle = m_battle;
  if (l.textBand) {
    // The text band's tutorial is a single line about the keys, with no cell to point at.
    if (battle.AdvanceTutorialToPanelTips()) {
      c.m_helpPopups.Add(&g_screen, "You can control the game with the directional pad or the number pad.", -1, -1, 1,
                         0, -1, -1);
    }
    if (!m_settings.m_smallBuyFonts) {
      // The open list is laid out again and given the tank's weapon each frame, so a weapon
      // changed by keys or commands shows in it.
      if (l.textBandTaps && m_weaponListOpen && s >= 0) {
        LayOutWeaponList(l);
        c.m_weaponList.SetSelection(s);
      }
      return;
    }
    // A decoration: the band is drawn without it when it cannot be loaded.
    if (!m_smartphoneImage) {
      void* handle = nullptr;
      // Tried again on each frame until the image loads.
      if (SUCCEEDED(g_imageCache.Acquire(String(kSmartphoneBand), &handle, c.m_dataPath.CStr())))
        m_smartphoneImage = static_cast<Surface*>(handle);
    }
    return;
  }
  // Each tip is anchored at the middle of the cell it describes; the direct-aim tip has no cell,
  // and the menu tip uses the layout's own point.
  if (battle.AdvanceTutorialToPanelTips()) {
    const POINT weaponTip = Middle(l.weaponCell), powerTip = Middle(l.powerCell), angleTip = Middle(l.anglePart);
    const POINT buyTip = Middle(l.buyPart), fireTip = Middle(l.fireOutline);
    ShowTip(TipWeapon, weaponTip.x, weaponTip.y);
    ShowTip(TipPower, powerTip.x, powerTip.y);
    ShowTip(TipAngle, angleTip.x, angleTip.y);
    ShowTip(TipBuy, buyTip.x, buyTip.y);
    ShowTip(TipFire, fireTip.x, fireTip.y);
    ShowTip(TipDirectAim, -1, -1);
    ShowTip(TipMenu, l.menuTip.x, l.menuTip.y);
  }
  // On two rows the wind has its own cell, drawn in Draw, so the HUD's indicator is updated only
  // on one row.
  if (!l.twoRows) m_hud.UpdateWindIndicator();
  // A computer's tank shows no list unless AI stats are shown, as in Draw.
  if (tank->m_computerLevel != 0 && !m_settings.m_showAiStats) return;
  if (s >= 0 && m_weaponListOpen) {
    LayOutWeaponList(l);
    c.m_weaponList.SetSelection(s);
  }
}

// ---- Drawing --------------------------------------------------------------------

void BattlePanel::Draw(Surface& target) const {
  // Draws the end-of-battle or waiting band, the text band, or the full panel: cells, wind,
  // countdown lights, turn outline, captions, static and popups, in that order.
  const GameSettings& settings = m_settings;
  const Battle& battle = m_battle;
  const MatchState& match = settings.m_matchState;
  const i32 W = m_layout.m_screenWidth, H = m_layout.m_screenHeight, B = m_layout.m_panelHeight;
  const BitmapFont& font = m_content.m_fonts[kPanelFont];

  if (match.endGameEvent > 0) {
    target.FillRect(0, H - B, W, H, kBandColor, 255);
    if (!m_links.m_isNetworkGame)
      font.DrawTextTo(&target, W / 2, H - B, TextCenter, "Click anywhere to continue.");
    else
      font.PrintfTo(&target, W / 2, H - B, TextCenter, "Continuing in %.0f",
                    static_cast<double>(std::max(0.0f, (match.m_statTime - match.m_turnClock) * 0.1f)));
    return;
  }
  if (m_links.m_isNetworkGame && battle.LocalTank() && battle.LocalTank()->m_playState == TankWaiting) {
    target.FillRect(0, H - B, W, H, kBandColor, 255);
    font.DrawTextTo(&target, W / 2, H - B, TextCenter, "You are waiting for the next war to start.");
    return;
  }
  // The two cases above return earlier, so null here means no valid current or shown tank.
  const Tank* tank = BandTank(m_settings, m_links, m_battle);
  if (!tank) return;

  const i32 power = Trunc(tank->m_power);
  const i32 angle = Trunc(WrapAimAngle(tank->GetAimAngle()));
  const i32 s = tank->m_selected;
  const i32 n = tank->m_inventory.m_count;
  // No weapon when the selection lies outside the inventory, as -1 does when out of ammo.
  const WeaponDef* weapon = s >= 0 && s < n ? tank->m_inventory.m_data[s] : nullptr;
  const BattlePanelLayout l = Layout();
  if (l.textBand) {
    DrawTextBand(target, l, weapon, power, angle, s, n);
    return;
  }

  const i32 w = l.cellWidth, c = l.cellHeight, u = l.u, y0 = l.y0;
  Surface* const* images = m_content.m_sessionImages;
  Surface* textCell = images[GameContent::ImageTextBg];
  Surface* angleCell = images[GameContent::ImageAngleBg];
  Surface* fireCell = images[GameContent::ImageButton];
  Surface* filler = images[GameContent::ImageSlate];
  // A cell's picture, stretched across the cell's width on a wide screen.
  auto cellPicture = [&](const Surface* picture, i32 x, i32 y) {
    if (!picture) return;
    // A picture of the cell's width is blitted as is; otherwise only its width is stretched and
    // its height stays the picture's.
    if (picture->width == w)
      target.Blit(*picture, x, y);
    else
      target.BlitScaled(*picture, x, y, w, picture->height, 0, 255, false);
  };
  cellPicture(textCell, l.weaponCell.left, l.weaponCell.top);
  cellPicture(textCell, l.powerCell.left, l.powerCell.top);
  cellPicture(angleCell, l.angleCell.left, l.angleCell.top);
  cellPicture(fireCell, l.fireX, l.fireY);

  const i32 tx = l.CaptionX(), ty = l.CaptionY(font.GetLineHeight());
  // One row leaves the wind to the HUD; two rows draw a filler cell and the wind cell, printing
  // Wind().x times ten with one decimal (0.37 as 'Wind 3.7'), or a filler when wind is off.
  if (!l.twoRows) {
    m_hud.DrawWindIndicator(target);
  } else {
    cellPicture(filler, l.fillerCell.left, l.fillerCell.top);
    if (settings.m_windStrength != 0) {
      cellPicture(textCell, l.windCell.left, l.windCell.top);
      font.PrintfTo(&target, l.windCell.left + tx, l.windCell.top + ty, TextCenter, "Wind %.1f",
                    static_cast<double>(battle.Wind().x * 10.0f));
    } else {
      cellPicture(filler, l.windCell.left, l.windCell.top);
    }
  }

  // Light A stays uncovered for steps 1, 3 and 4 and light B only for step 4. From step 1 on, a
  // one-row bar runs to fireX plus X(47 + 3k): X(50) at step 1 and X(59) at step 4.
  const i32 k = battle.CountdownStep();
  if (k != 1 && k != 3 && k != 4)
    target.FillRect(l.lightA.left, l.lightA.top, l.lightA.right, l.lightA.bottom, kLightCover, 255);
  if (k != 4) target.FillRect(l.lightB.left, l.lightB.top, l.lightB.right, l.lightB.bottom, kLightCover, 255);
  if (k > 0)
    target.FillRect(l.countdownX, l.countdownY, l.fireX + l.X(47 + 3 * k), l.countdownY + 1, kCountdownColor, 255);

  // A hidden computer tank still gets cells, wind and lights, but no outline, captions, static or
  // popups.
  if (tank->m_computerLevel != 0 && !settings.m_showAiStats) return;

  if (m_links.m_isNetworkGame && battle.IsControlledTurn()) {
    u16 colour = kTurnGreen;
    // Green until the clock passes shotTime - 50, yellow until it passes shotTime - 30, then red:
    // with shotTime 200, 160 is yellow and 175 is red.
    if (match.m_turnClock > match.m_shotTime - 30.0f)
      colour = kTurnRed;
    else if (match.m_turnClock > match.m_shotTime - 50.0f)
      colour = kTurnYellow;
    target.DrawRect(l.fireOutline.left - 1, l.fireOutline.top - 1, l.fireOutline.right + 1, l.fireOutline.bottom + 1,
                    colour, 255);
  }

  // The cells whose captions must stay inside them.
  for (const Rect* cell : {&l.weaponCell, &l.powerCell, &l.anglePart, &l.buyPart, &l.fireOutline})
    BitmapFont::ReportArea(&target, cell->left, cell->top, cell->right, cell->bottom, AreaKind::TextBox);
  font.PrintfTo(&target, w + tx, y0 + ty, TextCenter, "Power %d", power);
  font.PrintfTo(&target, 2 * w + l.X(30), y0 + ty, TextCenter, "Angle %d", angle);
  font.DrawTextTo(&target, 2 * w + l.X(70), y0 + ty, TextCenter, "$");
  font.DrawTextTo(&target, l.fireX + l.X(25), l.fireY + ty + 1, TextCenter, "FIRE");
  // Out of ammo wins over an open list.
  if (s < 0) {
    font.DrawTextTo(&target, tx, y0 + ty, TextCenter, "Out of ammo");
  } else if (m_weaponListOpen) {
    // Laid out over its cell, onto the game's screen, by Update.
    m_content.m_weaponList.Draw();
  } else if (weapon) {
    font.DrawTextTo(&target, tx, y0 + ty, TextCenter, weapon->name.CStr());
  }

  // Static goes over each caption area, and over the wind cell on two rows, after the text so it
  // breaks the text up.
  if (settings.m_textStatic) {
    const i32 inset = BattlePanelLayout::kTextStaticInset * u;
    DrawTextStatic(target, Rect{l.X(5), y0 + inset, w - l.X(5), y0 + c - inset});
    DrawTextStatic(target, Rect{w + l.X(5), y0 + inset, 2 * w - l.X(5), y0 + c - inset});
    DrawTextStatic(target, Rect{2 * w + l.X(4), y0 + inset, 2 * w + l.X(57), y0 + c - inset});
    DrawTextStatic(target, Rect{2 * w + l.X(65), y0 + inset, 3 * w - l.X(4), y0 + c - inset});
    DrawTextStatic(target, l.fireOutline);
    if (l.twoRows && settings.m_windStrength != 0)
      DrawTextStatic(target, Rect{2 * w + l.X(5), H - c + inset, 3 * w - l.X(5), H - inset});
  }

  // Popups come last, above the captions and static.
  DrawPopups(target, l, power, angle);
}

void BattlePanel::DrawPopups(Surface& target, const BattlePanelLayout& l, i32 power, i32 angle) const {
  Surface* const* images = m_content.m_sessionImages;
  const i32 size = l.popupSize;
  if (m_powerSliderOpen) {
    if (Surface* slider = images[GameContent::ImageFire]) {
      if (slider->width == size && slider->height == size)
        target.Blit(*slider, l.slider.left, l.slider.top);
      else
        target.BlitScaled(*slider, l.slider.left, l.slider.top, size, size, 0, 255, false);
    }
    // Covers the slider bar from its top by the unused share of 1000: 100 rows at power 250 cover
    // 75, leaving the bottom 25 showing. Power outside 0 to 999 draws no cover.
    if (power >= 0 && power < 1000) {
      const float rows = static_cast<float>(l.sliderBar.bottom - l.sliderBar.top);
      const i32 cover = Trunc(rows * (1.0f - static_cast<float>(power) * 0.001f));
      target.FillRect(l.sliderBar.left, l.sliderBar.top, l.sliderBar.right, l.sliderBar.top + cover, kBandColor, 255);
    }
  }
  if (m_angleDialOpen) {
    if (Surface* dial = images[GameContent::ImageAngle]) {
      if (dial->width == size && dial->height == size)
        target.BlitKeyed(*dial, l.dial.left, l.dial.top, ColorKey);
      else
        target.BlitScaled(*dial, l.dial.left, l.dial.top, size, size, ColorKey, 255, true);
    }
    // The needle turns by 90 minus the angle, so an angle of 90 passes 0 and 45 passes 45.
    if (Surface* needle = images[GameContent::ImageAnglePointer])
      DrawSpriteRotated(target, *needle, l.dialCentre.x, l.dialCentre.y, needle->width / 2,
                        -BattlePanelLayout::kNeedlePivotAbove, 90.0f - static_cast<float>(angle), l.needleScale,
                        m_settings.m_highDetail != 0);
  }
}

void BattlePanel::DrawTextBand(Surface& target, const BattlePanelLayout& l, const WeaponDef* weapon, i32 power,
                               i32 angle, i32 selected, i32 count) const {
  const GameContent& c = m_content;
  const i32 W = m_layout.m_screenWidth, H = m_layout.m_screenHeight, B = m_layout.m_panelHeight;
  target.FillRect(0, H - B, W, H, kBandColor, 255);
  // Shown as 'none' when no weapon is selected.
  const char* name = weapon ? weapon->name.CStr() : "none";
  if (!m_settings.m_smallBuyFonts) {
    // Two lines of text in the band: the middle-sized screens' font 1 is
    // small enough for them; the others' is font 4.
    const BitmapFont& font = c.m_fonts[W >= 240 && W < 480 ? 1 : 4];
    // The name ends where the band's next part starts (FIRE on a stylus).
    const i32 nameRight = l.textBandTaps ? l.weaponCell.right : W;
    const i32 top = H - B, second = top + BattlePanelLayout::kBandSecondLine;
    // The name is fitted to the space from its x to nameRight, less two pixels of margin.
    font.DrawTextTo(&target, kBandTextX, top + 1, 0, FitText(font, name, nameRight - kBandTextX - 2).CStr());
    font.PrintfTo(&target, kBandTextX, second, 0, "PWR %d", power);
    font.PrintfTo(&target, kBandAngleTextX, second, 0, "ANGL %d", angle);
    if (l.textBandTaps) {
      // The band's texts are its cells; FIRE, the depot's "$" and the menu
      // have cells of their own.
      for (const Rect* cell : {&l.weaponCell, &l.powerCell, &l.anglePart, &l.fireHit, &l.buyPart, &l.menuHit})
        BitmapFont::ReportArea(&target, cell->left, cell->top, cell->right, cell->bottom, AreaKind::TextBox);
      const BitmapFont& small = c.m_fonts[kPanelFont];
      // Centres text on a cell both ways; its top is half of top plus bottom minus the line
      // height.
      auto centred = [&](const Rect& cell, const char* text) {
        small.DrawTextTo(&target, (cell.left + cell.right) / 2, (cell.top + cell.bottom - small.GetLineHeight()) / 2,
                         TextCenter, text);
      };
      centred(l.fireHit, "FIRE");
      centred(l.buyPart, "$");
      DrawMenuBars(target, l.menuHit);
      // Laid out over its cell, onto the game's screen, by Update.
      if (m_weaponListOpen && selected >= 0) m_content.m_weaponList.Draw();
      // The slider and dial draw over the band as on the full panel.
      DrawPopups(target, l, power, angle);
    }
    return;
  }
  // Drawn only once Update has loaded it.
  if (Surface* band = m_smartphoneImage) target.Blit(*band, 0, H - B);
  if (weapon && weapon->iconImage)
    target.BlitKeyed(*weapon->iconImage, 2, H - B - 2 - weapon->iconImage->height, ColorKey);
  const BitmapFont& font = c.m_fonts[W < 240 ? 1 : 7];
  const i32 top = H - B + 5, bottom = H - B + 20;
  // A long name is cut before "PWR" rather than run into it.
  font.DrawTextTo(&target, 12, top, 0, FitText(font, name, 82 - 12 - 4).CStr());
  font.PrintfTo(&target, 82, top, 0, "PWR %d", power);
  font.PrintfTo(&target, 134, top, 0, "ANGL %d", angle);
  font.DrawTextTo(&target, 12, bottom, 0, "FIRE");
  font.DrawTextTo(&target, 82, bottom, 0, "BUY");
  font.DrawTextTo(&target, 134, bottom, 0, "MENU");
  // Shown one-based: selection 2 of 5 prints '3/5', and out of ammo (-1) prints '0/n'.
  font.PrintfTo(&target, 66, bottom, TextRight, "%d/%d", selected + 1, count);
  if (m_settings.m_windStrength != 0)
    font.PrintfTo(&target, W - 2, H - B - font.GetLineHeight(), TextRight, "Wind %.1f",
                  static_cast<double>(m_battle.Wind().x * 10.0f));
}

void BattlePanel::DrawMenuBars(Surface& target, const Rect& cell) const {
  // Three bars, as on the wide band's menu button.
  const i32 width = std::min(kMenuBarWidth, cell.right - cell.left - 4);
  const i32 left = (cell.left + cell.right - width) / 2;
  // Bars are 2 pixels tall at 4-pixel steps, starting 5 above the middle: with middle 50 they
  // start at rows 45, 49 and 53.
  const i32 top = (cell.top + cell.bottom) / 2 - kMenuBarStep - 1;
  for (i32 bar = 0; bar < 3; ++bar)
    target.FillRect(left, top + bar * kMenuBarStep, left + width, top + bar * kMenuBarStep + 2, kPixelWhite, 255);
}

void BattlePanel::DrawTextStatic(Surface& target, const Rect& rect) const {
  const Battle& battle = m_battle;
  const float t = battle.BlastTimer();
  // Negated so that a NaN timer also draws nothing.
  if (!(t < kStaticSeconds)) return;
  const float area = static_cast<float>(rect.right - rect.left) * static_cast<float>(rect.bottom - rect.top);
  // The count is area times the time left times the shake: 40 by 10 pixels at t 0.25 with shake 2
  // gives 400 * 0.25 * 2 = 200 attempts. Non-positive or huge counts become 0.
  const float count = area * (kStaticSeconds - t) * battle.ShakeAmount();
  ScatterPixels(target, rect, count > 0.0f && count < 1e9f ? static_cast<i32>(count) : 0, kStaticColor);
}

// ---- The stylus -------------------------------------------------------------------

bool BattlePanel::Pointer() {
  // Returns true when the panel took the event. Direct setting by press or drag comes first, then
  // cell taps on release, then the open list, slider and dial on release or while the button is
  // held.
  GameContent& c = m_content;
  const InputState& input = m_input;
  Battle& battle = m_battle;
  const MatchState& match = m_settings.m_matchState;
  const BattlePanelLayout l = Layout();
  const POINT p{input.m_pointer.x, input.m_pointer.y};
  const i32 event = input.m_pointerEvent;
  const bool release = event == PointerLeftUp;
  // Drawn only: a keys-only device's text band has nothing to tap.
  if (l.textBand && !l.textBandTaps) return false;

  Tank* tank = battle.ShownTank();
  // Out of the aiming phase, and while a computer aims (the panel never
  // steers a computer's tank), only the menu answers.
  if (match.m_turnPhase != TurnAiming || (tank && tank->m_computerLevel != 0)) {
    // Only a release on the menu cell counts here.
    if (!release || !PointInRect(l.menuHit, p)) return false;
    m_game.SetState(kStateGameMenu);
    return true;
  }
  // The stylus steers only a valid current tank that is in play.
  if (!battle.IsCurrentTankValid() || !tank || tank->m_playState != TankInPlay) return false;

  const bool down = event == PointerLeftDown;
  // A press, or a move with the button held, sets power or angle directly; drags are applied too
  // but only a press can report taken.
  if (down || (event == PointerMove && input.m_pointer.left)) {
    if (m_powerSliderOpen && PointInRect(l.sliderBar, p)) {
      BattleCommand power = MakeCommand(CommandSetPower, tank->m_id);
      const float rows = static_cast<float>(l.sliderBar.bottom - l.sliderBar.top);
      // The top of the bar is full power and its bottom 0: on 100 rows, a point 25 below the top
      // asks for 0.75 of kMaxTankPower.
      power.power = (1.0f - static_cast<float>(p.y - l.sliderBar.top) / rows) * kMaxTankPower;
      return down && CommandTaken(battle.Apply(power, CommandSource::Local()));
    }
    if (m_angleDialOpen) {
      const float dx = static_cast<float>(p.x - l.dialCentre.x), dy = static_cast<float>(p.y - l.dialCentre.y);
      const float d = ApproxDistance(dx, dy);
      // Only points in the ring between the inner and outer radius aim.
      if (d > static_cast<float>(l.dialInnerRadius) && d < static_cast<float>(l.dialOuterRadius)) {
        BattleCommand angle = MakeCommand(CommandSetAngle, tank->m_id);
        angle.angle = VectorAngle(dx, dy);
        // With relative turrets, the hull angle plus 90 is subtracted from the pointer's angle.
        if (m_settings.m_relativeTurrets) angle.angle -= tank->m_hullAngle + 90.0f;
        return down && CommandTaken(battle.Apply(angle, CommandSource::Local()));
      }
    }
  }

  if (release) {
    // Tapping a cell toggles its popup and closes the others; a second tap on the same cell closes
    // it.
    if (PointInRect(l.weaponCell, p)) {
      const u8 open = m_weaponListOpen ? 0 : 1;
      ClosePopups();
      m_weaponListOpen = open;
      return true;
    }
    if (PointInRect(l.powerCell, p)) {
      const u8 open = m_powerSliderOpen ? 0 : 1;
      ClosePopups();
      m_powerSliderOpen = open;
      return true;
    }
    if (PointInRect(l.anglePart, p)) {
      const u8 open = m_angleDialOpen ? 0 : 1;
      ClosePopups();
      m_angleDialOpen = open;
      return true;
    }
    if (PointInRect(l.buyPart, p)) {
      // The depot opens with the list, slider and dial closed.
      m_depot.Open();
      m_weaponListOpen = m_powerSliderOpen = m_angleDialOpen = 0;
      return true;
    }
    if (PointInRect(l.fireHit, p)) {
      ClosePopups();
      // The click is the battle's answer: a refused fire is silent.
      return tank == battle.ControlledTank() && battle.IsControlledTurn() &&
             CommandTaken(battle.Apply(MakeCommand(CommandFire, tank->m_id), CommandSource::Local()));
    }
    if (PointInRect(l.menuHit, p)) {
      m_game.SetState(kStateGameMenu);
      return true;
    }
  }

  // Beyond this point only a release, or a held button with no new event, reaches the list, slider
  // and dial.
  const bool repeat = event == PointerNone && input.m_pointer.left;
  if (!release && !repeat) return false;
  if (m_weaponListOpen) {
    LayOutWeaponList(l);
    // The selection read below is the list's selection after this hit test.
    const i32 hit = c.m_weaponList.HitTest(p.x, p.y);
    // A choice the battle refused is silent.
    bool taken = true;
    if (hit != ListBoxHitNone) {
      const i32 selected = c.m_weaponList.GetSelection();
      if (selected >= 0 && selected < c.m_weaponList.Count()) {
        BattleCommand select = MakeCommand(CommandSelect, tank->m_id);
        select.entry = c.m_weaponList.m_values.m_data[selected];
        taken = CommandTaken(battle.Apply(select, CommandSource::Local()));
      }
      const bool secondTap = hit >= 0 && hit == m_lastListHit && release && input.m_doubleTap;
      // The list closes on a double tap on the item tapped before, or at once when all items fit
      // without arrow rows.
      if (secondTap || c.m_weaponList.Count() <= ListVisibleRows(c.m_weaponList)) m_weaponListOpen = 0;
    }
    // Kept for the next tap's double-tap check.
    m_lastListHit = hit;
    return taken;
  }
  // The small steps of the slider and the dial, and the dial's way back to
  // the last shot's aim.
  auto step = [&](CommandType type, float value) {
    BattleCommand c = MakeCommand(type, tank->m_id);
    c.value = value;
    return CommandTaken(battle.Apply(c, CommandSource::Local()));
  };
  if (m_powerSliderOpen) {
    if (PointInRect(l.sliderPlus, p)) return step(CommandNudgePower, 1.0f);
    if (PointInRect(l.sliderMinus, p)) return step(CommandNudgePower, -1.0f);
    // Other taps on an open slider or dial keep it open and report not taken.
    if (PointInRect(l.slider, p)) return false;
  }
  if (m_angleDialOpen) {
    if (PointInRect(l.dialReset, p)) return step(CommandRestoreAim, 0.0f);
    if (PointInRect(l.dialPlus, p)) return step(CommandNudgeAngle, 1.0f);
    if (PointInRect(l.dialMinus, p)) return step(CommandNudgeAngle, -1.0f);
    if (PointInRect(l.dial, p)) return false;
  }
  // A release anywhere else closes every popup.
  if (release) ClosePopups();
  return false;
}
