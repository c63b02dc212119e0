// The arsenal's images: each weapon's shot sprite under weapons\ (nose to
// the right, keyed), the masks and glowing bars of the beams, the block of
// earth the Earth Block stamps, and a 12 x 12 icon per weapon, opaque, for
// the panel's list, the depot and the settings.
//
// An icon shows what the weapon does at a glance: the shot itself, fanned
// out for a weapon that fires several at once, in a row for one that fires
// in bursts, with bomblets around it for a cluster, on a tile coloured by
// the weapon's class.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/circle.h"
#include "content/images/image_catalogue.h"
#include "content/images/shot_art.h"

namespace content {
namespace {

using namespace palette;

constexpr Color kDark = Hex(0x2E3236);
constexpr Color kWhite = Hex(0xF4F6F8);

// The file name after "weapons\".
std::string_view FileOf(std::string_view name) { return LeafName(name); }

// The tile behind an icon, by class.
Color TileColor(std::string_view type) {
  if (type == "Utility") return Hex(0x1C4446);
  if (type == "Beam") return Hex(0x262458);
  if (type == "Death") return Hex(0x561E1E);
  if (type == "DOT" || type == "NUKE") return Hex(0x24461E);
  if (type == "Organic") return Hex(0x4A2450);
  if (type == "Bomb" || type == "Airburst") return Hex(0x4A4226);
  if (type == "Digger" || type == "Escape" || type == "Dirt" || type == "Cleaner" || type == "Roller" ||
      type == "Rebound")
    return Hex(0x4A3424);
  if (type == "Mine" || type == "Sentry") return Hex(0x34422E);
  return Hex(0x2C3A48);  // shells, missiles, rockets, tracers
}

// Height over length of a look's sprite, as the icon draws it.
float AspectOf(Look look) {
  switch (look) {
    case Look::Pellet:
    case Look::Bomblet:
    case Look::Orb:
    case Look::Wheel:
    case Look::Ball:
    case Look::Tracer:
    case Look::Turnip:
    case Look::Crate:
      return 1.0f;
    case Look::Missile:
      return 0.38f;
    case Look::Rocket:
    case Look::Shell:
    case Look::Slug:
    case Look::Drill:
    case Look::Canister:
      return 0.45f;
    default:
      return 0.6f;
  }
}

void Tile(Keyed& k, Color base) {
  const int w = k.color.Width(), h = k.color.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float t = (x + y) / static_cast<float>(w + h - 2);
      Color c = Mix(Mix(base, kWhite, 0.16f), ScaleColor(base, 0.55f), t);
      if (x == 0 || y == 0) c = Mix(base, kWhite, 0.3f);
      if (x == w - 1 || y == h - 1) c = ScaleColor(base, 0.35f);
      k.color.At(x, y) = c;
    }
}

// The shots of a firing, as the icon arranges them.
void IconShots(Keyed& k, const ArsenalWeapon& w) {
  const float aspect = AspectOf(w.look);
  const bool round = aspect >= 1.0f;
  const int fan = std::min(5, static_cast<int>(w.n.spawn));
  const int burst = std::min(3, static_cast<int>(w.n.sucNum) + 1);
  if (fan > 1) {
    // Fanned from the lower left corner.
    for (int i = 0; i < fan; ++i) {
      const float a = 45.0f + (i - (fan - 1) / 2.0f) * (fan > 3 ? 17.0f : 24.0f);
      const float r = round ? 6.6f : 6.0f, len = round ? 3.2f : 5.5f;
      const float cx = 2.0f + r * std::cos(a * kPi / 180.0f), cy = 10.0f - r * std::sin(a * kPi / 180.0f);
      DrawShot(k, ShotFrame::Turned(cx, cy, len, round ? 1.0f : 0.5f, a), w.look, Mix(w.tint, kWhite, 0.2f));
    }
    return;
  }
  if (burst > 1) {
    // Side by side, each a little behind the one before.
    for (int i = 0; i < burst; ++i) {
      const float t = (i - (burst - 1) / 2.0f) * (round ? 3.2f : 3.0f);
      const float back = -std::fabs(t) * 0.35f;
      const float cx = 6.0f + t * 0.7071f + back * 0.7071f, cy = 6.0f + t * 0.7071f - back * 0.7071f;
      DrawShot(k, ShotFrame::Turned(cx, cy, round ? 3.4f : 6.4f, round ? 1.0f : std::min(aspect, 0.42f), 45.0f), w.look,
               Mix(w.tint, kWhite, 0.2f));
    }
    return;
  }
  const bool children = w.n.cluNum > 0 || w.n.batSec > 0;
  if (children) {
    // The bomblets it scatters, and the shot above them.
    const Color bomblet = Hex(0xE8C43A);
    const float dots[][2] = {{2.6f, 9.6f}, {5.4f, 10.2f}, {8.6f, 9.4f}, {10.0f, 6.6f}};
    for (const auto& d : dots) {
      k.Circle(d[0], d[1], 1.35f, kOutline);
      k.color.FillCircle(d[0], d[1], 0.85f, bomblet, 1.0f, 0.6f);
    }
    if (w.n.extType == 13) {  // bursts in the air: rays round it
      for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4.0f;
        k.color.Stroke(5.5f + 3.6f * std::cos(a), 4.5f + 3.6f * std::sin(a), 5.5f + 5.2f * std::cos(a),
                       4.5f + 5.2f * std::sin(a), 0.7f, Hex(0xFFE08A));
      }
    }
    DrawShot(k, ShotFrame::Turned(5.5f, 4.5f, round ? 6.0f : 8.0f, round ? 1.0f : aspect, 20.0f), w.look, w.tint);
    return;
  }
  if (w.n.iradiate > 0) {
    // Fallout: glowing specks round the shot.
    const Color glow = Hex(0xFFFFFF);
    const float specks[][2] = {{2.5f, 3.0f}, {9.5f, 9.0f}, {3.0f, 9.5f}, {9.0f, 2.5f}, {6.0f, 10.4f}, {1.8f, 6.2f}};
    const Color grain{w.n.irRed / 255.0f, w.n.irGreen / 255.0f, w.n.irBlue / 255.0f};
    for (const auto& s : specks) k.color.FillCircle(s[0], s[1], 0.9f, Mix(grain, glow, 0.2f), 0.9f, 0.8f);
  }
  const float length = round ? 9.4f : 11.0f;
  DrawShot(k, ShotFrame::Turned(6.0f, 6.0f, length, round ? 1.0f : aspect, 35.0f), w.look, w.tint);
}

