/*
 * Draws the shot sprites into a Keyed pair of pictures (color and mask). Each Look is built from
 * parts placed in shape coordinates (u along the shot, v across it) that a ShotFrame's X and Y
 * turn into pixels, so one drawing serves an upright sprite (Sprite) or a turned one (Turned).
 * Body parts add rimmed silhouette to both pictures; Paint, Disc and Line only colour over them.
 * DrawShot snapshots the mask, draws, then Shade lights only the coverage this shot added.
 */
#include "content/images/shot_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "content/common/circle.h"

namespace content {
namespace {

using namespace palette;

constexpr Color kBone = Hex(0xECE6D6);
constexpr Color kDark = Hex(0x2E3236);
constexpr Color kSteelGrey = Hex(0x9AA4AA);
constexpr Color kHot = Hex(0xFFF4C8);
constexpr Color kBandYellow = Hex(0xE8C43A);

// The shape's points in picture pixels.
std::vector<float> Points(const ShotFrame& f, std::initializer_list<float> uv) {
  std::vector<float> xy;
  const float* p = uv.begin();
  // Each (u, v) pair becomes one pixel x, y; i + 1 < size drops an odd trailing value.
  for (size_t i = 0; i + 1 < uv.size(); i += 2) {
    xy.push_back(f.X(p[i], p[i + 1]));
    xy.push_back(f.Y(p[i], p[i + 1]));
  }
  return xy;
}

// The same points mirrored across the axis (v to -v).
std::vector<float> Mirrored(const ShotFrame& f, std::initializer_list<float> uv) {
  std::vector<float> flipped(uv);
  // Only the odd entries, the v values, are negated, so Mirrored(list) is the reflection of
  // Points(list) across the axis; the point order reverses its winding, which the even-odd fill
  // does not mind.
  for (size_t i = 1; i < flipped.size(); i += 2) flipped[i] = -flipped[i];
  std::vector<float> xy;
  for (size_t i = 0; i + 1 < flipped.size(); i += 2) {
    xy.push_back(f.X(flipped[i], flipped[i + 1]));
    xy.push_back(f.Y(flipped[i], flipped[i + 1]));
  }
  return xy;
}

// An ellipse in shape coordinates, as a polygon.
std::vector<float> Ellipse(const ShotFrame& f, float cu, float cv, float ru, float rv, int n = 20) {
  std::vector<float> xy;
  for (int i = 0; i < n; ++i) {
    // n points evenly spaced around the ellipse. It is built in shape units, so unlike BodyDisc it
    // stretches with the frame's length-to-thickness ratio.
    const float a = 2.0f * kPi * i / n;
    const float u = cu + ru * std::cos(a), v = cv + rv * std::sin(a);
    xy.push_back(f.X(u, v));
    xy.push_back(f.Y(u, v));
  }
  return xy;
}

float Rim(const ShotFrame& f) { return std::clamp(f.Half() * 0.3f, 0.6f, 1.0f); }

// A part of the silhouette: rimmed in the outline colour.
void Body(Keyed& k, const ShotFrame& f, const std::vector<float>& xy, Color c) { RimmedPolygon(k, xy, c, Rim(f)); }
// A detail painted over the silhouette.
void Paint(Keyed& k, const std::vector<float>& xy, Color c) { k.color.FillPolygon(xy, c); }

// Round parts are laid out in pixels around the point (u, v), radius in
// half-thicknesses, so they stay round in any frame.
void BodyDisc(Keyed& k, const ShotFrame& f, float u, float v, float r, Color c) {
  // The outline circle goes down first at rr plus the rim, then the colour disc over it. Radius
  // 0.95 in a frame of half 4 is 3.8 pixels.
  const float x = f.X(u, v), y = f.Y(u, v), rr = r * f.Half();
  k.Circle(x, y, rr + Rim(f), kOutline);
  k.color.FillCircle(x, y, rr, c, 1.0f, 0.6f);
}
void Disc(Keyed& k, const ShotFrame& f, float u, float v, float r, Color c, float alpha = 1.0f) {
  // Colour only: the mask is not widened, so Shade lights a Disc only where a body part added
  // coverage under it.
  k.color.FillCircle(f.X(u, v), f.Y(u, v), r * f.Half(), c, alpha, 0.6f);
}
void Line(Keyed& k, const ShotFrame& f, float u0, float v0, float u1, float v1, float width, Color c) {
  // Width also counts in half-thicknesses, floored at 0.6 pixels so thin lines still show on small
  // sprites.
  k.color.Stroke(f.X(u0, v0), f.Y(u0, v0), f.X(u1, v1), f.Y(u1, v1), std::max(0.6f, width * f.Half()), c);
}

// Light from above the axis: the side at v -1 bright, v 1 dark, with a
// glint along the upper third. Only what this shot added to the mask
// (beyond `before`) is shaded, so shots drawn side by side are lit once.
void Shade(Keyed& k, const ShotFrame& f, const Picture& before) {
  // b2 is the squared half-thickness; a frame with no thickness gets no shading.
  const float b2 = f.bx * f.bx + f.by * f.by;
  if (b2 <= 0.0f) return;
  for (int y = 0; y < k.color.Height(); ++y)
    for (int x = 0; x < k.color.Width(); ++x) {
      // Coverage is read from the mask's red channel, as the growth since `before`; pixels this
      // shot did not add are left alone.
      const float cover = k.mask.At(x, y).r - before.At(x, y).r;
      if (cover <= 0.0f) continue;
      // Projecting onto the cross vector b recovers v: a pixel at offset exactly b from the origin
      // gives v = 1.
      const float v = ((x + 0.5f - f.ox) * f.bx + (y + 0.5f - f.oy) * f.by) / b2;
      // Light falls from 1.12 at v -1 to 0.80 at v 1; v 0 gives 0.96. Inside -0.6..-0.25 the glint
      // adds 0.12, so v -0.4 gives 1.12 - 0.096 + 0.12 = 1.144.
      float light = 1.12f - 0.32f * std::clamp((v + 1.0f) * 0.5f, 0.0f, 1.0f);
      if (v > -0.6f && v < -0.25f) light += 0.12f;
      Color& c = k.color.At(x, y);
      // The mix is weighted by coverage capped at 1, so partly covered edge pixels are only partly
      // shaded.
      c = Mix(c, ScaleColor(c, light), std::min(cover, 1.0f));
    }
}

// Finned tail and egg-shaped body shared by the bombs.
void BombShape(Keyed& k, const ShotFrame& f, Color body, Color fins, float fat) {
  // Fins span u 0..0.34 at full height, then a darker band crosses them.
  Body(k, f, Points(f, {0.0f, -0.9f, 0.1f, -0.9f, 0.34f, -0.26f, 0.34f, 0.26f, 0.1f, 0.9f, 0.0f, 0.9f}), fins);
  Paint(k, Points(f, {0.0f, -0.12f, 0.3f, -0.12f, 0.3f, 0.12f, 0.0f, 0.12f}), ScaleColor(fins, 0.7f));
  // The egg is centred at u 0.62 with u-radius 0.36, so it spans 0.26..0.98; `fat` is its
  // half-height in v.
  std::vector<float> egg = Ellipse(f, 0.62f, 0.0f, 0.36f, fat);
  const std::vector<float> neck = Points(f, {0.26f, -0.28f, 0.45f, -fat * 0.9f, 0.45f, fat * 0.9f, 0.26f, 0.28f});
  Body(k, f, neck, body);
  Body(k, f, egg, body);
  // The neck is drawn as Body before the egg and painted again after it, so the egg's rim across
  // the joint is covered by body colour and the two read as one shape.
  Paint(k, neck, body);
}

void DrawPlainShot(Keyed& k, const ShotFrame& f, Look look, Color tint) {
  // Within each case, parts drawn later cover earlier ones, so the order of calls sets what
  // overlaps what.
  switch (look) {
    case Look::Shell: {
      Body(k, f,
           Points(f, {0.0f, -0.78f, 0.6f, -0.82f, 0.76f, -0.68f, 0.88f, -0.42f, 1.0f, -0.08f, 1.0f, 0.08f, 0.88f,
                      0.42f, 0.76f, 0.68f, 0.6f, 0.82f, 0.0f, 0.78f}),
           tint);
      // A ring across the body at u 0.12..0.22, then a darker strip at the very base.
      Paint(k, Points(f, {0.12f, -0.82f, 0.22f, -0.82f, 0.22f, 0.82f, 0.12f, 0.82f}), Mix(tint, Hex(0xB04A20), 0.7f));
      Paint(k, Points(f, {0.0f, -0.78f, 0.05f, -0.78f, 0.05f, 0.78f, 0.0f, 0.78f}), ScaleColor(tint, 0.55f));
      break;
    }
    case Look::Pellet:
      BodyDisc(k, f, 0.5f, 0.0f, 0.95f, tint);
      // The highlight sits at v -0.3, the side Shade lights.
      Disc(k, f, 0.4f, -0.3f, 0.35f, Mix(tint, kText, 0.6f));
      break;
    case Look::Slug:
      Body(k, f, Points(f, {0.0f, -0.78f, 0.55f, -0.82f, 0.82f, -0.55f, 1.0f, 0.0f, 0.82f, 0.55f, 0.55f, 0.82f, 0.0f, 0.78f}),
           tint);
      Paint(k, Points(f, {0.0f, -0.78f, 0.18f, -0.78f, 0.18f, 0.78f, 0.0f, 0.78f}), Mix(tint, Hex(0x8A5A1C), 0.6f));
      break;
    case Look::Missile: {
      const Color body = Hex(0xD8DCDE);
      // The same list through Points and Mirrored gives a matching fin on each side of the axis.
      Body(k, f, Points(f, {0.0f, -1.0f, 0.1f, -1.0f, 0.3f, -0.45f, 0.12f, -0.45f}), tint);
      Body(k, f, Mirrored(f, {0.0f, -1.0f, 0.1f, -1.0f, 0.3f, -0.45f, 0.12f, -0.45f}), tint);
      Body(k, f, Points(f, {0.08f, -0.48f, 0.76f, -0.48f, 1.0f, 0.0f, 0.76f, 0.48f, 0.08f, 0.48f}), body);
      // The nose is painted in tint over the body's front point.
      Paint(k, Points(f, {0.76f, -0.48f, 1.0f, 0.0f, 0.76f, 0.48f}), tint);
      Paint(k, Points(f, {0.04f, -0.3f, 0.1f, -0.3f, 0.1f, 0.3f, 0.04f, 0.3f}), kDark);
      break;
    }
    case Look::Rocket: {
      const Color fins = Hex(0xC8322A);
      Body(k, f, Points(f, {0.0f, -1.0f, 0.1f, -1.0f, 0.34f, -0.5f, 0.14f, -0.5f}), fins);
      Body(k, f, Mirrored(f, {0.0f, -1.0f, 0.1f, -1.0f, 0.34f, -0.5f, 0.14f, -0.5f}), fins);
      // The nozzle is a body part, drawn before the main body so the body's tail covers its front.
      Body(k, f, Points(f, {0.0f, -0.34f, 0.14f, -0.44f, 0.14f, 0.44f, 0.0f, 0.34f}), kDark);
      Body(k, f,
           Points(f, {0.12f, -0.52f, 0.7f, -0.52f, 0.86f, -0.34f, 1.0f, 0.0f, 0.86f, 0.34f, 0.7f, 0.52f, 0.12f, 0.52f}),
           tint);
      Paint(k, Points(f, {0.7f, -0.52f, 0.86f, -0.34f, 1.0f, 0.0f, 0.86f, 0.34f, 0.7f, 0.52f}), fins);
      Paint(k, Points(f, {0.44f, -0.52f, 0.5f, -0.52f, 0.5f, 0.52f, 0.44f, 0.52f}), kDark);
      break;
    }
    case Look::Bomb:
      // The bomb looks differ in `fat`, in how much grey goes into the fins, and in the bands and
      // discs painted over the shared shape.
      BombShape(k, f, tint, Mix(tint, kSteelGrey, 0.4f), 0.85f);
      Paint(k, Points(f, {0.4f, -0.8f, 0.45f, -0.84f, 0.45f, 0.84f, 0.4f, 0.8f}), kBandYellow);
      break;
    case Look::FatBomb:
      BombShape(k, f, tint, Mix(tint, kSteelGrey, 0.35f), 0.96f);
      for (float u : {0.42f, 0.78f}) Paint(k, Points(f, {u, -0.92f, u + 0.05f, -0.94f, u + 0.05f, 0.94f, u, 0.92f}), kDark);
      Disc(k, f, 0.97f, 0.0f, 0.22f, kDark);
      break;
    case Look::Cluster:
      BombShape(k, f, tint, Mix(tint, kSteelGrey, 0.4f), 0.88f);
      for (float u : {0.46f, 0.7f}) Paint(k, Points(f, {u, -0.86f, u + 0.06f, -0.88f, u + 0.06f, 0.88f, u, 0.86f}), kBandYellow);
      for (float u : {0.58f, 0.84f}) Disc(k, f, u, 0.0f, 0.18f, kDark);
      break;
    case Look::Bomblet:
      BodyDisc(k, f, 0.5f, 0.0f, 0.92f, tint);
      Paint(k, Points(f, {0.42f, -0.9f, 0.58f, -0.9f, 0.58f, 0.9f, 0.42f, 0.9f}), kDark);
      break;
    case Look::Orb:
      BodyDisc(k, f, 0.47f, 0.0f, 0.86f, tint);
      Line(k, f, 0.08f, 0.0f, 0.86f, 0.0f, 0.14f, kDark);
      Line(k, f, 0.47f, -0.8f, 0.47f, 0.8f, 0.14f, kDark);
      Body(k, f, Points(f, {0.84f, -0.14f, 0.96f, -0.14f, 0.96f, 0.14f, 0.84f, 0.14f}), kDark);
      Disc(k, f, 0.97f, 0.0f, 0.2f, kHot);
      break;
    case Look::Canister: {
      Body(k, f, Points(f, {0.06f, -0.5f, 0.14f, -0.72f, 0.86f, -0.72f, 0.94f, -0.5f, 0.94f, 0.5f, 0.86f, 0.72f, 0.14f,
                            0.72f, 0.06f, 0.5f}),
           Mix(tint, kText, 0.25f));
      for (float u : {0.06f, 0.82f})
        Paint(k, Points(f, {u, -0.6f, u + 0.12f, -0.72f, u + 0.12f, 0.72f, u, 0.6f}), kSteelGrey);
      Disc(k, f, 0.5f, 0.0f, 0.5f, kDark);
      Disc(k, f, 0.5f, 0.0f, 0.2f, Mix(tint, kText, 0.5f));
      break;
    }
    case Look::Nuke: {
      BombShape(k, f, tint, kDark, 0.9f);
      for (int i = 0; i < 3; ++i) {
        // Three stripes starting at u 0.46, 0.53 and 0.60, each leaning as it crosses the body.
        const float u = 0.46f + i * 0.07f;
        Paint(k, Points(f, {u, -0.9f, u + 0.035f, -0.9f, u + 0.065f, 0.9f, u + 0.03f, 0.9f}), kDark);
      }
      Disc(k, f, 0.97f, 0.0f, 0.25f, kDark);
      break;
    }
    case Look::Drill:
      Body(k, f, Points(f, {0.0f, -0.45f, 0.38f, -0.45f, 0.38f, 0.45f, 0.0f, 0.45f}), kDark);
      Body(k, f, Points(f, {0.34f, -0.92f, 1.0f, 0.0f, 0.34f, 0.92f}), tint);
      // Three slanted grooves on the drill's cone, in half-strength tint.
      Line(k, f, 0.44f, -0.8f, 0.52f, 0.75f, 0.16f, ScaleColor(tint, 0.5f));
      Line(k, f, 0.6f, -0.58f, 0.68f, 0.52f, 0.16f, ScaleColor(tint, 0.5f));
      Line(k, f, 0.76f, -0.36f, 0.83f, 0.3f, 0.16f, ScaleColor(tint, 0.5f));
      break;
    case Look::Wheel: {
      // The wheel is laid out in pixels around its centre so it stays round in any frame. Its 8
      // teeth sit at fixed 45-degree picture angles, each a triangle from 0.6 r out to r, half as
      // wide as pi/10 either side, rimmed at 0.7 of the usual width.
      const float cx = f.X(0.5f, 0.0f), cy = f.Y(0.5f, 0.0f), r = 0.98f * f.Half();
      for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4.0f, da = kPi / 10.0f;
        RimmedPolygon(k,
                      {cx + 0.6f * r * std::cos(a - da), cy + 0.6f * r * std::sin(a - da), cx + r * std::cos(a),
                       cy + r * std::sin(a), cx + 0.6f * r * std::cos(a + da), cy + 0.6f * r * std::sin(a + da)},
                      kSteelGrey, Rim(f) * 0.7f);
      }
      BodyDisc(k, f, 0.5f, 0.0f, 0.7f, tint);
      Disc(k, f, 0.5f, 0.0f, 0.26f, kDark);
      break;
    }
    case Look::Ball: {
      BodyDisc(k, f, 0.5f, 0.0f, 0.94f, tint);
      Line(k, f, 0.1f, 0.35f, 0.9f, 0.35f, 0.14f, kText);
      // The highlight is offset up and left in picture pixels, not along the frame.
      const float cx = f.X(0.5f, 0.0f), cy = f.Y(0.5f, 0.0f), r = f.Half();
      k.color.FillCircle(cx - 0.35f * r, cy - 0.35f * r, 0.28f * r, Mix(tint, kText, 0.8f), 1.0f, 0.8f);
      break;
    }
    case Look::Clod: {
      const float cx = f.X(0.5f, 0.0f), cy = f.Y(0.5f, 0.0f), r = f.Half();
      // Ten fixed radii give the same lumpy outline every time.
      const float radii[] = {0.92f, 0.74f, 0.97f, 0.8f, 0.9f, 0.68f, 0.88f, 0.78f, 0.95f, 0.72f};
      std::vector<float> lump;
      for (int i = 0; i < 10; ++i) {
        const float a = i * 2.0f * kPi / 10.0f;
        lump.push_back(cx + radii[i] * r * std::cos(a));
        lump.push_back(cy + radii[i] * r * std::sin(a));
      }
      RimmedPolygon(k, lump, tint, Rim(f));
      const float specks[][3] = {{-0.4f, -0.2f, 0.18f}, {0.3f, 0.3f, 0.2f}, {0.1f, -0.45f, 0.14f}, {-0.2f, 0.45f, 0.15f}};
      for (const auto& s : specks)
        k.color.FillCircle(cx + s[0] * r, cy + s[1] * r, s[2] * r, s[0] > 0 ? ScaleColor(tint, 0.6f) : Mix(tint, kText, 0.4f),
                           1.0f, 0.7f);
      break;
    }
    case Look::Cleaner:
      Body(k, f, Points(f, {0.02f, -0.4f, 0.12f, -0.66f, 0.86f, -0.66f, 0.98f, -0.35f, 0.98f, 0.35f, 0.86f, 0.66f, 0.12f,
                            0.66f, 0.02f, 0.4f}),
           tint);
      Line(k, f, 0.25f, 0.3f, 0.45f, -0.35f, 0.2f, kText);
      Line(k, f, 0.45f, -0.35f, 0.6f, 0.3f, 0.2f, kText);
      Line(k, f, 0.6f, 0.3f, 0.78f, -0.35f, 0.2f, kText);
      break;
    case Look::Skull: {
      BombShape(k, f, tint, Mix(tint, kSteelGrey, 0.3f), 0.88f);
      // The skull is placed at the egg's centre, u 0.62, in pixels scaled by the half-thickness.
      const float cx = f.X(0.62f, 0.0f), cy = f.Y(0.62f, 0.0f), r = f.Half();
      k.color.FillCircle(cx, cy - 0.08f * r, 0.46f * r, kBone, 1.0f, 0.6f);
      // The +1 on the far edges makes the exclusive FillRect bounds include the last pixel.
      k.color.FillRect(static_cast<int>(cx - 0.22f * r), static_cast<int>(cy + 0.2f * r),
                       static_cast<int>(cx + 0.24f * r) + 1, static_cast<int>(cy + 0.46f * r) + 1, kBone);
      k.color.FillCircle(cx - 0.18f * r, cy - 0.1f * r, 0.13f * r, kDark, 1.0f, 0.5f);
      k.color.FillCircle(cx + 0.18f * r, cy - 0.1f * r, 0.13f * r, kDark, 1.0f, 0.5f);
      break;
    }
    case Look::Mine:
      Body(k, f, Points(f, {0.03f, 0.9f, 0.06f, 0.2f, 0.22f, -0.22f, 0.5f, -0.36f, 0.78f, -0.22f, 0.94f, 0.2f, 0.97f, 0.9f}),
           tint);
      Body(k, f, Points(f, {0.43f, -0.35f, 0.43f, -0.86f, 0.57f, -0.86f, 0.57f, -0.35f}), kSteelGrey);
      // The lower part of the dome, v 0.55..0.9, is repainted darker, and four discs sit on it at
      // v 0.72.
      Paint(k, Points(f, {0.03f, 0.55f, 0.97f, 0.55f, 0.97f, 0.9f, 0.03f, 0.9f}), ScaleColor(tint, 0.55f));
      for (float u : {0.2f, 0.4f, 0.6f, 0.8f}) Disc(k, f, u, 0.72f, 0.12f, kSteelGrey);
      break;
    case Look::Crate:
      // The handle-like block at u 0.76..1 is drawn first so the box body covers its joint.
      Body(k, f, Points(f, {0.76f, -0.2f, 1.0f, -0.2f, 1.0f, 0.2f, 0.76f, 0.2f}), kDark);
      Body(k, f, Points(f, {0.04f, -0.86f, 0.8f, -0.86f, 0.8f, 0.86f, 0.04f, 0.86f}), tint);
      Line(k, f, 0.1f, -0.75f, 0.74f, 0.75f, 0.14f, ScaleColor(tint, 0.55f));
      Line(k, f, 0.1f, 0.75f, 0.74f, -0.75f, 0.14f, ScaleColor(tint, 0.55f));
      Disc(k, f, 0.42f, 0.0f, 0.28f, kBandYellow);
      break;
    case Look::Tracer: {
      const float cx = f.X(0.5f, 0.0f), cy = f.Y(0.5f, 0.0f), r = f.Half();
      // The outer ring is drawn in a tint mix rather than the outline colour; DrawShot never
      // shades this look.
      k.Circle(cx, cy, r * 0.98f, Mix(tint, kDark, 0.2f));
      k.color.FillCircle(cx, cy, r * 0.7f, tint, 1.0f, 0.6f);
      k.color.FillCircle(cx, cy, r * 0.38f, kText, 1.0f, 0.6f);
      break;
    }
    case Look::Turnip: {
      const Color leaf = Hex(0x3E9A3A);
      // Three leaves at the tail, fanned above, along and below the axis.
      Body(k, f, Points(f, {0.0f, -0.9f, 0.12f, -0.75f, 0.4f, -0.12f, 0.3f, -0.05f}), leaf);
      Body(k, f, Points(f, {0.0f, 0.0f, 0.1f, -0.12f, 0.42f, -0.04f, 0.42f, 0.04f, 0.1f, 0.12f}), leaf);
      Body(k, f, Points(f, {0.0f, 0.9f, 0.12f, 0.75f, 0.4f, 0.12f, 0.3f, 0.05f}), leaf);
      Body(k, f, Points(f, {0.82f, -0.2f, 1.0f, 0.0f, 0.82f, 0.2f}), kBone);
      BodyDisc(k, f, 0.62f, 0.0f, 0.78f, kBone);
      Disc(k, f, 0.5f, 0.0f, 0.62f, tint);
      // A bone disc over the tint disc at 0.85 alpha lets some tint show through.
      Disc(k, f, 0.68f, 0.0f, 0.5f, kBone, 0.85f);
      break;
    }
    case Look::Pig: {
      const Color dark = ScaleColor(tint, 0.75f);
      // Legs go down first so the body ellipse covers their tops.
      for (float u : {0.25f, 0.6f}) Body(k, f, Points(f, {u, 0.5f, u + 0.08f, 0.5f, u + 0.08f, 0.98f, u, 0.98f}), dark);
      Body(k, f, Ellipse(f, 0.46f, 0.05f, 0.36f, 0.62f), tint);
      BodyDisc(k, f, 0.8f, -0.15f, 0.5f, tint);
      Body(k, f, Points(f, {0.72f, -0.55f, 0.78f, -0.98f, 0.86f, -0.58f}), dark);
      Disc(k, f, 0.96f, -0.08f, 0.24f, dark);
      Disc(k, f, 0.84f, -0.3f, 0.09f, kDark);
      Body(k, f, Points(f, {0.32f, -0.4f, 0.4f, -1.0f, 0.56f, -0.86f, 0.5f, -0.4f}), kText);
      Line(k, f, 0.02f, -0.3f, 0.1f, -0.1f, 0.14f, dark);
      break;
    }
    case Look::Cow: {
      // Four legs at u 0.2, 0.32, 0.56 and 0.68, below the axis from v 0.45.
      for (float u : {0.2f, 0.32f, 0.56f, 0.68f})
        Body(k, f, Points(f, {u, 0.45f, u + 0.05f, 0.45f, u + 0.05f, 0.98f, u, 0.98f}), kDark);
      Body(k, f, Ellipse(f, 0.44f, 0.0f, 0.34f, 0.55f), tint);
      Disc(k, f, 0.32f, -0.15f, 0.3f, kDark);
      Disc(k, f, 0.55f, 0.2f, 0.25f, kDark);
      Disc(k, f, 0.46f, 0.5f, 0.16f, Hex(0xF0A0B0));
      Body(k, f, Ellipse(f, 0.84f, -0.2f, 0.12f, 0.42f), tint);
      Disc(k, f, 0.96f, -0.05f, 0.26f, Hex(0xF0A0B0));
      Disc(k, f, 0.84f, -0.38f, 0.09f, kDark);
      Line(k, f, 0.78f, -0.6f, 0.74f, -0.95f, 0.12f, kBone);
      Line(k, f, 0.88f, -0.6f, 0.92f, -0.95f, 0.12f, kBone);
      Line(k, f, 0.1f, -0.2f, 0.02f, 0.3f, 0.1f, kDark);
      break;
    }
    case Look::Beam:
      Body(k, f, Points(f, {0.0f, -0.55f, 1.0f, -0.55f, 1.0f, 0.55f, 0.0f, 0.55f}), tint);
      // A bright core strip over the middle third of the beam; DrawShot never shades this look.
      Paint(k, Points(f, {0.0f, -0.18f, 1.0f, -0.18f, 1.0f, 0.18f, 0.0f, 0.18f}), kText);
      break;
    // Looks with no case draw nothing, so DrawShot finds no new coverage to shade.
    default:
      break;
  }
}

}  // namespace

