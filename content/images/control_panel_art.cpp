// The battle's control panel: its four cells (80 x 16, doubled on wide
// screens), the power slider and the angle dial that pop up over it, the
// dial's pointer, and the smartphone bands. Every hit area the panel tests
// has its control drawn exactly there: the FIRE button, the two countdown
// lights, the menu button, the buy button, the slider's +/- buttons and bar.
#include <cmath>
#include <string>
#include <string_view>

#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

// The steel plate every cell starts from.
Picture CellPlate(int u) {
  Picture p(80 * u, 16 * u, kSteel);
  RaisedPlate(p, 0, 0, 80 * u, 16 * u, kSteel, u);
  return p;
}

void Led(Picture& p, int left, int top, int right, int bottom, int u) {
  p.FillRect(left - u, top - u, right + u, bottom + u, kSteelDeep);
  p.FillRect(left, top, right, bottom, kGreen);
  p.FillRect(left, top, left + std::max(1, (right - left) / 2), top + std::max(1, (bottom - top) / 2), Hex(0xC8FFD2));
}

}  // namespace

void PaintTextCell(ArtContext& context, Surface& out) {
  const int u = context.entry.width / 80;
  Picture p = CellPlate(u);
  DisplayGlass(p, 3 * u, 2 * u, 77 * u, 14 * u, u);
  p.ToSurface(out);
}

void PaintAngleCell(ArtContext& context, Surface& out) {
  const int u = context.entry.width / 80;
  Picture p = CellPlate(u);
  DisplayGlass(p, 3 * u, 2 * u, 59 * u, 14 * u, u);
  // The buy button: a green money key right of the angle display.
  RaisedPlate(p, 62 * u, 2 * u, 78 * u, 14 * u, kMoney, u);
  p.ToSurface(out);
}

void PaintFireCell(ArtContext& context, Surface& out) {
  const int u = context.entry.width / 80;
  Picture p = CellPlate(u);
  // The FIRE button inside its outline rectangle (7, 3)-(42, 13).
  p.FillRect(6 * u, 2 * u, 44 * u, 14 * u, kSteelDeep);
  RaisedPlate(p, 7 * u, 3 * u, 43 * u, 13 * u, kRed, u);
  // The countdown lights and the track the countdown line runs in.
  Led(p, 47 * u, 5 * u, 50 * u, 8 * u, u);
  Led(p, 56 * u, 5 * u, 59 * u, 8 * u, u);
  p.FillRect(46 * u, 11 * u, 61 * u, 13 * u, kSteelDeep);
  // The menu button, aimed at (70, 8): three bars.
  RaisedPlate(p, 63 * u, 3 * u, 78 * u, 13 * u, kSteelMid, u);
  for (int bar = 0; bar < 3; ++bar) p.FillRect(66 * u, (5 + 2 * bar) * u, 75 * u, (6 + 2 * bar) * u, kText);
  p.ToSurface(out);
}

void PaintFillerCell(ArtContext& context, Surface& out) {
  const int u = context.entry.width / 80;
  Picture p = CellPlate(u);
  // Tread plate: raised diamonds in rows, and a rivet at each end.
  for (int y = 3 * u; y < 13 * u; y += 4 * u)
    for (int x = 8 * u + ((y / (4 * u)) % 2) * 3 * u; x < 72 * u; x += 6 * u) {
      const float cx = x + 1.5f * u, cy = y + 1.0f * u;
      p.Stroke(cx - u, cy + 0.6f * u, cx + u, cy - 0.6f * u, 0.9f * u, kSteelLight, 0.8f);
    }
  Rivet(p, 4.0f * u, 8.0f * u, 1.6f * u);
  Rivet(p, 76.0f * u, 8.0f * u, 1.6f * u);
  p.ToSurface(out);
}

