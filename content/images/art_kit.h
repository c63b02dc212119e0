// The look shared by all generated art: the palette (gunmetal plates, green
// display glass, amber and red accents) and the small pieces every painter
// builds from: bevelled plates and buttons, inset displays, rivets, and the
// conversions to the transparent key.
#pragma once

#include <string_view>
#include <vector>

#include "content/images/picture.h"
#include "content/images/text_painter.h"
#include "content/manifest/resource_manifest.h"
#include "engine/graphics/surface.h"

namespace content {

namespace palette {
constexpr Color kSteelDeep = Hex(0x14191D);
constexpr Color kSteelDark = Hex(0x20272C);
constexpr Color kSteel = Hex(0x323B42);
constexpr Color kSteelMid = Hex(0x4A555E);
constexpr Color kSteelLight = Hex(0x76838D);
constexpr Color kSteelShine = Hex(0xAEBAC3);
constexpr Color kGlass = Hex(0x0A2614);     // display glass, under white text
constexpr Color kGlassDeep = Hex(0x041009);
constexpr Color kGlassShine = Hex(0x1D4A2C);
constexpr Color kAmber = Hex(0xF2A22C);
constexpr Color kAmberDark = Hex(0x8A4E0E);
constexpr Color kRed = Hex(0xD23A28);
constexpr Color kRedDark = Hex(0x6E160C);
constexpr Color kGreen = Hex(0x52DA6E);
constexpr Color kGreenDark = Hex(0x1A6A2E);
constexpr Color kMoney = Hex(0x2F8A42);
constexpr Color kText = Hex(0xE8EEF2);
constexpr Color kOutline = Hex(0x0B0D0F);
}  // namespace palette

// What a painter gets: the fonts, and the manifest entry it paints (its size).
struct ArtContext {
  TextPainter& text;
  const ResourceEntry& entry;
};

// A raised plate over [left, right) x [top, bottom): a vertical gradient from
// `face` lightened to darkened, a light top-left edge and a dark bottom-right
// one, `edge` pixels wide.
void RaisedPlate(Picture& p, int left, int top, int right, int bottom, Color face, int edge = 1);
// A sunken plate: the edges the other way round.
void SunkenPlate(Picture& p, int left, int top, int right, int bottom, Color face, int edge = 1);
// A display window of green glass with faint scan lines and a sheen on top.
void DisplayGlass(Picture& p, int left, int top, int right, int bottom, int scale);
// A rivet head of radius r.
void Rivet(Picture& p, float cx, float cy, float r);

// A keyed picture in the making: the colour and, beside it, the mask of
// what is drawn (white) against what stays transparent (black), painted
// together. Finish hands it to a Surface with the key where the mask is
// below half; edges blend into the matte colour, never into the key.
struct Keyed {
  Picture color, mask;
  Keyed(int w, int h, Color matte) : color(w, h, matte), mask(w, h) {}
  void Polygon(const std::vector<float>& xy, Color c);
  void Circle(float cx, float cy, float r, Color c);
  void Rect(int l, int t, int r, int b, Color c);
  void Finish(Surface& out);
};

// The polygon grown `grow` pixels outwards from its centre.
std::vector<float> GrownPolygon(const std::vector<float>& xy, float grow);
// A filled polygon with a dark rim `grow` pixels wide (GrownPolygon).
void RimmedPolygon(Keyed& k, const std::vector<float>& xy, Color fill, float grow = 1.0f);

// Pixels nearly the transparent key in colour are moved off it, so that only
// deliberate key pixels are transparent.
void KeepOffKey(Surface& s);

// Where `mask` (same size) is below half, the surface pixel becomes the key
// colour; elsewhere the pixel is kept (and kept off the key).
void ApplyKeyMask(Surface& s, const Picture& mask, u16 key);

}  // namespace content
