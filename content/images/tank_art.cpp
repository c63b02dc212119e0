// The five tank models, each a body, a barrel and a wreck, keyed.
//
// The game recolours every tank for its team: pixels of exactly 0xC618
// become the team colour, 0x630C the team colour at half brightness. So a
// model's painted plates are marked as team areas while it is drawn and
// set to exactly those two values at the end; every other pixel is kept off
// them. Geometry follows how a tank is drawn: the body turns about its
// bottom centre, the barrel points right and turns about its left middle,
// which sits three quarters of the body's height above the bottom, in the
// middle; the wreck is drawn where the body was.
//
// MA1 is a low battle tank, Green a wheeled scout with a round dome, MSPO a
// gun carriage with a tall casemate, Barrowgun a heavy wedge with twin guns,
// Sentry a turret on a tripod.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/circle.h"
#include "content/images/image_catalogue.h"

namespace content {
namespace {

using namespace palette;

constexpr u16 kTeamLight = 0xC618;
constexpr u16 kTeamShade = 0x630C;
constexpr Color kTrack = Hex(0x34342F);
constexpr Color kWheel = Hex(0x76766C);
constexpr Color kTyre = Hex(0x2A2A28);
constexpr Color kBarrel = Hex(0x7E868C);
constexpr Color kBarrelDark = Hex(0x50585E);
constexpr Color kHatch = Hex(0x4A5048);
constexpr Color kGlint = Hex(0xE8ECE4);
constexpr Color kLamp = Hex(0xFFE070);
constexpr Color kMarkLight{1.0f, 1.0f, 1.0f};
constexpr Color kMarkShade{0.5f, 0.5f, 0.5f};
constexpr Color kMarkNone{0.0f, 0.0f, 0.0f};

class TankCanvas {
 public:
  TankCanvas(int w, int h) : m_k(w, h, kOutline), m_team(w, h) {}

  // A plate in the team colour (or its shade), rimmed.
  void Plate(const std::vector<float>& xy, bool shade) {
    m_k.Polygon(GrownPolygon(xy, 0.8f), kOutline);
    m_team.FillPolygon(GrownPolygon(xy, 0.8f), kMarkNone);
    m_k.color.FillPolygon(xy, shade ? Hex(0x606060) : Hex(0xC0C0C0));
    m_team.FillPolygon(xy, shade ? kMarkShade : kMarkLight);
  }
  // A team-coloured area painted over what is there, not widening the outline.
  void TeamArea(const std::vector<float>& xy, bool shade) {
    m_k.color.FillPolygon(xy, shade ? Hex(0x606060) : Hex(0xC0C0C0));
    m_team.FillPolygon(xy, shade ? kMarkShade : kMarkLight);
  }
  // A part in a colour of its own, rimmed.
  void Part(const std::vector<float>& xy, Color c) {
    const std::vector<float> outer = GrownPolygon(xy, 0.8f);
    m_k.Polygon(outer, kOutline);
    m_team.FillPolygon(outer, kMarkNone);
    m_k.color.FillPolygon(xy, c);
  }
  void Rect(float l, float t, float r, float b, Color c) { Part({l, t, r, t, r, b, l, b}, c); }
  void PartDisc(float x, float y, float r, Color c) {
    m_k.Circle(x, y, r + 0.8f, kOutline);
    m_team.FillCircle(x, y, r + 0.8f, kMarkNone, 1.0f, 0.5f);
    m_k.color.FillCircle(x, y, r, c, 1.0f, 0.5f);
  }
  // Details painted over the body, in their own colour.
  void Detail(const std::vector<float>& xy, Color c) {
    m_k.color.FillPolygon(xy, c);
    m_team.FillPolygon(xy, kMarkNone);
  }
  void Dot(float x, float y, float r, Color c) {
    m_k.color.FillCircle(x, y, r, c, 1.0f, 0.5f);
    m_team.FillCircle(x, y, r, kMarkNone, 1.0f, 0.5f);
  }
  void Line(float x0, float y0, float x1, float y1, float width, Color c) {
    m_k.color.Stroke(x0, y0, x1, y1, width, c);
    m_team.Stroke(x0, y0, x1, y1, width, kMarkNone);
  }
  // A line that is part of the outline (antennas, tripod legs).
  void Strut(float x0, float y0, float x1, float y1, float width, Color c) {
    m_k.mask.Stroke(x0, y0, x1, y1, width + 1.0f, Hex(0xFFFFFF));
    m_k.color.Stroke(x0, y0, x1, y1, width + 1.0f, kOutline);
    m_k.color.Stroke(x0, y0, x1, y1, width, c);
    m_team.Stroke(x0, y0, x1, y1, width + 1.0f, kMarkNone);
  }