void PaintPowerSlider(ArtContext&, Surface& out) {
  Picture p(80, 80, kSteel);
  RaisedPlate(p, 0, 0, 80, 80, kSteel, 1);
  // + and - keys in their hit areas.
  RaisedPlate(p, 5, 6, 35, 33, kSteelMid, 2);
  RaisedPlate(p, 5, 47, 35, 74, kSteelMid, 2);
  p.FillRect(14, 18, 27, 21, kText);
  p.FillRect(19, 13, 22, 26, kText);
  p.FillRect(14, 59, 27, 62, kText);
  // The bar the game covers from the top down to the power level.
  p.FillRect(40, 0, 80, 80, kSteelDeep);
  for (int y = 1; y < 79; ++y) {
    const float t = (y - 1) / 77.0f;  // 0 at full power
    const Color c = t < 0.5f ? Mix(kRed, kAmber, t * 2.0f) : Mix(kAmber, kGreen, (t - 0.5f) * 2.0f);
    for (int x = 41; x < 79; ++x) p.At(x, y) = Mix(c, Hex(0xFFFFFF), x < 45 ? 0.25f : 0.0f);
  }
  // Tick marks every tenth of the range, longer at the half.
  for (int k = 1; k < 10; ++k) {
    const int y = 1 + static_cast<int>(std::lround(78.0 * k / 10.0));
    p.FillRect(41, y, k == 5 ? 56 : 50, y + 1, kSteelDeep, 0.8f);
  }
  p.ToSurface(out);
}

void PaintAngleDial(ArtContext&, Surface& out) {
  Picture p(80, 80, kSteel), mask(80, 80);
  const float cx = 40.0f, cy = 40.0f;
  // Face and rim.
  p.FillCircle(cx, cy, 39.5f, kSteelDeep, 1.0f, 0.01f);
  p.FillCircle(cx, cy, 38.0f, kSteelMid, 1.0f, 0.01f);
  p.FillCircle(cx, cy, 37.0f, kSteel, 1.0f, 0.01f);
  mask.FillCircle(cx, cy, 39.5f, Hex(0xFFFFFF), 1.0f, 0.01f);
  // The ring the finger drags (21 < d < 38): a scale every 10 degrees.
  for (int a = 0; a < 360; a += 10) {
    const float r0 = a % 90 == 0 ? 24.0f : (a % 30 == 0 ? 28.0f : 32.0f);
    const float s = std::sin(a * 3.14159265f / 180.0f), c = std::cos(a * 3.14159265f / 180.0f);
    p.Stroke(cx + c * r0, cy + s * r0, cx + c * 36.0f, cy + s * 36.0f, a % 90 == 0 ? 1.6f : 1.0f,
             a % 90 == 0 ? kAmber : kSteelShine);
  }
  // The hub: + above, - below, for one-degree steps.
  p.FillCircle(cx, cy, 20.5f, kSteelDeep, 1.0f, 0.01f);
  p.FillCircle(cx, cy, 19.5f, kSteelMid, 1.0f, 0.01f);
  p.FillRect(20, 40, 60, 41, kSteelDeep);
  p.FillRect(34, 28, 47, 31, kText);
  p.FillRect(39, 23, 42, 36, kText);
  p.FillRect(34, 50, 47, 53, kText);
  // Reset, in the corner: a round key with a turning arrow.
  p.FillCircle(74.0f, 74.0f, 6.0f, kSteelDeep, 1.0f, 0.01f);
  p.FillCircle(74.0f, 74.0f, 5.0f, kAmberDark, 1.0f, 0.01f);
  mask.FillCircle(74.0f, 74.0f, 6.0f, Hex(0xFFFFFF), 1.0f, 0.01f);
  for (int a = 40; a < 320; a += 8) {
    const float r = 2.8f, rad = a * 3.14159265f / 180.0f;
    p.FillCircle(74.0f + r * std::cos(rad), 74.0f + r * std::sin(rad), 0.7f, kText);
  }
  p.FillPolygon({76.5f, 71.0f, 78.5f, 72.5f, 76.0f, 74.0f}, kText);
  p.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

void PaintDialPointer(ArtContext& context, Surface& out) {
  // A needle hanging down from its pivot, which lies 21 pixels above it.
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h, kOutline), mask(w, h);
  const float mid = w / 2.0f;
  const std::vector<float> needle = {mid - 3.0f, 0.0f, mid + 3.0f, 0.0f, mid + 0.6f, static_cast<float>(h), mid - 0.6f,
                                     static_cast<float>(h)};
  mask.FillPolygon(needle, Hex(0xFFFFFF));
  p.FillPolygon({mid - 2.0f, 0.0f, mid + 2.0f, 0.0f, mid + 0.3f, h - 1.0f, mid - 0.3f, h - 1.0f}, kAmber);
  p.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

void PaintMoveBand(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h, kGreenDark), mask(w, h);
  mask.FillRect(0, 2, w, h - 2, Hex(0xFFFFFF));
  p.FillRect(0, 2, w, h - 2, kGreenDark);
  p.FillRect(0, 2, w, 3, kGreen);
  p.FillRect(0, h - 3, w, h - 2, kGreen);
  const float cy = h / 2.0f;
  p.FillPolygon({3.0f, cy, 11.0f, cy - 5.0f, 11.0f, cy + 5.0f}, kText);
  p.FillPolygon({w - 3.0f, cy, w - 11.0f, cy - 5.0f, w - 11.0f, cy + 5.0f}, kText);
  p.ToSurface(out);
  ApplyKeyMask(out, mask, ColorKey);
}