// A beam from the lower left corner to the upper right, glowing.
void IconBeam(Keyed& k, const ArsenalWeapon& w) {
  const float width = w.name == "Rail Gun" ? 1.2f : w.name == "Ray Gun" ? 2.6f : 2.0f;
  k.color.Stroke(1.0f, 11.0f, 11.0f, 1.0f, width + 2.4f, ScaleColor(w.tint, 0.5f));
  k.color.Stroke(1.0f, 11.0f, 11.0f, 1.0f, width + 1.0f, w.tint);
  k.color.Stroke(1.0f, 11.0f, 11.0f, 1.0f, std::max(0.7f, width - 0.6f), kWhite);
  k.color.FillCircle(2.5f, 9.5f, 2.2f, Mix(w.tint, kWhite, 0.5f), 0.9f, 0.8f);
}

void IconItem(Keyed& k, const ArsenalWeapon& w) {
  Picture& p = k.color;
  const Color t = w.tint;
  switch (w.look) {
    case Look::Fuel:
      RimmedPolygon(k, {3.0f, 3.0f, 9.5f, 3.0f, 9.5f, 10.5f, 3.0f, 10.5f}, t, 0.8f);
      p.FillRect(4, 1, 7, 3, kDark);
      p.FillRect(8, 1, 10, 3, Hex(0xB8BEC2));
      p.Stroke(4.0f, 5.0f, 8.5f, 9.5f, 0.8f, ScaleColor(t, 0.6f));
      p.Stroke(8.5f, 5.0f, 4.0f, 9.5f, 0.8f, ScaleColor(t, 0.6f));
      break;
    case Look::Shield:
      RimmedPolygon(k, {6.0f, 1.0f, 10.5f, 2.5f, 10.0f, 7.0f, 6.0f, 11.0f, 2.0f, 7.0f, 1.5f, 2.5f}, t, 0.8f);
      p.FillPolygon({6.0f, 2.6f, 9.0f, 3.6f, 8.6f, 6.8f, 6.0f, 9.4f}, Mix(t, kWhite, 0.45f));
      p.Stroke(6.0f, 2.2f, 6.0f, 10.0f, 0.6f, Mix(t, kWhite, 0.7f));
      break;
    case Look::Repair:
      RimmedPolygon(k, {2.0f, 2.0f, 10.0f, 2.0f, 10.0f, 10.0f, 2.0f, 10.0f}, kWhite, 0.8f);
      p.FillRect(5, 3, 7, 9, t);
      p.FillRect(3, 5, 9, 7, t);
      break;
    case Look::Armour:
      RimmedPolygon(k, {1.5f, 2.5f, 10.5f, 1.5f, 10.5f, 10.5f, 1.5f, 9.5f}, t, 0.8f);
      p.Stroke(2.5f, 9.0f, 9.5f, 2.5f, 1.2f, Mix(t, kWhite, 0.5f));
      for (float x : {3.0f, 9.0f})
        for (float y : {3.5f, 8.5f}) p.FillCircle(x, y, 0.8f, kDark, 1.0f, 0.5f);
      break;
    case Look::Hazmat: {
      k.Circle(6.0f, 6.0f, 5.6f, kOutline);
      p.FillCircle(6.0f, 6.0f, 4.9f, t, 1.0f, 0.6f);
      for (int i = 0; i < 3; ++i) {
        const float a = (90.0f + 120.0f * i) * kPi / 180.0f;
        std::vector<float> blade = {6.0f + 1.4f * std::cos(a - 0.5f), 6.0f - 1.4f * std::sin(a - 0.5f),
                                    6.0f + 4.3f * std::cos(a - 0.5f), 6.0f - 4.3f * std::sin(a - 0.5f),
                                    6.0f + 4.3f * std::cos(a + 0.5f), 6.0f - 4.3f * std::sin(a + 0.5f),
                                    6.0f + 1.4f * std::cos(a + 0.5f), 6.0f - 1.4f * std::sin(a + 0.5f)};
        p.FillPolygon(blade, kDark);
      }
      p.FillCircle(6.0f, 6.0f, 0.9f, kDark, 1.0f, 0.5f);
      break;
    }
    case Look::Block:
      RimmedPolygon(k, {1.5f, 2.5f, 10.5f, 2.5f, 10.5f, 10.5f, 1.5f, 10.5f}, t, 0.8f);
      p.FillRect(2, 3, 10, 5, Hex(0x4E9A3A));
      p.FillRect(2, 7, 10, 8, ScaleColor(t, 0.7f));
      p.FillCircle(4.5f, 8.8f, 0.9f, Hex(0x9A9488), 1.0f, 0.5f);
      p.FillCircle(8.0f, 6.2f, 0.8f, Hex(0x9A9488), 1.0f, 0.5f);
      break;
    case Look::Jet:
      for (float x : {2.5f, 6.5f}) {
        RimmedPolygon(k, {x, 2.0f, x + 3.0f, 2.0f, x + 3.0f, 7.5f, x, 7.5f}, Hex(0xA8B0B6), 0.7f);
        p.FillPolygon({x + 0.2f, 7.8f, x + 2.8f, 7.8f, x + 1.5f, 11.5f}, t);
        p.FillPolygon({x + 0.9f, 7.8f, x + 2.1f, 7.8f, x + 1.5f, 10.0f}, Hex(0xFFE890));
      }
      p.FillRect(5, 3, 7, 5, kDark);
      break;
    default:
      break;
  }
}