  // Burnt out: no team colour, soot over everything, embers, and the top
  // edge torn.
  void Ruin(uint32_t seed) {
    SeededRandom random(seed);
    Picture& c = m_k.color;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) {
        Color& p = c.At(x, y);
        const float grey = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
        p = ScaleColor(Mix(Color{grey, grey, grey}, Hex(0x4A3A2E), 0.35f), 0.55f * (0.88f + 0.18f * random.Uniform()));
        m_team.At(x, y) = kMarkNone;
      }
    // Tears out of the upper half of the silhouette.
    const int w = c.Width(), h = c.Height();
    for (int i = 0; i < 4; ++i) {
      const float x = 3.0f + random.Uniform() * (w - 6), y = random.Uniform() * h * 0.5f;
      const float r = 1.2f + random.Uniform() * 1.6f;
      m_k.mask.FillCircle(x, y, r, kMarkNone, 1.0f, 0.5f);
    }
    for (int i = 0; i < 7; ++i) {
      const float x = 2.0f + random.Uniform() * (w - 4), y = h * 0.3f + random.Uniform() * h * 0.5f;
      c.FillCircle(x, y, 0.7f, i % 2 ? Hex(0xFF8A20) : Hex(0xD83A10), 1.0f, 0.5f);
    }
  }

  void Finish(Surface& out) {
    m_k.Finish(out);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        u16& v = out.pixels[y * out.width + x];
        if (v == ColorKey) continue;
        const float t = m_team.At(x, y).r;
        if (t > 0.72f)
          v = kTeamLight;
        else if (t > 0.3f)
          v = kTeamShade;
        else if (v == kTeamLight || v == kTeamShade)
          v ^= 0x0001;  // a grey of its own, never recoloured
      }
  }

 private:
  Keyed m_k;
  Picture m_team;  // red: 1 light team area, 0.5 shade, 0 none
};

std::vector<float> Arc(float cx, float cy, float rx, float ry, float from, float to, int n) {
  std::vector<float> xy;
  for (int i = 0; i <= n; ++i) {
    const float a = (from + (to - from) * i / n) * kPi / 180.0f;
    xy.push_back(cx + rx * std::cos(a));
    xy.push_back(cy + ry * std::sin(a));
  }
  return xy;
}

void DrawMa1(TankCanvas& c) {
  // Long and low: full-length tracks, a flat hull and a low turret whose
  // bustle hangs out over the engine deck.
  c.Part({1.5f, 14.0f, 4.0f, 12.5f, 36.0f, 12.5f, 38.5f, 14.0f, 37.5f, 18.5f, 35.0f, 19.6f, 5.0f, 19.6f, 2.5f, 18.5f},
         kTrack);
  for (float x : {3.6f, 36.4f}) c.PartDisc(x, 15.0f, 1.5f, kWheel);
  for (float x : {7.5f, 13.8f, 20.0f, 26.2f, 32.5f}) {
    c.PartDisc(x, 16.4f, 2.3f, kWheel);
    c.Dot(x, 16.4f, 0.8f, kTrack);
  }
  c.Plate({1.0f, 12.8f, 3.5f, 9.6f, 36.0f, 9.6f, 39.0f, 11.8f, 39.0f, 12.8f}, false);
  c.TeamArea({1.6f, 11.6f, 38.6f, 11.6f, 39.0f, 12.8f, 1.0f, 12.8f}, true);
  c.Plate({5.0f, 8.6f, 6.0f, 6.2f, 14.0f, 5.6f, 17.0f, 4.6f, 26.0f, 4.6f, 30.0f, 6.0f, 31.0f, 9.6f, 9.0f, 9.6f}, false);
  c.TeamArea({5.4f, 7.8f, 30.6f, 7.8f, 31.0f, 9.6f, 5.0f, 8.6f}, true);
  c.Part({18.0f, 4.6f, 19.0f, 3.2f, 23.0f, 3.2f, 24.0f, 4.6f}, kHatch);
  c.Detail({2.5f, 10.2f, 6.5f, 10.2f, 6.5f, 11.0f, 2.5f, 11.0f}, kTrack);
  c.Line(14.0f, 6.0f, 26.0f, 5.4f, 0.6f, kGlint);
  for (float x = 6.0f; x < 36.0f; x += 5.0f) c.Dot(x, 12.2f, 0.45f, kTrack);
}

