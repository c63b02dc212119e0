// Colour conversions around the 5-6-5 pixel: channel bytes and unit floats,
// small float vectors, RGB to and from HSV and HSL, and recolouring a pixel
// to a new hue and saturation while keeping its lightness (team colours).
//
// The float formulas run in single precision in a fixed order with fixed
// constants, so every machine recolours the same way. Non-finite inputs give
// defined results (0 where a number must come out).
#pragma once

#include "engine/graphics/pixel565.h"
#include "platform/types.h"

struct Vec3 {
  float x, y, z;
};

// (b - 127.5) / 127.5: 0..255 to -1..1.
float UnitFromByte(u8 b);
// trunc((f + 1) * 127.5), the inverse (saturating; NaN gives 0).
i32 ByteFromUnit(float f);

// Divides v by its length (FastSqrt) and returns the length; a zero vector
// stays as it is.
float Vec3Normalize(Vec3& v);
Vec3* Vec3Scale(const Vec3& v, Vec3& out, const float& s);
Vec3* Vec3Add(const Vec3& a, Vec3& out, const Vec3& b);

// Channel bytes (0..255) to hue in degrees (0..360), saturation and value (0..1).
void RgbToHsv(i32 r, i32 g, i32 b, float* hue, float* sat, float* val);
void HsvToRgb(float hue, float sat, float val, i32* r, i32* g, i32* b);
// Integer HSL on a 0..255 scale (inputs clamped to it), returned as degrees
// and fractions. Grey gives hue 240 (H = 170).
void RgbToHsl(i32 r, i32 g, i32 b, float* hue, float* sat, float* light);
float HueToChannel(float m1, float m2, float hue);
void HslToRgb(float hue, float sat, float light, i32* r, i32* g, i32* b);

// The pixel's HSL lightness with a new hue (degrees) and saturation (0..1).
// 0 stays 0.
u16 RecolorPixel(u16 pixel, float hue, float sat);
u16 RecolorPixelAt(u16* pixel, float hue, float sat);