ShotFrame ShotFrame::Sprite(int w, int h) {
  // One pixel clear all round for the outline.
  const float length = std::max(1.0f, w - 2.0f), half = std::max(0.5f, h / 2.0f - 1.0f);
  return {1.0f, h / 2.0f, length, 0.0f, 0.0f, half};
}

ShotFrame ShotFrame::Turned(float cx, float cy, float length, float aspect, float degrees) {
  // Y is negated because picture rows run down, so angles turn counter-clockwise on screen: 90
  // degrees points the axis up. The origin sits half a length behind (cx, cy), making that point
  // the shot's middle.
  const float a = degrees * kPi / 180.0f;
  const float dx = std::cos(a), dy = -std::sin(a);  // picture y runs down
  // The cross vector is the axis turned a quarter turn, of length length * aspect / 2: length 20
  // and aspect 0.4 give 4. At 0 degrees it points down, as in Sprite.
  const float half = length * aspect * 0.5f;
  return {cx - dx * length * 0.5f, cy - dy * length * 0.5f, dx * length, dy * length, -dy * half, dx * half};
}

// The pixel distance from the axis to the v = 1 edge, the unit for disc radii and line widths.
float ShotFrame::Half() const { return std::hypot(bx, by); }

// Depends on the enum's order: every Look declared before Fuel counts as a shot.
bool IsShotLook(Look look) { return look < Look::Fuel; }

void DrawShot(Keyed& k, const ShotFrame& f, Look look, Color tint) {
  // The copy of the mask taken before drawing lets Shade light only this shot's new coverage, so
  // shots drawn side by side into one Keyed are lit once.
  const Picture before = k.mask;
  DrawPlainShot(k, f, look, tint);
  // Tracer and Beam skip shading and keep their flat colours.
  if (look != Look::Tracer && look != Look::Beam) Shade(k, f, before);
}

}  // namespace content