void DrawGreen(TankCanvas& c) {
  c.Strut(6.0f, 7.5f, 4.0f, 1.0f, 0.5f, kTrack);
  c.Plate({2.0f, 13.6f, 2.0f, 9.6f, 5.0f, 7.2f, 35.0f, 7.2f, 38.5f, 9.6f, 38.5f, 13.6f}, false);
  c.TeamArea({2.0f, 11.8f, 38.5f, 11.8f, 38.5f, 13.6f, 2.0f, 13.6f}, true);
  std::vector<float> dome = Arc(20.0f, 7.6f, 7.6f, 5.6f, 180.0f, 360.0f, 16);
  c.Plate(dome, false);
  c.TeamArea(Arc(20.0f, 7.6f, 7.6f, 2.0f, 180.0f, 360.0f, 12), true);
  c.Detail({15.5f, 4.2f, 24.5f, 4.2f, 24.0f, 5.4f, 16.0f, 5.4f}, kTrack);
  c.Line(16.5f, 4.6f, 19.0f, 4.6f, 0.5f, kGlint);
  c.Dot(37.0f, 9.8f, 0.9f, kLamp);
  for (float x : {8.0f, 20.0f, 32.0f}) {
    c.PartDisc(x, 15.9f, 3.8f, kTyre);
    c.Dot(x, 15.9f, 2.0f, Hex(0x8A8A80));
    c.Dot(x, 15.9f, 0.8f, kTyre);
  }
}

void DrawMspo(TankCanvas& c) {
  // A gun carriage: short tracks under a tall box of a casemate, a nose in
  // front and a stowage box hung out behind.
  c.Part({5.0f, 15.0f, 7.0f, 13.5f, 33.0f, 13.5f, 35.0f, 15.0f, 34.0f, 19.0f, 32.0f, 19.6f, 8.0f, 19.6f, 6.0f, 19.0f},
         kTrack);
  for (float x : {10.0f, 16.6f, 23.3f, 30.0f}) {
    c.PartDisc(x, 16.8f, 2.3f, kWheel);
    c.Dot(x, 16.8f, 0.8f, kTrack);
  }
  c.Plate({4.0f, 13.6f, 5.0f, 11.0f, 34.0f, 11.0f, 39.5f, 12.0f, 39.5f, 13.6f}, true);
  c.Part({0.8f, 7.0f, 6.5f, 7.0f, 6.5f, 11.0f, 0.8f, 11.0f}, Hex(0x5A5038));
  c.Plate({6.5f, 11.0f, 6.5f, 1.8f, 27.0f, 1.6f, 34.0f, 5.0f, 34.0f, 11.0f}, false);
  c.TeamArea({6.5f, 8.6f, 34.0f, 8.6f, 34.0f, 11.0f, 6.5f, 11.0f}, true);
  for (float x : {9.0f, 10.6f, 12.2f}) c.Line(x, 4.0f, x, 7.2f, 0.6f, kTrack);
  c.Line(8.0f, 2.6f, 26.0f, 2.4f, 0.6f, kGlint);
  for (float x = 10.0f; x < 33.0f; x += 6.0f) c.Dot(x, 9.8f, 0.45f, kTrack);
}

void DrawBarrowgun(TankCanvas& c) {
  // The heavy: armoured skirts down over the tracks, a ram at the front,
  // exhaust stacks behind and a tall angular turret.
  c.Part({1.0f, 13.5f, 3.5f, 11.5f, 36.5f, 11.5f, 39.0f, 13.5f, 38.0f, 18.8f, 35.5f, 19.6f, 4.5f, 19.6f, 2.0f, 18.8f},
         kTrack);
  for (float x : {6.0f, 11.6f, 17.2f, 22.8f, 28.4f, 34.0f}) {
    c.PartDisc(x, 17.6f, 1.6f, kWheel);
    c.Dot(x, 17.6f, 0.6f, kTrack);
  }
  for (float x : {2.6f, 5.4f}) c.Rect(x, 2.5f, x + 1.6f, 9.0f, kBarrelDark);
  c.Plate({2.0f, 10.5f, 37.0f, 10.5f, 37.5f, 15.8f, 1.5f, 15.8f}, true);
  c.Part({35.5f, 12.0f, 39.6f, 11.0f, 39.6f, 16.5f, 36.5f, 17.5f}, kBarrelDark);
  c.Detail({24.0f, 11.3f, 30.0f, 11.3f, 28.0f, 13.9f, 22.0f, 13.9f}, Hex(0xC8322A));
  for (float x = 4.0f; x < 36.0f; x += 4.0f) c.Dot(x, 14.8f, 0.45f, kTrack);
  c.Plate({1.5f, 10.6f, 6.0f, 8.0f, 28.0f, 6.2f, 37.0f, 8.0f, 38.0f, 10.6f}, false);
  c.Plate({11.0f, 7.2f, 13.0f, 1.6f, 26.0f, 0.8f, 32.0f, 3.6f, 31.0f, 7.2f}, false);
  c.TeamArea({12.0f, 5.4f, 31.4f, 5.4f, 31.0f, 7.2f, 11.0f, 7.2f}, true);
  c.Line(14.0f, 2.4f, 25.0f, 1.8f, 0.6f, kGlint);
  c.Line(7.0f, 8.4f, 27.0f, 6.9f, 0.6f, kGlint);
  c.Dot(37.0f, 9.2f, 0.7f, kLamp);
}