namespace {

// A badge with the keypad digits that work a column, stacked one above the
// other (8 rows each). The strip font's digits have their ink in rows 3 to 9
// below where they are drawn, so each sits with a pixel of badge around it.
void KeyBadge(ArtContext& context, Surface& out, int left, int top, std::string_view digits) {
  const int rows = 8 * static_cast<int>(digits.size()) + 1;
  out.FillRect(left, top, left + 8, top + rows, To565(kGreenDark), 255);
  for (size_t i = 0; i < digits.size(); ++i) {
    const char digit[2] = {digits[i], 0};
    context.text.Draw(out, "UPF Silkscreen ReMix 8", left + 4, top - 2 + 8 * static_cast<int>(i), TextCenter, digit);
  }
}

// The smartphone's bands: a dark green strip in three columns, the game's
// labels starting at x 12, 82 and 134, each label with a badge of the keys
// that work it. The depot's legend is laid out as the keypad itself (1 to 9,
// three rows); the battle band's first row is worked by key pairs (1 and 4
// the weapon, 2 and 5 the power, 3 and 6 the angle), its second by one key
// each (7 fires, 8 opens the depot, 9 the menu).
void SmartphoneBand(ArtContext& context, Surface& out, bool depot) {
  const int w = context.entry.width, h = context.entry.height;
  Picture p(w, h, kGlass);
  p.VerticalGradient(0, h, kGlassShine, kGlassDeep);
  p.FillRect(0, 0, w, 1, kGreen);
  for (int x : {76, 128}) p.FillRect(x, 2, x + 1, h - 2, kGreenDark);
  p.ToSurface(out);
  const int columns[3] = {2, 72, 124};
  for (int col = 0; col < 3; ++col) {
    const auto key = [col](int keypadRow) { return static_cast<char>('1' + 3 * keypadRow + col); };
    if (depot) {
      for (int row = 0; row < 3; ++row) KeyBadge(context, out, columns[col], 2 + 10 * row, std::string{key(row)});
    } else {
      KeyBadge(context, out, columns[col], 2, std::string{key(0), key(1)});
      KeyBadge(context, out, columns[col], 22, std::string{key(2)});
    }
  }
}

}  // namespace

void PaintSmartphoneBand(ArtContext& context, Surface& out) { SmartphoneBand(context, out, false); }
void PaintSmartphoneDepotBand(ArtContext& context, Surface& out) { SmartphoneBand(context, out, true); }

}  // namespace content