// The glowing bar of a ray or beam: white at the core, the weapon's colour
// round it, fading into the key; it repeats seamlessly end to end.
void PaintBeamBar(const ArsenalWeapon& w, int width, int height, Surface& out) {
  Keyed k(width, height, ScaleColor(w.tint, 0.4f));
  const float mid = (height - 1) / 2.0f, half = height / 2.0f - 1.0f;
  for (int y = 1; y < height - 1; ++y) {
    const float d = std::fabs(y - mid) / std::max(half, 0.5f);
    for (int x = 0; x < width; ++x) {
      const float pulse = 0.85f + 0.15f * std::cos(2.0f * kPi * x / 8.0f);
      const Color c = Mix(kWhite, w.tint, std::min(1.0f, d * 1.4f));
      k.color.At(x, y) = ScaleColor(c, pulse * (1.0f - 0.35f * d));
      k.mask.At(x, y) = kWhite;
    }
  }
  k.Finish(out);
}

// Black where the beam cuts land, the key (land kept) elsewhere.
void PaintBeamMask(int width, int height, Surface& out) {
  out.Create(width, height);
  out.Fill(ColorKey);
  out.FillRect(0, 1, width, height - 1, 0x0000, 255);
}

// Packed earth with a few stones: the stamp becomes land as it is.
void PaintEarthBlock(int width, int height, Color tint, Surface& out) {
  Picture p(width, height, tint);
  SeededRandom random(1507);
  for (int y = 0; y < height; ++y) {
    const float strata = 0.9f + 0.1f * std::sin(y * 1.3f) - 0.18f * y / height;
    for (int x = 0; x < width; ++x) p.At(x, y) = ScaleColor(tint, strata);
  }
  for (int i = 0; i < 9; ++i) {
    const float x = 2.0f + random.Uniform() * (width - 4), y = 3.0f + random.Uniform() * (height - 5);
    const float r = 0.9f + random.Uniform() * 1.4f;
    p.FillCircle(x + 0.4f, y + 0.4f, r, ScaleColor(tint, 0.6f), 1.0f, 0.6f);
    p.FillCircle(x, y, r, Mix(Hex(0x9A9488), tint, 0.3f), 1.0f, 0.6f);
  }
  p.FillRect(0, 0, width, 1, Mix(tint, kWhite, 0.25f));
  p.Grain(random, 0.08f);
  p.ToSurface(out);
  KeepOffKey(out);
}

}  // namespace

