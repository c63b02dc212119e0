// FloatingTextList: the numbers that float over a battle (damage dealt, a
// tracer's angle) and the blast rings of "Show Blast Circles".
//
// A plain number drifts by (driftX, driftY) per update and fades out over the
// part of its life after 10 s; a centred number ("+12") stands still. A ring
// fades out over 10 s. Numbers are drawn in the list's font, straight onto
// the target while opaque, otherwise through a scratch surface the list keeps
// (keyed with alpha in mode 0, added in mode 1); a negative plain number is
// outlined in red.
//
// Limits: at most kMaxFloatingNumbers numbers and kMaxFloatingRings rings;
// adding to a full list drops its oldest entry. The font is borrowed.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/graphics/surface.h"
#include "platform/types.h"

class BitmapFont;

constexpr i32 kMaxFloatingNumbers = 512;
constexpr i32 kMaxFloatingRings = 256;
// Numbers start to fade, and rings are gone, after this many seconds.
constexpr float kFloatingFadeStart = 10.0f;

enum FloatingTextMode : i32 {
  FloatingTextKeyed = 0,
  FloatingTextBlended = 1,
};

struct FloatingNumber {
  float x = 0.0f;
  float y = 0.0f;
  i32 value = 0;
  float time = 0.0f;
  float life = 0.0f;
  u8 centred = 0;
};

struct FloatingRing {
  i32 x = 0;
  i32 y = 0;
  i32 radius = 0;
  u16 color = 0;
  float time = 0.0f;
};

class FloatingTextList {
 public:
  FloatingTextList();

  void Init(const BitmapFont* font, float driftX, float driftY, i32 mode);
  // "%d" at (x, y), moved right to minX and left so that it ends before maxX - 1.
  void AddNumber(float x, float y, i32 value, float minX, float maxX, float life);
  // "+%d" (or "%d" for values below 1) centred on (x, y), kept in the same bounds.
  void AddCenteredNumber(float x, float y, i32 value, float minX, float maxX, float life);
  void AddRing(i32 x, i32 y, i32 radius, u16 color);
  void Clear();
  // Ages everything by dt; plain numbers drift once per call.
  void Update(float dt);
  // fade: numbers fade after 10 s (the "High" detail); solidRings: rings
  // are white discs (the "Wargame" detail) instead of outlines.
  void Draw(Surface& target, i32 sx, i32 sy, bool fade, bool solidRings);

  const BitmapFont* m_font = nullptr;
  GrowArray<FloatingNumber> m_numbers;
  GrowArray<FloatingRing> m_rings;
  float m_driftX = 0.0f;
  float m_driftY = 0.0f;
  i32 m_mode = FloatingTextKeyed;

 private:
  i32 TextWidth(const char* text) const;
  void AppendNumber(const FloatingNumber& number);
  Surface m_scratch;
};