void DrawSentry(TankCanvas& c) {
  c.Strut(12.0f, 17.0f, 3.0f, 23.0f, 1.2f, kTrack);
  c.Strut(12.0f, 17.0f, 21.0f, 23.0f, 1.2f, kTrack);
  c.Strut(12.0f, 17.0f, 12.0f, 23.0f, 1.2f, kTrack);
  for (float x : {3.0f, 12.0f, 21.0f}) c.PartDisc(x, 23.0f, 0.7f, kWheel);
  c.Plate({6.0f, 18.5f, 7.0f, 14.0f, 17.0f, 14.0f, 18.0f, 18.5f}, true);
  c.Plate(Arc(12.0f, 8.6f, 6.6f, 6.6f, 0.0f, 360.0f, 24), false);
  c.TeamArea(Arc(12.0f, 8.6f, 6.0f, 6.0f, 20.0f, 160.0f, 12), true);
  c.Detail({8.0f, 6.4f, 17.6f, 6.4f, 17.0f, 8.4f, 8.6f, 8.4f}, kTrack);
  c.Detail({13.6f, 6.9f, 16.4f, 6.9f, 16.2f, 7.9f, 13.8f, 7.9f}, Hex(0xE02820));
  c.Line(7.4f, 5.0f, 10.4f, 3.2f, 0.6f, kGlint);
}

void DrawBody(TankCanvas& c, std::string_view model) {
  if (model == "MA1") DrawMa1(c);
  else if (model == "Green") DrawGreen(c);
  else if (model == "MSPO") DrawMspo(c);
  else if (model == "Barrowgun") DrawBarrowgun(c);
  else if (model == "Sentry") DrawSentry(c);
}

void DrawBarrel(TankCanvas& c, std::string_view model) {
  if (model == "MA1") {
    c.Rect(3.0f, 1.7f, 17.0f, 3.3f, kBarrel);
    c.Rect(16.5f, 1.0f, 19.2f, 4.0f, kBarrelDark);
    c.Plate({0.0f, 0.6f, 3.4f, 0.6f, 3.4f, 4.4f, 0.0f, 4.4f}, true);
  } else if (model == "Green") {
    c.Rect(3.0f, 1.3f, 12.5f, 3.7f, kBarrel);
    c.Rect(11.5f, 0.9f, 13.5f, 4.1f, kBarrelDark);
    c.Plate({0.0f, 0.5f, 3.2f, 0.5f, 3.2f, 4.5f, 0.0f, 4.5f}, false);
  } else if (model == "MSPO") {
    c.Part({3.0f, 0.8f, 17.0f, 1.2f, 17.0f, 3.8f, 3.0f, 4.2f}, kBarrel);
    for (float x : {7.0f, 11.5f}) c.Detail({x, 1.0f, x + 1.4f, 1.0f, x + 1.4f, 4.0f, x, 4.0f}, kBarrelDark);
    c.Rect(16.0f, 0.6f, 19.2f, 4.4f, kBarrelDark);
    c.Plate({0.0f, 0.5f, 3.6f, 0.5f, 3.6f, 4.5f, 0.0f, 4.5f}, false);
  } else if (model == "Barrowgun") {
    c.Rect(3.0f, 0.7f, 19.2f, 2.0f, kBarrel);
    c.Rect(3.0f, 3.0f, 19.2f, 4.3f, kBarrel);
    c.Plate({0.0f, 0.4f, 4.0f, 0.4f, 4.0f, 4.6f, 0.0f, 4.6f}, false);
  } else if (model == "Sentry") {
    c.Rect(4.0f, 1.3f, 15.2f, 2.7f, kBarrelDark);
    c.Plate({0.0f, 0.3f, 4.6f, 0.3f, 4.6f, 3.7f, 0.0f, 3.7f}, true);
  }
}

// "tanks\MA1 body.bmp" -> "MA1", "body".
void SplitName(std::string_view name, std::string_view& model, std::string_view& part) {
  const std::string_view leaf = LeafName(name);
  const size_t space = leaf.rfind(' ');
  model = leaf.substr(0, space);
  part = leaf.substr(space + 1);
}

}  // namespace

void PaintTank(ArtContext& context, Surface& out) {
  std::string_view model, part;
  SplitName(context.entry.name, model, part);
  TankCanvas c(context.entry.width, context.entry.height);
  if (part == "turret.bmp") {
    DrawBarrel(c, model);
  } else {
    DrawBody(c, model);
    if (part == "wreck.bmp") c.Ruin(static_cast<uint32_t>(model.size() * 131 + model.front()));
  }
  c.Finish(out);
}

}  // namespace content