void PaintWeaponImage(ArtContext& context, Surface& out) {
  const int w = context.entry.width, h = context.entry.height;
  const std::string_view file = FileOf(context.entry.name);
  const ArsenalWeapon* weapon = FindArsenalWeaponByImage(file);
  if (!weapon) return;  // wrong size: the catalogue reports it
  if (weapon->look == Look::Beam) {
    if (file == weapon->rayMask)
      PaintBeamMask(w, h, out);
    else
      PaintBeamBar(*weapon, w, h, out);
    return;
  }
  if (weapon->look == Look::Block) {
    PaintEarthBlock(w, h, weapon->tint, out);
    return;
  }
  Keyed k(w, h, kOutline);
  DrawShot(k, ShotFrame::Sprite(w, h), weapon->look, weapon->tint);
  k.Finish(out);
}

void PaintWeaponIcon(ArtContext& context, Surface& out) {
  const ArsenalWeapon* weapon = nullptr;
  for (const ArsenalWeapon& w : Arsenal())
    if (IconPathOf(w.name) == context.entry.name) weapon = &w;
  if (!weapon) return;
  Keyed k(context.entry.width, context.entry.height, kOutline);
  Tile(k, TileColor(weapon->type));
  if (weapon->look == Look::Beam)
    IconBeam(k, *weapon);
  else if (IsShotLook(weapon->look))
    IconShots(k, *weapon);
  else
    IconItem(k, *weapon);
  k.color.ToSurface(out);
  KeepOffKey(out);
}

}  // namespace content
