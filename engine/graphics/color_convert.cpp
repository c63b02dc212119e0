/*
 * Implements the conversions declared in the header: byte and unit float mapping, 3-vector
 * helpers, and HSV and HSL round trips. RecolorPixel chains them. It widens the 5-6-5 channels to
 * bytes and keeps only the lightness from the integer RgbToHsl. HslToRgb then rebuilds the
 * channels from the requested hue and saturation, and the result is repacked to 5-6-5. HslToRgb
 * gets each channel from HueToChannel, with hue offsets of +120, 0 and -120 degrees.
 */
#include "engine/graphics/color_convert.h"

#include <cmath>

#include "engine/base/fast_math.h"
#include "engine/base/saturate.h"

namespace {

// RgbToHsl takes any i32, while its arithmetic assumes channels in 0..255.
i32 ClampByte(i32 v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

float UnitFromByte(u8 b) { return (static_cast<float>(b) - 127.5f) * 0.0078431377f; }

i32 ByteFromUnit(float f) { return SaturatingTrunc((f + 1.0f) * 127.5f); }

float Vec3Normalize(Vec3& v) {
  const float len = FastSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len == 0.0f) return 0.0f;  // 1 / 0 would turn the vector into NaN
  const float inv = 1.0f / len;
  v.x *= inv;
  v.y *= inv;
  v.z *= inv;
  return len;
}

Vec3* Vec3Scale(const Vec3& v, Vec3& out, const float& s) {
  out = {v.x * s, v.y * s, v.z * s};
  return &out;
}

Vec3* Vec3Add(const Vec3& a, Vec3& out, const Vec3& b) {
  out = {a.x + b.x, a.y + b.y, a.z + b.z};
  return &out;
}

void RgbToHsv(i32 r, i32 g, i32 b, float* hue, float* sat, float* val) {
  const float fr = static_cast<float>(r) * 0.003921569f;
  const float fg = static_cast<float>(g) * 0.003921569f;
  const float fb = static_cast<float>(b) * 0.003921569f;
  const float mx = fr > fg ? (fr > fb ? fr : fb) : (fg > fb ? fg : fb);
  const float mn = fr < fg ? (fr < fb ? fr : fb) : (fg < fb ? fg : fb);
  *val = mx;
  *sat = mx != 0.0f ? (mx - mn) / mx : 0.0f;
  // Grey (max equal to min) makes d zero, so returning here avoids dividing by it.
  if (*sat == 0.0f) {
    *hue = 0.0f;
    return;
  }
  const float d = mx - mn;
  float h;
  if (fr == mx)
    h = (fg - fb) / d;
  else if (fg == mx)
    h = 2.0f + (fb - fr) / d;
  else
    h = 4.0f + (fr - fg) / d;
  h *= 60.0f;
  // The red-max branch can go negative. Magenta 255,0,255 gives (0 - 1) / 1 = -1, times 60 is -60,
  // and adding 360 gives 300.
  if (h < 0.0f) h += 360.0f;
  *hue = h;
}

void HsvToRgb(float hue, float sat, float val, i32* r, i32* g, i32* b) {
  const float V = val * 255.0f;
  if (sat == 0.0f) {
    *r = *g = *b = SaturatingTrunc(V);
    return;
  }
  // fmod keeps the sign of its input, so the next line brings negative hues into 0..6. Hue -30
  // gives -0.5, then 5.5, which is sector 5.
  float x = std::isfinite(hue) ? std::fmod(hue, 360.0f) / 60.0f : 0.0f;
  if (x < 0.0f) x += 6.0f;
  const i32 sector = SaturatingTrunc(x);
  const float f = x - static_cast<float>(sector);
  // p, q and t round by adding 0.5, while v truncates.
  const i32 p = SaturatingTrunc((1.0f - sat) * V + 0.5f);
  const i32 q = SaturatingTrunc((1.0f - f * sat) * V + 0.5f);
  const i32 t = SaturatingTrunc((1.0f - (1.0f - f) * sat) * V + 0.5f);
  const i32 v = SaturatingTrunc(V);
  switch (sector) {
    case 1: *r = q, *g = v, *b = p; break;
    case 2: *r = p, *g = v, *b = t; break;
    case 3: *r = p, *g = q, *b = v; break;
    case 4: *r = t, *g = p, *b = v; break;
    case 5: *r = v, *g = p, *b = q; break;
    default: *r = v, *g = t, *b = p; break;  // 0, and 6 from rounding at the top end
  }
}

void RgbToHsl(i32 r, i32 g, i32 b, float* hue, float* sat, float* light) {
  r = ClampByte(r);
  g = ClampByte(g);
  b = ClampByte(b);
  const i32 mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const i32 mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
  const i32 d = mx - mn, s = mx + mn;
  // Lightness from mx + mn on the 0..255 scale. White: s = 510, 511 * 255 / 510 = 255.
  const i32 L = ((s + 1) * 255) / 510;
  i32 S = 0, H = 170;
  if (d != 0) {
    // Each divisor is nonzero because d != 0. Adding half the divisor rounds to nearest.
    S = L <= 127 ? (d * 255 + s / 2) / s : (d * 255 + (510 - s) / 2) / (510 - s);
    const i32 cR = ((mx - r) * 42 + d / 2) / d;
    const i32 cG = ((mx - g) * 42 + d / 2) / d;
    const i32 cB = ((mx - b) * 42 + d / 2) / d;
    if (r == mx)
      H = cB - cG;
    else if (g == mx)
      H = 85 + cR - cB;
    else
      H = 170 + cG - cR;
    // Example: r=255, g=0, b=128 gives d=255, cG=42, cB=21. H = 21 - 42 = -21, and & 255 turns it
    // into 235.
    H &= 255;  // a wrap: H may come out negative
  }
  *hue = static_cast<float>(H) * 1.4117647f;
  *sat = static_cast<float>(S) * 0.003921569f;
  *light = static_cast<float>(L) * 0.003921569f;
}

float HueToChannel(float m1, float m2, float hue) {
  if (hue > 360.0f)
    hue -= 360.0f;
  else if (hue < 0.0f)
    hue += 360.0f;
  // The hue is wrapped only once. The ramp rises over 0..60, holds m2 up to 180, falls over
  // 180..240, and stays at m1 after that.
  if (hue < 60.0f) return m1 + (m2 - m1) * hue * 0.016666668f;
  if (hue < 180.0f) return m2;
  if (hue < 240.0f) return m1 + (m2 - m1) * (240.0f - hue) * 0.016666668f;
  return m1;
}

void HslToRgb(float hue, float sat, float light, i32* r, i32* g, i32* b) {
  const float m2 = light <= 0.5f ? light * (1.0f + sat) : light + sat - light * sat;
  const float m1 = 2.0f * light - m2;
  if (sat == 0.0f) {
    *r = *g = *b = SaturatingTrunc(light * 255.0f) & 255;
    return;
  }
  *r = SaturatingTrunc(HueToChannel(m1, m2, hue + 120.0f) * 255.0f) & 255;
  *g = SaturatingTrunc(HueToChannel(m1, m2, hue) * 255.0f) & 255;
  *b = SaturatingTrunc(HueToChannel(m1, m2, hue - 120.0f) * 255.0f) & 255;
}

u16 RecolorPixel(u16 pixel, float hue, float sat) {
  // A zero pixel returns unchanged, so it is never tinted.
  if (pixel == 0) return 0;
  float h, s, light;
  RgbToHsl(Expand5To8[Red565(pixel)], Expand6To8[Green565(pixel)], Expand5To8[Blue565(pixel)], &h, &s, &light);
  i32 r, g, b;
  HslToRgb(hue, sat, light, &r, &g, &b);
  // Repacking drops the low bits: r and b keep 5 bits each, g keeps 6.
  return static_cast<u16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

u16 RecolorPixelAt(u16* pixel, float hue, float sat) {
  *pixel = RecolorPixel(*pixel, hue, sat);
  return *pixel;
}
